#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

class QFile;

// Files of fixed-length records under small file numbers, as the program's record files are
// used: one number never refers to two files, opening a number closes what it had open, and a
// record is read or written whole by its number (1-based). Every failure is a RunTimeError.
class RecordFiles {
 public:
  static constexpr int kMaxFileNumber = 9;

  RecordFiles();
  ~RecordFiles();
  RecordFiles(const RecordFiles&) = delete;
  RecordFiles& operator=(const RecordFiles&) = delete;

  // Opens `path` for reading and writing (a missing file is created empty) and answers its
  // count of whole records.
  qint64 Open(int fileNumber, const QString& path, int recordLength);
  // Closing a number that is not open does nothing.
  void Close(int fileNumber);
  void CloseAll();
  bool IsOpen(int fileNumber) const;
  QString PathOf(int fileNumber) const;
  qint64 Count(int fileNumber) const;

  // A record beyond the end of the file reads as zero bytes.
  QByteArray Read(int fileNumber, qint64 record) const;
  // Records `first` to `first + count - 1` in one read, as far as the file holds them: the
  // answer is shorter (down to empty) where the file ends before them.
  QByteArray ReadRecords(int fileNumber, qint64 first, qint64 count) const;
  // `bytes` must be exactly one record long. Writing past the end extends the file.
  void Write(int fileNumber, qint64 record, const QByteArray& bytes);

 private:
  struct Slot {
    std::unique_ptr<QFile> file;
    int recordLength = 0;
  };
  const Slot& Checked(int fileNumber) const;
  std::array<Slot, kMaxFileNumber + 1> slots_;
};
