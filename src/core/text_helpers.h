#pragma once

#include <QString>

// The number a text begins with, read as the platform's Val reads it: blanks, tabs and line feeds
// are skipped wherever they stand; a sign, digits, a decimal part and an exponent are taken up to
// the first other character; no number gives 0. A number beyond a double throws overflow (6).
double LeadingValue(const QString& text);

// Upper case, then full-width forms to half-width: the one form in which keywords are compared.
QString NormalizeKeyword(const QString& text);

// Half-width spaces removed at both ends; full-width spaces and other blanks stay.
QString TrimSpaces(const QString& text);

// A fixed-width text field as plain text: cut at its first NUL, then TrimSpaces.
QString TrimField(const QString& text);

// The registration screen's entry counter: the shown record, "/", the record count ("3/8").
QString EntryCounterText(int current, int count);

// Appends the folder separator to `path` unless it ends with one (an empty path becomes the
// separator alone) and answers the result.
QString& AddBackslash(QString& path);

// Deletes the file at `path` when there is one; answers whether it did. A symbolic link is
// deleted as the link, also when it leads nowhere, and never followed to its target. The folder
// is synced after a deletion, so that the file stays gone. A failure throws the file error.
bool DeleteIfExists(const QString& path);
