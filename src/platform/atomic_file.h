#pragma once

#include <QByteArray>
#include <QString>

// Whole-file replacements, made to last by the syncs of platform/posix_io.h; a failed sync is
// reported as the failed write it is (FileError, 57 for a write-back error).

// Replaces the file at `path` with `bytes` as a whole: the bytes go to a temp file in the same
// folder, hidden and marked as the program's own (`.<name>.ponoro-tmp-` and six letters or
// digits); every byte is checked as written, the temp file is synced and then renamed over the old
// file, and the folder synced. A kill or a full disk leaves the old file or the new one, never half
// of one and never an empty one. Failures throw RunTimeError (file error numbers; a full disk is
// 61); the old file is then untouched and the temp file removed, except when only the folder's
// sync after the rename fails: the new file is then in place but not yet safe from a power cut,
// and that is reported. A file the user may not write is refused, as a write in place would be.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The same through the temp file `tempPath`, in the same folder, replaced when it exists.
void WriteFileAtomicallyThrough(const QString& path, const QString& tempPath,
                                const QByteArray& bytes);

// Whether `fileName` carries the marker WriteFileAtomically gives its temp files. A name a person
// gives a file (a backup, a dated copy, a note beside the data) never does.
bool IsTempFileName(const QString& fileName);

// Removes from `folder` the temp files that rewrites cut short by a kill left behind: the files
// whose names carry the marker; every other file stays. Answers how many were removed. Reports
// nothing: a leftover that cannot be removed does no harm.
int RemoveLeftoverTempFiles(const QString& folder);
