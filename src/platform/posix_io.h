#pragma once

#include <QByteArray>
#include <QtGlobal>

// Whole writes and syncs on a file descriptor, for the saves that must know exactly what reached
// the file: each answers 0 or the errno of the step that stopped it, and retries an interrupted
// call.

// Writes every byte of `bytes` at `offset`; a write that takes nothing counts as a full disk.
int WriteAllAt(int fd, const QByteArray& bytes, qint64 offset);
// Syncs the file's data, and the size that reaching it needs, to the disk (fdatasync). A
// write-back error the writes could not report shows here.
int SyncFileData(int fd);
// Syncs the file whole, its data and its attributes (fsync).
int SyncFile(int fd);
