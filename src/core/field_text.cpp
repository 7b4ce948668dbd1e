#include "core/field_text.h"

#include "platform/cp932.h"

std::optional<QStringList> FieldTextProblem(const QString& item, const QString& text, int width) {
  if (const std::optional<QString> bad = cp932::FirstUnencodable(text)) {
    return QStringList{
        item + QStringLiteral(" の「") + *bad + QStringLiteral("」は保存出来ない文字です。"),
        QStringLiteral("この文字を使わずに入力してください。")};
  }
  const qsizetype fits = cp932::FittingLength(text, width);
  if (fits == text.size()) return std::nullopt;
  // The first character that no longer fits: every character is encodable, so it is a whole
  // code point.
  const qsizetype size = text.at(fits).isHighSurrogate() ? 2 : 1;
  return QStringList{
      item + QStringLiteral(" は%1バイト(全角%2文字)までです。").arg(width).arg(width / 2),
      QStringLiteral("「") + text.mid(fits, size) + QStringLiteral("」から後が入りません。")};
}
