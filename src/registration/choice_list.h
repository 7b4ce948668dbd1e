#pragma once

#include <QListWidget>
#include <QStringList>

// The texts of the choice list of an entry-grid row: 提出納期 (15), 進捗度％ (16), 完了フラグ (17),
// in their order; an empty list for every other row.
const QStringList& ChoiceLists(int row);

// The pop-up choice list `List1` of the entry detail grid: a pale cyan list box on the grid,
// hidden while not in use, that opens above the pointer with the choices of rows 15 to 17.
class ChoiceList : public QListWidget {
  Q_OBJECT

 public:
  // `grid` is the entry grid, the list's parent: its places are relative to the grid.
  explicit ChoiceList(QWidget* grid);

  // The grid row of the last mouse-down; a choice's value goes to this row.
  int ChoiceRow = 0;

  // Remembers `row` as ChoiceRow and, for rows 15 to 17, fills the list with the row's choices
  // and shows it with its top 400 twips plus its own height above `y` (twips, grid-relative);
  // hides it for every other row.
  void OpenForRow(int row, int y);

  // Start-up: items 1.2 times as high as the standard item height, rounded to whole pixels.
  void SetStartupItemHeight();
  // The height of one item in pixels.
  int ItemHeight() const;

 private:
  int StandardItemHeight() const;

  int itemHeight_ = 0;  // 0: the standard height
};
