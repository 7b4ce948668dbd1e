// The entry detail grid's own editing: which rows take typing, the choice lists of rows 15 to
// 17, the due-date check and the field selection that switches the keyword panel.
#include "registration/entry_grid_editing.h"

#include <QLineEdit>

#include "core/date_time.h"
#include "core/entry_items.h"
#include "core/field_text.h"
#include "core/guard.h"
#include "core/messages.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "keywords/keyword_panel.h"
#include "platform/grid.h"
#include "registration/calendar_panel.h"
#include "registration/choice_list.h"
#include "registration/registration_screen.h"
#include "registration/time_picker_panel.h"

namespace {

constexpr int kValueCol = entryrow::kValueCol;

// Days from today of the relative choices of the 提出納期 list.
std::optional<int> RelativeDays(const QString& choice) {
  if (choice == QStringLiteral("一昨日")) return -2;
  if (choice == QStringLiteral("昨日")) return -1;
  if (choice == QStringLiteral("本日")) return 0;
  if (choice == QStringLiteral("明日")) return 1;
  if (choice == QStringLiteral("明後日")) return 2;
  return std::nullopt;
}

}  // namespace

bool IsTypingRow(int row) {
  return row >= item::k提出納期 && row <= item::k個人用備考;
}

void LimitTypingToOwnRows(FlexGrid& grid) {
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r) grid.SetRowEditable(r, IsTypingRow(r));
  grid.SetEditable(IsTypingRow(grid.Row()));
}

std::optional<QString> ReadDueDate(const QString& text) {
  const std::optional<DateTimeValue> value = ReadDateTimeValue(text);
  if (!value) return std::nullopt;
  // The save keeps day 0 as "none" and a day outside the day list shows as nothing.
  const int day = DayNumberOf(value->date);
  if (day <= kFirstDay || day > kLastDay) return std::nullopt;
  return DateText(value->date);
}

int KeywordKindOfItem(const QString& itemName) {
  const auto& names = EntryItemNames();
  for (int r : {item::k大分類, item::k中分類, item::kノクタ}) {
    if (itemName == names[std::size_t(r)]) return 1;
  }
  if (itemName == names[std::size_t(item::kプロジェクト)]) return 2;
  if (itemName == names[std::size_t(item::k提出先)]) return 3;
  if (itemName == names[std::size_t(item::k勤務形態)]) return 4;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Handlers of Form1

void Form1::ConnectEntryGridEditing() {
  connect(VSFlexGrid2, &FlexGrid::MouseDown, this,
          [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int y) {
            HandleEvent(state_, [&] { VSFlexGrid2_MouseDown(y); });
          });
  connect(VSFlexGrid2, &FlexGrid::Click, this,
          [this] { HandleEvent(state_, [&] { EntryGridFieldClick(); }); });
  connect(VSFlexGrid2, &FlexGrid::RowColChange, this,
          [this] { HandleEvent(state_, [&] { EntryGridCellChange(); }); });
  connect(VSFlexGrid2, &FlexGrid::AfterEdit, this, [this](int row, int col) {
    HandleEvent(state_, [&] { VSFlexGrid2_AfterEdit(row, col); });
  });
  connect(List1, &QListWidget::itemClicked, this,
          [this] { HandleEvent(state_, [&] { List1_Click(); }); });
}

void Form1::VSFlexGrid2_MouseDown(int y) {
  const FlexGrid& grid = *VSFlexGrid2;
  if (grid.MouseRow() < 0 || grid.MouseCol() < 0 || grid.Row() < 0 || grid.Col() < 0) return;
  List1->OpenForRow(grid.MouseRow(), y);
}

void Form1::List1_Click() {
  // The click gave the list the focus; a hidden list would hand it on to the next control, the
  // day clock, where the next arrow key scrolls the clock away from the entry.
  const auto close = [this] {
    VSFlexGrid2->setFocus();
    List1->hide();
  };
  const QListWidgetItem* chosen = List1->currentItem();
  const QString choice = chosen ? chosen->text() : QString();
  if (choice == QStringLiteral("戻り")) {
    close();
    return;
  }

  QString value;
  if (choice == QStringLiteral("空白")) {
    // stays empty
  } else if (choice == QStringLiteral("任意入力")) {
    SetMsgLines(state_, {QStringLiteral("提出納期をyyyy/mm/dd"),
                         QStringLiteral("の形式で入力してください。")});
    // A cancelled box answers as an empty one.
    const QString answer =
        state_.Messages()
            .Input(BuildMessage(state_), QStringLiteral("提出納期の入力"), QString())
            .value_or(QString());
    if (const std::optional<QString> due = ReadDueDate(answer)) {
      value = *due;
    } else {
      RefuseDueDate(answer);
    }
  } else if (const std::optional<int> days = RelativeDays(choice)) {
    value = DateText(state_.Clock().Today().addDays(*days));
  } else {
    value = choice;
  }

  const int row = List1->ChoiceRow;
  if (row >= item::k提出納期 && row <= item::k完了フラグ) {
    VSFlexGrid2->SetTextMatrix(row, kValueCol, value);
  }
  WaitSeconds(state_, 0.2);
  close();
}

void Form1::EntryGridCellChange() {
  VSFlexGrid2->SetEditable(IsTypingRow(VSFlexGrid2->Row()));
}

void Form1::VSFlexGrid2_AfterEdit(int row, int col) {
  if (col != kValueCol) return;
  QString typed = VSFlexGrid2->TextMatrix(row, col);
  if (row == item::k会社用備考 || row == item::k個人用備考) {
    RefuseUnstorableRemark(row, typed);
    return;
  }
  if (row == item::k提出納期 || row == item::k進捗度) {
    // A date or a number typed with the input method on is kept as if typed without it.
    if (const QString folded = FoldTypedNumber(typed); folded != typed) {
      typed = folded;
      VSFlexGrid2->SetTextMatrix(row, col, typed);
    }
  }
  if (row != item::k提出納期) return;
  if (typed.trimmed().isEmpty()) return;
  if (!ReadDueDate(typed)) RefuseDueDate(typed);
}

void Form1::RefuseUnstorableRemark(int row, const QString& typed) {
  const std::optional<QStringList> problem =
      FieldTextProblem(EntryItemNames()[std::size_t(row)], typed, kRemarkBytes);
  if (!problem) return;
  // The cell takes back what it held: the record would cut the remark or garble a character.
  VSFlexGrid2->SetTextMatrix(row, kValueCol, VSFlexGrid2->TextBeforeEdit());
  SetMsgLines(state_, {problem->value(0), problem->value(1)});
  ShowMsgLines(state_, MsgIcon::Stop, MsgButtons::Ok);
}

void Form1::RefuseDueDate(const QString& text) {
  VSFlexGrid2->SetTextMatrix(item::k提出納期, kValueCol, QString());
  Text6->ShowWhole(text + kRefusedInputSuffix, twips::ToPixels(kWarningBannerHeight));
  WaitSeconds(state_, 0.5);
  Text6->hide();
}

void Form1::EntryGridFieldClick() {
  const FlexGrid& grid = *VSFlexGrid2;
  const int row = grid.MouseRow();
  if (row < 0 || grid.MouseCol() < 0) return;
  Frame5->hide();
  Frame6->hide();
  const int kind = KeywordKindOfItem(grid.TextMatrix(row, 1));
  if (kind == 0) return;
  state_.KeywordKind = int16_t(kind);
  ColourKeywordKindButtons(state_, *this);
  // The list only: the panel keeps its mode and layout.
  Frame1->LoadKind(kind);
}
