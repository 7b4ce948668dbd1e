#include "reports/chart_screen.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "core/guard.h"
#include "core/help_texts.h"
#include "core/messages.h"
#include "core/mouse_help.h"
#include "core/picture_box.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/grid_model.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "reports/chart_drawing.h"
#include "reports/chart_numbers.h"

namespace {

const QString kグラフ表示Location = QStringLiteral("グラフ表示 :  3608");
const QString kパレート図Location = QStringLiteral("   パレート図 :  6063");
const QString k円グラフLocation = QStringLiteral(" 円グラフ :  8147");

const QColor kBackButton{192, 192, 255};
const QColor kNoticeBack{192, 192, 255};

// These numbers index Option1, and kKeyButtons is the last index used in Command2; slot 0 of both
// stays null. More key buttons need a longer Command2 and another entry in keyHelp.
constexpr int kRingOption = 1;
constexpr int kParetoOption = 2;
constexpr int kKeyButtons = 7;

// Positions and sizes are in twips. The chart ends at 2280 + 6000 = 8280, which leaves 240 before
// the table at 8520.
constexpr int kChartLeft = 2280;
constexpr int kChartTop = 240;
constexpr int kChartSize = 6000;
constexpr int kTableLeft = 8520;
constexpr int kButtonTop = 6420;
constexpr int kChartNoticeLeft = 3700;
constexpr int kTableNoticeLeft = 8200;

}  // namespace

// The state and the analysis grid are kept as references, so both must outlive the form.
Form7::Form7(SharedState& state, const FlexGrid& analysisGrid, QWidget* parent)
    : QWidget(parent), state_(state), analysis_(analysisGrid) {
  setWindowTitle(QStringLiteral("グラフ表示"));
  help_ = new ControlHelp(state_, this);
  SetFontFamily(this, QStringLiteral("Meiryo UI"));
  SetBackColor(this, kScreenBackground);
  // Without tracking Qt sends moves only while a mouse button is held, and mouseMoveEvent would
  // miss plain moves over the background.
  setMouseTracking(true);

  // Slot 0 is a filler so that the index equals the button number. The help goes by position while
  // the captions come from the grid, so this order must match that of the analysis blocks.
  const int keyHelp[kKeyButtons + 1] = {help::kNone,
                                        help::kTotalByMajorCategory,
                                        help::kTotalByMiddleCategory,
                                        help::kTotalByNokta,
                                        help::kTotalByProject,
                                        help::kTotalByRecipient,
                                        help::kTotalByWorkForm,
                                        help::kTotalByDeadline};
  for (int i = 1; i <= kKeyButtons; ++i) {
    Command2[i] = MakeButton(this, QString(), kPaleCyan);
    // Button 7 starts at 240 + 6 * 600 = 3840 and ends at 4320, above the option frame at 4560.
    twips::Place(Command2[i], 240, 240 + (i - 1) * 600, 1800, 480);
    help_->Add(Command2[i], HelpText(keyHelp[i]));
    connect(Command2[i], &QPushButton::clicked, this,
            [this, i] { HandleEvent(state_, [&] { ShowChartTable(i); }); });
  }

  Frame1 = MakeFrame(this, kScreenBackground);
  twips::Place(Frame1, 240, 4560, 1800, 1080);
  // The frame and the pictures have no help, and a move over them is no move over the
  // background: the help line stays as it is.
  Frame1->setMouseTracking(true);
  Frame1->setAttribute(Qt::WA_NoMousePropagation);
  // The options share Frame1 as parent, which makes Qt uncheck one when the other is checked.
  Option1[kParetoOption] = new QRadioButton(QStringLiteral("パレート図"), Frame1);
  twips::Place(Option1[kParetoOption], 180, 120, 1500, 360);
  help_->Add(Option1[kParetoOption], HelpText(help::kParetoChart));
  Option1[kRingOption] = new QRadioButton(QStringLiteral("円グラフ"), Frame1);
  twips::Place(Option1[kRingOption], 180, 600, 1500, 360);
  help_->Add(Option1[kRingOption], HelpText(help::kPieChart));
  // setChecked does not emit clicked, so no chart is drawn here, where the pictures and the table
  // do not exist yet.
  Option1[kParetoOption]->setChecked(true);
  for (int i : {kRingOption, kParetoOption}) {
    connect(Option1[i], &QRadioButton::clicked, this,
            [this] { HandleEvent(state_, [&] { DrawKeyChart(ChartKeyIndex); }); });
  }

  // Both pictures take the same place; パレート図 and 円グラフ show their own and hide the other.
  Picture2 = new PictureBox(this);
  Picture1 = new PictureBox(this);
  for (PictureBox* box : {Picture1, Picture2}) {
    box->setAttribute(Qt::WA_NoMousePropagation);
    twips::Place(box, kChartLeft, kChartTop, kChartSize, kChartSize);
    box->SetBackColor(Qt::white);
    box->SetFontFamily(QStringLiteral("Meiryo UI"));
    box->Clear(Qt::white);
  }

  VSFlexGrid1 = new FlexGrid(this);
  twips::Place(VSFlexGrid1, kTableLeft, kChartTop, 4800, kChartSize);
  VSFlexGrid1->SetEditable(false);
  VSFlexGrid1->setAttribute(Qt::WA_NoMousePropagation);

  Command3 = MakeButton(this, QStringLiteral("グラフコピー"), kPaleCyan);
  twips::Place(Command3, kChartLeft, kButtonTop, 1800, 480);
  help_->Add(Command3, HelpText(help::kCopyChartToClipboard));
  Command4 = MakeButton(this, QStringLiteral("データコピー"), kPaleCyan);
  twips::Place(Command4, kTableLeft, kButtonTop, 1800, 480);
  help_->Add(Command4, HelpText(help::kCopyDataImageToClipboard));
  Command1 = MakeButton(this, QStringLiteral("戻る"), kBackButton);
  twips::Place(Command1, 240, kButtonTop, 1800, 480);
  help_->Add(Command1, HelpText(help::kReturnToPreviousScreen));
  connect(Command3, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command3_Click(); }); });
  connect(Command4, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command4_Click(); }); });
  connect(Command1, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command1_Click(); }); });

  Text1 = new QLabel(this);
  Text1->setAlignment(Qt::AlignCenter);
  SetBackColor(Text1, kNoticeBack);
  SetFontSize(Text1, 14.25, true);
  Text1->setFrameShape(QFrame::Box);
  twips::Place(Text1, kChartNoticeLeft, 2700, 6600, 600);
  Text1->hide();
}

Form7::~Form7() = default;

void Form7::mouseMoveEvent(QMouseEvent* event) {
  HandleEvent(state_, [&] { ShowMouseHelp(state_, QString()); });
  QWidget::mouseMoveEvent(event);
}

QString Form7::KeyCaption(int keyIndex) const {
  if (keyIndex < 1 || keyIndex > kKeyButtons) {
    throw RunTimeError(errnum::kSubscript);
  }
  return Command2[keyIndex]->text();
}

void Form7::グラフ表示() {
  WithLocation(state_, kグラフ表示Location, [&] {
    const std::optional<int> summary = SummaryRow(analysis_.Store());
    if (!summary) {
      // The report screen enables its chart button also before any analysis, and an analysis
      // with no working time writes no blocks: there is nothing to chart then.
      ShowText(state_,
               QStringLiteral("項目別勤務時間分析の集計結果がないためグラフを表示できません。"
                              "処理を中止します。"));
      return;
    }
    // The check for the summary row comes first, so a refusal returns before either screen is
    // switched.
    state_.ops.HideReportScreen();
    state_.ops.ShowChartScreen();
    const std::vector<QString> captions =
        ChartKeyCaptions(analysis_.Store(), *summary, kKeyButtons);
    // Caption 0 belongs to button 1. The limit of kKeyButtons captions keeps k + 1 within
    // Command2.
    for (std::size_t k = 0; k < captions.size(); ++k) Command2[k + 1]->setText(captions[k]);
    ShowChartTable(1);
  });
}

// KeyCaption runs first, so a wrong index throws before ChartKeyIndex or the table changes. The
// summary row is looked up on each call, and without one the table gets just its heading row.
void Form7::ShowChartTable(int keyIndex) {
  const QString key = KeyCaption(keyIndex);
  ChartKeyIndex = keyIndex;
  const grid_detail::GridStore& store = analysis_.Store();
  const std::optional<int> summary = SummaryRow(store);
  const std::vector<ChartTableRow> rows =
      summary ? ChartTableRows(store, *summary, key) : std::vector<ChartTableRow>{};

  FlexGrid& table = *VSFlexGrid1;
  table.Clear();
  table.SetRows(int(rows.size()) + 1);
  table.SetCols(4);
  table.SetFixedRows(1);
  table.SetFixedCols(1);
  for (int r = 1; r <= int(rows.size()); ++r) {
    const ChartTableRow& row = rows[std::size_t(r - 1)];
    table.SetTextMatrix(r, 0, QString::number(r));
    // ChartTableItems reads the item from column 1 and the minutes from column 2, so these columns
    // cannot move without it.
    table.SetTextMatrix(r, 1, row.item);
    table.SetTextMatrix(r, 2, row.minutes);
    table.SetTextMatrix(r, 3, row.share);
  }
  table.SetCellFontSize(0, 0, table.Rows() - 1, 3, 9);
  table.SetTextMatrix(0, 1, QStringLiteral("項目1"));
  table.SetTextMatrix(0, 2, QStringLiteral("就業時間(分)"));
  table.SetTextMatrix(0, 3, QStringLiteral("就業比率"));
  const int widths[] = {400, 1800, 1200, 1000};
  for (int c = 0; c < 4; ++c) table.SetColWidth(c, widths[c]);
  table.SetAllRowHeights(350);
  table.SetRowHeight(0, 300);
  for (int c = 0; c < 4; ++c) table.SetColAlignment(c, Qt::AlignRight);
  table.SetCellAlignment(0, 1, 0, 3, Qt::AlignHCenter);
  // With no items the table has just row 0, and there is no row 1 to scroll to.
  if (table.Rows() > 1) table.SetTopRow(1);

  DrawKeyChart(ChartKeyIndex);
}

void Form7::DrawKeyChart(int keyIndex) {
  if (Option1[kRingOption]->isChecked()) {
    円グラフ(keyIndex);
  } else {
    パレート図(keyIndex);
  }
}

// The outcome travels as an int, so the class declaration does without ChartOutcome. The result is
// false for a drawn chart and true once a refusal has been shown; a value outside the enum also
// gives true.
bool Form7::Refused(int outcome) {
  switch (ChartOutcome(outcome)) {
    case ChartOutcome::kDrawn:
      return false;
    case ChartOutcome::kTooFewItems:
      ShowText(state_, QStringLiteral("データ数が3件以下は表示できません。"));
      return true;
    case ChartOutcome::kNoWorkingTime:
      ShowText(state_, QStringLiteral("就業時間合計が0のためグラフを表示できません。"
                                      "処理を中止します。"));
      return true;
  }
  return true;
}

void Form7::パレート図(int keyIndex) {
  WithLocation(state_, kパレート図Location, [&] {
    Picture2->show();
    Picture1->hide();
    const QString title = KeyCaption(keyIndex);
    Refused(int(DrawParetoChart(*Picture2, ChartTableItems(VSFlexGrid1->Store()), title)));
  });
}

void Form7::円グラフ(int keyIndex) {
  WithLocation(state_, k円グラフLocation, [&] {
    Picture1->show();
    Picture2->hide();
    const QString title = KeyCaption(keyIndex);
    // The ring needs the key number besides the title, because its fill colour depends on it.
    Refused(int(DrawRingChart(*Picture1, ChartTableItems(VSFlexGrid1->Store()), title, keyIndex)));
  });
}

void Form7::ShowNotice(int left, const QString& text) {
  // Only the left edge differs between the two notices; top, width and height are read back from
  // the label and kept.
  const QRect place = twips::GeometryOf(Text1);
  twips::Place(Text1, left, place.top(), place.width(), place.height());
  Text1->setText(text);
  Text1->show();
  Text1->raise();
  WaitSeconds(state_, 0.5);
  Text1->hide();
}

void Form7::Command3_Click() {
  state_.Clipboard().Clear();
  // isVisibleTo asks whether the picture itself is hidden within the form, not whether the form is
  // on the screen. After a chart call one of the two is shown, so one image is set.
  if (Picture1->isVisibleTo(this)) state_.Clipboard().SetImage(Picture1->Drawing());
  if (Picture2->isVisibleTo(this)) state_.Clipboard().SetImage(Picture2->Drawing());
  ShowNotice(kChartNoticeLeft, QStringLiteral("表示のグラフをクリップボードに転送しました。"));
}

void Form7::Command4_Click() {
  state_.Clipboard().Clear();
  state_.Clipboard().SetImage(VSFlexGrid1->Picture());
  ShowNotice(kTableNoticeLeft, QStringLiteral("表示の表をクリップボードに転送しました。"));
}

void Form7::Command1_Click() {
  state_.ops.HideChartScreen();
  state_.ops.ShowReportScreen();
}

void InstallChartOperations(SharedState& state, Form7& form) {
  // The stored operation may outlive the form. QPointer turns null when the form is destroyed, and
  // the call then does nothing.
  QPointer<Form7> screen(&form);
  state.ops.OpenChartScreen = [screen] {
    if (screen) screen->グラフ表示();
  };
}
