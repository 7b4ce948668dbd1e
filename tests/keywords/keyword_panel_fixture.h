#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <ostream>

#include "core/entry_items.h"
#include "core/shared_state.h"
#include "keyword_test_files.h"
#include "keywords/keyword_panel.h"
#include "keywords/keyword_tables.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "support/grid_clicks.h"
#include "support/grid_typing.h"
#include "support/qstring_print.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace keyword_test {

// A keyword panel on a bare screen with stand-ins for the registration screen's parts, and an
// entry detail grid of 20 item rows. The keyword files lie in DataCabinet/.
class KeywordPanelTest : public ::testing::Test {
 protected:
  KeywordPanelTest() {
    state().DataFolder = program.Folder() + "DataCabinet/";
    screen.resize(1400, 900);
    panel = new KeywordPanel(state(), screen, [](QWidget*, const QString&) {});
    for (QWidget** part : {&frame2, &frame7, &frame5, &frame6, &hours})
      *part = new QWidget(&screen);
    frame2->setGeometry(400, 40, 600, 500);
    entry = new FlexGrid(&screen);
    entry->setGeometry(1000, 40, 380, 500);
    entry->SetRows(kEntryItemCount + 1);
    entry->SetCols(3);
    for (int r = 1; r <= kEntryItemCount; ++r) {
      entry->SetTextMatrix(r, 1, EntryItemNames()[std::size_t(r)]);
    }
    panel->AttachScreen({frame2, frame7, frame5, frame6, hours, entry});
  }

  SharedState& state() { return program.State(); }
  FlexGrid& grid() { return *panel->VSFlexGrid1; }

  // The panel set up as the kind and mode buttons leave it.
  void SetUpPanel(int16_t kind, int16_t mode) {
    state().KeywordKind = kind;
    state().KeywordPanelMode = mode;
    panel->SetupShow1(state().KeywordKind, mode);
  }
  void Show() {
    screen.show();
    QApplication::processEvents();
  }

  QStringList Column(int col) {
    QStringList texts;
    for (int r = 1; r < grid().Rows(); ++r) texts << grid().TextMatrix(r, col);
    return texts;
  }
  QString Value(int row) { return entry->TextMatrix(row, 2); }

  // Types `text` into a cell as a user does: the editor opened on it, Enter pressed.
  void TypeInto(int row, int col, const QString& text) { TypeIntoCell(grid(), row, col, text); }

  const RecordedBox* LastBox() {
    const auto& boxes = program.Messages().Boxes();
    return boxes.empty() ? nullptr : &boxes.back();
  }

  TestProgram program;
  QWidget screen;
  KeywordPanel* panel = nullptr;
  QWidget* frame2 = nullptr;
  QWidget* frame7 = nullptr;
  QWidget* frame5 = nullptr;
  QWidget* frame6 = nullptr;
  QWidget* hours = nullptr;
  FlexGrid* entry = nullptr;
};

// The texts of a keyword file's records, in record order.
inline QStringList ReadKeywordsOf(SharedState& s, int fileNumber) {
  fileNumber == filenum::kProject ? Open_プロジェクト(s) : Open_提出先(s);
  const int32_t count = fileNumber == filenum::kProject ? s.ProjectCount : s.DestinationCount;
  QStringList texts;
  for (int32_t r = 1; r <= count; ++r) texts << ReadKeywordRecord(s, fileNumber, r).keyword;
  s.files.Close(fileNumber);
  return texts;
}

// The classification file's records as "大分類/中分類/ノクタ", in record order.
inline QStringList ReadClassesOf(SharedState& s) {
  Open_分類(s);
  QStringList texts;
  for (int32_t r = 1; r <= s.ClassCount; ++r) {
    const ClassificationRecord c = ReadClassificationRecord(s, r);
    texts << c.大分類 + "/" + c.中分類 + "/" + c.ノクタ;
  }
  s.files.Close(filenum::kClass);
  return texts;
}

inline QColor LightCyan() {
  return PaletteColor(kPaletteLightCyan);
}

}  // namespace keyword_test
