#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at `path` with `bytes` as a whole: the bytes go to a temp file in the same
// folder, which is then renamed over the old file, so a crash leaves the old file or the new
// one, never a half-written one. Failures throw RunTimeError (file error numbers); the old file
// is then untouched and no temp file is left behind.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);
