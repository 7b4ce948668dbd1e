#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Why `text` cannot be stored as it stands in a code page 932 text field of `width` bytes, as the
// two message lines that say so, the first naming `item` ("会社用備考"); nullopt when it can.
// Refused: a character the code page cannot hold, and a text the field would cut.
std::optional<QStringList> FieldTextProblem(const QString& item, const QString& text, int width);
