#include "platform/cp932.h"

#include <gtest/gtest.h>

namespace {

struct RoundTrip {
  const char* name;
  QString text;
  QByteArray bytes;
};

class Cp932RoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(Cp932RoundTrip, EncodesToWindowsBytesAndBack) {
  const RoundTrip& c = GetParam();
  EXPECT_EQ(cp932::Encode(c.text).toHex(' '), c.bytes.toHex(' '));
  EXPECT_EQ(cp932::Decode(c.bytes), c.text);
  EXPECT_TRUE(cp932::CanEncode(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Cp932RoundTrip,
    ::testing::Values(
        RoundTrip{"Ascii", "771414", "771414"},
        RoundTrip{"WaveDash", QString::fromUtf8("～"), QByteArray("\x81\x60")},
        RoundTrip{"CircledOne", QString::fromUtf8("①"), QByteArray("\x87\x40")},
        RoundTrip{"IbmExtensionKanji", QString::fromUtf8("髙"), QByteArray("\xFB\xFC")},
        RoundTrip{"HalfWidthKana", QString::fromUtf8("ｱｲｳ"), QByteArray("\xB1\xB2\xB3")},
        RoundTrip{"Diamond", QString::fromUtf8("◇元日"), QByteArray("\x81\x9E\x8C\xB3\x93\xFA")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cp932, JisSideCharactersAreStoredInTheirWindowsForms) {
  struct Case {
    char16_t typed;
    char16_t stored;
  };
  const Case cases[] = {{0x301C, 0xFF5E}, {0x2212, 0xFF0D}, {0x2016, 0x2225}, {0x2014, 0x2015},
                        {0x00A2, 0xFFE0}, {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2}};
  for (const Case& c : cases) {
    const QString typed(QChar(c.typed));
    EXPECT_TRUE(cp932::CanEncode(typed)) << int(c.typed);
    EXPECT_EQ(cp932::Decode(cp932::Encode(typed)), QString(QChar(c.stored))) << int(c.typed);
  }
}

TEST(Cp932, ReportsTheFirstCharacterItCannotHold) {
  EXPECT_EQ(cp932::FirstUnencodable(QString::fromUtf8("作業😀メモ€")), QString::fromUtf8("😀"));
  EXPECT_EQ(cp932::FirstUnencodable(QString::fromUtf8("한국")), QString::fromUtf8("한"));
  EXPECT_FALSE(cp932::FirstUnencodable(QString::fromUtf8("作業メモ")).has_value());
  EXPECT_EQ(cp932::Encode(QString::fromUtf8("a😀b")), QByteArray("a?b"));
}

// A surrogate pairs only with the low surrogate right after it; one without its partner is a
// character of its own that cannot be held and takes nothing after it along.
TEST(Cp932, SurrogatesWithoutTheirPartnerAreCharactersOfTheirOwn) {
  const QString high(QChar(0xD841));
  const QString low(QChar(0xDC00));
  const QString pair = QString::fromUtf8("😀");  // no code page 932 form either
  struct Case {
    const char* name;
    QString text;
    QString firstBad;
    QByteArray encoded;
  };
  const Case cases[] = {
      {"high at the start", high + "B", high, "?B"},
      {"high in the middle", "A" + high + "B", high, "A?B"},
      {"high at the end", "AB" + high, high, "AB?"},
      {"low at the start", low + "B", low, "?B"},
      {"low in the middle", "A" + low + "B", low, "A?B"},
      {"low at the end", "AB" + low, low, "AB?"},
      {"high before a kanji", high + QString::fromUtf8("作"), high, "?\x8D\xEC"},
      {"two highs", high + high + "B", high, "??B"},
      {"low before high", low + high, low, "??"},
      {"pair at the start", pair + "B", pair, "?B"},
      {"pair in the middle", "A" + pair + "B", pair, "A?B"},
      {"pair at the end", "AB" + pair, pair, "AB?"},
      {"high before a pair", high + pair, high, "??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cp932::FirstUnencodable(c.text), c.firstBad);
    EXPECT_FALSE(cp932::CanEncode(c.text));
    EXPECT_EQ(cp932::Encode(c.text), c.encoded);
    EXPECT_EQ(cp932::ByteLength(c.text), c.encoded.size());
    EXPECT_EQ(cp932::EncodeField(c.text, 6), c.encoded + QByteArray(6 - c.encoded.size(), ' '));
  }
}

// Stored text must read back as typed: a character whose bytes decode to another one is refused.
TEST(Cp932, ACharacterThatReadsBackAsAnotherCannotBeHeld) {
  const QString privateNumero(QChar(0xF86F));
  EXPECT_EQ(cp932::FirstUnencodable("No" + privateNumero), privateNumero);
  EXPECT_FALSE(cp932::CanEncode(privateNumero));
  EXPECT_EQ(cp932::Encode("No" + privateNumero), QByteArray("No?"));
  // The character it would have read back as is held as itself.
  EXPECT_EQ(cp932::Decode(cp932::Encode(QString::fromUtf8("№"))), QString::fromUtf8("№"));
}

TEST(Cp932, FieldIsCutAtACharacterBoundaryAndPadded) {
  // Three bytes of room: "a" and one double-byte character fit, the next would straddle.
  EXPECT_EQ(cp932::EncodeField(QString::fromUtf8("a作業"), 4), QByteArray("a\x8D\xEC "));
  EXPECT_EQ(cp932::EncodeField(QString::fromUtf8("作業"), 3), QByteArray("\x8D\xEC "));
  EXPECT_EQ(cp932::EncodeField("771414", 22), QByteArray("771414") + QByteArray(16, ' '));
  EXPECT_EQ(cp932::EncodeField("", 2), QByteArray("  "));
  EXPECT_EQ(cp932::EncodeField("abcdef", 3), QByteArray("abc"));
  // What the field keeps, counted in the text's own units.
  EXPECT_EQ(cp932::FittingLength(QString::fromUtf8("a作業"), 4), 2);
  EXPECT_EQ(cp932::FittingLength(QString::fromUtf8("作業"), 4), 2);
  EXPECT_EQ(cp932::FittingLength(QString::fromUtf8("😀b"), 2), 3);
  EXPECT_EQ(cp932::FittingLength("abcdef", 3), 3);
}

// Single bytes below 0x80 are the ASCII code and its control codes, each standing for itself;
// ICU's table swaps 0x1A, 0x1C and 0x7F, which would turn a stored SUB into a DEL and back.
TEST(Cp932, EveryByteBelow0x80StandsForItselfBothWays) {
  for (int b = 0x00; b < 0x80; ++b) {
    const QByteArray byte(1, char(b));
    const QString ch = QChar(char16_t(b));
    EXPECT_EQ(cp932::Decode(byte), ch) << "byte 0x" << std::hex << b;
    EXPECT_EQ(cp932::Encode(ch), byte) << "U+" << std::hex << b;
    EXPECT_EQ(cp932::EncodeField(ch, 1), byte) << "U+" << std::hex << b;
    EXPECT_TRUE(cp932::CanEncode(ch)) << "U+" << std::hex << b;
  }
  const QByteArray mixed(
      "a\x1A\x1C\x7F"
      "b");
  EXPECT_EQ(cp932::Decode(mixed), QString::fromUtf16(u"a\u001A\u001C\u007Fb"));
}

TEST(Cp932, ABrokenSequenceIsNeverStoredAsADelete) {
  // A lead byte followed by a byte that cannot follow it.
  const QByteArray broken("\x81\x1C\x7F\x82", 4);
  const QString text = cp932::Decode(broken);
  EXPECT_EQ(text, QString::fromUtf16(u"\u001A\u001C\u007F\u001A"));
  EXPECT_EQ(cp932::Encode(text), QByteArray("\x1A\x1C\x7F\x1A", 4));
}

TEST(Cp932, DecodingBadBytesNeverFails) {
  const QString text = cp932::Decode(QByteArray("ab\x81\xFF\x82", 5));
  EXPECT_TRUE(text.startsWith("ab"));
  EXPECT_EQ(cp932::Decode(QByteArray("x\0y", 3)), QString(QStringLiteral("x") + QChar(0) + "y"));
  EXPECT_EQ(cp932::ByteLength(QString::fromUtf8("購買部購買1課")), 13);
}

}  // namespace
