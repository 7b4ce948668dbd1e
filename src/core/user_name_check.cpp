/*
 * Tests a text before it goes into an employee record and returns the message to show, or an empty
 * text when it may be stored. The name check runs from an empty name through forbidden characters,
 * dots and device names to the field check, which also serves other fields. The first broken rule
 * ends the check, so a name with several faults reports one of them.
 */
#include "core/user_name_check.h"

#include <QStringList>

#include "platform/cp932.h"

namespace {

const QString kStop = QStringLiteral("　処理を中止します。");

bool IsControl(QChar c) {
  return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
         c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The device names a file name cannot have on the platform the data come from, with or without
// an extension.
bool IsReservedDeviceName(const QString& name) {
  static const QStringList kReserved = {
      "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
      "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
  // Only the part before the first dot counts, in upper case: "con.txt" gives "CON" and is
  // refused, "control" passes.
  const QString stem = name.section(u'.', 0, 0).trimmed().toUpper();
  return kReserved.contains(stem);
}

}  // namespace

QString CheckUserName(const QString& name) {
  if (name.isEmpty()) return QStringLiteral("氏名が空欄です。") + kStop;
  for (const QChar c : name) {
    if (IsControl(c)) return QStringLiteral("氏名に制御文字は使えません。") + kStop;
  }
  for (const QChar c : name) {
    if (c == u'/' || c == u'\\') {
      return QStringLiteral("氏名に「/」や「\\」は使えません。") + kStop;
    }
    if (QStringLiteral(":*?\"<>|").contains(c)) {
      return QStringLiteral("氏名に「%1」は使えません。").arg(c) + kStop;
    }
  }
  // Tested before the single dots, so "..a" gets the message about "..".
  if (name.contains(QStringLiteral(".."))) {
    return QStringLiteral("氏名に「..」は使えません。") + kStop;
  }
  if (name.startsWith(u'.') || name.endsWith(u'.')) {
    return QStringLiteral("氏名の先頭と末尾に「.」は使えません。") + kStop;
  }
  if (IsReservedDeviceName(name)) {
    return QStringLiteral("「%1」はファイル名に使えないため氏名に出来ません。")
               .arg(name.section(u'.', 0, 0)) +
           kStop;
  }
  return CheckEmployeeField(QStringLiteral("氏名"), name, kUserNameBytes);
}

QString CheckEmployeeField(const QString& item, const QString& text, int width) {
  if (const auto bad = cp932::FirstUnencodable(text)) {
    return QStringLiteral("%1の「%2」はこのシステムで使えない文字です。").arg(item, *bad) + kStop;
  }
  // Code page 932 takes two bytes for a full-width character: 22 bytes hold 11 of them or 22
  // half-width ones.
  if (cp932::ByteLength(text) > width) {
    return QStringLiteral("%1が長すぎます。全角%2文字（半角%3文字）まで登録出来ます。")
               .arg(item)
               .arg(width / 2)
               .arg(width) +
           kStop;
  }
  return QString();
}
