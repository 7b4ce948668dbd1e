#include "platform/grid_view.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

namespace grid_detail {

void PaintCell(QPainter* painter, const CellPaint& c) {
  const QRect& r = c.cell;
  if (r.isEmpty()) return;
  painter->fillRect(r, c.look->back);
  if (c.text && !c.text->isEmpty()) {
    painter->save();
    painter->setClipRect(r, Qt::IntersectClip);
    painter->setPen(c.look->fore);
    const QRect area = c.textArea.adjusted(kCellTextMargin, 0, -kCellTextMargin, 0);
    int flags = int(ToQt(c.look->align)) | Qt::AlignVCenter;
    // Tall cells (remarks) wrap their text; one-line cells keep it on one line.
    const bool wraps = area.height() >= 2 * QFontMetrics(c.look->font).lineSpacing();
    if (wraps) flags |= Qt::TextWordWrap;
    // A column header narrower than its caption (プロジェクト in 1000 twips) shows the caption
    // whole in a smaller size rather than losing its first and last characters.
    painter->setFont(c.fixed && !wraps ? FittedCaptionFont(c.look->font, *c.text, area.width())
                                       : c.look->font);
    painter->drawText(area, flags, *c.text);
    painter->restore();
  }
  painter->setPen(c.fixed ? kHeaderLine : kDataLine);
  if (c.lineRight) painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
  if (c.lineBottom) painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  if (c.current) {
    painter->setPen(QPen(kCurrentFrame, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r.adjusted(1, 1, -1, -1));
  }
}

QFont FittedCaptionFont(const QFont& font, const QString& text, int width) {
  constexpr double kSmallest = 6.0;
  constexpr double kStep = 0.25;
  if (width <= 0 || QFontMetrics(font).horizontalAdvance(text) <= width) return font;
  QFont smaller = font;
  double size = font.pointSizeF();
  if (size <= 0) return font;  // a pixel-sized font is left as it is
  while (size - kStep >= kSmallest) {
    size -= kStep;
    smaller.setPointSizeF(size);
    if (QFontMetrics(smaller).horizontalAdvance(text) <= width) break;
  }
  return smaller;
}

GridView::GridView(FlexGrid* grid) : QTableView(grid), grid_(grid) {
  new ElsewherePress(this);
}

GridView::ElsewherePress::ElsewherePress(GridView* view) : QObject(view), view_(view) {
  qApp->installEventFilter(this);
}

bool GridView::ElsewherePress::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
      watched->isWidgetType() && view_->Editing() && !QApplication::activePopupWidget()) {
    // Presses on the grid itself are the grid's own (its cells end the edit by a move).
    const auto* pressed = static_cast<QWidget*>(watched);
    const FlexGrid* grid = view_->grid_;
    if (pressed != grid && !grid->isAncestorOf(pressed)) view_->EndEdit();
  }
  return false;
}

void GridView::Relayout() {
  executeDelayedItemsLayout();
  updateGeometries();
}

void GridView::MakePressedCellCurrent(QPoint pos) {
  if (!isEnabled()) return;
  const QModelIndex index = indexAt(pos);
  if (!index.isValid() || !(model()->flags(index) & Qt::ItemIsEnabled)) return;
  // A pressed cell is not scrolled into view.
  const bool scrolls = hasAutoScroll();
  setAutoScroll(false);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  setAutoScroll(scrolls);
}

bool GridView::TakesEdit(const QModelIndex& index) const {
  const Qt::ItemFlags flags = index.isValid() ? model()->flags(index) : Qt::NoItemFlags;
  return flags.testFlag(Qt::ItemIsEditable) && flags.testFlag(Qt::ItemIsEnabled);
}

void GridView::CancelClickEdit() {
  clickEdit_.stop();
  clickEditCell_ = QPersistentModelIndex();
}

void GridView::EndEdit() {
  if (!Editing()) return;
  QWidget* editor = indexWidget(currentIndex());
  if (!editor) return;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void GridView::commitData(QWidget* editor) {
  // An edit ended by a click or a move keeps the focus where it was, so the input method, which
  // hands over its composition when the focus leaves, would keep it and the cell lose it.
  if (auto* delegate = qobject_cast<GridDelegate*>(itemDelegate())) {
    takenComposition_ = delegate->TakeComposition(editor, this);
  }
  QTableView::commitData(editor);
}

void GridView::FollowCurrentEditability() {
  const bool takes = TakesEdit(currentIndex());
  if (testAttribute(Qt::WA_InputMethodEnabled) == takes) return;
  setAttribute(Qt::WA_InputMethodEnabled, takes);
  // Told at once: otherwise the next key would still pass the input method by on a cell that now
  // takes typing, and open the editor with itself, a plain letter, out of the composition.
  if (QGuiApplication::focusObject() == this) {
    if (!takes) QGuiApplication::inputMethod()->reset();
    QGuiApplication::inputMethod()->update(Qt::ImEnabled);
  }
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (trigger == SelectedClicked) {
    // The release of a click on the cell selected before: a double click may still follow, and
    // the editor waits for it here, not in the view, whose wait would refuse a typed key.
    CancelClickEdit();
    if (Editing() || !TakesEdit(index)) return false;
    clickEditCell_ = index;
    clickEdit_.start(QApplication::doubleClickInterval(), this);
    return true;
  }
  const bool wasEditing = Editing();
  const bool opened = QTableView::edit(index, trigger, event);
  if (Editing()) CancelClickEdit();
  // Qt keeps the focus on the view while an editor's first composition runs, so as not to cut
  // it, and may still count one as running after an edit ended in the middle of it: an editor
  // opened otherwise takes the keys.
  const auto* composing = event && event->type() == QEvent::InputMethod
                              ? static_cast<const QInputMethodEvent*>(event)
                              : nullptr;
  if (opened && !wasEditing && Editing() && hasFocus() &&
      !(composing && !composing->preeditString().isEmpty())) {
    if (QWidget* editor = indexWidget(index)) editor->setFocus();
  }
  return opened;
}

void GridView::timerEvent(QTimerEvent* event) {
  if (event->timerId() != clickEdit_.timerId()) {
    QTableView::timerEvent(event);
    return;
  }
  const QModelIndex cell = clickEditCell_;
  CancelClickEdit();
  // No double click and no key came: the editor opens with the cell's text selected.
  if (cell.isValid() && cell == currentIndex() && isVisible() && hasFocus()) {
    edit(cell, AllEditTriggers, nullptr);
  }
}

void GridView::focusOutEvent(QFocusEvent* event) {
  // Keys go elsewhere now: an editor opening later would take the focus from under them.
  CancelClickEdit();
  // An editor whose first composition runs has not got the focus, so its own loss of the focus
  // cannot end its edit: the view's does, as the editor's would.
  QWidget* editor = Editing() ? indexWidget(currentIndex()) : nullptr;
  const Qt::FocusReason reason = event->reason();
  if (editor && !editor->isAncestorOf(QApplication::focusWidget()) &&
      QApplication::focusWidget() != editor && reason != Qt::ActiveWindowFocusReason &&
      reason != Qt::PopupFocusReason) {
    EndEdit();
  }
  QTableView::focusOutEvent(event);
}

void GridView::mousePressEvent(QMouseEvent* event) {
  // Keys that came in while the press's handlers waited may have opened an editor on the pressed
  // cell, and the view then leaves the press alone. The cell is selected as the press would
  // select it: a later click on the cell selected before would count as a click on the current
  // cell and open its editor.
  const QModelIndex index = indexAt(event->position().toPoint());
  if (Editing() && index.isValid() && index == currentIndex()) {
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
  }
  QTableView::mousePressEvent(event);
}

void GridView::keyPressEvent(QKeyEvent* event) {
  // Before any handler sees the key: a character then opens the editor at once, with itself.
  CancelClickEdit();
  takenComposition_.clear();
  grid_->HandleKey(event->key(), event->modifiers());
  QTableView::keyPressEvent(event);
}

void GridView::inputMethodEvent(QInputMethodEvent* event) {
  // Text from an input method opens the editor as a typed character does.
  CancelClickEdit();
  if (!takenComposition_.isEmpty()) {
    // An input method that is asked to commit may hand the same text over once more, later, as
    // ibus-mozc does after its reset: the cell that was edited has it already, and it must not
    // open an editor on the cell the edit moved to.
    const bool again =
        event->preeditString().isEmpty() && event->commitString() == takenComposition_;
    if (again || !event->preeditString().isEmpty() || !event->commitString().isEmpty()) {
      takenComposition_.clear();
    }
    if (again) {
      event->accept();
      return;
    }
  }
  QTableView::inputMethodEvent(event);
}

void GridView::showEvent(QShowEvent* event) {
  QTableView::showEvent(event);
  // A top row set while hidden is applied now, also when no resize comes with the showing.
  grid_->ApplyTopToView();
}

void GridView::updateGeometries() {
  QTableView::updateGeometries();
  const QHeaderView* h = horizontalHeader();
  const QHeaderView* v = verticalHeader();
  if (grid_->corner_) {
    const bool shown = !h->isHidden() && !v->isHidden();
    grid_->corner_->setGeometry(v->geometry().left(), h->geometry().top(), v->width(), h->height());
    grid_->corner_->setVisible(shown);
    if (shown) grid_->corner_->raise();
  }
  grid_->ApplyTopToView();
}

void GridView::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  // A merged cell places its text in the part of its run that is on screen, so a scroll moves
  // the text of every run that reaches an edge: the pixels the scroll shifted are stale there.
  if (dy != 0) grid_->UpdateMergedColumns();
  if (dx != 0 && grid_->mergeHeader_) horizontalHeader()->viewport()->update();
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  CancelClickEdit();  // the click edit belongs to the clicked cell
  QTableView::currentChanged(current, previous);
  grid_->OnViewCurrentChanged();
  FollowCurrentEditability();  // the change's handlers may have made the new cell editable
}

GridHeader::GridHeader(Qt::Orientation orientation, FlexGrid* grid, QWidget* parent)
    : QHeaderView(orientation, parent), grid_(grid) {
  setSectionResizeMode(QHeaderView::Fixed);
  setMinimumSectionSize(0);
  setSectionsClickable(false);
  setHighlightSections(false);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
}

QSize GridHeader::sizeHint() const {
  if (orientation() == Qt::Horizontal) return QSize(length(), grid_->HeaderHeightPixels());
  return QSize(grid_->HeaderWidthPixels(), length());
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  grid_->PaintHeaderSection(painter, rect, this, logicalIndex);
}

GridCorner::GridCorner(FlexGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
  setMouseTracking(true);
}

void GridCorner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  grid_->PaintCorner(&painter, rect());
}

GridDelegate::GridDelegate(FlexGrid* grid, QObject* parent)
    : QStyledItemDelegate(parent), grid_(grid) {}

QString GridDelegate::TakeComposition(QWidget* editor, QAbstractItemView* view) {
  const auto composing = [&] { return composingEditor_ == editor && !composition_.isEmpty(); };
  if (!composing()) return {};
  const QString taken = composition_;
  QObject* served = QGuiApplication::focusObject();
  const bool ours = served == editor || served == view;
  if (ours) {
    if (commitInputMethod_) {
      commitInputMethod_();
    } else {
      QGuiApplication::inputMethod()->commit();
    }
  }
  if (!composing()) return taken;  // handed over
  QInputMethodEvent commit;
  commit.setCommitString(composition_);
  // While the editor's first composition runs, the view holds the focus and passes what the
  // input method sends on to the editor of its current cell, and it waits for that composition
  // to end. Sent the text, it ends its wait; when a move made another cell current already, no
  // editor can open there while this one is open, and the text comes to the editor itself.
  if (served == view) QCoreApplication::sendEvent(view, &commit);
  if (composing()) QCoreApplication::sendEvent(editor, &commit);
  composingEditor_.clear();
  composition_.clear();
  // The input method may still hold the composition taken here: it must not come a second time.
  if (ours) QGuiApplication::inputMethod()->reset();
  return taken;
}

void GridDelegate::SetInputMethodCommit(std::function<void()> commit) {
  commitInputMethod_ = std::move(commit);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
  switch (event->type()) {
    case QEvent::InputMethod:
      composingEditor_ = object;
      composition_ = static_cast<QInputMethodEvent*>(event)->preeditString();
      break;
    case QEvent::FocusOut:
      // The user switched to another window and comes back to go on typing: the editor keeps its
      // text and caret, and gets the focus back with the window's activation.
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) return false;
      break;
    default:
      break;
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  grid_->PaintDataCell(painter, option.rect, index.row(), index.column());
}

}  // namespace grid_detail
