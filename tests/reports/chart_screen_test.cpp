/*
 * Drives the chart screen through its buttons and checks the table, the visible picture, the
 * messages and the clipboard. Most tests write an analysis into a grid the form was built on, open
 * the screen through the shared operations and then click; moves between screens are replaced by
 * counters or do nothing. Drawings are checked by probing pixels whose position is worked out from
 * the chart's scale. The last two tests run the whole program, where the report screen has to
 * complete an analysis before its chart button can be used.
 */
#include "reports/chart_screen.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "app/program.h"
#include "core/help_texts.h"
#include "core/main_window.h"
#include "core/picture_box.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "reports/chart_fixture.h"
#include "reports/report_screen.h"
#include "support/mouse_hover.h"
#include "support/test_program.h"

namespace {

using charttest::KeyBlock;

// Holds the form with the analysis grid it reads. The form is declared last and so destroyed
// first, while the grid and the shared state it was given still exist.
class ChartScreenTest : public ::testing::Test {
 protected:
  ChartScreenTest() {
    form = std::make_unique<Form7>(state(), analysis);
    // OpenChartScreen, which the tests call, is not assigned in this fixture; it comes from this
    // installation, so the call has to precede any opening.
    InstallChartOperations(state(), *form);
    // The screen moves are the program's; here they are counted.
    state().ops.HideReportScreen = [] {};
    state().ops.ShowChartScreen = [this] { ++chartShown; };
    state().ops.HideChartScreen = [] {};
    state().ops.ShowReportScreen = [this] { ++reportShown; };
  }
  SharedState& state() { return program.State(); }

  // Sizes the grid to the blocks and writes all its cells, so a second call in the same test
  // leaves no text of the earlier analysis. With no fixed rows or columns, the indices are those
  // of the fixture's rows.
  void Analyse(const std::vector<KeyBlock>& blocks, bool withSummary = true) {
    const auto rows = charttest::AnalysisRows(blocks, withSummary);
    analysis.SetFixedRows(0);
    analysis.SetFixedCols(0);
    analysis.SetRows(int(rows.size()));
    analysis.SetCols(6);
    for (int r = 0; r < int(rows.size()); ++r)
      for (int c = 0; c < 6; ++c)
        analysis.SetTextMatrix(r, c, rows[std::size_t(r)][std::size_t(c)]);
  }
  FlexGrid& Table() { return *form->VSFlexGrid1; }
  QStringList Column(int col) {
    QStringList texts;
    // Row 0 is the header, so the texts start at row 1.
    for (int r = 1; r < Table().Rows(); ++r) texts << Table().TextMatrix(r, col);
    return texts;
  }
  QColor PixelOf(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

  TestProgram program;
  FlexGrid analysis;
  int chartShown = 0;
  int reportShown = 0;
  std::unique_ptr<Form7> form;
};

TEST_F(ChartScreenTest, OpeningCaptionsSevenKeysAndShowsKeyOneAsAPareto) {
  Analyse(charttest::EightKeys());
  state().ops.OpenChartScreen();
  EXPECT_EQ(chartShown, 1);
  const char* keys[] = {"大分類", "中分類",   "ノクタ",  "プロジェクト",
                        "提出先", "勤務形態", "提出納期"};
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(form->Command2[i]->text(), QString::fromUtf8(keys[i - 1]));
  EXPECT_EQ(form->ChartKeyIndex, 1);
  EXPECT_EQ(Column(0), QStringList({"1", "2", "3", "4", "5"}));
  EXPECT_EQ(Column(1), QStringList({"大分類1", "大分類2", "大分類3", "大分類4", "大分類5"}));
  EXPECT_EQ(Column(2), QStringList({"100", "90", "80", "70", "60"}));
  // Of a total of 400, 90 minutes are 22.5 % and 70 are 17.5 %. They read 22% and 18%: a half goes
  // to the even neighbour.
  EXPECT_EQ(Column(3), QStringList({"25%", "22%", "20%", "18%", "15%"}));
  // The form itself is never shown here, so isVisible() would be false for both pictures.
  // isVisibleTo() tells which one would appear with the form.
  EXPECT_TRUE(form->Picture2->isVisibleTo(form.get()));
  EXPECT_FALSE(form->Picture1->isVisibleTo(form.get()));
  EXPECT_TRUE(program.Messages().Boxes().empty());

  // The table's own layout.
  EXPECT_EQ(Table().Cols(), 4);
  EXPECT_EQ(Table().TextMatrix(0, 0), QString());
  EXPECT_EQ(Table().TextMatrix(0, 1), QStringLiteral("項目1"));
  EXPECT_EQ(Table().TextMatrix(0, 2), QStringLiteral("就業時間(分)"));
  EXPECT_EQ(Table().TextMatrix(0, 3), QStringLiteral("就業比率"));
  // Widths and heights are in twips; the data copy test converts the same numbers to pixels.
  const int widths[] = {400, 1800, 1200, 1000};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(Table().ColWidth(c), widths[c]);
  EXPECT_EQ(Table().RowHeight(0), 300);
  EXPECT_EQ(Table().RowHeight(3), 350);
  EXPECT_EQ(Table().CellFontSize(2, 1), 9);
  EXPECT_EQ(Table().CellAlignment(2, 1), Qt::AlignRight);
  EXPECT_EQ(Table().CellAlignment(0, 2), Qt::AlignHCenter);
}

TEST_F(ChartScreenTest, KeyButtonsSwitchTablesAndTheKindRedrawsTheCurrentKey) {
  std::vector<KeyBlock> blocks = charttest::EightKeys();
  blocks[2].values.clear();
  // Fifteen items of 199 down to 185 minutes, more than the ten a chart shows by name.
  for (int i = 1; i <= 15; ++i) blocks[2].values.push_back({QString("N%1").arg(i), 200 - i});
  Analyse(blocks);
  state().ops.OpenChartScreen();
  form->Command2[3]->click();
  EXPECT_EQ(form->ChartKeyIndex, 3);
  ASSERT_EQ(Table().Rows(), 16) << "every item is listed; the charts group the rest";
  EXPECT_EQ(Table().TextMatrix(15, 0), QStringLiteral("15"));

  // Option1[1] selects the ring in Picture1 and Option1[2] the Pareto chart in Picture2.
  form->Option1[1]->click();
  EXPECT_TRUE(form->Picture1->isVisibleTo(form.get()));
  EXPECT_FALSE(form->Picture2->isVisibleTo(form.get()));
  form->Command2[6]->click();
  EXPECT_EQ(Column(1).first(), QStringLiteral("勤務形態1"));
  EXPECT_TRUE(form->Picture1->isVisibleTo(form.get())) << "the kind stays";
  // Key 6 fills its ring with its own colour.
  const QImage ring = form->Picture1->Drawing();
  const QPoint centre(ring.width() / 2, ring.height() / 2);
  // The ring's scale is 3.5 units high, and the probe lies 0.6 units from the centre at 45 degrees
  // to the lower right (0.7071 is the cosine). Clockwise from the top that is 37.5 % of the turn,
  // inside the second item, which runs from 25 % to 47.5 %, so no dividing line is hit.
  const int band = int(ring.height() / 3.5 * 0.6 * 0.7071);
  EXPECT_EQ(PixelOf(ring, centre.x() + band, centre.y() + band), QColor(255, 255, 135));

  form->Option1[2]->click();
  EXPECT_TRUE(form->Picture2->isVisibleTo(form.get()));
  // A corner pixel tells the pictures apart: the Pareto chart has a white ground, the ring a pale
  // yellow one.
  EXPECT_EQ(PixelOf(form->Picture2->Drawing(), 2, 2), QColor(Qt::white));
}

TEST_F(ChartScreenTest, ReopeningReadsTheNewAnalysisAndShowsKeyOneInTheKindLastChosen) {
  Analyse(charttest::EightKeys());
  state().ops.OpenChartScreen();
  // Leaves the screen on the ring and key 4. Opening it again must keep the first choice and drop
  // the second.
  form->Option1[1]->click();
  form->Command2[4]->click();
  std::vector<KeyBlock> blocks = charttest::EightKeys(6);
  // Changes the first item's name and minutes, so a table kept from the first opening would show.
  // The six items also make the table one row longer: 7 with the header.
  blocks[0].values[0] = {"新しい作業", 500};
  Analyse(blocks);
  state().ops.OpenChartScreen();
  EXPECT_EQ(chartShown, 2);
  EXPECT_EQ(form->ChartKeyIndex, 1);
  EXPECT_EQ(Column(1).first(), QStringLiteral("新しい作業"));
  EXPECT_EQ(Column(2).first(), QStringLiteral("500"));
  EXPECT_EQ(Table().Rows(), 7);
  EXPECT_TRUE(form->Picture1->isVisibleTo(form.get()));
  EXPECT_FALSE(form->Picture2->isVisibleTo(form.get()));
}

TEST_F(ChartScreenTest, AnItemNamed合計IsListedAndTheTableEndsAtTheGridsTotalRow) {
  std::vector<KeyBlock> blocks = charttest::EightKeys();
  blocks[0].values = {{"会議", 300}, {"合計", 200}, {"資料", 100}, {"電話", 50}};
  Analyse(blocks);
  state().ops.OpenChartScreen();
  EXPECT_EQ(Column(1), QStringList({"会議", "合計", "資料", "電話"}));
  EXPECT_EQ(Column(2), QStringList({"300", "200", "100", "50"}));
  EXPECT_TRUE(program.Messages().Boxes().empty()) << "four items: a chart, no refusal";
}

TEST_F(ChartScreenTest, WithoutAnalysisBlocksTheScreenIsRefusedWithAMessage) {
  Analyse(charttest::EightKeys(), false);
  // The answer is queued beforehand because the message comes up inside OpenChartScreen, before
  // that call returns.
  program.Messages().Answer(MsgResult::Ok);
  state().ops.OpenChartScreen();
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_EQ(program.Messages().Last().text,
            QStringLiteral("項目別勤務時間分析の集計結果がないためグラフを表示できません。"
                           "処理を中止します。"));
  EXPECT_EQ(chartShown, 0);
  // The captions are still blank, so the refusal comes before the form is filled in.
  EXPECT_EQ(form->Command2[1]->text(), QString());
}

TEST_F(ChartScreenTest, ThreeItemsAreListedButNotCharted) {
  std::vector<KeyBlock> blocks = charttest::EightKeys();
  blocks[0].values.resize(3);
  Analyse(blocks);
  // One answer is for the refusal on opening, the other for the ring button further down, which
  // tries to draw the same three items again.
  program.Messages().Answer(MsgResult::Ok);
  program.Messages().Answer(MsgResult::Ok);
  state().ops.OpenChartScreen();
  EXPECT_EQ(Table().Rows(), 4);
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_EQ(program.Messages().Last().text, QStringLiteral("データ数が3件以下は表示できません。"));
  EXPECT_EQ(program.Messages().Last().title, kProgramTitle);
  EXPECT_EQ(program.Messages().Last().icon, MsgIcon::None);
  // The whole picture is compared with a blank one, so a single stray stroke fails. QImage
  // equality also covers size and format, hence the matching Format_RGB32.
  QImage white(form->Picture2->Drawing().size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_EQ(form->Picture2->Drawing(), white) << "the box stays empty";
  form->Option1[1]->click();
  QImage paleYellow(form->Picture1->Drawing().size(), QImage::Format_RGB32);
  paleYellow.fill(QColor(255, 255, 192));
  EXPECT_EQ(form->Picture1->Drawing(), paleYellow);
}

TEST_F(ChartScreenTest, ChartCopyPutsTheVisibleChartOnTheClipboard) {
  std::vector<KeyBlock> blocks = charttest::EightKeys();
  blocks[0].values = {{"A", 100}, {"B", 60}, {"C", 30}, {"D", 10}};
  Analyse(blocks);
  state().ops.OpenChartScreen();
  bool noticeShown = false;
  // The notice is visible only during the wait inside the click, so it has to be examined from
  // this callback; after the click it is hidden again.
  program.Waits().OnWait([&](int) {
    noticeShown = form->Text1->isVisibleTo(form.get());
    EXPECT_EQ(form->Text1->text(), QStringLiteral("表示のグラフをクリップボードに転送しました。"));
    // The label's position is held in whole pixels, so the expected 3700 twips take the same trip
    // to pixels and back.
    EXPECT_EQ(twips::GeometryOf(form->Text1).left(), twips::FromPixels(twips::ToPixels(3700)));
  });
  form->Command3->click();
  EXPECT_TRUE(noticeShown);
  EXPECT_FALSE(form->Text1->isVisibleTo(form.get()));
  EXPECT_EQ(program.Waits().Waits(), std::vector<double>{0.5});
  EXPECT_EQ(program.Clipboard().Clears(), 1);
  const QImage pareto = program.Clipboard().Image();
  ASSERT_EQ(pareto.size(), form->Picture2->size());
  EXPECT_EQ(pareto.size(), QSize(twips::ToPixels(6000), twips::ToPixels(6000)));
  EXPECT_EQ(PixelOf(pareto, 2, 2), QColor(Qt::white));
  // Minute 50 of the first bar: x from -100 to 240, rows from -1 to 6.
  const int x = int((50 + 100) * pareto.width() / 340.0);
  const int y = int((1 + 1) * pareto.height() / 7.0);
  EXPECT_EQ(PixelOf(pareto, x, y), QColor(255, 255, 0));
  // Minute 0 is 100 / 340 of the way across. The probe is taken at half height, which is row 2.5.
  const int frameX = int((0 + 100) * pareto.width() / 340.0);
  EXPECT_EQ(PixelOf(pareto, frameX, int(3.5 * pareto.height() / 7.0)), QColor(Qt::black))
      << "the frame's left edge";

  // The callback checks the first copy's notice; the second copy is about the picture, so its wait
  // runs without it.
  program.Waits().OnWait(nullptr);
  form->Option1[1]->click();
  form->Command3->click();
  const QImage ring = program.Clipboard().Image();
  ASSERT_EQ(ring.size(), form->Picture1->size());
  EXPECT_EQ(PixelOf(ring, 2, 2), QColor(255, 255, 192));
  // The same probe as for key 6 above. Here it falls in item A, which covers the first half of the
  // turn, and shows the fill of key 1.
  const int band = int(ring.height() / 3.5 * 0.6 * 0.7071);
  EXPECT_EQ(PixelOf(ring, ring.width() / 2 + band, ring.height() / 2 + band),
            QColor(235, 255, 235));
}

TEST_F(ChartScreenTest, DataCopyPutsTheWholeTableOnTheClipboardAsAPicture) {
  std::vector<KeyBlock> blocks = charttest::EightKeys();
  blocks[0].values.clear();
  for (int i = 1; i <= 40; ++i) blocks[0].values.push_back({QString("項%1").arg(i), 100 - i});
  Analyse(blocks);
  state().ops.OpenChartScreen();
  int noticeLeft = -1;
  // The notice's place is read during the wait. It differs from the chart copy's 3700, so each
  // copy button puts the shared label at its own position.
  program.Waits().OnWait([&](int) { noticeLeft = twips::GeometryOf(form->Text1).left(); });
  form->Command4->click();
  EXPECT_EQ(noticeLeft, twips::FromPixels(twips::ToPixels(8200)));
  EXPECT_EQ(program.Clipboard().Clears(), 1);
  const QImage table = program.Clipboard().Image();
  // Each width and row height is converted by itself and then added up. Converting the sum instead
  // could differ by the pixels lost in rounding.
  const int width =
      twips::ToPixels(400) + twips::ToPixels(1800) + twips::ToPixels(1200) + twips::ToPixels(1000);
  const int height = twips::ToPixels(300) + 40 * twips::ToPixels(350);
  ASSERT_EQ(table.size(), QSize(width, height)) << "all 40 rows, not only those on screen";
  // The probe is four pixels into column 1, past the 400 twips of column 0, and halfway down the
  // header row.
  EXPECT_EQ(PixelOf(table, twips::ToPixels(400) + 4, twips::ToPixels(300) / 2),
            QColor(224, 224, 224))
      << "header row";
  EXPECT_EQ(PixelOf(table, twips::ToPixels(400) + 4, height - twips::ToPixels(350) / 2),
            QColor(Qt::white))
      << "last data row, left of its right-aligned text";
}

TEST_F(ChartScreenTest, BackShowsTheReportScreenAndControlsExplainThemselves) {
  form->Command1->click();
  EXPECT_EQ(reportShown, 1);
  const struct {
    QWidget* control;
    const char* sound;
  } cases[] = {{form->Command1, "W92"},    {form->Option1[2], "W70"},  {form->Option1[1], "W71"},
               {form->Command2[1], "W91"}, {form->Command2[2], "W72"}, {form->Command2[7], "W77"},
               {form->Command3, "W78"},    {form->Command4, "W79"}};
  // The help text ends in the name of its sound file, so the number is enough to tell which help a
  // control has. The ring picture has none.
  for (const auto& c : cases)
    EXPECT_TRUE(form->MouseHelpText(c.control).endsWith(QString("/%1.wav").arg(c.sound)))
        << c.sound;
  EXPECT_TRUE(form->MouseHelpText(form->Picture1).isEmpty());
}

TEST_F(ChartScreenTest, MovesOverTheFrameThePicturesAndTheTableLeaveTheHelpLine) {
  Analyse(charttest::EightKeys());
  state().ops.OpenChartScreen();
  QLabel helpLine;
  // The shared state now points at a label local to this test, so the pointer is cleared at the
  // end, before the label is destroyed.
  state().mouseHelp.helpLine = &helpLine;
  const QString unchanged = QStringLiteral("前の説明");
  const struct {
    QWidget* target;
    int sound;  // -1: no help of its own
  } cases[] = {
      {form->Frame1, -1},
      {form->Picture1, -1},
      {form->Picture2, -1},
      {form->VSFlexGrid1->view()->viewport(), -1},
      {form->Option1[2], help::kParetoChart},
      {form.get(), help::kNone},  // the background clears the line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target->metaObject()->className());
    // The text is put back for each target; otherwise a line cleared or changed by one case would
    // be carried into the next.
    helpLine.setText(unchanged);
    HoverOver(c.target);
    EXPECT_EQ(helpLine.text(), HelpLineAfterHover(c.sound, unchanged));
  }
  state().mouseHelp.helpLine = nullptr;
}

// The whole program: the report screen's analysis of the sample data, charted key by key.
class ChartProgramTest : public ::testing::Test {
 protected:
  // The clock is set before a test constructs Program, so start-up and the analysis see the same
  // day on each run.
  ChartProgramTest() { program.Clock().Set(QDateTime(QDate(2026, 12, 16), QTime(9, 7))); }
  SharedState& state() { return program.State(); }
  TestProgram program;
};

TEST_F(ChartProgramTest, TheReportsChartButtonOpensEveryKeyInBothKinds) {
  Program app(state());
  ASSERT_TRUE(app.StartupInit());
  Form3& report = app.ReportScreen();
  Form7& charts = app.ChartScreen();
  app.Main().Picture3_Click(kReportScreen);
  // Runs the analysis. The chart button, Command3, is enabled as a result and opens the charts
  // below.
  report.Command2->click();
  ASSERT_TRUE(report.Command3->isEnabled());
  EXPECT_EQ(program.Waits().Waits().back(), 0.2) << "the chart button flashes";

  report.Command3->click();
  EXPECT_FALSE(app.Main().SubWindowOf(&report)->isVisible());
  EXPECT_TRUE(app.Main().SubWindowOf(&charts)->isVisible());
  EXPECT_EQ(charts.Command2[7]->text(), QStringLiteral("提出納期"));
  const FlexGrid& analysis = *report.VSFlexGrid1[2];
  for (int kind : {2, 1}) {
    charts.Option1[kind]->click();
    for (int k = 1; k <= 7; ++k) {
      // The expected rows are read directly from the report's grid under the caption on the
      // button, so the test does not depend on how many items the sample data holds.
      const std::vector<ChartTableRow> rows = ChartTableRows(
          analysis.Store(), *SummaryRow(analysis.Store()), charts.Command2[k]->text());
      // Fewer than four rows bring up the refusal, so an answer is queued just for those keys. The
      // check for pending answers below then proves that the message really appeared.
      if (rows.size() < 4) program.Messages().Answer(MsgResult::Ok);
      charts.Command2[k]->click();
      EXPECT_EQ(charts.VSFlexGrid1->Rows(), int(rows.size()) + 1) << k;
      EXPECT_EQ(program.Messages().PendingAnswers(), 0) << k;
    }
  }
  charts.Command1->click();
  EXPECT_FALSE(app.Main().SubWindowOf(&charts)->isVisible());
  EXPECT_TRUE(app.Main().SubWindowOf(&report)->isVisible());

  // The toolbar hides the chart screen with the others.
  report.Command3->click();
  // The charts were reopened just before, so this shows the toolbar hiding them without their own
  // back button.
  app.Main().Picture3_Click(kRegistrationScreen);
  EXPECT_FALSE(app.Main().SubWindowOf(&charts)->isVisible());
}

TEST_F(ChartProgramTest, AMonthMoveDisablesTheChartsUntilTheNextAnalysis) {
  Program app(state());
  ASSERT_TRUE(app.StartupInit());
  Form3& report = app.ReportScreen();
  app.Main().Picture3_Click(kReportScreen);
  report.Command2->click();
  ASSERT_TRUE(report.Command3->isEnabled());
  // Moving the month makes the finished analysis out of date, so the button has to wait for
  // another run.
  report.Command5[2]->click();
  EXPECT_FALSE(report.Command3->isEnabled());
}

}  // namespace
