#include "registration/entry_check.h"

#include <QLabel>
#include <QRegularExpression>

#include "core/date_time.h"
#include "core/messages.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/runtime_error.h"

namespace {

const QString kStopLine = QStringLiteral("処理を中止します。");

bool Readable(const QString& text) {
  return ReadDateTimeValue(text).has_value();
}

// Format(value, "hh:mm"): a text that is no date or time keeps its form ("24:00").
QString AsTimeText(const QString& text) {
  const auto value = ReadDateTimeValue(text);
  return value ? value->time.toString(QStringLiteral("hh:mm")) : text;
}

QLabel& LabelOf(const EntryControls& controls, int index) {
  QLabel* label = controls.Label8[std::size_t(index)];
  if (!label) throw RunTimeError(errnum::kInvalidCall, QStringLiteral("Label8(%1)").arg(index));
  return *label;
}

void ShowRefusal(SharedState& state) {
  state.MsgAnswer = ShowMsgLines(state, MsgIcon::Stop, MsgButtons::Ok);
}

}  // namespace

EntryCheckResult ValidateEntryTimes(SharedState& state, const EntryControls& controls) {
  QLabel& dayLabel = LabelOf(controls, 1);
  QLabel& startLabel = LabelOf(controls, 2);
  QLabel& endLabel = LabelOf(controls, 3);
  QLabel& workLabel = LabelOf(controls, 4);
  if (!controls.VSFlexGrid2)
    throw RunTimeError(errnum::kInvalidCall, QStringLiteral("VSFlexGrid2"));

  const QString day = dayLabel.text();
  const QString start = startLabel.text();
  const QString end = endLabel.text();
  const QString work = workLabel.text();

  // Only the last missing value is named.
  bool missing = false;
  const auto noteMissing = [&](const QString& value, const QString& line) {
    if (!value.isEmpty()) return;
    SetMsgLines(state, {line, kStopLine});
    missing = true;
  };
  noteMissing(day, QStringLiteral("日付の入力がありません。"));
  noteMissing(start, QStringLiteral("開始時刻の入力がありません。"));
  noteMissing(end, QStringLiteral("終了時刻の入力がありません。"));
  noteMissing(work, QStringLiteral("勤務時間の入力がありません。"));
  if (missing) {
    ShowRefusal(state);
    return EntryCheckResult::kMissing;
  }

  bool unreadable = false;
  const auto noteUnreadable = [&](const QString& value, const QString& suffix) {
    if (Readable(value)) return;
    SetMsgLines(state, {value + suffix, kStopLine});
    unreadable = true;
  };
  noteUnreadable(day, QStringLiteral(" は不適切な日付です。"));
  noteUnreadable(start, QStringLiteral(" は不適切な時刻です。"));
  // Midnight at the end of the day and a whole day's working time are written "24:00", which no
  // time of day reads as; anything later stays refused. Only that exact text passes: the steps
  // below read it by character position, so blanks or full-width forms would misread.
  const QString midnight = QStringLiteral("24:00");
  if (end != midnight) noteUnreadable(end, QStringLiteral(" は不適切な時刻です。"));
  if (work != midnight) noteUnreadable(work, QStringLiteral(" は不適切な時間です。"));
  if (unreadable) {
    ShowRefusal(state);
    return EntryCheckResult::kUnreadable;
  }

  // The rounding helpers have told the user of a value they refused.
  const QString roundedStart = FloorToQuarterHour(state, start);
  if (roundedStart.isEmpty()) return EntryCheckResult::kUnreadable;
  startLabel.setText(roundedStart);
  const QString roundedEnd = CeilToQuarterHour(state, end);
  if (roundedEnd.isEmpty()) return EntryCheckResult::kUnreadable;
  endLabel.setText(roundedEnd);

  dayLabel.setText(AsDateText(day));
  startLabel.setText(AsTimeText(roundedStart));
  endLabel.setText(AsTimeText(roundedEnd));
  workLabel.setText(AsTimeText(work));

  QString s = startLabel.text();
  QString e = endLabel.text();
  QString w = workLabel.text();
  if (TimeTextToMinutes(w) != TimeTextToMinutes(e) - TimeTextToMinutes(s)) {
    SetMsgLines(state, {QStringLiteral("開始と終了の時刻および勤務時間の関係が"),
                        QStringLiteral("不整合です。お手数ですが見直しをお願いいたします。"),
                        QStringLiteral("次の日にまたがる登録は出来ません。分は15分単位です。")});
    ShowRefusal(state);
    return EntryCheckResult::kInconsistent;
  }

  FlexGrid& grid = *controls.VSFlexGrid2;
  grid.SetTextMatrix(item::k勤務日, EntryControls::kValueCol, dayLabel.text());
  grid.SetTextMatrix(item::k開始時刻, EntryControls::kValueCol, startLabel.text());
  grid.SetTextMatrix(item::k終了時刻, EntryControls::kValueCol, endLabel.text());
  grid.SetTextMatrix(item::k勤務時間, EntryControls::kValueCol, workLabel.text());
  return EntryCheckResult::kAccepted;
}
