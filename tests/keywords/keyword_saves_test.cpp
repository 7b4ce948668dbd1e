// Saving the keyword lists from the keyword panel's grid: the checks, the record numbers, what is
// written, and what a failed save leaves.

#include "keywords/keyword_saves.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "keyword_panel_fixture.h"

namespace {

using namespace keyword_test;

// Each case queues the answers to the expected message boxes first, then clicks the panel's
// buttons and compares the boxes, the grid and the file's bytes. An answer has to be queued before
// the click that raises its box.
class KeywordSaveTest : public KeywordPanelTest {
 protected:
  // The file is written before the panel is set up, because the grid takes its rows from the file
  // at set-up.
  void EditClasses(const std::vector<std::array<QString, 3>>& rows) {
    WriteClasses(state(), rows);
    SetUpPanel(keywordkind::k分類, panelmode::kキーワード登録);
  }
  // The grid row that shows a ノクタ.
  int RowOf(const QString& nokta) {
    // Rows are searched by their ノクタ because grid order need not be record order. Row 0 holds no
    // keyword, so the search begins at 1.
    for (int r = 1; r < grid().Rows(); ++r) {
      if (grid().TextMatrix(r, keywordcol::kノクタ) == nokta) return r;
    }
    // The failure is recorded without ending the test, since a function that returns a value
    // cannot use the fatal macros. Row 1 is then handed back so that the caller still has a usable
    // index.
    ADD_FAILURE() << "no row " << nokta.toStdString();
    return 1;
  }
  bool NoticeShown() {
    // The notice's two waits end a save that went through.
    const std::vector<double>& waits = program.Waits().Waits();
    // The size test comes first because size() - 2 is unsigned and would wrap with fewer than two
    // waits. Only the last two waits count, so earlier waits in the same test do no harm.
    return waits.size() >= 2 && waits[waits.size() - 2] == 0.2 && waits.back() == 0.7;
  }
};

TEST_F(KeywordSaveTest, FirstDuplicatePairIsThatOfTheLowestFirstRow) {
  // Rows 2 and 3 also match, and a scan that stopped at the first repeat would return them. Row 1
  // has a partner in row 4, and the lower first row wins.
  EXPECT_EQ(FirstDuplicatePair({"", "a", "b", "b", "a"}), std::make_pair(1, 4));
  // "b" stands in rows 2, 4 and 6, and the nearest later row is the partner, so the result is 2
  // and 4, not 2 and 6.
  EXPECT_EQ(FirstDuplicatePair({"", "a", "b", "c", "b", "c", "b"}), std::make_pair(2, 4));
  EXPECT_EQ(FirstDuplicatePair({"x", "a", "x"}), std::nullopt) << "entry 0 is not looked at";
  EXPECT_EQ(FirstDuplicatePair({""}), std::nullopt);
}

TEST_F(KeywordSaveTest, ClassificationDuplicatesCompareTheNormalisedLevelsJoinedWithoutSeparator) {
  struct Case {
    const char* name;
    std::array<QString, 3> first;
    std::array<QString, 3> second;
    bool duplicate;
  };
  // In the first case both rows join to "ABCN", so they count as the same although no single upper
  // level agrees. The table lookups differ here, as their keys keep a star between the levels.
  const Case cases[] = {
      {"levels that join to the same text", {"AB", "C", "N"}, {"A", "BC", "N"}, true},
      {"case and width differ only", {"ａｂ", "c", "ﾉｸﾀ"}, {"AB", "C", "ノクタ"}, true},
      {"another ノクタ", {"A", "B", "N1"}, {"A", "B", "N2"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program.Messages().ClearBoxes();
    EditClasses({c.first, c.second});
    // Taken after the set-up and before the click, so a difference later can only come from the
    // save.
    const QByteArray before = ReadAll(ClassPath(state()));
    if (c.duplicate) program.Messages().Answer(MsgResult::Ok);
    panel->Command2_Click();
    if (c.duplicate) {
      ASSERT_NE(LastBox(), nullptr);
      EXPECT_EQ(LastBox()->lines, (QStringList{"入力した分類はすでに登録済みです。",
                                               "保存出来ないので処理を中止します。"}));
      EXPECT_EQ(LastBox()->icon, MsgIcon::Stop);
      // Both rows of the pair are marked, in all three level columns.
      for (int r = 1; r <= 2; ++r) {
        for (int col = 1; col <= 3; ++col) {
          EXPECT_EQ(grid().CellBackColor(r, col), PaletteColor(kPaletteYellow)) << r << "," << col;
        }
      }
      EXPECT_EQ(ReadAll(ClassPath(state())), before);
    } else {
      EXPECT_EQ(LastBox(), nullptr);
    }
  }
}

TEST_F(KeywordSaveTest, SampleClassificationsPassTheDuplicateCheckUnchanged) {
  SetSampleKeywords(state());
  const auto& sample = state().keywords.SampleClassList;
  // Entry 0 of the sample list is not a record, so the copy starts at entry 1 and leaves the 55
  // that are expected after the save.
  EditClasses(std::vector<std::array<QString, 3>>(sample.begin() + 1, sample.end()));
  panel->Command2_Click();
  EXPECT_TRUE(program.Messages().Boxes().empty());
  EXPECT_TRUE(NoticeShown());
  EXPECT_EQ(state().ClassCount, 55);
}

TEST_F(KeywordSaveTest, BlankUpperLevelsBecome空欄OnYesAndStopTheSaveOnNo) {
  // Both middle levels are blank, and clearing the major level of N2 below makes three blanks in
  // all.
  EditClasses({{"A", "", "N1"}, {"B", "", "N2"}});
  // A blank major level below the first row (the first one 保存 itself refuses).
  grid().SetTextMatrix(RowOf("N2"), keywordcol::k大分類, QString());
  const QByteArray before = ReadAll(ClassPath(state()));
  // No at the first question ends the whole save, so one answer is enough here although three
  // blanks are waiting.
  program.Messages().Answer(MsgResult::No);
  panel->Command2_Click();
  ASSERT_EQ(program.Messages().Boxes().size(), 1u) << "the later blanks are not asked about";
  EXPECT_EQ(LastBox()->lines,
            (QStringList{"空白のデータは保存出来ません。",
                         "はい→「空欄」に置き換えます。　いいえ→処理を中止します。"}));
  EXPECT_EQ(LastBox()->buttons, MsgButtons::YesNo);
  EXPECT_EQ(LastBox()->icon, MsgIcon::Information);
  EXPECT_EQ(ReadAll(ClassPath(state())), before);

  program.Messages().ClearBoxes();
  // The refused save left the blanks in the grid, so the second click meets all three again and
  // needs one Yes for each.
  for (int i = 0; i < 3; ++i) program.Messages().Answer(MsgResult::Yes);
  panel->Command2_Click();
  EXPECT_EQ(program.Messages().Boxes().size(), 3u);
  EXPECT_EQ(ReadClassesOf(state()), (QStringList{"A/空欄/N1", "空欄/空欄/N2"}));
}

TEST_F(KeywordSaveTest, ABlankNoktaIsRefused) {
  // The word 空欄 is a valid filler for the upper levels but is refused as a ノクタ, just like an empty
  // cell.
  for (const QString& nokta : {QString(), QStringLiteral("空白"), QStringLiteral("空欄")}) {
    SCOPED_TRACE(nokta.toStdString());
    program.Messages().ClearBoxes();
    EditClasses({{"A", "B", "N"}, {"A", "C", "M"}});
    const QByteArray before = ReadAll(ClassPath(state()));
    // The row has to be looked up before the cell is overwritten, because RowOf searches for the
    // text that is about to go.
    const int row = RowOf("M");
    grid().SetTextMatrix(row, keywordcol::kノクタ, nokta);
    program.Messages().Answer(MsgResult::Ok);
    panel->Command2_Click();
    ASSERT_EQ(program.Messages().Boxes().size(), 1u);
    EXPECT_EQ(LastBox()->lines, (QStringList{"空白のノクタは保存出来ません。",
                                             "空白,空欄以外のキーワードを入力してください。"}));
    EXPECT_EQ(LastBox()->icon, MsgIcon::Stop);
    EXPECT_EQ(grid().CellBackColor(row, keywordcol::kノクタ), PaletteColor(kPaletteYellow));
    EXPECT_EQ(ReadAll(ClassPath(state())), before);
  }
}

// Every load trims what it reads, so the checks compare the typed text normalised and trimmed:
// spaces at the ends, full-width ones included, make no other keyword and no keyword at all.
TEST_F(KeywordSaveTest, ChecksCompareTheTypedTextTrimmed) {
  struct Case {
    const char* name;
    int16_t kind;
    int col;
    QString typed;  // into the row of the second stored keyword
    QString firstLine;
  };
  const QString blankLevel = "空白のデータは保存出来ません。";
  const QString blankNokta = "空白のノクタは保存出来ません。";
  const QString sameClass = "入力した分類はすでに登録済みです。";
  const QString sameKeyword = "入力したデータはすでに登録済みです。";
  const Case cases[] = {
      {"ノクタ of a full-width space", keywordkind::k分類, keywordcol::kノクタ, "　", blankNokta},
      {"ノクタ of spaces", keywordkind::k分類, keywordcol::kノクタ, "  ", blankNokta},
      {"ノクタ 空欄 between spaces", keywordkind::k分類, keywordcol::kノクタ, " 空欄　",
       blankNokta},
      {"中分類 of a full-width space", keywordkind::k分類, keywordcol::k中分類, "　", blankLevel},
      {"ノクタ with a space in front", keywordkind::k分類, keywordcol::kノクタ, " 総務", sameClass},
      {"ノクタ with a full-width space behind", keywordkind::k分類, keywordcol::kノクタ, "総務　",
       sameClass},
      {"project with a space in front", keywordkind::kプロジェクト, 1, " 総務", sameKeyword},
      {"destination with a full-width space in front", keywordkind::k提出先, 1, "　総務",
       sameKeyword},
  };
  // The tests that use TypeInto show the panel first; those that set cells through SetTextMatrix
  // do without it.
  Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program.Messages().ClearBoxes();
    // All three files are rewritten for every case, so nothing typed or saved in one case reaches
    // the next.
    WriteClasses(state(), {{"A", "B", "総務"}, {"A", "B", "N2"}});
    WriteKeywords(state(), filenum::kProject, {"総務", "P2"});
    WriteKeywords(state(), filenum::kDestination, {"総務", "D2"});
    SetUpPanel(c.kind, panelmode::kキーワード登録);
    const QString path = c.kind == keywordkind::k分類           ? ClassPath(state())
                         : c.kind == keywordkind::kプロジェクト ? ProjectPath(state())
                                                                : DestinationPath(state());
    const QByteArray before = ReadAll(path);
    const bool classes = c.kind == keywordkind::k分類;
    const QStringList shown = Column(classes ? keywordcol::kノクタ : 1);
    // indexOf counts from 0 and grid rows from 1. A text that is not found gives -1, hence row 0,
    // which the assertion below catches before anything is typed.
    const int row = 1 + int(shown.indexOf(classes                                ? "N2"
                                          : c.kind == keywordkind::kプロジェクト ? "P2"
                                                                                 : "D2"));
    ASSERT_GE(row, 1);
    // A blank upper level raises a Yes/No question, and No is the answer that leaves the file
    // alone. The other refusals only offer OK.
    program.Messages().Answer(c.firstLine == blankLevel ? MsgResult::No : MsgResult::Ok);
    TypeInto(row, c.col, c.typed);
    // A box at this point would have used up the answer meant for the save, and the checks below
    // would then look at the wrong message.
    ASSERT_TRUE(program.Messages().Boxes().empty()) << "refused where typed";
    panel->Command2_Click();
    // Without a box the comparison uses an empty text, so the case fails with a message instead of
    // dereferencing null.
    EXPECT_EQ(LastBox() ? LastBox()->lines.value(0) : QString(), c.firstLine);
    EXPECT_EQ(ReadAll(path), before);
  }
}

TEST_F(KeywordSaveTest, ANewRowIsNumberedFromTheFilesCountAtTheSave) {
  EditClasses({{"A", "B", "N1"}, {"A", "B", "N2"}, {"A", "B", "N3"}});
  Show();
  // Answers the question that Command4 asks before it adds the new row, which appears as grid row
  // 1.
  program.Messages().Answer(MsgResult::Yes);
  panel->Command4_Click();
  TypeInto(1, 1, "新");
  TypeInto(1, 2, "中");
  TypeInto(1, 3, "ﾉｸﾀ");
  // Another record reached the file after the grid was loaded.
  Open_分類(state());
  // The grid was loaded with three records. Numbering from that count would give 4 and overwrite
  // X/Y/Z; counting the file at the save finds 5 records and gives 6.
  WriteClassificationRecord(state(), 4, {"X", "Y", "Z"});
  WriteClassificationRecord(state(), 5, {"X", "Y", "Z2"});
  state().files.Close(filenum::kClass);

  panel->Command2_Click();
  EXPECT_EQ(program.Messages().Boxes().size(), 1u);  // only the new row's question
  EXPECT_TRUE(NoticeShown());
  const QStringList stored = ReadClassesOf(state());
  ASSERT_EQ(stored.size(), 6);
  // The file keeps the half-width text as typed. Only the comparison is normalised, which is why
  // the full-width key below still finds record 6.
  EXPECT_EQ(stored[5], "新/中/ﾉｸﾀ");
  EXPECT_EQ(grid().TextMatrix(RowOf("ﾉｸﾀ"), keywordcol::kClassRecord), "6");
  // The table is reloaded and finds the new classification in its normalised form.
  EXPECT_EQ(FindClassRecord(state(), "新*中*ノクタ"), 6);
  EXPECT_TRUE(panel->Command4->isEnabled());
}

TEST_F(KeywordSaveTest, ProjectsAreStoredNormalisedAndDestinationsAsShown) {
  WriteKeywords(state(), filenum::kProject, {"pa1", "ｐｂ２"});
  WriteKeywords(state(), filenum::kDestination, {"ab", "ｃｄ"});
  SetUpPanel(keywordkind::kプロジェクト, panelmode::kキーワード登録);
  panel->Command2_Click();
  // The records keep their numbers although the grid lists the later record first: PA1 stays
  // record 1 while it is shown in the second row.
  EXPECT_EQ(ReadKeywordsOf(state(), filenum::kProject), (QStringList{"PA1", "PB2"}));
  EXPECT_EQ(Column(1), (QStringList{"PB2", "PA1"}));
  EXPECT_EQ(state().keywords.ProjectAt(2), "PB2");

  SetUpPanel(keywordkind::k提出先, panelmode::kキーワード登録);
  panel->Command2_Click();
  // Destinations are normalised for the duplicate check only, so lower case and full-width letters
  // come back from the file unchanged.
  EXPECT_EQ(ReadKeywordsOf(state(), filenum::kDestination), (QStringList{"ab", "ｃｄ"}));
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

TEST_F(KeywordSaveTest, KeywordDuplicatesAreFoundNormalisedAndClearedRowsCount) {
  struct Case {
    const char* name;
    QStringList stored;
    int clear;  // grid row to empty before the save, 0 for none
    bool duplicate;
  };
  const Case cases[] = {
      {"case and width", {"PA1", "ｐａ１"}, 0, true},
      {"two cleared rows", {"P1", "P2", "P3"}, 2, true},
      {"one cleared row", {"P1", "P2"}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program.Messages().ClearBoxes();
    WriteKeywords(state(), filenum::kDestination, c.stored);
    SetUpPanel(keywordkind::k提出先, panelmode::kキーワード登録);
    // Grid row 2 of two shows record 1, as the newest record is on top. Emptying it therefore
    // yields "" and "P2" in the file.
    if (c.clear) grid().SetTextMatrix(c.clear, 1, QString());
    // The second emptied row makes two equal empty texts, which the check treats as a duplicate
    // pair. A single empty row has no partner and is saved.
    if (c.clear && c.duplicate) grid().SetTextMatrix(c.clear + 1, 1, QString());
    const QByteArray before = ReadAll(DestinationPath(state()));
    if (c.duplicate) program.Messages().Answer(MsgResult::Ok);
    panel->Command2_Click();
    if (c.duplicate) {
      ASSERT_NE(LastBox(), nullptr);
      EXPECT_EQ(LastBox()->lines.value(0), "入力したデータはすでに登録済みです。");
      EXPECT_EQ(ReadAll(DestinationPath(state())), before);
      int yellow = 0;
      for (int r = 1; r < grid().Rows(); ++r) {
        // Each comparison adds 1 for a yellow cell, so the total of 2 proves that no row outside
        // the pair was marked.
        yellow += grid().CellBackColor(r, 1) == PaletteColor(kPaletteYellow);
      }
      EXPECT_EQ(yellow, 2);
    } else {
      EXPECT_EQ(LastBox(), nullptr);
      EXPECT_EQ(ReadKeywordsOf(state(), filenum::kDestination), (QStringList{"", "P2"}));
    }
  }
}

TEST_F(KeywordSaveTest, AKeywordTypedIntoAnEmptyListIsRecordOne) {
  SetUpPanel(keywordkind::kプロジェクト, panelmode::kキーワード登録);
  Show();
  TypeInto(1, 1, "pz");
  panel->Command2_Click();
  EXPECT_EQ(ReadKeywordsOf(state(), filenum::kProject), QStringList{"PZ"});
  // Column 2 holds the record number. With no records in the file, the first keyword gets count 0
  // plus 1.
  EXPECT_EQ(grid().TextMatrix(1, 2), "1");
  EXPECT_EQ(state().keywords.ProjectAt(1), "PZ");
}

TEST_F(KeywordSaveTest, ASaveThatCannotWriteEveryRecordWritesNoneAndShowsNoNotice) {
  EditClasses({{"A", "B", "N1"}, {"A", "B", "N2"}});
  const QByteArray before = ReadAll(ClassPath(state()));
  // This row could be written on its own. It is changed so that the byte comparison below would
  // show a save that wrote some records before failing on the other row.
  grid().SetTextMatrix(RowOf("N1"), keywordcol::k大分類, "changed");
  grid().SetTextMatrix(RowOf("N2"), keywordcol::kClassRecord, "-3");  // no record
  program.Messages().Answer(MsgResult::Ok);
  panel->Command2_Click();
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_EQ(LastBox()->title, "エラー発生表示");
  EXPECT_EQ(LastBox()->lines.value(1), "エラーの場所：   Save_分類 :  4082");
  EXPECT_EQ(ReadAll(ClassPath(state())), before);
  EXPECT_TRUE(program.Waits().Waits().empty());
  EXPECT_TRUE(panel->Text1->isHidden());
  // The grid keeps what was typed.
  EXPECT_EQ(grid().TextMatrix(RowOf("N1"), keywordcol::k大分類), "changed");
}

TEST_F(KeywordSaveTest, AFailedWriteIsReportedWithoutTheNoticeAndTheNewRowStaysNew) {
  WriteKeywords(state(), filenum::kProject, {"P1"});
  SetUpPanel(keywordkind::kプロジェクト, panelmode::kキーワード登録);
  program.Messages().Answer(MsgResult::Yes);
  panel->Command4_Click();
  grid().SetTextMatrix(1, 1, "P2");
  // The file cannot be opened for writing any more: a folder took its name.
  ASSERT_TRUE(QFile::remove(ProjectPath(state())));
  ASSERT_TRUE(QDir().mkpath(ProjectPath(state())));
  program.Messages().Answer(MsgResult::Ok);  // the save's error report
  program.Messages().Answer(MsgResult::Ok);  // the table reload's error report
  // The count is compared instead of asking NoticeShown, so that waits from the earlier steps
  // cannot influence the result.
  const std::size_t waitsBefore = program.Waits().Waits().size();
  panel->Command2_Click();
  ASSERT_GE(program.Messages().Boxes().size(), 2u);
  // Box 0 is the question for the new row, so the report of the save is box 1 and that of the
  // table reload follows it.
  const RecordedBox& report = program.Messages().Boxes()[1];
  EXPECT_EQ(report.title, "エラー発生表示");
  EXPECT_EQ(report.lines.value(1), "エラーの場所：    Save_プロジェクト :  1648");
  EXPECT_EQ(program.Waits().Waits().size(), waitsBefore) << "no notice";
  EXPECT_TRUE(panel->Text1->isHidden());
  // The record number is still empty, which marks the row as one that has not been stored.
  EXPECT_EQ(grid().TextMatrix(1, 2), "");
  EXPECT_EQ(grid().TextMatrix(1, 1), "P2");
}

}  // namespace
