#include "core/entry_items.h"

const std::array<QString, kEntryItemCount + 1>& EntryItemNames() {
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
