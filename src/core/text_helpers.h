#pragma once

#include <QString>
#include <utility>

// Upper case, then full-width forms to half-width: the one form in which keywords are compared.
QString NormalizeKeyword(const QString& text);

// A fixed-width text field as plain text: cut at its first NUL, trimmed of spaces on both sides.
QString TrimField(const QString& text);

// Appends the folder separator to `path` unless it ends with one (an empty path becomes the
// separator alone) and answers the result.
QString& AddBackslash(QString& path);

// Makes every folder level of `path`; reports nothing (a later file operation fails instead).
void MakeFolders(const QString& path);

template <typename T>
void SwapValues(T& a, T& b) {
  T copy = std::move(a);
  a = std::move(b);
  b = std::move(copy);
}
