#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Code page 932 (Windows Japanese), the encoding of every stored text.
namespace cp932 {

// Replaces the characters a Linux input method produces on the JIS side (wave dash, minus sign,
// double vertical line, em dash, cent, pound, not) by the forms code page 932 holds.
QString ToWindowsForms(const QString& text);

// The first character of `text` (after ToWindowsForms) that code page 932 cannot hold, if any.
// A character counts as held only when it reads back as itself; a surrogate without its partner
// is a character of its own that cannot be held.
std::optional<QString> FirstUnencodable(const QString& text);
bool CanEncode(const QString& text);

// Encodes `text` after ToWindowsForms; a character that cannot be held becomes "?".
QByteArray Encode(const QString& text);

// Decodes bytes; a byte sequence that is not code page 932 becomes a substitute character
// (U+001A for broken sequences, U+FFFD for unassigned codes). NULs are kept.
QString Decode(const QByteArray& bytes);

// Exactly `width` bytes: the encoded text cut at a character boundary (a double-byte character
// that would straddle the end is left out) and padded on the right with spaces.
QByteArray EncodeField(const QString& text, int width);

// The number of bytes `text` takes in code page 932.
int ByteLength(const QString& text);

// How much of `text` (in UTF-16 units) EncodeField keeps in a field of `width` bytes.
qsizetype FittingLength(const QString& text, int width);

}  // namespace cp932
