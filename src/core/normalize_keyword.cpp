#include <array>

#include "core/text_helpers.h"
#include "platform/cp932.h"

// Keywords are compared in one form: upper case, then full-width forms folded to half-width the
// way the Japanese Windows half-width mapping does it. The table is our own; Unicode NFKC cannot
// be used because it turns half-width katakana into full-width ones.
//
// Folded: U+FF01..U+FF5E to ASCII, the ideographic space to a space, full-width katakana to
// half-width katakana (a voiced or semi-voiced kana becomes the kana and its mark), the small
// kana, 。「」、・ー and the marks ゛゜.
// ヷ and ヺ become ﾜﾞ and ｦﾞ like any voiced kana; ヸ and ヹ stay, since ヰ and ヱ have no
// half-width form.
// Left as they are: hiragana, kanji, katakana without a half-width form (ヮ ヰ ヱ ヵ ヶ ヸ ヹ ヽ
// ヾ), and the full-width signs ￠ ￡ ￢ ￣ ￤ ￥ (code page 932 holds them as they are, but not
// their half-width counterparts).
// The forms a Linux input method produces on the JIS side (〜 −, ...) are first replaced by the
// Windows forms, and a kana followed by a combining voiced mark counts as the composed kana, so
// that a typed or pasted keyword and one read back from a file compare equal.

namespace {

constexpr char16_t kVoiced = 0xFF9E;      // ﾞ
constexpr char16_t kSemiVoiced = 0xFF9F;  // ﾟ

struct HalfWidth {
  char16_t kana = 0;  // 0: no half-width form
  char16_t mark = 0;  // ﾞ, ﾟ or 0
};

// Full-width katakana U+30A1 (ァ) to U+30FA (ヺ).
constexpr char16_t kKatakanaFirst = 0x30A1;
constexpr char16_t kKatakanaLast = 0x30FA;

// clang-format off
constexpr std::array<HalfWidth, kKatakanaLast - kKatakanaFirst + 1> kKatakana = {{
    {0xFF67, 0}, {0xFF71, 0},                                  // ァ ア
    {0xFF68, 0}, {0xFF72, 0},                                  // ィ イ
    {0xFF69, 0}, {0xFF73, 0},                                  // ゥ ウ
    {0xFF6A, 0}, {0xFF74, 0},                                  // ェ エ
    {0xFF6B, 0}, {0xFF75, 0},                                  // ォ オ
    {0xFF76, 0}, {0xFF76, kVoiced},                            // カ ガ
    {0xFF77, 0}, {0xFF77, kVoiced},                            // キ ギ
    {0xFF78, 0}, {0xFF78, kVoiced},                            // ク グ
    {0xFF79, 0}, {0xFF79, kVoiced},                            // ケ ゲ
    {0xFF7A, 0}, {0xFF7A, kVoiced},                            // コ ゴ
    {0xFF7B, 0}, {0xFF7B, kVoiced},                            // サ ザ
    {0xFF7C, 0}, {0xFF7C, kVoiced},                            // シ ジ
    {0xFF7D, 0}, {0xFF7D, kVoiced},                            // ス ズ
    {0xFF7E, 0}, {0xFF7E, kVoiced},                            // セ ゼ
    {0xFF7F, 0}, {0xFF7F, kVoiced},                            // ソ ゾ
    {0xFF80, 0}, {0xFF80, kVoiced},                            // タ ダ
    {0xFF81, 0}, {0xFF81, kVoiced},                            // チ ヂ
    {0xFF6F, 0},                                               // ッ
    {0xFF82, 0}, {0xFF82, kVoiced},                            // ツ ヅ
    {0xFF83, 0}, {0xFF83, kVoiced},                            // テ デ
    {0xFF84, 0}, {0xFF84, kVoiced},                            // ト ド
    {0xFF85, 0}, {0xFF86, 0}, {0xFF87, 0},                     // ナ ニ ヌ
    {0xFF88, 0}, {0xFF89, 0},                                  // ネ ノ
    {0xFF8A, 0}, {0xFF8A, kVoiced}, {0xFF8A, kSemiVoiced},     // ハ バ パ
    {0xFF8B, 0}, {0xFF8B, kVoiced}, {0xFF8B, kSemiVoiced},     // ヒ ビ ピ
    {0xFF8C, 0}, {0xFF8C, kVoiced}, {0xFF8C, kSemiVoiced},     // フ ブ プ
    {0xFF8D, 0}, {0xFF8D, kVoiced}, {0xFF8D, kSemiVoiced},     // ヘ ベ ペ
    {0xFF8E, 0}, {0xFF8E, kVoiced}, {0xFF8E, kSemiVoiced},     // ホ ボ ポ
    {0xFF8F, 0}, {0xFF90, 0}, {0xFF91, 0},                     // マ ミ ム
    {0xFF92, 0}, {0xFF93, 0},                                  // メ モ
    {0xFF6C, 0}, {0xFF94, 0},                                  // ャ ヤ
    {0xFF6D, 0}, {0xFF95, 0},                                  // ュ ユ
    {0xFF6E, 0}, {0xFF96, 0},                                  // ョ ヨ
    {0xFF97, 0}, {0xFF98, 0}, {0xFF99, 0},                     // ラ リ ル
    {0xFF9A, 0}, {0xFF9B, 0},                                  // レ ロ
    {0, 0},      {0xFF9C, 0},                                  // ヮ ワ
    {0, 0},      {0, 0},                                       // ヰ ヱ
    {0xFF66, 0}, {0xFF9D, 0},                                  // ヲ ン
    {0xFF73, kVoiced},                                         // ヴ
    {0, 0},      {0, 0},                                       // ヵ ヶ
    {0xFF9C, kVoiced}, {0, 0}, {0, 0}, {0xFF66, kVoiced},      // ヷ ヸ ヹ ヺ
}};
// clang-format on

struct MarkForm {
  char16_t full;
  char16_t half;
};

constexpr MarkForm kMarks[] = {
    {0x3000, u' '},         // ideographic space
    {0x3001, 0xFF64},       // 、
    {0x3002, 0xFF61},       // 。
    {0x300C, 0xFF62},       // 「
    {0x300D, 0xFF63},       // 」
    {0x30FB, 0xFF65},       // ・
    {0x30FC, 0xFF70},       // ー
    {0x309B, kVoiced},      // ゛
    {0x309C, kSemiVoiced},  // ゜
    {0x3099, kVoiced},      // combining ゛ left over after a kana without a composed form
    {0x309A, kSemiVoiced},  // combining ゜
};

// Appends the half-width form of `c`, or `c` itself when it has none.
void AppendHalfWidth(QString& out, char16_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) {
    out += QChar(char16_t(c - 0xFF01 + 0x21));
    return;
  }
  if (c >= kKatakanaFirst && c <= kKatakanaLast) {
    const HalfWidth& h = kKatakana[c - kKatakanaFirst];
    if (h.kana == 0) {
      out += QChar(c);
    } else {
      out += QChar(h.kana);
      if (h.mark != 0) out += QChar(h.mark);
    }
    return;
  }
  for (const auto& [full, half] : kMarks) {
    if (c == full) {
      out += QChar(half);
      return;
    }
  }
  out += QChar(c);
}

bool IsCombiningKanaMark(char16_t c) {
  return c == 0x3099 || c == 0x309A;
}

bool IsKana(char16_t c) {
  return c >= 0x3041 && c <= 0x30FF;
}

// Upper case one code point at a time, so that the length never changes (ß stays ß).
QString UpperPerCodePoint(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype k = 0; k < text.size(); ++k) {
    const QChar c = text[k];
    if (c.isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate()) {
      const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(c, text[k + 1]));
      out += QString::fromUcs4(&upper, 1);
      ++k;
    } else {
      out += QChar(char16_t(QChar::toUpper(c.unicode())));
    }
  }
  return out;
}

}  // namespace

QString NormalizeKeyword(const QString& text) {
  const QString upper = UpperPerCodePoint(cp932::ToWindowsForms(text));
  QString out;
  out.reserve(upper.size() + upper.size() / 2);
  for (qsizetype k = 0; k < upper.size(); ++k) {
    char16_t c = upper[k].unicode();
    // A kana written as base letter and combining mark counts as the composed kana.
    if (IsKana(c) && k + 1 < upper.size() && IsCombiningKanaMark(upper[k + 1].unicode())) {
      const QString composed = upper.mid(k, 2).normalized(QString::NormalizationForm_C);
      if (composed.size() == 1) {
        c = composed[0].unicode();
        ++k;
      }
    }
    AppendHalfWidth(out, c);
  }
  return out;
}
