#include "core/text_helpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>

#include "platform/posix_io.h"
#include "platform/runtime_error.h"
#include "support/durability.h"
#include "support/file_faults.h"

using namespace Qt::StringLiterals;

namespace {

// One row of the table: name becomes the last part of the test's name, so it must be unique and
// hold only letters, digits and underscores, as GoogleTest demands.
struct NormalizeCase {
  const char* name;
  QString text;
  QString expected;
};

// GoogleTest finds this overload through the argument's type and prints the case's name; without
// it a failure would show the struct as raw bytes.
void PrintTo(const NormalizeCase& c, std::ostream* os) {
  *os << c.name;
}

class NormalizeKeywordTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeKeywordTest, GivesTheComparisonForm) {
  const NormalizeCase& c = GetParam();
  // The copy shares its data with c.text until one of them is written to, so a change made in
  // place to the argument would leave this one with the old text and show up below.
  const QString before = c.text;
  EXPECT_EQ(NormalizeKeyword(c.text), c.expected);
  EXPECT_EQ(c.text, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeKeywordTest,
    ::testing::Values(
        NormalizeCase{"HalfWidthKanaUnchanged", u"ｱｲｳ"_s, u"ｱｲｳ"_s},
        NormalizeCase{"FullWidthKana", u"アイウ"_s, u"ｱｲｳ"_s},
        NormalizeCase{"VoicedKanaSplits", u"ガ"_s, u"ｶﾞ"_s},
        NormalizeCase{"SemiVoicedKanaSplits", u"パピプペポ"_s, u"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"_s},
        NormalizeCase{"Vu", u"ヴ"_s, u"ｳﾞ"_s},
        NormalizeCase{"SmallKana", u"ァィゥェォッャュョ"_s, u"ｧｨｩｪｫｯｬｭｮ"_s},
        NormalizeCase{"WoAndN", u"ヲン"_s, u"ｦﾝ"_s},
        NormalizeCase{"KanjiUnchanged", u"架空様"_s, u"架空様"_s},
        NormalizeCase{"HiraganaUnchanged", u"ぽのろがぱ"_s, u"ぽのろがぱ"_s},
        NormalizeCase{"FullWidthLatinUpperAndNarrow", u"ａｂｃ１"_s, u"ABC1"_s},
        NormalizeCase{"AsciiUpper", u"abc1"_s, u"ABC1"_s},
        NormalizeCase{"FullWidthPunctuation", u"！＃（）＝～＼｛｝"_s, u"!#()=~\\{}"_s},
        NormalizeCase{"ProlongedSoundMark", u"データー"_s, u"ﾃﾞｰﾀｰ"_s},
        NormalizeCase{"CornerBrackets", u"「メモ」"_s, u"｢ﾒﾓ｣"_s},
        NormalizeCase{"JapanesePunctuation", u"ア、イ。ウ・エ"_s, u"ｱ､ｲ｡ｳ･ｴ"_s},
        NormalizeCase{"VoicingMarks", u"゛゜"_s, u"ﾞﾟ"_s},
        NormalizeCase{"IdeographicSpace", u"Ａ　Ｂ"_s, u"A B"_s},
        NormalizeCase{"MixedText", u"プロジェクトａ－１　試験"_s, u"ﾌﾟﾛｼﾞｪｸﾄA-1 試験"_s},
        NormalizeCase{"KanaWithoutHalfWidthFormKept", u"ヮヰヱヵヶヸヹヽヾ"_s,
                      u"ヮヰヱヵヶヸヹヽヾ"_s},
        // ワ and ヲ have half-width forms, so their voiced forms split like any other; ヰ and
        // ヱ have none, so ヸ and ヹ stay.
        NormalizeCase{"VoicedWaAndWo", u"ヷヺ"_s, u"ﾜﾞｦﾞ"_s},
        NormalizeCase{"DecomposedVoicedWa", u"ワ\u3099ヰ\u3099"_s, u"ﾜﾞヸ"_s},
        NormalizeCase{"FullWidthSignsKept", u"￠￡￢￣￤￥"_s, u"￠￡￢￣￤￥"_s},
        NormalizeCase{"JisSideFormsMatchWindowsForms", u"〜−"_s, u"~-"_s},
        NormalizeCase{"JisSideSignsMatchWindowsForms", u"¢£¬"_s, u"￠￡￢"_s},
        NormalizeCase{"DecomposedKatakana", u"カ\u3099ハ\u309A"_s, u"ｶﾞﾊﾟ"_s},
        NormalizeCase{"DecomposedHiraganaComposed", u"か\u3099"_s, u"が"_s},
        NormalizeCase{"SharpSKeepsLength", u"straße"_s, u"STRAßE"_s},
        NormalizeCase{"GreekAndCyrillicUpper", u"αβжя"_s, u"ΑΒЖЯ"_s},
        NormalizeCase{"SupplementaryCodePoints", u"𠮷野\U00010428"_s, u"𠮷野\U00010400"_s},
        NormalizeCase{"Empty", QString(), QString()}),
    [](const ::testing::TestParamInfo<NormalizeCase>& info) { return info.param.name; });

// Katakana that have no half-width form stay full width; every other katakana turns into
// half-width katakana only, and reads back as the same kana (NFKC goes the other way and
// composes the voiced marks, so it serves as an independent check of the table).
TEST(NormalizeKeyword, EveryFullWidthKatakanaMapsToItsHalfWidthForm) {
  // ヷ and ヺ are absent on purpose: they have no single half-width character, but split into ﾜﾞ and
  // ｦﾞ and so go through the checks for mapped kana.
  const QString noHalfWidth = u"ヮヰヱヵヶヸヹ"_s;
  // The range runs from ァ to ヺ. The middle dot and the prolonged sound mark come right after it
  // and are covered by the table above.
  for (char16_t c = 0x30A1; c <= 0x30FA; ++c) {
    const QString kana(QChar{c});
    const QString result = NormalizeKeyword(kana);
    if (noHalfWidth.contains(kana)) {
      EXPECT_EQ(result, kana);
      continue;
    }
    // The loop below would examine nothing for an empty result, so that case is stopped here.
    ASSERT_FALSE(result.isEmpty());
    for (QChar r : result) {
      // U+FF66 to U+FF9F is ｦ to ﾟ, the voicing marks included; the half-width punctuation just
      // below it would be a wrong answer for a kana.
      EXPECT_TRUE(r.unicode() >= 0xFF66 && r.unicode() <= 0xFF9F)
          << "U+" << std::hex << int(c) << " gave U+" << int(r.unicode());
    }
    // For example ガ gives ｶﾞ, two characters, and NFKC composes them to ガ again. A wrong row in
    // the table would read back as another kana.
    EXPECT_EQ(result.normalized(QString::NormalizationForm_KC), kana) << "U+" << std::hex << int(c);
  }
}

TEST(NormalizeKeyword, FullWidthAsciiRangeMapsToAscii) {
  for (char16_t c = 0xFF01; c <= 0xFF5E; ++c) {
    // The full-width forms lie in ASCII order at a fixed distance: ａ is U+FF41, and 0xFF41 -
    // 0xFF01 + 0x21 is 0x61, a, which is expected as A.
    const QChar ascii(char16_t(c - 0xFF01 + 0x21));
    EXPECT_EQ(NormalizeKeyword(QString(QChar{c})), QString(ascii.toUpper()))
        << "U+" << std::hex << int(c);
  }
}

TEST(NormalizeKeyword, HalfWidthAndAsciiFormsAreFixedPoints) {
  // Printable ASCII from the space to the tilde: only the lower-case letters may change.
  for (char16_t c = 0x20; c <= 0x7E; ++c) {
    const QString ascii(QChar{c});
    EXPECT_EQ(NormalizeKeyword(ascii), ascii.toUpper());
  }
  // This range starts at U+FF61, so the half-width punctuation is held fixed along with the kana.
  for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) {
    const QString kana(QChar{c});
    EXPECT_EQ(NormalizeKeyword(kana), kana) << "U+" << std::hex << int(c);
  }
}

// This is the property a search relies on: two spellings of one keyword meet in the same form,
// whichever side is typed and whichever is stored.
TEST(NormalizeKeyword, FullAndHalfWidthSpellingsCompareEqual) {
  const QString pairs[][2] = {
      {u"ガンダム　ｐｒｏ"_s, u"ｶﾞﾝﾀﾞﾑ PRO"_s},
      {u"ｶﾞﾝﾀﾞﾑ pro"_s, u"ガンダム　ＰＲＯ"_s},
      {u"ポータル（第２期）"_s, u"ﾎﾟｰﾀﾙ(第2期)"_s},
  };
  for (const auto& pair : pairs) {
    EXPECT_EQ(NormalizeKeyword(pair[0]), NormalizeKeyword(pair[1])) << pair[0].toStdString();
    // A second pass must change nothing, so a text that is already normalized can be passed in
    // again without harm.
    EXPECT_EQ(NormalizeKeyword(NormalizeKeyword(pair[0])), NormalizeKeyword(pair[0]));
  }
}

// Shared by the TrimField and TrimSpaces tests, whose tables differ mainly in what happens at a
// NUL.
struct TrimCase {
  const char* name;
  QString field;
  QString expected;
};

// The cut comes before the trim: " 架空  \0zz" is first cut to " 架空  " and then trimmed to "架空". In
// the other order the spaces before the NUL would survive. The _s literals carry their length, so
// the text behind an embedded NUL does reach the function.
TEST(TrimField, CutsAtNulAndTrimsSpaces) {
  const TrimCase cases[] = {
      {"NulAndLeftovers", u"771414\0ab\x01 xyz   "_s, u"771414"_s},
      {"SpacesOnly", QString(22, u' '), QString()},
      {"InnerSpaceKept", u"  a b  "_s, u"a b"_s},
      {"NulFirst", u"\0 771414"_s, QString()},
      {"SpacesBeforeNul", u" 架空  \0zz"_s, u"架空"_s},
      {"FullWidthSpacesKept", u"　様　 "_s, u"　様　"_s},
      {"Empty", QString(), QString()},
  };
  for (const TrimCase& c : cases) EXPECT_EQ(TrimField(c.field), c.expected) << c.name;
}

// Only U+0020 is taken off. QString::trimmed() would also remove tabs, line breaks and the
// full-width space, so it cannot replace this function.
TEST(TrimSpaces, RemovesHalfWidthSpacesAtTheEndsOnly) {
  const TrimCase cases[] = {
      {"BothEnds", u"  a b  "_s, u"a b"_s},
      {"SpacesOnly", u"   "_s, QString()},
      {"FullWidthSpacesKept", u"　○　"_s, u"　○　"_s},
      {"TabsAndLineBreaksKept", u"\t○\n"_s, u"\t○\n"_s},
      // Only a record field is cut at a NUL (TrimField); a cell's text is not.
      {"NulKept", u" a\0b "_s, u"a\0b"_s},
      {"Empty", QString(), QString()},
  };
  for (const TrimCase& c : cases) EXPECT_EQ(TrimSpaces(c.field), c.expected) << c.name;
}

// Both numbers are written plainly, without padding or grouping, up to 32767, the largest signed
// 16-bit value.
TEST(EntryCounterText, ShowsTheShownRecordOverTheCount) {
  const struct {
    int current;
    int count;
    QString text;
  } cases[] = {
      {3, 8, u"3/8"_s},
      {8, 8, u"8/8"_s},
      {0, 0, u"0/0"_s},
      {1, 32767, u"1/32767"_s},
      {32767, 32767, u"32767/32767"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EntryCounterText(c.current, c.count), c.text) << c.current << " " << c.count;
  }
}

TEST(AddBackslash, AppendsTheSeparatorOnceAndChangesTheVariable) {
  const QString cases[][2] = {
      {u"/data/Main_Data"_s, u"/data/Main_Data/"_s},
      {u"/data/Main_Data/"_s, u"/data/Main_Data/"_s},
      {QString(), u"/"_s},
  };
  for (const auto& c : cases) {
    QString path = c[0];
    // The function edits its argument and returns a reference to that same variable; comparing the
    // addresses below rules out a reference to some other string.
    QString& result = AddBackslash(path);
    EXPECT_EQ(path, c[1]);
    EXPECT_EQ(&result, &path);
  }
}

TEST(MakeFolders, CreatesEveryMissingLevel) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString withSeparator = root.path() + u"/A/B/C/"_s;
  MakeFolders(withSeparator);
  EXPECT_TRUE(QFileInfo(withSeparator).isDir());

  // Without a closing separator the last part is still a folder to create, not a file name to
  // leave out.
  const QString withoutSeparator = root.path() + u"/データ/Main_Data"_s;
  MakeFolders(withoutSeparator);
  EXPECT_TRUE(QFileInfo(withoutSeparator).isDir());
}

TEST(MakeFolders, LeavesAnExistingFolderAndItsFilesAlone) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString folder = root.path() + u"/DataCabinet"_s;
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile file(folder + u"/分類_DB.dat"_s);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("keep");
  file.close();

  // Both spellings of the path must be harmless when the folder is already there.
  MakeFolders(folder + u"/"_s);
  MakeFolders(folder);

  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("keep"));
  EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList{u"分類_DB.dat"_s});
}

TEST(MakeFolders, ReportsNothingWhenALevelCannotBeMade) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // A plain file stands where a folder is needed, so creating Sub below it fails whatever rights
  // the test runs with.
  const QString blocker = root.path() + u"/file"_s;
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  MakeFolders(blocker + u"/Sub/"_s);
  // An empty path is accepted as well; an exception from either call would fail the test.
  MakeFolders(QString());

  EXPECT_TRUE(QFileInfo(blocker).isFile());
  EXPECT_FALSE(QFileInfo::exists(blocker + u"/Sub"_s));
}

// A stale file is deleted before a new one is written under its name: when the name is a link,
// the link goes, and what it leads to is neither deleted nor written through it later.
TEST(DeleteIfExists, DeletesAFileOrALinkButNeverTheLinksTarget) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString dir = root.path() + u"/"_s;
  const QString target = dir + u"target.dat"_s;
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("keep");
  file.close();
  ASSERT_TRUE(QFile::link(target, dir + u"link.dat"_s));
  // A link whose target was never created: it has to be deleted although a check that follows
  // links finds nothing there.
  ASSERT_TRUE(QFile::link(dir + u"missing.dat"_s, dir + u"dangling.dat"_s));
  QFile plain(dir + u"plain.dat"_s);
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();

  const struct {
    const char* name;
    bool deleted;
  } cases[] = {{"plain.dat", true},
               {"link.dat", true},
               {"dangling.dat", true},
               {"missing.dat", false},
               {"plain.dat", false}};
  // The order of the cases matters: plain.dat is deleted by the first and is therefore reported as
  // absent by the last.
  for (const auto& c : cases) {
    const QString path = dir + QString::fromUtf8(c.name);
    EXPECT_EQ(DeleteIfExists(path), c.deleted) << c.name;
    const QFileInfo info(path);
    // exists() follows a link and is false for a dangling one, so isSymLink() is needed to see
    // that the link itself is gone.
    EXPECT_FALSE(info.exists() || info.isSymLink()) << c.name;
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("keep"));
}

TEST(DeleteIfExists, AFileThatCannotBeDeletedIsAFileError) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // A folder that still holds a file cannot be removed.
  const QString folder = root.path() + u"/full"_s;
  ASSERT_TRUE(QDir().mkpath(folder + u"/inner"_s));
  // An absent name gives false, but a name that is there and cannot be removed throws, so callers
  // can tell the two apart.
  EXPECT_THROW(DeleteIfExists(folder), RunTimeError);
  EXPECT_TRUE(QFileInfo(folder).isDir());
}

// A deletion lasts as a new name does: the folder is synced after it, and a failed sync is
// reported; the file is gone all the same.
TEST(DeleteIfExists, TheFolderIsSyncedAfterTheDeletion) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString path = root.path() + u"/User.csv"_s;
  for (const int err : {0, EIO}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList synced;
    int number = 0;
    {
      const DurabilityWatch watch(root.path());
      SyncFault sync(err);
      try {
        DeleteIfExists(path);
      } catch (const RunTimeError& e) {
        number = e.number();
      }
      synced = watch.Syncs();
    }
    EXPECT_EQ(synced, QStringList{u"./"_s}) << err;
    EXPECT_EQ(number, err == 0 ? 0 : 57);
    EXPECT_FALSE(QFileInfo::exists(path));
  }
}

}  // namespace

namespace {

// Blanks, tabs and line breaks are skipped even between digits, so " 1 5日" reads as 15 and
// "\t4\n2" as 42. Reading stops at the first character that cannot continue the number: "2.5.1"
// gives 2.5, and "1e", with no digits in its exponent, gives 1. Full-width digits do not count as
// digits.
TEST(LeadingValue, ReadsTheNumberATextBeginsWith) {
  struct Case {
    QString text;
    double value;
  };
  const Case cases[] = {
      {u"20"_s, 20},     {u" 1 5日"_s, 15},  {u"abc"_s, 0},   {u""_s, 0},
      {u"-3"_s, -3},     {u"20.5x"_s, 20.5}, {u"1e2"_s, 100}, {u"1e"_s, 1},
      {u"2.5.1"_s, 2.5}, {u"+7"_s, 7},       {u"１５"_s, 0},  {u"\t4\n2"_s, 42},
  };
  for (const Case& c : cases) EXPECT_EQ(LeadingValue(c.text), c.value) << c.text.toStdString();
}

// 1e999 lies far beyond the largest double, about 1.8e308; it must raise the overflow error and
// not come back as infinity.
TEST(LeadingValue, ANumberBeyondADoubleOverflows) {
  try {
    LeadingValue(u"1e999"_s);
    FAIL() << "no overflow";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), errnum::kOverflow);
  }
}

}  // namespace
