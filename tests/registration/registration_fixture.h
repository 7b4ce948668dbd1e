#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <array>
#include <memory>
#include <ostream>
#include <vector>

#include "core/date_time.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "keywords/keyword_panel.h"
#include "keywords/keyword_tables.h"
#include "platform/grid.h"
#include "registration/calendar_panel.h"
#include "registration/day_clock.h"
#include "registration/registration_screen.h"
#include "registration/show_entry.h"
#include "registration/time_picker_panel.h"
#include "support/qstring_print.h"
#include "support/test_program.h"

// Readable texts in failure messages.
namespace regtest {

inline int Day(int year, int month, int day) {
  return DayNumberOf(QDate(year, month, day));
}

// Keyword tables shaped as the keyword loader leaves them: index 0 "未選択", padded beyond the
// counts with rows that are never shown.
inline void FillKeywords(SharedState& state) {
  KeywordTables& k = state.keywords;
  const QString none = QStringLiteral("未選択");
  k.ClassTable.assign(1001, {});
  k.ClassTable[0] = {none + "*" + none + "*" + none, none, none, none};
  k.ClassTable[1] = {"経理*月次*締め", "経理", "月次", "締め"};
  k.ClassTable[2] = {"設計*詳細*レビュー", "設計", "詳細", "レビュー"};
  k.ClassTable[3] = {"古い*古い*古い", "古い", "古い", "古い"};  // beyond the count
  state.ClassCount = 2;
  k.ProjectList.assign(1001, QString());
  k.ProjectList[0] = none;
  k.ProjectList[1] = "PJ-A";
  k.ProjectList[2] = "PJ-B";
  k.ProjectList[3] = "PJ-OLD";  // beyond the count
  state.ProjectCount = 2;
  k.DestinationList.assign(1001, QString());
  k.DestinationList[0] = none;
  k.DestinationList[1] = "本社";
  state.DestinationCount = 1;
  k.WorkFormList.assign(16, QString());
  k.WorkFormNames.assign(21, QString());
  k.WorkFormColours.assign(21, QColor());
  for (int n = 1; n <= 15; ++n) {
    k.WorkFormList[std::size_t(n)] = QStringLiteral("形態%1").arg(n);
    k.WorkFormNames[std::size_t(n)] = QStringLiteral("形態%1").arg(n);
    k.WorkFormColours[std::size_t(n)] = WorkFormColourTable()[std::size_t(n)];
  }
  k.WorkFormList[0] = none;
  k.WorkFormNames[0] = none;
  state.WorkFormCount = 15;
}

inline Hdata Entry(int day, int start, int end, int16_t workForm = 1) {
  Hdata h;
  h.employeeNo = "E01";
  h.classRec = 1;
  h.projectRec = 1;
  h.destinationRec = 1;
  h.workFormRec = workForm;
  h.A7 = int16_t(day);
  h.startMin = int16_t(start);
  h.endMin = int16_t(end);
  h.workMinutes = end - start;
  h.dueDay = Hdata::kNoDueDate;
  h.progress = 50;
  h.completion = 3;
  h.companyRemark = "会社メモ";
  h.personalRemark = "個人メモ";
  return h;
}

// A registration screen on a program folder of its own, with keyword tables, default settings
// (9:00-18:00, core 10:00-16:00, lunch 12:00-13:00), the entry grid and the day clock laid out.
class RegistrationTest : public ::testing::Test {
 protected:
  RegistrationTest() {
    state().DataFolder = program.Folder() + "DataCabinet/";
    state().CurrentUserName = "山田花子";
    state().CurrentEmployeeNo = "E01";
    state().CurrentDepartment = "経理部";
    FillKeywords(state());
    settings[1] = "9:00";
    settings[2] = "18:00";
    settings[9] = "12:00";
    settings[10] = "13:00";
    settings[11] = "10:00";
    settings[12] = "16:00";
    state().ops.SettingValue = [this](int row) {
      return row >= 1 && row <= 17 ? settings[std::size_t(row)] : QString();
    };
    state().ops.LoadEntryList = [this] { ++entryListLoads; };
    state().mouseHelp.helpLine = &helpLine;
    program.Clock().Set(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
    form = std::make_unique<Form1>(state());
    SetupEntryDetailGrid(state(), *form);
    SetupTimeGrid(state(), clock());
  }

  SharedState& state() { return program.State(); }
  FlexGrid& grid() { return *form->VSFlexGrid2; }
  FlexGrid& clock() { return *form->VSFlexGrid3; }
  QString Value(int row) { return grid().TextMatrix(row, 2); }

  // Writes the entries as records 1.. and enters them into the day-slot table, as start-up does.
  void WriteEntries(const std::vector<Hdata>& entries) {
    Open_MainData(state());
    for (std::size_t i = 0; i < entries.size(); ++i) WriteHdata(state(), qint64(i) + 1, entries[i]);
    state().files.Close(filenum::kMain);
    BuildDaySlotTable(state());
  }

  void Show(int record) {
    state().CurrentEntryNo = record;
    ShowEntryRecord(state(), *form);
  }

  TestProgram program;
  std::array<QString, 18> settings;
  int entryListLoads = 0;  // reloads of the entry list a save asked for
  QLabel helpLine;
  std::unique_ptr<Form1> form;
};

}  // namespace regtest
