#include <gtest/gtest.h>

#include <QFrame>
#include <QPushButton>
#include <functional>

#include "entrylist/entry_list_fixture.h"

namespace {

using namespace listtest;

// ---------------------------------------------------------------------------------------------
// Searching on the screen

class SearchScreenTest : public ListFixture {
 protected:
  // Records 1..5: remarks that the searches look for.
  void LoadRemarks() {
    std::vector<Hdata> entries(5, Entry());
    entries[0].companyRemark = "abc";
    entries[1].companyRemark = "ＡＢＣ";
    entries[2].personalRemark = "xAbCx";
    entries[3].companyRemark = "a b";
    entries[4].personalRemark = "ＡＢＣ　def";
    Load(entries);
  }
};

TEST_F(SearchScreenTest, FullSearchShowsTheRowsThatHoldTheKeywordWithTheirHitsPainted) {
  LoadRemarks();
  struct Case {
    const char* keyword;
    QStringList shown;  // records, top to bottom (the newest record first)
  };
  const Case cases[] = {
      {"abc", {"5", "3", "2", "1"}},
      {"ＡＢＣ", {"5", "3", "2", "1"}},
      {"AbC", {"5", "3", "2", "1"}},
      // A keyword of blanks is a keyword; the full-width blank searches as a half-width one.
      {" ", {"5", "4"}},
      {"　", {"5", "4"}},
      {"DEF", {"5"}},
      // Every row holds the user's name in its hidden 氏名 column.
      {"山田花子", {"5", "4", "3", "2", "1"}},
      {"3", {"5", "4", "3", "2", "1"}},  // the day 2026/03/03
      {"zzz", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    Search(QString::fromUtf8(c.keyword));
    EXPECT_EQ(ShownRecords(), c.shown);
  }
  Search("abc");
  const int row = RowOf(2);
  EXPECT_TRUE(Red(row, 18));
  EXPECT_FALSE(Red(row, 19));
  EXPECT_FALSE(Red(row, 0));
  EXPECT_EQ(list().CellForeColor(0, 18), QColor(Qt::black));
  // A second full search starts afresh: the marks of the first one are gone.
  Search("def");
  EXPECT_FALSE(Red(row, 18));
  EXPECT_TRUE(Red(RowOf(5), 19));
  EXPECT_EQ(form->SearchKeyword, "DEF");
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

TEST_F(SearchScreenTest, AReloadAfterASearchLeavesNoRowHiddenByItsOldPosition) {
  // Records 1..5 on five days, listed 5, 4, 3, 2, 1; the search finds records 4 and 2.
  std::vector<Hdata> entries;
  for (int i = 0; i < 5; ++i) entries.push_back(Entry(Day(2026, 3, 1 + i)));
  entries[1].companyRemark = "PA5140";
  entries[3].companyRemark = "PA5140";
  const auto store = [&](qint64 record, const Hdata& entry) {
    Open_MainData(state());
    WriteHdata(state(), record, entry);
    state().files.Close(filenum::kMain);
  };
  struct Case {
    const char* what;
    std::function<void()> save;
  };
  const Case cases[] = {
      {"a found entry corrected to a later day moves to the top",
       [&] {
         Hdata moved = entries[1];
         moved.A7 = int16_t(Day(2026, 3, 10));
         store(2, moved);
       }},
      {"a new entry shifts every row by one", [&] { store(6, Entry(Day(2026, 3, 9))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(entries);
    Search("PA5140");
    ASSERT_EQ(ShownRecords(), (QStringList{"4", "2"}));
    c.save();
    form->LoadEntryList();  // as the save of an entry reloads the list
    for (int r = 1; r < list().Rows(); ++r) {
      EXPECT_FALSE(list().RowHidden(r)) << "record " << Cell(r, 20).toStdString();
      for (int col = 1; col < list().Cols(); ++col) EXPECT_FALSE(Red(r, col)) << r << "," << col;
    }
  }
}

TEST_F(SearchScreenTest, FindsThroughTheHiddenColumns) {
  // 112 entries: no visible cell holds "12", the record numbers 12 and 112 do.
  Load(std::vector<Hdata>(112, Entry()));
  Search("12");
  EXPECT_EQ(ShownRecords(), (QStringList{"112", "12"}));
  EXPECT_TRUE(Red(RowOf(112), 20));
  EXPECT_FALSE(Red(RowOf(112), 9));
  Search("E01");  // the hidden 社員番号
  EXPECT_EQ(ShownRecords().size(), 112);
  EXPECT_TRUE(Red(1, 1));
}

TEST_F(SearchScreenTest, NarrowingKeepsTheRowsThatHoldEveryKeyword) {
  std::vector<Hdata> entries(4, Entry());
  entries[0].companyRemark = "alpha";
  entries[1].companyRemark = "alpha";
  entries[1].personalRemark = "beta";
  entries[2].companyRemark = "beta";
  entries[3].companyRemark = "alpha beta gamma";
  Load(entries);

  Search("alpha");
  EXPECT_EQ(ShownRecords(), (QStringList{"4", "2", "1"}));
  Narrow("beta");
  EXPECT_EQ(ShownRecords(), (QStringList{"4", "2"}));
  EXPECT_TRUE(Red(RowOf(2), 18));  // alpha, from the first search
  EXPECT_TRUE(Red(RowOf(2), 19));  // beta
  // Record 3 holds beta but was hidden by the first search: it stays hidden, and is marked.
  EXPECT_TRUE(list().RowHidden(RowOf(3)));
  EXPECT_TRUE(Red(RowOf(3), 18));
  Narrow("gamma");
  EXPECT_EQ(ShownRecords(), (QStringList{"4"}));

  form->再表示2->click();
  EXPECT_EQ(ShownRecords(), (QStringList{"4", "3", "2", "1"}));
  for (int r = 0; r < list().Rows(); ++r) {
    for (int c = 0; c < list().Cols(); ++c) EXPECT_FALSE(Red(r, c)) << r << "," << c;
  }
  EXPECT_EQ(form->検索箱->text(), "gamma");
}

TEST_F(SearchScreenTest, AnEmptyKeywordGivesTheNoticeAndChangesNothing) {
  LoadRemarks();
  Search("abc");
  const QStringList shown = ShownRecords();
  bool noticeShown = false;
  QString notice;
  program.Waits().OnWait([&](int) {
    noticeShown = form->Text3->isVisible();
    notice = form->Text3->text();
  });
  for (const QString& keyword : {QString(), QString("")}) {
    noticeShown = false;
    form->検索箱->setText(keyword);
    form->全検索->click();
    EXPECT_TRUE(noticeShown);
    EXPECT_EQ(notice, "空白キーワード検索出来ません。");
    EXPECT_TRUE(form->Text3->isHidden());
    EXPECT_EQ(ShownRecords(), shown);
    EXPECT_TRUE(Red(RowOf(1), 18));
  }
  form->絞込検索->click();
  EXPECT_EQ(program.Waits().Waits(), (std::vector<double>{0.5, 0.5, 0.5}));
  EXPECT_EQ(ShownRecords(), shown);
}

TEST_F(SearchScreenTest, EnterSearchesAndEscEmptiesTheBox) {
  LoadRemarks();
  Type("def");
  EXPECT_EQ(form->検索箱->text(), "def");
  Key(Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(ShownRecords(), (QStringList{"5"}));
  Key(Qt::Key_Escape);
  EXPECT_TRUE(form->検索箱->text().isEmpty());
  EXPECT_EQ(ShownRecords(), (QStringList{"5"}));
}

// ---------------------------------------------------------------------------------------------
// Header-click sorting

class SortTest : public ListFixture {
 protected:
  QStringList Column(int col) {
    QStringList texts;
    for (int r = 1; r < list().Rows(); ++r) texts << Cell(r, col);
    return texts;
  }
};

TEST_F(SortTest, TheDirectionFlipsAtEveryHeaderClickWhateverTheColumn) {
  std::vector<Hdata> entries;
  for (int i = 0; i < 12; ++i) entries.push_back(Entry(Day(2026, 3, 1 + (i * 5) % 12)));
  entries[3].classRec = 2;
  Load(entries);
  const QStringList loaded = Column(20);

  Press(0, 9);  // 勤務日, ascending
  EXPECT_EQ(Cell(0, 0), "▲");
  QStringList days = Column(9);
  EXPECT_TRUE(std::is_sorted(days.begin(), days.end()));
  Press(0, 4);  // 大分類, descending
  EXPECT_EQ(Cell(0, 0), "▼");
  EXPECT_EQ(Cell(1, 4), "設計");
  EXPECT_EQ(Cell(2, 4), "経理");
  Press(0, 0);  // the position column, ascending: the order of the load again
  EXPECT_EQ(Cell(0, 0), "▲");
  EXPECT_EQ(Column(20), loaded);
  Press(0, 0);  // and its reverse, in number order
  EXPECT_EQ(Cell(0, 0), "▼");
  EXPECT_EQ(Column(0),
            (QStringList{"12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
  EXPECT_EQ(form->SortDirection, -1);
  // A search does not reset the direction.
  Search("経理");
  Press(0, 9);
  EXPECT_EQ(Cell(0, 0), "▲");
}

TEST_F(SortTest, ADoubleClickOnTheHeaderSortsOnce) {
  std::vector<Hdata> entries;
  for (int i = 0; i < 5; ++i) entries.push_back(Entry(Day(2026, 3, 1 + i)));
  Load(entries);
  clicks::DoubleClickCell(list(), 0, 9);  // the first header click of the run: ascending
  EXPECT_EQ(form->SortDirection, 1);
  EXPECT_EQ(Cell(0, 0), "▲");
  EXPECT_EQ(Column(20), (QStringList{"1", "2", "3", "4", "5"}));
  clicks::DoubleClickCell(list(), 0, 9);
  EXPECT_EQ(form->SortDirection, -1);
  EXPECT_EQ(Cell(0, 0), "▼");
  EXPECT_EQ(Column(20), (QStringList{"5", "4", "3", "2", "1"}));
}

TEST_F(SortTest, RowsMoveWholeWithTheirTextsHiddenStateAndColours) {
  std::vector<Hdata> entries(6, Entry());
  for (int i = 0; i < 6; ++i) entries[std::size_t(i)].startMin = int16_t(600 - 60 * i);
  entries[1].companyRemark = "hit";
  entries[4].companyRemark = "hit";
  Load(entries);
  Search("hit");
  Press(RowOf(2), 5);  // record 2 chosen
  const QStringList before = [&] {
    QStringList texts;
    for (int c = 0; c < 21; ++c) texts << Cell(RowOf(2), c);
    return texts;
  }();
  Press(0, 10);  // 開始時刻 ascending: record 6 (05:00) first
  EXPECT_EQ(Cell(1, 20), "6");
  const int row = RowOf(2);
  for (int c = 1; c < 21; ++c) EXPECT_EQ(Cell(row, c), before[c]) << c;
  EXPECT_TRUE(Red(row, 18));
  EXPECT_FALSE(list().RowHidden(row));
  EXPECT_TRUE(Cyan(row, 1));
  EXPECT_TRUE(Cyan(row, 20));
  EXPECT_TRUE(list().RowHidden(RowOf(1)));
  EXPECT_FALSE(Cyan(RowOf(1), 1));
  EXPECT_EQ(ShownRecords(), (QStringList{"5", "2"}));
}

TEST_F(SortTest, ALongListScrollsBackToItsFirstRow) {
  for (int entries : {9, 10}) {
    SCOPED_TRACE(entries);
    Load(std::vector<Hdata>(std::size_t(entries), Entry()));
    form->resize(1400, 200);  // a few rows on view
    form->Form_Resize();
    QApplication::processEvents();
    list().SetTopRow(5);
    QApplication::processEvents();
    ASSERT_EQ(list().TopRow(), 5);
    Press(0, 9);
    EXPECT_EQ(list().TopRow(), entries + 1 > 10 ? 1 : 5);
  }
}

// ---------------------------------------------------------------------------------------------
// Choosing a row

TEST_F(SortTest, ALeftClickOnADataCellChoosesItsRowAndTakesItsText) {
  Load(std::vector<Hdata>(4, Entry()));
  Press(3, 7);
  EXPECT_EQ(form->Label5->text(), "3");
  EXPECT_EQ(form->検索箱->text(), "PJ-A");
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(Cyan(r, 1), r == 3) << r;
    EXPECT_EQ(Cyan(r, 20), r == 3) << r;
    EXPECT_FALSE(Cyan(r, 0)) << r;
  }
  // A second click moves the choice.
  Press(1, 9);
  EXPECT_EQ(form->Label5->text(), "1");
  EXPECT_FALSE(Cyan(3, 1));
  EXPECT_EQ(list().CellBackColor(3, 1), PaletteColor(kPaletteBrightWhite));

  // Neither a right click, a click with Ctrl, nor a click on the position column chooses.
  struct Other {
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    int col;
  };
  for (const Other& o :
       {Other{Qt::RightButton, Qt::NoModifier, 5}, Other{Qt::LeftButton, Qt::ControlModifier, 5},
        Other{Qt::LeftButton, Qt::ShiftModifier, 5}, Other{Qt::LeftButton, Qt::NoModifier, 0}}) {
    Press(2, o.col, o.button, o.modifiers);
    EXPECT_EQ(form->Label5->text(), "1");
    EXPECT_EQ(form->検索箱->text(), "2026/03/03");
    EXPECT_FALSE(Cyan(2, 1));
    EXPECT_TRUE(Cyan(1, 1));
  }
  // A right click on the header does not sort either.
  Press(0, 9, Qt::RightButton);
  EXPECT_TRUE(Cell(0, 0).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The hand-over follows the chosen entry

class HandOverChoiceTest : public ListFixture {
 protected:
  void SetUp() override {
    // Records 1..6 on six days: the list shows 6, 5, 4, 3, 2, 1; by start time 4, 2, 6, 1, 5, 3.
    const int starts[] = {540, 420, 660, 360, 600, 480};
    std::vector<Hdata> entries;
    for (int i = 0; i < 6; ++i) entries.push_back(Entry(Day(2026, 3, 1 + i), starts[i], 720));
    Load(entries);
  }
  void HandOver() {
    form->Command2->click();
    QApplication::processEvents();
  }
};

TEST_F(HandOverChoiceTest, HandsOverTheEntryOfTheClickedRow) {
  Press(3, 5);
  HandOver();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(handedOver, std::vector<int32_t>{4});
}

TEST_F(HandOverChoiceTest, ASortOrAReloadBetweenClickAndHandOverKeepsTheChosenEntry) {
  Press(3, 5);   // record 4
  Press(0, 10);  // 開始時刻 ascending: record 4 moves to row 1
  ASSERT_EQ(Cell(1, 20), "4");
  EXPECT_EQ(form->Label5->text(), "3");
  EXPECT_EQ(form->HandOverRecord(), 4);
  HandOver();
  EXPECT_EQ(handedOver, std::vector<int32_t>{4});

  // A reload puts the rows back in their load order; the highlight follows the entry.
  Press(0, 10);
  form->Command9->click();
  EXPECT_EQ(form->HandOverRecord(), 4);
  EXPECT_TRUE(Cyan(RowOf(4), 1));
  for (int r = 1; r < list().Rows(); ++r) {
    if (r != RowOf(4)) {
      EXPECT_FALSE(Cyan(r, 1)) << r;
    }
  }
  // So does another screen's sort of the list (the day copy sorts it by 勤務日).
  list().Sort(FlexGrid::SortOrder::kTextAscendingNoCase, 9);
  HandOver();
  EXPECT_EQ(handedOver, (std::vector<int32_t>{4, 4}));
}

TEST_F(HandOverChoiceTest, WithoutAClickTheRowAtSelectedListRowIsHandedOver) {
  form->Label5->setText("1");  // as start-up leaves it
  HandOver();
  form->Label5->setText("2");
  HandOver();
  EXPECT_EQ(handedOver, (std::vector<int32_t>{6, 5}));
}

TEST_F(HandOverChoiceTest, NothingIsHandedOverWithoutARowToHandOver) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"design text", [&] { form->Label5->setText("Label5"); }},
      {"zero", [&] { form->Label5->setText("0"); }},
      {"beyond the list", [&] { form->Label5->setText("9"); }},
      {"padding row without a record",
       [&] {
         list().SetRows(20);
         form->Label5->setText("12");
       }},
      {"empty list",
       [&] {
         Load({});
         form->Label5->setText("1");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int openedBefore = opened;
    c.arrange();
    HandOver();
    EXPECT_EQ(opened, openedBefore + 1);
    EXPECT_TRUE(handedOver.empty());
  }
}

TEST_F(HandOverChoiceTest, AnotherUsersListDropsTheChoice) {
  Press(2, 5);  // record 5 of 山田花子
  state().CurrentUserName = "鈴木一郎";
  Load({Entry(), Entry()});
  EXPECT_FALSE(Cyan(1, 1));
  EXPECT_FALSE(Cyan(2, 1));
  // SelectedListRow still reads 2: that row of the new list.
  HandOver();
  EXPECT_EQ(handedOver, std::vector<int32_t>{1});
}

}  // namespace
