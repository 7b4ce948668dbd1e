#pragma once

#include <QString>

// The most bytes a user's name takes in code page 932's field of the employee record.
inline constexpr int kUserNameBytes = 22;

// Why `name` cannot be registered as a user's name, which becomes the name of the user's entry
// file: the message to show, or an empty text when it can. `name` is checked as it will be
// stored (already normalised and without spaces): nothing is cut or changed here.
// Refused: an empty name, control characters, path separators and the other characters a file
// name cannot hold, "..", a dot at either end, reserved device names (CON, NUL, COM1, ... also
// with an extension), characters code page 932 cannot hold, and more than 22 bytes.
QString CheckUserName(const QString& name);
