#include "registration/entry_save.h"

#include <QAbstractButton>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/day_slot_table.h"
#include "core/field_text.h"
#include "core/guard.h"
#include "core/keyword_tables.h"
#include "core/messages.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "keywords/keyword_tables.h"
#include "platform/cp932.h"
#include "platform/grid.h"
#include "platform/runtime_error.h"

namespace {

using Layer = DaySlotTable::Layer;
using C = EntryControls;

const QString kStopLine = QStringLiteral("処理を中止します。");

RunTimeError Overflow() {
  return RunTimeError(errnum::kOverflow);
}

QString Value(const FlexGrid& grid, int row) {
  return grid.TextMatrix(row, C::kValueCol);
}

// Rounded to a whole number (halves to the even neighbour), overflowing outside [low, high].
long long RoundedWithin(double value, long long low, long long high) {
  const double rounded = std::nearbyint(value);
  // The test is written as a negated "inside" so that a NaN, which fails every comparison, also
  // overflows instead of reaching the cast.
  if (!(rounded >= double(low) && rounded <= double(high))) throw Overflow();
  return static_cast<long long>(rounded);
}

// The record keeps keyword numbers in 16 bits; without the test a number such as 33000 would wrap
// to -32536 and point elsewhere.
int16_t AsKeywordNumber(int32_t record) {
  if (record < INT16_MIN || record > INT16_MAX) throw Overflow();
  return int16_t(record);
}

// An empty cell or a text outside the list gives 0, which stays distinct from the explicit choice
// 空白, stored as 2.
int16_t CompletionCode(const QString& text) {
  if (text == QStringLiteral("空白")) return 2;
  if (text == QStringLiteral("未")) return 3;
  if (text == QStringLiteral("保留")) return 4;
  if (text == QStringLiteral("中止")) return 5;
  if (text == QStringLiteral("完了")) return 6;
  return 0;
}

// A due date that is no date, or 2020/01/01, is stored as none.
int32_t DueDayOf(const QString& text) {
  const std::optional<DateTimeValue> value = ReadDateTimeValue(text);
  if (!value) return Hdata::kNoDueDate;
  // Stored as days counted from day zero: 2020/01/02 gives 1.
  const qint64 days = DayZero().daysTo(value->date);
  if (days == 0) return Hdata::kNoDueDate;
  if (days < INT32_MIN || days > INT32_MAX) throw Overflow();
  return int32_t(days);
}

bool FitsSlotTable(long long record) {
  return record >= 1 && record <= kMaxEntryRecord;
}

// The last work day on which `record` holds a slot (a record number of 0 matches a free slot).
std::optional<int> FindEntryDay(const DaySlotTable& table, long long record) {
  // A number the slot table cannot hold counts as not found, which makes Save treat the entry as
  // new.
  if (record < 0 || record > kMaxEntryRecord) return std::nullopt;
  for (int day = DaySlotTable::kDays - 1; day >= 0; --day) {
    for (int slot = 0; slot < DaySlotTable::kSlots; ++slot) {
      if (table.Get(day, slot, Layer::Record) == record) return day;
    }
  }
  return std::nullopt;
}

void ReleaseSlots(DaySlotTable& table, int day, long long record) {
  // Without this guard a record of 0 would match the free slots, since 0 is what a released slot
  // holds.
  if (!FitsSlotTable(record)) return;
  for (int slot = 0; slot < DaySlotTable::kSlots; ++slot) {
    if (table.Get(day, slot, Layer::Record) == record) table.Occupy(day, slot, 0, 0);
  }
}

MsgResult ShowBox(SharedState& state, MsgIcon icon, MsgButtons buttons) {
  state.MsgAnswer = ShowMsgLines(state, icon, buttons);
  return state.MsgAnswer;
}

void Refuse(SharedState& state, std::initializer_list<QString> lines) {
  SetMsgLines(state, lines);
  ShowBox(state, MsgIcon::Stop, MsgButtons::Ok);
}

// A remark is stored in code page 932 in a field of its own width: a character the code page
// cannot hold is refused, not stored as "?", and so is a remark the field would cut.
bool RefuseUnstorable(SharedState& state, const QString& item, const QString& text) {
  const std::optional<QStringList> problem = FieldTextProblem(item, text, kRemarkBytes);
  if (!problem) return false;
  Refuse(state, {problem->value(0), problem->value(1), kStopLine});
  return true;
}

QLabel& LabelOf(const EntryControls& controls, int index) {
  QLabel* label = controls.Label8[std::size_t(index)];
  if (!label) throw RunTimeError(errnum::kInvalidCall, QStringLiteral("Label8(%1)").arg(index));
  return *label;
}

bool Save(SharedState& state, const EntryControls& controls, int16_t mode) {
  if (!controls.VSFlexGrid2)
    throw RunTimeError(errnum::kInvalidCall, QStringLiteral("VSFlexGrid2"));
  FlexGrid& grid = *controls.VSFlexGrid2;

  if (ValidateEntryTimes(state, controls) != EntryCheckResult::kAccepted) return false;

  const QString dayText = LabelOf(controls, 1).text();
  const std::optional<DateTimeValue> dayValue = ReadDateTimeValue(dayText);
  if (!dayValue) throw RunTimeError(errnum::kTypeMismatch);
  const qint64 dayCount = DayZero().daysTo(dayValue->date);
  const int day = int(std::clamp<qint64>(dayCount, INT32_MIN, INT32_MAX));
  QString startText = LabelOf(controls, 2).text();
  QString endText = LabelOf(controls, 3).text();
  QString workText = LabelOf(controls, 4).text();
  const int start = TimeTextToMinutes(startText);
  const int end = TimeTextToMinutes(endText);
  const int work = TimeTextToMinutes(workText);

  long long n = RoundedWithin(LeadingValue(Value(grid, item::kRec8)), INT32_MIN, INT32_MAX);

  if (!EntryFitsTables(state, dayText, day, start, end)) return false;

  int16_t answer = mode;
  if (!重複検査(state, controls, day, start, end, n, answer)) return false;
  if (answer == kOverlapFound) {
    Refuse(state, {QStringLiteral("赤装飾の登録時刻が重複しているので"),
                   QStringLiteral("登録出来ません。"), kStopLine});
    return false;
  }

  const std::optional<int> foundDay = FindEntryDay(state.daySlots, n);
  if (!foundDay) {
    ShowText(state, QStringLiteral("この日付のデータは新規登録になります。"));
    mode = kSaveNew;
  }

  Open_MainData(state);
  const auto stop = [&] {
    state.files.Close(filenum::kMain);
    return false;
  };
  if ((mode == kSaveNew || n == 0) && state.MainCount >= kMaxEntryRecord) {
    Refuse(state, {QStringLiteral("登録件数が上限の %1 件に達しているため").arg(kMaxEntryRecord),
                   QStringLiteral("新規登録は出来ません。"), kStopLine});
    return stop();
  }

  const QString workForm = Value(grid, item::k勤務形態);
  Hdata h;
  h.classRec = AsKeywordNumber(
      FindClassRecord(state, ClassKey(Value(grid, item::k大分類), Value(grid, item::k中分類),
                                      Value(grid, item::kノクタ))));
  if (workForm.trimmed().isEmpty()) {
    Refuse(state, {QStringLiteral("勤務形態が未設定です。"), kStopLine});
    return stop();
  }

  const QString companyRemark = Value(grid, item::k会社用備考);
  const QString personalRemark = Value(grid, item::k個人用備考);
  int badRow = 0;
  if (RefuseUnstorable(state, QStringLiteral("会社用備考"), companyRemark)) {
    badRow = item::k会社用備考;
  } else if (RefuseUnstorable(state, QStringLiteral("個人用備考"), personalRemark)) {
    badRow = item::k個人用備考;
  }
  if (badRow > 0) {
    stop();
    const QString remark = badRow == item::k会社用備考 ? companyRemark : personalRemark;
    if (controls.FlashEntryWarning) {
      controls.FlashEntryWarning(cp932::CanEncode(remark)
                                     ? QStringLiteral("備考が長すぎます。")
                                     : QStringLiteral("保存出来ない文字があります。"),
                                 badRow);
    }
    return false;
  }

  h.employeeNo = state.CurrentEmployeeNo;
  h.projectRec = AsKeywordNumber(FindProjectRecord(state, Value(grid, item::kプロジェクト)));
  h.destinationRec = AsKeywordNumber(FindDestinationRecord(state, Value(grid, item::k提出先)));
  h.workFormRec = AsKeywordNumber(FindWorkFormRecord(state, workForm));
  h.reserved = 0;
  h.A7 = int16_t(day);
  h.startMin = int16_t(start);
  h.endMin = int16_t(end);
  h.workMinutes = work;
  h.dueDay = DueDayOf(Value(grid, item::k提出納期));
  h.progress = int16_t(RoundedWithin(LeadingValue(FoldTypedNumber(Value(grid, item::k進捗度))),
                                     INT16_MIN, INT16_MAX));
  h.completion = CompletionCode(Value(grid, item::k完了フラグ));
  h.companyRemark = companyRemark;
  h.personalRemark = personalRemark;

  // A new number is shown before the question and stays when it is answered No.
  if (n == 0) {
    n = state.MainCount + 1;
    grid.SetTextMatrix(item::kRec8, C::kValueCol, QString::number(n));
    state.CurrentEntryNo = int32_t(n);
    mode = kSaveNew;
  }

  if (mode == kSaveNew) {
    SetMsgLines(state, {QStringLiteral("現在表示されているデータを新規に保存します。"),
                        QStringLiteral("実行しますか?")});
  } else {
    SetMsgLines(
        state, {QStringLiteral("現在表示されているデータを上書きで修正保存します。"),
                QStringLiteral("修正前のデータは破棄されます。"), QStringLiteral("実行しますか?")});
  }
  if (ShowBox(state, MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes) return stop();

  if (mode == kSaveNew) {
    n = state.MainCount + 1;
    grid.SetTextMatrix(item::kRec8, C::kValueCol, QString::number(n));
  }

  WriteHdata(state, n, h);
  state.files.Close(filenum::kMain);
  if (controls.修正保存) controls.修正保存->setEnabled(true);

  if (foundDay) ReleaseSlots(state.daySlots, *foundDay, n);
  ReleaseSlots(state.daySlots, day, n);
  EnterDaySlots(state, h, n);

  state.CurrentEntryNo = int32_t(n);
  if (controls.ShowEntryRecord) controls.ShowEntryRecord();
  state.ops.LoadEntryList();
  return true;
}

}  // namespace

bool EntryFitsTables(SharedState& state, const QString& dayText, int day, int start, int end) {
  if (day < kFirstDay || day > kLastDay) {
    Refuse(state, {dayText + QStringLiteral(" は登録出来ない勤務日です。"),
                   QStringLiteral("勤務日は %1 から %2 までです。")
                       .arg(DayNumberToDate(kFirstDay), DayNumberToDate(kLastDay)),
                   kStopLine});
    return false;
  }
  // An end of exactly 1440 minutes is accepted, as 24:00 closes the same day.
  if (start < 0 || end > 24 * 60) {
    Refuse(state, {QStringLiteral("登録時刻が 00:00 から 24:00 の範囲を超えています。"),
                   QStringLiteral("次の日にまたがる登録は出来ません。"), kStopLine});
    return false;
  }
  return true;
}

bool SaveEntry(SharedState& state, const EntryControls& controls, int16_t mode) {
  // Stays false when Save is cut short by an error, because the assignment is then never reached.
  bool written = false;
  const bool completed =
      WithLocation(state, kUnhandledLocation, [&] { written = Save(state, controls, mode); });
  // A save stopped by an error leaves no entry file open behind it.
  if (!completed) IgnoreErrors([&] { state.files.Close(filenum::kMain); });
  return written;
}
