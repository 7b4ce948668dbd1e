#pragma once

#include <QString>

// The widths in bytes of the employee record's fields: 社員番号, 氏名 and 所属部署.
inline constexpr int kEmployeeNoBytes = 22;
inline constexpr int kUserNameBytes = 22;
inline constexpr int kDepartmentBytes = 62;

// Why `text` cannot be stored as it stands in the employee record's field `item` ("社員番号") of
// `width` bytes: the message to show, or an empty text when it can. Refused: a character code
// page 932 cannot hold, and more bytes than the field has (the record would cut the text).
QString CheckEmployeeField(const QString& item, const QString& text, int width);

// Why `name` cannot be registered as a user's name, which becomes the name of the user's entry
// file: the message to show, or an empty text when it can. `name` is checked as it will be
// stored (already normalised and without spaces): nothing is cut or changed here.
// Refused: an empty name, control characters, path separators and the other characters a file
// name cannot hold, "..", a dot at either end, reserved device names (CON, NUL, COM1, ... also
// with an extension), characters code page 932 cannot hold, and more than 22 bytes.
QString CheckUserName(const QString& name);
