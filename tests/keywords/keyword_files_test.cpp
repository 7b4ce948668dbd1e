/*
 * Pins the byte layout of the fixed-width keyword records and the access to their files by record
 * number. The record tests use ToBytes and FromBytes alone, with the expected bytes written out in
 * Shift-JIS. The file tests go through SharedState, where a file must be open before a record is
 * read or written, and is closed here before its size is measured.
 */
#include "keywords/keyword_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <optional>

#include "core/record_files.h"
#include "core/shared_state.h"
#include "keyword_test_files.h"
#include "platform/runtime_error.h"
#include "support/test_program.h"

namespace {

using namespace Qt::StringLiterals;

QByteArray Hex(const char* hex) {
  return QByteArray::fromHex(hex);
}
QByteArray Spaces(int n) {
  return QByteArray(n, ' ');
}

TEST(KeywordRecords, ClassificationFieldsSitAtTheirOffsets) {
  // Three fields of 62 bytes make 186. Two kanji take 4 bytes, so 58 spaces follow; an empty field
  // is all spaces, never left out.
  const QByteArray bytes = ClassificationRecord{u"設計"_s, u""_s, u"ﾒﾝﾃ"_s}.ToBytes();
  ASSERT_EQ(bytes.size(), 186);
  EXPECT_EQ(bytes.mid(0, 62), Hex("90dd8c76") + Spaces(58));
  EXPECT_EQ(bytes.mid(62, 62), Spaces(62));
  EXPECT_EQ(bytes.mid(124, 62), Hex("d2ddc3") + Spaces(59)) << "half-width kana take one byte";
}

TEST(KeywordRecords, EmployeeFieldsSitAtTheirOffsets) {
  // The widths are 22, 22 and 62 bytes, 106 in all. The name mixes six one-byte letters with two
  // double-byte kanji: 6 + 4 = 10 bytes, then 12 spaces.
  const QByteArray bytes =
      EmployeeRecord{u"771414"_s, u"SAMPLE太郎"_s, u"購買部購買1課"_s}.ToBytes();
  ASSERT_EQ(bytes.size(), 106);
  EXPECT_EQ(bytes.mid(0, 22), QByteArray("771414") + Spaces(16));
  EXPECT_EQ(bytes.mid(22, 22), Hex("53414d504c4591be9859") + Spaces(12));
  EXPECT_EQ(bytes.mid(44, 62), Hex("8d77948395948d7794833189db") + Spaces(49));
}

TEST(KeywordRecords, KeywordAndWorkFormAreOneField) {
  EXPECT_EQ(KeywordRecord{u"PA5132"_s}.ToBytes(), QByteArray("PA5132") + Spaces(56));
  EXPECT_EQ(WorkFormRecord{u"その他"_s}.ToBytes(), Hex("82bb82cc91bc") + Spaces(16));
}

// A field that is too long is cut at a character boundary; a double-byte character that would
// straddle the end is left out and the gap padded.
TEST(KeywordRecords, LongFieldsAreCutAtACharacterBoundary) {
  // Eleven kanji fill the 22-byte name exactly. With "A" in front, ten kanji end at byte 21 and
  // the eleventh would need bytes 22 and 23, so it is dropped and one space fills the gap.
  const QString elevenKanji = u"一二三四五六七八九十百"_s;
  const struct {
    QString name;
    QString stored;
  } cases[] = {
      {elevenKanji, elevenKanji},
      {elevenKanji + u"千"_s, elevenKanji},
      {u"A"_s + elevenKanji, u"A一二三四五六七八九十"_s},
  };
  for (const auto& c : cases) {
    const QByteArray bytes = EmployeeRecord{u"1"_s, c.name, u"x"_s}.ToBytes();
    ASSERT_EQ(bytes.size(), 106);
    EXPECT_EQ(EmployeeRecord::FromBytes(bytes).氏名, c.stored) << c.name.toStdString();
    // The field after the name still reads "x", so the cut didn't shift what follows.
    EXPECT_EQ(EmployeeRecord::FromBytes(bytes).所属部署, u"x"_s);
  }
}

TEST(KeywordRecords, ReadingTrimsButDoesNotNormalise) {
  // Only ASCII spaces are padding and go; full-width spaces belong to the text, and lower case and
  // full-width kana stay as they were.
  const ClassificationRecord r = ClassificationRecord::FromBytes(
      ClassificationRecord{u"  abc "_s, u"　全角　"_s, u"チェック"_s}.ToBytes());
  EXPECT_EQ(r.大分類, u"abc"_s);
  EXPECT_EQ(r.中分類, u"　全角　"_s);
  EXPECT_EQ(r.ノクタ, u"チェック"_s);
}

// Whatever the bytes, reading gives texts without NULs and never fails.
TEST(KeywordRecords, GarbageBytesReadWithoutFailing) {
  // The inputs that reach the name are 22 bytes long before it, such as 5 + 17, so the name starts
  // at its own offset. A NUL ends its field: "CD" is lost, "NAME" is not.
  const struct {
    const char* what;
    QByteArray bytes;
    std::optional<QString> 社員番号;  // none: some replacement character
    QString 氏名;
  } cases[] = {
      {"empty", QByteArray(), u""_s, u""_s},
      {"short", QByteArray("12345"), u"12345"_s, u""_s},
      {"all NULs", QByteArray(106, '\0'), u""_s, u""_s},
      {"NUL inside a field", QByteArray("AB\0CD", 5) + Spaces(17) + "NAME", u"AB"_s, u"NAME"_s},
      {"lead byte before a NUL", Hex("81") + QByteArray(21, '\0') + "X", std::nullopt, u"X"_s},
  };
  for (const auto& c : cases) {
    const EmployeeRecord r = EmployeeRecord::FromBytes(c.bytes);
    if (c.社員番号) {
      EXPECT_EQ(r.社員番号, *c.社員番号) << c.what;
    } else {
      // Which replacement character comes back is left open; only its being a single one is
      // checked.
      EXPECT_EQ(r.社員番号.size(), 1) << c.what;
    }
    EXPECT_EQ(r.氏名, c.氏名) << c.what;
  }
  QByteArray noise(300, '\0');
  // 131 is odd, so the bytes run through all 256 values before repeating. Each start moves the
  // field borders onto other bytes, and even the last leaves 201, more than the longest record's
  // 186.
  for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 131 + 7) % 256);
  for (int start = 0; start < 100; ++start) {
    const QByteArray bytes = noise.mid(start);
    for (const QString& text :
         {ClassificationRecord::FromBytes(bytes).ノクタ, KeywordRecord::FromBytes(bytes).keyword,
          WorkFormRecord::FromBytes(bytes).name, EmployeeRecord::FromBytes(bytes).所属部署}) {
      EXPECT_FALSE(text.contains(QChar(u'\0')));
    }
  }
}

class EmployeeFileTest : public ::testing::Test {
 protected:
  SharedState& state() { return program.State(); }
  TestProgram program;
};

TEST_F(EmployeeFileTest, RecordsAreReadAndWrittenByNumber) {
  Open_社員(state());
  WriteEmployeeRecord(state(), 1, {u"771414"_s, u"SAMPLE太郎"_s, u"購買部購買1課"_s});
  WriteEmployeeRecord(state(), 2, {u"1001"_s, u"山田"_s, u"総務部"_s});
  WriteEmployeeRecord(state(), 3, {u"1002"_s, u"鈴木"_s, u"営業部"_s});
  // Record 2 is written again in place, so the file stays at three records, 318 bytes.
  WriteEmployeeRecord(state(), 2, {u"1001"_s, u"山田花子"_s, u"総務部"_s});
  state().files.Close(filenum::kEmployee);
  EXPECT_EQ(keyword_test::FileSize(keyword_test::EmployeePath(state())), 3 * 106);

  // Opening the file again takes the count from what is on disk. Numbers start at 1: one past the
  // end reads as empty, but 0 is an error.
  Open_社員(state());
  EXPECT_EQ(state().EmployeeCount, 3);
  const EmployeeRecord second = ReadEmployeeRecord(state(), 2);
  EXPECT_EQ(second.社員番号, u"1001"_s);
  EXPECT_EQ(second.氏名, u"山田花子"_s);
  EXPECT_EQ(second.所属部署, u"総務部"_s);
  EXPECT_EQ(ReadEmployeeRecord(state(), 1).氏名, u"SAMPLE太郎"_s);
  EXPECT_EQ(ReadEmployeeRecord(state(), 4).氏名, QString()) << "beyond the end reads empty";
  EXPECT_THROW(ReadEmployeeRecord(state(), 0), RunTimeError);
  state().files.Close(filenum::kEmployee);
}

TEST_F(EmployeeFileTest, ReadingAClosedFileIsARunTimeError) {
  // Nothing has been opened in this test, so both the read and the write have to fail rather than
  // open the file themselves.
  EXPECT_THROW(ReadEmployeeRecord(state(), 1), RunTimeError);
  EXPECT_THROW(WriteClassificationRecord(state(), 1, {}), RunTimeError);
}

}  // namespace
