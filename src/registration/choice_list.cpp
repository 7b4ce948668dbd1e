/*
 * Fills and places a pop-up list of fixed choices for three rows of the entry grid, and sets the
 * height of its items. OpenForRow gets the row's texts from ChoiceLists and hides the list when
 * there are none. The delegate reads itemHeight_ by reference at each size query, so a new height
 * needs just a new layout.
 */
#include "registration/choice_list.h"

#include <QStyledItemDelegate>
#include <array>
#include <cmath>

#include "core/entry_items.h"
#include "platform/units.h"
#include "platform/widget_style.h"

namespace {

// Items of a set height; the list's own height rule otherwise.
class ItemHeightDelegate : public QStyledItemDelegate {
 public:
  ItemHeightDelegate(const int& height, QObject* parent)
      : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (height_ > 0) size.setHeight(height_);
    return size;
  }

 private:
  // Refers to the list's own field; a temporary passed to the constructor would leave it dangling.
  const int& height_;
};

}  // namespace

const QStringList& ChoiceLists(int row) {
  static const std::array<QStringList, 4> kLists = {{
      {},
      {"戻り", "空白", "一昨日", "昨日", "本日", "明日", "明後日", "任意入力"},
      {"戻り", "空白", "0%", "25%", "50%", "75%", "90%", "100%"},
      {"戻り", "空白", "未", "保留", "中止", "完了"},
  }};
  if (row < item::k提出納期 || row > item::k完了フラグ) return kLists[0];
  // Place 0 holds the empty list, hence the + 1: row 16 gives 16 - 15 + 1 = 2, the percentages.
  return kLists[std::size_t(row - item::k提出納期 + 1)];
}

ChoiceList::ChoiceList(QWidget* grid) : QListWidget(grid) {
  setItemDelegate(new ItemHeightDelegate(itemHeight_, this));
  SetBackColor(this, kPaleCyan);
  SetFontSize(this, 9);
  twips::Place(this, 5160, 3330, 1500, 2310);
  hide();
}

void ChoiceList::OpenForRow(int row, int y) {
  ChoiceRow = row;
  const QStringList& choices = ChoiceLists(row);
  if (choices.isEmpty()) {
    hide();
    return;
  }
  clear();
  addItems(choices);
  const QRect place = twips::GeometryOf(this);
  twips::Place(this, 5000, y - place.height() - 400, place.width(), place.height());
  raise();
  show();
}

int ChoiceList::StandardItemHeight() const {
  QStyleOptionViewItem option;
  option.initFrom(this);
  option.font = font();
  option.features |= QStyleOptionViewItem::HasDisplay;
  option.text = QStringLiteral("本日");
  // Asks a plain delegate, not the installed one, whose answer would already contain itemHeight_
  // and make a repeated 1.2 grow.
  return QStyledItemDelegate().sizeHint(option, QModelIndex()).height();
}

void ChoiceList::SetStartupItemHeight() {
  itemHeight_ = int(std::lround(StandardItemHeight() * 1.2));
  doItemsLayout();
  update();
}

int ChoiceList::ItemHeight() const {
  return itemHeight_ > 0 ? itemHeight_ : StandardItemHeight();
}
