// A whole entry composed with the mouse on the running program: every keyword picked from the
// keyword panel, the times from the pickers, saved with 新規登録; then a classification added in
// the panel's edit mode survives a fresh start-up on the same folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "app/program.h"
#include "core/date_time.h"
#include "core/entry_items.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "keywords/keyword_panel.h"
#include "keywords/keyword_tables.h"
#include "platform/grid.h"
#include "registration/registration_screen.h"
#include "registration/time_picker_panel.h"
#include "support/grid_clicks.h"
#include "support/grid_typing.h"
#include "support/test_program.h"

namespace {

int RowWith(const FlexGrid& grid, int col, const QString& text) {
  for (int r = 1; r < grid.Rows(); ++r) {
    if (grid.TextMatrix(r, col) == text) return r;
  }
  return -1;
}

TEST(KeywordEntryTest, EveryKeywordIsPickedFromThePanelAndANewClassificationSurvivesARestart) {
  TestProgram program;
  SharedState& state = program.State();
  // Late in the evening, after every sample entry of the day.
  program.Clock().Set(QDateTime(QDate(2026, 12, 16), QTime(22, 7)));
  {
    Program app(state);
    ASSERT_TRUE(app.StartupInit());
    program.Messages().ClearBoxes();
    Form1& form = app.RegistrationScreen();
    KeywordPanel& panel = *form.Frame1;
    FlexGrid& keywords = *panel.VSFlexGrid1;
    QApplication::processEvents();

    // 分類 is the list start-up shows, in 入力メニュー mode: the row numbers and the ノクタ.
    ASSERT_EQ(state.KeywordKind, 1);
    EXPECT_EQ(state.KeywordPanelMode, 1);
    EXPECT_EQ(keywords.Rows(), 56);
    EXPECT_EQ(keywords.TextMatrix(0, keywordcol::k大分類), "大分類");
    for (int c = 0; c < keywords.Cols(); ++c) {
      EXPECT_EQ(keywords.ColHidden(c), c != 0 && c != keywordcol::kノクタ) << c;
    }
    EXPECT_FALSE(keywords.Editable());
    EXPECT_TRUE(panel.Command2->isHidden());
    EXPECT_FALSE(panel.Command19->isHidden());
    // A click on a ノクタ brings all three levels.
    const int classRecord = keywords.TextMatrix(1, keywordcol::kClassRecord).toInt();
    clicks::PressCell(keywords, 1, keywordcol::kノクタ);
    panel.Command1[2]->click();
    QApplication::processEvents();
    const int projectRecord = keywords.TextMatrix(1, keywordcol::kKeywordRecord).toInt();
    clicks::PressCell(keywords, 1, keywordcol::kKeyword);
    panel.Command1[3]->click();
    QApplication::processEvents();
    const int destinationRecord = keywords.TextMatrix(3, keywordcol::kKeywordRecord).toInt();
    clicks::PressCell(keywords, 3, keywordcol::kKeyword);
    panel.Command1[4]->click();
    QApplication::processEvents();
    clicks::PressCell(keywords, 2, keywordcol::kWorkFormName);
    EXPECT_EQ(form.VSFlexGrid2->TextMatrix(item::k勤務形態, 2), "出社");

    // The start is the one start-up preset: the sample settings (起動時の開始時刻 2) continue
    // the newest sample entry, which ends before the current time. One hour after it from the
    // end picker.
    QString startText = form.Label8[2]->text();
    const int start = TimeTextToMinutes(startText);
    ASSERT_TRUE(start > 0 && start < 23 * 60) << startText.toStdString();
    const int end = start + 60;
    form.Command12[2]->click();
    QApplication::processEvents();
    FlexGrid& endList = *form.Frame6->VSFlexGrid6[2];
    clicks::PressCell(endList, 2, 0);  // 01時間後
    clicks::PressCell(endList, 2, 2);  // 00分
    EXPECT_EQ(form.Label8[3]->text(), TimeOfDayText(end));

    program.Messages().Answer(MsgResult::Yes);
    form.Command10[1]->click();
    ASSERT_EQ(program.Messages().Boxes().size(), 1u);
    EXPECT_EQ(program.Messages().Last().lines.value(0),
              "現在表示されているデータを新規に保存します。");
    Open_MainData(state);
    const Hdata stored = ReadHdata(state, state.MainCount);
    state.files.Close(filenum::kMain);
    EXPECT_EQ(stored.classRec, classRecord);
    EXPECT_EQ(stored.projectRec, projectRecord);
    EXPECT_EQ(stored.destinationRec, destinationRecord);
    EXPECT_EQ(stored.workFormRec, 2);
    EXPECT_EQ(stored.startMin, start);
    EXPECT_EQ(stored.endMin, end);
    EXPECT_GT(classRecord, 0);
    EXPECT_GT(projectRecord, 0);
    EXPECT_GT(destinationRecord, 0);

    // A new classification, typed into the edit mode's new first row and saved.
    program.Messages().ClearBoxes();
    panel.Command5[2]->click();
    panel.Command1[1]->click();
    QApplication::processEvents();
    program.Messages().Answer(MsgResult::Yes);
    panel.Command4->click();
    TypeIntoCell(keywords, 1, keywordcol::k大分類, "新しい業務");
    TypeIntoCell(keywords, 1, keywordcol::k中分類, "打合せ");
    TypeIntoCell(keywords, 1, keywordcol::kノクタ, "議事録チェック");
    panel.Command2->click();
    EXPECT_EQ(program.Messages().Boxes().size(), 1u) << "only the new row's question";
    EXPECT_EQ(state.ClassCount, 56);
  }

  program.Messages().ClearBoxes();
  Program again(state);
  ASSERT_TRUE(again.StartupInit());
  EXPECT_TRUE(program.Messages().Boxes().empty());
  const FlexGrid& keywords = *again.RegistrationScreen().Frame1->VSFlexGrid1;
  // Typed katakana are kept in their half-width form, as every edited keyword is.
  const int row = RowWith(keywords, keywordcol::kノクタ, "議事録ﾁｪｯｸ");
  ASSERT_GT(row, 0);
  EXPECT_EQ(keywords.TextMatrix(row, keywordcol::k大分類), "新しい業務");
  EXPECT_EQ(keywords.TextMatrix(row, keywordcol::kClassRecord), "56");
  EXPECT_EQ(FindClassRecord(state, "新しい業務*打合せ*議事録チェック"), 56);
}

}  // namespace
