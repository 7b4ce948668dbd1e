#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>
#include <functional>

#include "platform/grid.h"
#include "platform/grid_model.h"

namespace grid_detail {

inline const QColor kHeaderBack{224, 224, 224};
inline const QColor kDataLine{208, 208, 208};
inline const QColor kHeaderLine{150, 150, 150};
inline const QColor kCurrentFrame{0, 0, 160};
// Space kept free between a cell's text and its left and right edges, in pixels.
inline constexpr int kCellTextMargin = 3;

// How one cell looks once the grid's defaults are filled in.
struct CellLook {
  QColor back;
  QColor fore;
  QFont font;
  HAlign align = HAlign::kLeft;
};

// One cell to draw: its own rectangle, the rectangle its text is placed in (larger for a merged
// cell, of which each part draws its own slice), and which of its edges carry a grid line.
struct CellPaint {
  QRect cell;
  QRect textArea;
  const QString* text = nullptr;
  const CellLook* look = nullptr;
  bool fixed = false;
  bool lineRight = true;
  bool lineBottom = true;
  bool current = false;
};

void PaintCell(QPainter* painter, const CellPaint& cell);

// The font a one-line caption of a fixed cell is drawn in so that it stands whole within `width`
// pixels: `font` itself when the text fits, else the same face a little smaller, down to 6 points
// (below that a caption is no longer readable, and it is cut instead).
QFont FittedCaptionFont(const QFont& font, const QString& text, int width);

// The table: data cells only; the fixed row and column are its headers.
//
// A click on the cell that is selected already opens its editor once the double-click interval
// has passed without a double click. The view keeps that wait itself, the click edit: Qt's own
// refuses every other edit while it runs, so keys typed meanwhile opened no editor and were lost,
// and the late editor then opened over them. A key, a press, a double click, another current
// cell, an editor opened otherwise or the loss of the focus ends the wait with no editor; a key
// then does what it does on a current cell, so a typed character opens the editor with itself.
// When the wait ends, the editor opens only on a grid that is still shown and has the focus: a
// click's handler may have hidden the grid or moved on.
//
// A press anywhere in the program outside the grid ends an open edit, before whatever the press
// starts: a button that takes no focus (修正保存) would otherwise read the grid without it.
class GridView : public QTableView {
  Q_OBJECT

 public:
  explicit GridView(FlexGrid* grid);

  // Lays out headers and scroll bars now instead of at the next event.
  void Relayout();
  bool Editing() const { return state() == QAbstractItemView::EditingState; }
  // Moves the current cell to the cell under a viewport point as the view's own press handling
  // does (any button, a cell of the view only, without scrolling); that handling, which comes
  // later, then finds it current already.
  void MakePressedCellCurrent(QPoint pos);
  // Drops a click edit that waits for the double-click interval: no editor opens for it.
  void CancelClickEdit();
  // Takes the open editor's text, with what the input method composes in it, into its cell and
  // closes the editor; nothing without an open editor.
  void EndEdit();
  // Tells the input method whether the current cell takes its text, after that may have changed:
  // Qt decides it only when the current cell changes, from the flags the cell has at that moment.
  void FollowCurrentEditability();
  void keyboardSearch(const QString&) override {}  // typing never jumps to a row
  using QTableView::edit;

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 protected slots:
  // Every end of an edit that keeps its text comes here, in Qt's own paths as in ours.
  void commitData(QWidget* editor) override;

 private:
  bool TakesEdit(const QModelIndex& index) const;

  // Watches the presses of the whole program for the view.
  class ElsewherePress : public QObject {
   public:
    explicit ElsewherePress(GridView* view);

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    GridView* view_;
  };

  FlexGrid* grid_;
  QBasicTimer clickEdit_;
  QPersistentModelIndex clickEditCell_;
  QString takenComposition_;  // the composition an ended edit took, until the next one begins
};

// Header row (horizontal) or fixed column (vertical), drawn from the grid's own cells.
class GridHeader : public QHeaderView {
  Q_OBJECT

 public:
  GridHeader(Qt::Orientation orientation, FlexGrid* grid, QWidget* parent);
  QSize sizeHint() const override;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  FlexGrid* grid_;
};

// The top-left cell (0, 0) where the header row and the fixed column meet.
class GridCorner : public QWidget {
  Q_OBJECT

 public:
  GridCorner(FlexGrid* grid, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FlexGrid* grid_;
};

// Paints the cells and watches the editor: what an input method composes in it, and the loss of
// the focus, which ends an edit unless only the window lost its activation.
class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  GridDelegate(FlexGrid* grid, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // Puts what the input method is composing in `editor` into its text as committed text, before
  // the text is taken. The input method is asked to hand it over first, as it does when the
  // focus leaves a text box; what it keeps (a platform without one never commits) the editor
  // takes as the composition stood, once.
  // Returns the composition it found in the editor, empty when there was none.
  QString TakeComposition(QWidget* editor, QAbstractItemView* view);
  // How the platform's input method is asked to hand over its composition; a test stands in for
  // one where the platform has none. Empty: the platform's own.
  void SetInputMethodCommit(std::function<void()> commit);

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  FlexGrid* grid_;
  std::function<void()> commitInputMethod_;
  QPointer<QObject> composingEditor_;
  QString composition_;  // the latest pre-edit text the editor was sent
};

}  // namespace grid_detail
