#include "platform/cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <memory>
#include <stdexcept>

namespace cp932 {
namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// One converter per thread, reset before each use: opening one per field costs more than the
// conversion itself when a whole entry file is read.
UConverter* Open() {
  thread_local Converter converter = [] {
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open("windows-932", &status));
    if (U_FAILURE(status) || !c) {
      throw std::runtime_error("code page 932 converter is not available");
    }
    return c;
  }();
  ucnv_reset(converter.get());
  return converter.get();
}

// ICU's "windows-932" table swaps three control codes (0x1A, 0x1C and 0x7F read as U+001C,
// U+007F and U+001A and back), so a broken sequence, decoded as U+001A, would be stored as a
// DEL. Code page 932 holds the bytes below 0x80 as themselves; these three are never part of a
// double-byte character, so they are converted here, outside the table.
bool IsSwappedControl(char16_t c) {
  return c == 0x1A || c == 0x1C || c == 0x7F;
}

// Encodes one character (a code point as UTF-16); empty when code page 932 cannot hold it. A
// character that would read back as another one (U+F86F is stored as the bytes of "№") cannot
// be held either: storing it would change the text.
QByteArray EncodeStrict(UConverter* converter, QStringView text) {
  if (text.size() == 1) {
    const char16_t c = text[0].unicode();
    // Every code below 0x80 stands for itself, the swapped controls included.
    if (c < 0x80) return QByteArray(1, char(c));
    if (QChar::isSurrogate(c)) return {};
  }
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(converter);
  ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  char buffer[16];
  status = U_ZERO_ERROR;
  const int32_t n =
      ucnv_fromUChars(converter, buffer, sizeof buffer,
                      reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &status);
  if (U_FAILURE(status) || n == 0) return {};
  UChar back[4];
  status = U_ZERO_ERROR;
  ucnv_reset(converter);
  const int32_t m = ucnv_toUChars(converter, back, 4, buffer, n, &status);
  if (U_FAILURE(status) || QStringView(back, m) != text) return {};
  return QByteArray(buffer, n);
}

// Visits the code points of `text`; a surrogate without its partner is visited alone.
template <typename Visit>
void ForEachCodePoint(const QString& text, Visit visit) {
  for (qsizetype i = 0; i < text.size();) {
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const qsizetype len = pair ? 2 : 1;
    visit(QStringView(text).mid(i, len));
    i += len;
  }
}

}  // namespace

QString ToWindowsForms(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    switch (c.unicode()) {
      case 0x301C:  // 〜 → ～
        c = QChar(0xFF5E);
        break;
      case 0x2212:  // − → －
        c = QChar(0xFF0D);
        break;
      case 0x2016:  // ‖ → ∥
        c = QChar(0x2225);
        break;
      case 0x2014:  // — → ―
        c = QChar(0x2015);
        break;
      case 0x00A2:  // ¢ → ￠
        c = QChar(0xFFE0);
        break;
      case 0x00A3:  // £ → ￡
        c = QChar(0xFFE1);
        break;
      case 0x00AC:  // ¬ → ￢
        c = QChar(0xFFE2);
        break;
      default:
        break;
    }
  }
  return out;
}

std::optional<QString> FirstUnencodable(const QString& text) {
  UConverter* converter = Open();
  std::optional<QString> bad;
  ForEachCodePoint(ToWindowsForms(text), [&](QStringView ch) {
    if (!bad && EncodeStrict(converter, ch).isEmpty()) bad = ch.toString();
  });
  return bad;
}

bool CanEncode(const QString& text) {
  return !FirstUnencodable(text).has_value();
}

QByteArray Encode(const QString& text) {
  UConverter* converter = Open();
  QByteArray out;
  out.reserve(text.size() * 2);
  ForEachCodePoint(ToWindowsForms(text), [&](QStringView ch) {
    const QByteArray bytes = EncodeStrict(converter, ch);
    out += bytes.isEmpty() ? QByteArray("?") : bytes;
  });
  return out;
}

namespace {

QString DecodeRun(UConverter* converter, const char* bytes, qsizetype size) {
  if (size == 0) return {};
  ucnv_reset(converter);
  UErrorCode status = U_ZERO_ERROR;
  std::u16string out(size * 2 + 2, u'\0');
  const int32_t n = ucnv_toUChars(converter, reinterpret_cast<UChar*>(out.data()),
                                  int32_t(out.size()), bytes, int32_t(size), &status);
  if (U_FAILURE(status)) return {};
  return QString::fromUtf16(out.data(), n);
}

}  // namespace

QString Decode(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  UConverter* converter = Open();
  QString out;
  out.reserve(bytes.size());
  qsizetype start = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char16_t b = uchar(bytes[i]);
    if (!IsSwappedControl(b)) continue;
    out += DecodeRun(converter, bytes.constData() + start, i - start);
    out += QChar(b);
    start = i + 1;
  }
  out += DecodeRun(converter, bytes.constData() + start, bytes.size() - start);
  return out;
}

namespace {

// The bytes of as much of `text` as fits in `width` bytes, cut at a character boundary;
// `*kept` gets the number of UTF-16 units they stand for.
QByteArray EncodeUpTo(const QString& text, int width, qsizetype* kept) {
  UConverter* converter = Open();
  QByteArray out;
  out.reserve(width);
  bool full = false;
  qsizetype units = 0;
  // ToWindowsForms keeps the length, so the units counted are those of `text`.
  ForEachCodePoint(ToWindowsForms(text), [&](QStringView ch) {
    if (full) return;
    QByteArray bytes = EncodeStrict(converter, ch);
    if (bytes.isEmpty()) bytes = "?";
    if (out.size() + bytes.size() > width) {
      full = true;
      return;
    }
    out += bytes;
    units += ch.size();
  });
  if (kept) *kept = units;
  return out;
}

}  // namespace

QByteArray EncodeField(const QString& text, int width) {
  QByteArray out = EncodeUpTo(text, width, nullptr);
  out.append(width - out.size(), ' ');
  return out;
}

qsizetype FittingLength(const QString& text, int width) {
  qsizetype kept = 0;
  EncodeUpTo(text, width, &kept);
  return kept;
}

int ByteLength(const QString& text) {
  return int(Encode(text).size());
}

}  // namespace cp932
