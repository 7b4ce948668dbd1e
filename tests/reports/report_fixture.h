#pragma once
// The report screen over an entry list grid that the test fills with texts, an employee file that
// names the current user, and a closing day the test sets.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "core/entry_items.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "keywords/keyword_files.h"
#include "platform/grid.h"
#include "reports/report_screen.h"
#include "support/grid_clicks.h"
#include "support/qstring_print.h"
#include "support/test_program.h"

namespace reporttest {

// Tests fill this by position, as in {"E01", "2024/03/01", "09:00", "08:15"}, so the order of the
// fields must stay as it is.
struct EntryTexts {
  QString employeeNo = QStringLiteral("E01");
  QString day;
  QString start = QStringLiteral("09:00");
  QString workTime = QStringLiteral("01:00");
  bool hidden = false;
};

class ReportFixture : public ::testing::Test {
 protected:
  ReportFixture() {
    state().CurrentUserName = QStringLiteral("山田");
    Open_社員(state());
    // The current user is the second record, so a lookup that simply took the first one would
    // yield 佐藤 and fail the tests.
    WriteEmployeeRecord(state(), 1, {QStringLiteral("E00"), QStringLiteral("佐藤"), QString()});
    WriteEmployeeRecord(state(), 2,
                        {QStringLiteral("E01"), QStringLiteral("山田"), QStringLiteral("総務")});
    state().files.Close(filenum::kEmployee);
    // The callback reads closingDay at each call, so a test can change it after the form exists.
    // Rows other than 14 answer with an empty text.
    state().ops.SettingValue = [this](int row) { return row == 14 ? closingDay : QString(); };
    state().ops.HideMonthComparison = [this] { ++comparisonHides; };
    state().ops.HideChartScreen = [this] { ++chartHides; };
    state().ops.OpenMonthComparison = [this] { ++comparisonOpens; };
    // Items are numbered from 1 and column 0 is not an item, hence one column more than there are
    // items.
    entries.SetCols(kEntryItemCount + 1);
    entries.SetRows(1);
    for (int c = 1; c <= kEntryItemCount; ++c) entries.SetTextMatrix(0, c, EntryItemNames()[c]);
    state().controls.EntryList = &entries;
    form = std::make_unique<Form3>(state());
  }
  // The form goes first, while the grid and the state it was built on still exist. The members are
  // destroyed in reverse order, so the state outlives the grid and must not keep a pointer to it.
  ~ReportFixture() override {
    form.reset();
    state().controls.EntryList = nullptr;
  }

  SharedState& state() { return program.State(); }

  // The old row count is the index of the new row: with only the header present, the first entry
  // becomes row 1. The name and the remark carry extra spaces so that tests can see them trimmed.
  void Add(const EntryTexts& e) {
    const int r = entries.Rows();
    entries.SetRows(r + 1);
    entries.SetTextMatrix(r, item::k社員番号, e.employeeNo);
    entries.SetTextMatrix(r, item::k氏名, QStringLiteral("山田 "));
    entries.SetTextMatrix(r, item::k勤務日, e.day);
    entries.SetTextMatrix(r, item::k開始時刻, e.start);
    entries.SetTextMatrix(r, item::k勤務時間, e.workTime);
    entries.SetTextMatrix(r, item::k会社用備考, QStringLiteral("  備考  "));
    entries.SetTextMatrix(r, item::kRec8, QString::number(r));
    entries.SetRowHidden(r, e.hidden);
  }
  void AddDay(const char* day, const char* start = "09:00") {
    Add({QStringLiteral("E01"), QString::fromUtf8(day), QString::fromUtf8(start)});
  }

  void SetPeriod(const QString& start, const QString& end) {
    form->Text1[1]->setText(start);
    form->Text1[2]->setText(end);
  }
  QString Box(int i) const { return form->Text1[i]->text(); }
  FlexGrid& List() { return *form->VSFlexGrid1[1]; }
  // The work days of the report list, top to bottom.
  QStringList Days() {
    QStringList days;
    for (int r = 1; r < List().Rows(); ++r) days << List().TextMatrix(r, item::k勤務日);
    return days;
  }

  TestProgram program;
  FlexGrid entries;
  QString closingDay = QStringLiteral("20");
  std::unique_ptr<Form3> form;
  int comparisonHides = 0;
  int chartHides = 0;
  int comparisonOpens = 0;
};

}  // namespace reporttest
