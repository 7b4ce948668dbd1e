#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What makes the program's files and folders last: whole writes and syncs. What the program
// writes reaches the disk before it says it is done: a file is synced after its last write, and a
// folder in which a name was created, renamed or removed is synced too, since a power cut may
// otherwise lose the name while keeping the bytes.
//
// The descriptor-level calls answer 0 or the errno of the step that stopped them and retry an
// interrupted call; the folder-level ones report a failure as the failed write it is, a
// RunTimeError from FileError (57 for a write-back error).

// Writes every byte of `bytes` at `offset`; a write that takes nothing counts as a full disk.
int WriteAllAt(int fd, const QByteArray& bytes, qint64 offset);
// Syncs the file's data, and the size that reaching it needs, to the disk (fdatasync). A
// write-back error the writes could not report shows here.
int SyncFileData(int fd);
// Syncs the file whole, its data and its attributes (fsync).
int SyncFile(int fd);

// Syncs the folder `folder` itself, so that the names made, renamed or removed in it last;
// answers 0 or the errno of the step that failed. A file system that keeps no such promise for a
// folder (fsync answers EINVAL, ENOTSUP or EOPNOTSUPP, as VirtualBox shared folders and some
// network and FUSE file systems do) has nothing more to give: that is no failure. Every other
// answer is one. A file's own sync (SyncFile, SyncFileData) counts every one of them as failed.
int SyncFolderAt(const QString& folder);
// The same, a failure thrown as the file error of `folder`.
void SyncFolder(const QString& folder);

// Creates the folder `path` with every missing level above it, and makes each new one last: every
// folder it creates is synced, and so is the folder each was created in, up to the first level
// that was there before. A level that cannot be created is left for the caller's next file
// operation to report. A failed sync throws, and the folders this call created are removed again,
// so that the next call creates them anew and syncs them rather than taking them for lasting.
void MakeFolders(const QString& path);
