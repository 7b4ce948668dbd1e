#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <vector>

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

  // Opens `path` for reading and writing and answers its count of whole records. A missing file
  // is created empty, and it and its folder are synced before this returns, so that the new
  // file's name lasts as the records later written into it do; when either sync fails, the new
  // file is removed again and the failure thrown.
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
  // `bytes` must be exactly one record long. Writing past the end extends the file. The record
  // goes to the file in one unbuffered write, then the file is synced; when either fails, a new
  // record is cut off again (the file ends with its whole records) and a rewritten one gets its
  // old bytes back.
  void Write(int fileNumber, qint64 record, const QByteArray& bytes);

  struct NumberedRecord {
    qint64 number;
    QByteArray bytes;  // exactly one record
  };
  // Writes `records`, in order, over what the file holds, as Write would one by one, but replaces
  // the file whole (WriteFileAtomically): a kill or a full disk leaves all of them written or
  // none. A record may extend the file by one record at most. The number stays open on the
  // file, which holds the new bytes once this returns (after a failure, whichever bytes the file
  // then holds).
  void Rewrite(int fileNumber, const std::vector<NumberedRecord>& records);

 private:
  struct Slot {
    std::unique_ptr<QFile> file;
    int recordLength = 0;
  };
  const Slot& Checked(int fileNumber) const;
  void CheckRecord(const Slot& slot, qint64 record, const QByteArray& bytes) const;
  std::array<Slot, kMaxFileNumber + 1> slots_;
};
