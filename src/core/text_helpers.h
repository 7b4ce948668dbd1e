#pragma once

#include <QString>
#include <utility>

// The number a text begins with, read as the platform's Val reads it: blanks, tabs and line feeds
// are skipped wherever they stand; a sign, digits, a decimal part and an exponent are taken up to
// the first other character; no number gives 0. A number beyond a double throws overflow (6).
double LeadingValue(const QString& text);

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
