/*
 * Supplies the item titles and turns minute counts and completion codes into display text. The
 * time texts differ in how they treat values outside one day: wrapped, shown as 24:00, or counted
 * on.
 */
#include "core/entry_items.h"

#include "core/date_time.h"

const std::array<QString, kEntryItemCount + 1>& EntryItemNames() {
  // Built on the first call, then shared; the order must match the item:: constants.
  static const std::array<QString, kEntryItemCount + 1> kNames = {
      QString(),
      QStringLiteral("社員番号"),
      QStringLiteral("氏名"),
      QStringLiteral("所属部門"),
      QStringLiteral("大分類"),
      QStringLiteral("中分類"),
      QStringLiteral("ノクタ"),
      QStringLiteral("プロジェクト"),
      QStringLiteral("提出先"),
      QStringLiteral("勤務日"),
      QStringLiteral("開始時刻"),
      QStringLiteral("終了時刻"),
      QStringLiteral("勤務形態"),
      QStringLiteral("予備"),
      QStringLiteral("勤務時間"),
      QStringLiteral("提出納期"),
      QStringLiteral("進捗度％"),
      QStringLiteral("完了フラグ"),
      QStringLiteral("会社用備考"),
      QStringLiteral("個人用備考"),
      QStringLiteral("Rec8"),
  };
  return kNames;
}

QString TimeOfDayText(int minutes) {
  // The time of day of MinutesToTime: whole days dropped, before midnight counted back.
  int rest = minutes % 1440;
  // The remainder keeps the sign of the dividend: -30 becomes 1410, shown as 23:30.
  if (rest < 0) rest += 1440;
  char16_t buffer[5];
  char16_t* out = buffer;
  PutTwoDigits(out, rest / 60);
  *out++ = u':';
  PutTwoDigits(out, rest % 60);
  // The buffer has no terminator, so the length is passed.
  return QString(reinterpret_cast<const QChar*>(buffer), 5);
}

QString EndTimeText(int minutes) {
  return minutes == 24 * 60 ? QStringLiteral("24:00") : TimeOfDayText(minutes);
}

QString WorkingTimeText(int minutes) {
  int hours = minutes / 60;
  // Division truncates toward zero, so -30 minutes must drop from 0 to -1 hours, giving "-01:-30".
  if (minutes % 60 != 0 && minutes < 0) --hours;
  return TwoDigits(hours) + u':' + TwoDigits(minutes % 60);
}

QString CompletionText(int code) {
  switch (code) {
    case 2:
      return QStringLiteral("空白");
    case 3:
      return QStringLiteral("未");
    case 4:
      return QStringLiteral("保留");
    case 5:
      return QStringLiteral("中止");
    case 6:
      return QStringLiteral("完了");
    default:
      return {};
  }
}
