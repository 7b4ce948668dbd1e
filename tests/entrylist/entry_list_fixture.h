#pragma once
// The entry-list screen on a temp program folder: keyword tables, an entry file written by the
// test, the screen shown offscreen so that the mouse can be pressed on its cells, and the two
// hand-over operations recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <memory>
#include <ostream>
#include <vector>

#include "core/date_time.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "entrylist/entry_list_screen.h"
#include "platform/grid.h"
#include "support/grid_clicks.h"
#include "support/qstring_print.h"
#include "support/test_program.h"

// Readable texts in failure messages.
namespace listtest {

inline int Day(int year, int month, int day) {
  return DayNumberOf(QDate(year, month, day));
}

inline void FillKeywords(SharedState& state) {
  KeywordTables& k = state.keywords;
  const QString none = QStringLiteral("未選択");
  k.ClassTable.assign(1001, {});
  k.ClassTable[0] = {none + "*" + none + "*" + none, none, none, none};
  k.ClassTable[1] = {"経理*月次*締め", "経理", "月次", "締め"};
  k.ClassTable[2] = {"設計*詳細*レビュー", "設計", "詳細", "レビュー"};
  state.ClassCount = 2;
  k.ProjectList.assign(1001, QString());
  k.ProjectList[0] = none;
  k.ProjectList[1] = "PJ-A";
  k.ProjectList[2] = "PJ-B";
  state.ProjectCount = 2;
  k.DestinationList.assign(1001, QString());
  k.DestinationList[0] = none;
  k.DestinationList[1] = "本社";
  state.DestinationCount = 1;
  k.WorkFormList.assign(16, QString());
  k.WorkFormList[0] = none;
  k.WorkFormList[1] = "通常";
  state.WorkFormCount = 15;
}

// An entry on 2026/03/03 from 09:00 to 10:00 whose visible texts hold no digit pair "12" and no
// blank.
inline Hdata Entry(int day = Day(2026, 3, 3), int start = 540, int end = 600) {
  Hdata h;
  h.employeeNo = "E01";
  h.classRec = 1;
  h.projectRec = 1;
  h.destinationRec = 1;
  h.workFormRec = 1;
  h.A7 = int16_t(day);
  h.startMin = int16_t(start);
  h.endMin = int16_t(end);
  h.workMinutes = end - start;
  h.dueDay = Hdata::kNoDueDate;
  h.completion = 3;
  return h;
}

// Characters typed into a text box one key at a time.
inline void TypeInto(QWidget* box, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &press);
  }
}

class ListFixture : public ::testing::Test {
 protected:
  ListFixture() {
    state().DataFolder = program.Folder() + "DataCabinet/";
    state().CurrentUserName = "山田花子";
    state().CurrentDepartment = "経理部";
    FillKeywords(state());
    state().ops.SetEntryCounter = [](const QString&) {};
    state().ops.OpenRegistrationForEntry = [this] { ++opened; };
    state().ops.ShowEntryFromList = [this](int32_t record) { handedOver.push_back(record); };
    program.Clock().Set(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
    form = std::make_unique<Form2>(state());
    form->resize(1400, 900);
    form->show();
  }

  SharedState& state() { return program.State(); }
  FlexGrid& list() { return *form->VSFlexGrid1; }
  QString Cell(int row, int col) { return list().TextMatrix(row, col); }

  // Writes the entry file (records 1..n in order) and loads the list.
  void Load(const std::vector<Hdata>& entries) {
    QFile::remove(MainDataPath(state()));
    Open_MainData(state());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      WriteHdata(state(), qint64(i) + 1, entries[i]);
    }
    state().files.Close(filenum::kMain);
    form->LoadEntryList();
    QApplication::processEvents();
  }

  // The record numbers of the rows shown, top to bottom.
  QStringList ShownRecords() {
    QStringList records;
    for (int r = 1; r < list().Rows(); ++r) {
      if (!list().RowHidden(r)) records << Cell(r, 20);
    }
    return records;
  }
  // The data row that lists record `record`.
  int RowOf(int record) {
    for (int r = 1; r < list().Rows(); ++r) {
      if (Cell(r, 20) == QString::number(record)) return r;
    }
    return -1;
  }
  bool Red(int row, int col) {
    return list().CellForeColor(row, col) == PaletteColor(kPaletteLightRed);
  }
  bool Cyan(int row, int col) {
    return list().CellBackColor(row, col) == PaletteColor(kPaletteLightCyan);
  }

  void Type(const QString& keyword) {
    form->検索箱->clear();
    TypeInto(form->検索箱, keyword);
  }
  void Key(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(form->検索箱, &press);
  }
  void Search(const QString& keyword) {
    form->検索箱->setText(keyword);
    form->全検索->click();
    QApplication::processEvents();
  }
  void Narrow(const QString& keyword) {
    form->検索箱->setText(keyword);
    form->絞込検索->click();
    QApplication::processEvents();
  }
  // A press of the mouse on a cell, as the user gives it.
  void Press(int row, int col, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    clicks::PressCell(list(), row, col, button, modifiers);
  }

  TestProgram program;
  std::unique_ptr<Form2> form;
  int opened = 0;
  std::vector<int32_t> handedOver;
};

}  // namespace listtest
