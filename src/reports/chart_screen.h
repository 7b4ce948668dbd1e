#pragma once

#include <QString>
#include <QWidget>
#include <array>

#include "core/mouse_help.h"

class FlexGrid;
class PictureBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class SharedState;

// The chart screen: the items of one analysis key of the report screen's last item analysis as
// a small table (the chart data table) and as a Pareto or ring chart, copied to the clipboard as
// pictures. It reads the analysis only from the report screen's analysis grid.
class Form7 : public QWidget {
  Q_OBJECT

 public:
  Form7(SharedState& state, const FlexGrid& analysisGrid, QWidget* parent = nullptr);
  ~Form7() override;

  // Control arrays are indexed from 1 as the screen numbers them.
  std::array<QPushButton*, 8> Command2{};  // key buttons 1..7, top to bottom
  std::array<QRadioButton*, 3> Option1{};  // 1 円グラフ, 2 パレート図
  QFrame* Frame1 = nullptr;                // holds the options
  QPushButton* Command3 = nullptr;         // グラフコピー
  QPushButton* Command4 = nullptr;         // データコピー
  QPushButton* Command1 = nullptr;         // 戻る
  PictureBox* Picture1 = nullptr;          // the ring chart
  PictureBox* Picture2 = nullptr;          // the Pareto chart
  FlexGrid* VSFlexGrid1 = nullptr;         // the chart data table
  QLabel* Text1 = nullptr;                 // the notice box

  // The key button whose items the chart data table holds.
  int ChartKeyIndex = 1;

  // グラフ表示 of the report screen: the key captions from the analysis, then key 1. Without
  // analysis blocks it is refused with a message and the chart screen is not shown.
  void グラフ表示();
  // The chart data table of key button `keyIndex` (1..7), then its chart.
  void ShowChartTable(int keyIndex);
  // The chart of the table in the selected kind.
  void DrawKeyChart(int keyIndex);
  void パレート図(int keyIndex);
  void 円グラフ(int keyIndex);
  // グラフコピー, データコピー, 戻る.
  void Command3_Click();
  void Command4_Click();
  void Command1_Click();

  QString MouseHelpText(const QObject* control) const { return help_->TextOf(control); }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QString KeyCaption(int keyIndex) const;
  // Shows `text` in the notice box at `left` twips for half a second.
  void ShowNotice(int left, const QString& text);
  // The chart's refusals as messages; true when the chart was drawn.
  bool Refused(int outcome);

  SharedState& state_;
  const FlexGrid& analysis_;
  ControlHelp* help_ = nullptr;  // a child of this window
};

// Makes the chart screen's opening the program's operation.
void InstallChartOperations(SharedState& state, Form7& form);
