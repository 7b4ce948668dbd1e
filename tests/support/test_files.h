#pragma once

#include <QByteArray>
#include <QString>

// The whole content of a file; empty when it cannot be read.
QByteArray ReadAll(const QString& path);
// Writes a file whole, making its folders first; fails the test when it cannot.
void WriteAll(const QString& path, const QByteArray& bytes);
