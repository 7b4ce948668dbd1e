#pragma once

#include <QString>
#include <exception>
#include <string>

// A run-time error as the program reports it: a number and its description, which is the text
// of the number (RunTimeErrorText) followed by what a developer needs to find the place (a
// control, an index, a path), when there is any. File and path failures carry the numbers the
// error report explains to the user; everything else gets a number of its own.
class RunTimeError : public std::exception {
 public:
  explicit RunTimeError(int number, QString detail = {});

  int number() const { return number_; }
  const QString& detail() const { return detail_; }
  const QString& description() const { return description_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  int number_;
  QString detail_;
  QString description_;
  std::string what_;
};

// The text users see for error `number`, in the words Japanese users know for it; a number
// without a text of its own reads as an error the application defines.
QString RunTimeErrorText(int number);

namespace errnum {
inline constexpr int kInvalidCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscript = 9;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kInternal = 51;
inline constexpr int kBadFileNumber = 52;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIO = 57;
inline constexpr int kBadRecordLength = 59;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
// A folder or file the program may not write (or read): a number of its own, since the report
// tells the user of 70 and 75 to close a file, which cannot help here.
inline constexpr int kNoAccess = 69;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace errnum

// What a failed file operation was doing: a refused access is told as the one refused.
enum class FileAccess { Read, Write };

// Maps an errno value from a failed file operation on `path` onto the program's error numbers.
// 53, 68, 70, 75 and 76 have texts of their own in the error report; 57, 61, 67 and 69 are shown
// by their description.
RunTimeError FileError(int errnoValue, const QString& path, FileAccess access = FileAccess::Write);

// Throws an error for an index that lies outside a table (number 9).
[[noreturn]] void ThrowSubscriptError(const char* table, long long index);
