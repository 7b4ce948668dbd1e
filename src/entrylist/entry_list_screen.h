#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "core/mouse_help.h"

class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SharedState;

// Where the grid stands in the screen and how far it stays from the right and bottom edges, in
// twips.
inline constexpr int kEntryGridLeft = 510;
inline constexpr int kEntryGridTop = 960;
inline constexpr int kEntryGridMargin = 700;

// The entry-list screen. Its grid `VSFlexGrid1` is the live store of the current user's entries
// (`EntryList`); the constructor makes it reachable as state.controls.EntryList for as long as
// the screen lives.
class Form2 : public QWidget {
  Q_OBJECT

 public:
  explicit Form2(SharedState& state, QWidget* parent = nullptr);
  ~Form2() override;

  SharedState& State() { return state_; }

  FlexGrid* VSFlexGrid1 = nullptr;
  QFrame* Frame16 = nullptr;
  QLineEdit* 検索箱 = nullptr;
  QPushButton* 全検索 = nullptr;
  QPushButton* 絞込検索 = nullptr;
  QPushButton* 再表示2 = nullptr;
  QPushButton* Command2 = nullptr;  // 勤務時間登録画面
  QPushButton* Command9 = nullptr;  // 再読込
  QLineEdit* Text3 = nullptr;       // notice box over the grid
  QLabel* Label5 = nullptr;         // hidden: the text is the row last chosen in the list

  // The keyword of the search under way, normalised as keywords are compared.
  QString SearchKeyword;
  // Direction of the last header-click sort, one for every column: 0 before the first click,
  // then 1 (ascending, "▲") or -1 (descending, "▼").
  int SortDirection = 0;

  // Rebuilds the list from the current user's entry file; the chosen entry stays highlighted
  // wherever the new list puts it.
  void LoadEntryList();
  // 再読込: reloads and shows every row again.
  void Command9_Click();

  // ---- search ----
  // Takes the keyword from 検索箱: "OK" when it may be searched, "NG" (after a short notice)
  // when it is empty.
  QString CheckSearchKeyword();
  // Paints the cells that hold the keyword light red and hides the rows without one.
  void MarkSearchHits();
  // 全検索 (also Enter in 検索箱): every row again, all text black, then the hits.
  void 全検索_Click();
  // 絞込検索: the hits of one more keyword among what the earlier searches left.
  void 絞込検索_Click();
  // 再表示: every row shown, every text black.
  void 再表示2_Click();
  // A key typed into 検索箱: Enter searches, Esc empties the box; true when the key was used.
  bool 検索箱_KeyPress(int key);

  // ---- sorting, choosing a row and handing it over ----
  // A press on the list, at the cell under the mouse: on the header row the list is sorted by
  // that column, on a data row that row is chosen.
  void VSFlexGrid1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  // A header click on column `col`: the direction flips and every data row is sorted by it.
  void SortByColumn(int col);
  // 勤務時間登録画面: the registration screen comes to the front and shows the chosen entry.
  void Command2_Click();
  // The record the hand-over would show now: the chosen entry's record number, or with none
  // chosen that of the row at SelectedListRow; 0 when there is none.
  int32_t HandOverRecord() const;
  // Stretches the grid to the screen.
  void Form_Resize();

  // The help text a control hands to the help line on mouse move.
  QString MouseHelpText(const QObject* control) const { return help_->TextOf(control); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildSearchFrame();
  void ChooseRow(int row, int col);
  // The highlight put back on the chosen entry's row after a load, or dropped when the entry is
  // not in the new list.
  void FollowChosenEntry();
  void PaintChosenRow(int row);

  SharedState& state_;
  // The entry last chosen by a click, by its record number in the entry file it was listed from.
  // Rows move (a sort, a reload, another screen sorting the list); the record number does not.
  struct ChosenEntry {
    QString file;
    QString recordNo;
  };
  std::optional<ChosenEntry> chosen_;
  ControlHelp* help_ = nullptr;  // a child of this window
};

// Makes the screen's list loader the program's LoadEntryList operation.
void InstallEntryListOperations(SharedState& state, Form2& form);
