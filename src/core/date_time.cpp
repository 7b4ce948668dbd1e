#include "core/date_time.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTime>

#include "core/messages.h"

namespace {

const QString kEarliestDate = QStringLiteral("2011/01/01");
const QString kLatestDate = QStringLiteral("2035/12/31");

// The half-width form of one typed character of a number, a date or a time; 0 for a character
// that stays as it is.
char16_t FoldedChar(char16_t c) {
  if (c >= 0xFF10 && c <= 0xFF19) return char16_t(c - 0xFF10 + u'0');
  switch (c) {
    case 0xFF0B:  // ＋
      return u'+';
    case 0xFF0D:  // －
    case 0x2212:  // the minus sign
      return u'-';
    case 0xFF0C:  // ，
      return u',';
    case 0xFF0E:  // ．
      return u'.';
    case 0xFF0F:  // ／
      return u'/';
    case 0xFF1A:  // ：
      return u':';
    case 0x3000:  // the full-width space
      return u' ';
    default:
      return 0;
  }
}

// What an input method writing kana gives for a separator key between two digits: the middle
// dot (・ or ･) for the slash, the long vowel mark (ー or ｰ) for the hyphen; 0 for anything else.
char16_t SeparatorBetweenDigits(char16_t c) {
  switch (c) {
    case 0x30FB:  // ・
    case 0xFF65:  // ･
      return u'/';
    case 0x30FC:  // ー
    case 0xFF70:  // ｰ
      return u'-';
    default:
      return 0;
  }
}

bool IsDigitAfterFold(char16_t c) {
  const char16_t folded = FoldedChar(c);
  const char16_t d = folded ? folded : c;
  return d >= u'0' && d <= u'9';
}

std::optional<QDate> ReadDate(const QString& value) {
  static const QRegularExpression kNumeric(
      QStringLiteral("^([0-9]{4})([/.-])([0-9]{1,2})\\2([0-9]{1,2})$"));
  static const QRegularExpression kJapanese(
      QStringLiteral("^([0-9]{4})年([0-9]{1,2})月([0-9]{1,2})日$"));
  const QString text = FoldTypedNumber(value).trimmed();
  int year = 0, month = 0, day = 0;
  if (const auto m = kNumeric.match(text); m.hasMatch()) {
    year = m.captured(1).toInt();
    month = m.captured(3).toInt();
    day = m.captured(4).toInt();
  } else if (const auto j = kJapanese.match(text); j.hasMatch()) {
    year = j.captured(1).toInt();
    month = j.captured(2).toInt();
    day = j.captured(3).toInt();
  } else {
    return std::nullopt;
  }
  const QDate date(year, month, day);
  if (!date.isValid()) return std::nullopt;
  return date;
}

struct HourMinute {
  int hours;
  int minutes;
};

// Hours from characters 1-2 and minutes from 4-5; a text with its colon second ("9:30") is read
// as hours before it and minutes after it.
HourMinute ReadHourMinute(const QString& text) {
  const QStringView view(text);
  if (view.size() >= 2 && view[1] == u':') {
    return {LeadingNumber(view.left(1)), LeadingNumber(view.mid(2, 2))};
  }
  // For "12:45" the first two characters give 12 and the two after the colon 45.
  return {LeadingNumber(view.left(2)), LeadingNumber(view.mid(3, 2))};
}

void ShowUnexpectedTime(SharedState& state, const QString& text) {
  ShowText(state, text + QStringLiteral(" は想定していない値です。"));
}

}  // namespace

QString FoldTypedNumber(const QString& text) {
  QString out = text;
  const qsizetype n = text.size();
  for (qsizetype k = 0; k < n; ++k) {
    const char16_t c = text[k].unicode();
    if (const char16_t folded = FoldedChar(c)) {
      out[k] = QChar(folded);
    } else if (const char16_t separator = SeparatorBetweenDigits(c);
               separator && k > 0 && k + 1 < n && IsDigitAfterFold(text[k - 1].unicode()) &&
               IsDigitAfterFold(text[k + 1].unicode())) {
      out[k] = QChar(separator);
    }
  }
  return out;
}

void FoldTypedNumberIn(QLineEdit& box) {
  if (const QString folded = FoldTypedNumber(box.text()); folded != box.text()) box.setText(folded);
}

std::optional<QTime> ReadTimeOfDay(const QString& value) {
  static const QRegularExpression kTime(
      QStringLiteral("^([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?$"));
  const auto m = kTime.match(FoldTypedNumber(value).trimmed());
  if (!m.hasMatch()) return std::nullopt;
  const int hours = m.captured(1).toInt();
  const int minutes = m.captured(2).toInt();
  const int seconds = m.capturedLength(3) > 0 ? m.captured(3).toInt() : 0;
  if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  return QTime(hours, minutes, seconds);
}

bool IsEndOfDayText(const QString& value) {
  return FoldTypedNumber(value).trimmed() == QLatin1String("24:00");
}

// Writes exactly two characters and moves the caller's pointer past them; value must lie in 0 to
// 99.
void PutTwoDigits(char16_t*& out, int value) {
  *out++ = char16_t(u'0' + value / 10);
  *out++ = char16_t(u'0' + value % 10);
}

QString DateText(const QDate& date) {
  // The year limit keeps year / 100 within two digits, so the text fills the ten-character buffer
  // exactly.
  if (!date.isValid() || date.year() < 1 || date.year() > 9999) return {};
  int year = 0;
  int month = 0;
  int day = 0;
  date.getDate(&year, &month, &day);
  char16_t buffer[10];
  char16_t* out = buffer;
  PutTwoDigits(out, year / 100);
  PutTwoDigits(out, year % 100);
  *out++ = u'/';
  PutTwoDigits(out, month);
  *out++ = u'/';
  PutTwoDigits(out, day);
  // The buffer has no terminator, so the length must be given.
  return QString(reinterpret_cast<const QChar*>(buffer), 10);
}

// The strict counterpart of DateText: nothing is folded or trimmed, and "2024/4/1" is refused for
// its length.
std::optional<QDate> ReadDateText(QStringView text) {
  if (text.size() != 10 || text[4] != u'/' || text[7] != u'/') return std::nullopt;
  int year = 0;
  int month = 0;
  int day = 0;
  for (int k = 0; k < 10; ++k) {
    if (k == 4 || k == 7) continue;
    const char16_t c = text[k].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    // The position picks the number that the digit extends: 0 to 3 the year, 5 and 6 the month, 8
    // and 9 the day.
    int& part = k < 4 ? year : k < 7 ? month : day;
    part = part * 10 + (c - u'0');
  }
  const QDate date(year, month, day);
  if (!date.isValid()) return std::nullopt;
  return date;
}

QString TwoDigits(int number) {
  // Padding the absolute value keeps the sign in front of the zeros: -5 becomes "-05".
  const QString digits = QStringLiteral("%1").arg(qAbs(number), 2, 10, QChar(u'0'));
  return number < 0 ? QStringLiteral("-") + digits : digits;
}

// Reads an optional sign and the digits after leading blanks and ignores the rest. A text without
// digits gives 0, which callers cannot tell from a real 0.
int LeadingNumber(QStringView text) {
  qsizetype k = 0;
  while (k < text.size() && (text[k] == u' ' || text[k] == u'\t')) ++k;
  bool negative = false;
  if (k < text.size() && (text[k] == u'-' || text[k] == u'+')) {
    negative = text[k] == u'-';
    ++k;
  }
  int number = 0;
  // A typed run of digits may be longer than an int holds: the digits beyond nine are dropped.
  for (int digits = 0; k < text.size() && text[k] >= u'0' && text[k] <= u'9'; ++k) {
    if (++digits <= 9) number = number * 10 + (text[k].unicode() - u'0');
  }
  return negative ? -number : number;
}

std::optional<int> DateToDayNumber(SharedState& state, QString& value) {
  const std::optional<QDate> date = ReadDate(value);
  if (!date) {
    ShowText(state, value + QStringLiteral(" は日付データではありません。"));
    return std::nullopt;
  }
  // The caller's text is rewritten in the fixed form even if the range check then refuses it; an
  // unreadable text is left alone. In that form, with its zero-padded parts, text order equals
  // date order, which the two comparisons below rely on.
  value = DateText(*date);
  if (value > kLatestDate) {
    ShowText(state, value + QStringLiteral(" は日付範囲 2035/12/31 を超えています。"));
    return std::nullopt;
  }
  if (value < kEarliestDate) {
    ShowText(state, value + QStringLiteral(" は日付範囲 2011/01/01 以下です。"));
    return std::nullopt;
  }
  return DayNumberOf(*date);
}

QString DayNumberToDate(int number) {
  if (number < kFirstDay || number > kLastDay) return {};
  return DateText(DateOfDayNumber(number));
}

QString FloorToQuarterHour(SharedState& state, const QString& text) {
  const HourMinute t = ReadHourMinute(text);
  // Minutes can be negative because LeadingNumber accepts a sign.
  if (t.minutes < 0 || t.minutes > 59) {
    ShowUnexpectedTime(state, text);
    return {};
  }
  // The integer division drops the remainder: "9:44" gives 44 / 15 * 15 = 30 and so "09:30".
  return TwoDigits(t.hours) + u':' + TwoDigits(t.minutes / 15 * 15);
}

QString CeilToQuarterHour(SharedState& state, const QString& text) {
  HourMinute t = ReadHourMinute(text);
  if (t.minutes < 0 || t.minutes > 59) {
    ShowUnexpectedTime(state, text);
    return {};
  }
  // Adding 14 lifts everything but an exact quarter to the next one: 45 stays 45, while 46 gives
  // 60 and carries into the hour. Hours do not wrap, so "23:50" becomes "24:00".
  int minutes = (t.minutes + 14) / 15 * 15;
  if (minutes == 60) {
    minutes = 0;
    ++t.hours;
  }
  return TwoDigits(t.hours) + u':' + TwoDigits(minutes);
}

QDateTime MinutesToTime(int minutes) {
  // Built from date and time rather than added seconds, so a zone's clock change cannot shift it.
  int days = minutes / 1440;
  int rest = minutes % 1440;
  // Division rounds toward zero, so negative minutes need a step back: -1 gives day 0 and rest -1,
  // corrected to day -1 and 1439, which is 23:59.
  if (rest < 0) {
    rest += 1440;
    --days;
  }
  return QDateTime(DateOfDayNumber(days), QTime(rest / 60, rest % 60));
}

QString MinutesToHourText(int minutes) {
  int hours = minutes / 60;
  if (minutes % 60 != 0 && minutes < 0) --hours;  // round down, not toward zero
  return QString::number(hours) + u':' + QString::number(minutes % 60);
}

int TimeTextToMinutes(QString& value) {
  // A readable time is normalised in the caller's text, dropping seconds: "9:05:30" becomes
  // "09:05" and counts 545. "24:00" is no QTime, so it stays as typed and is read by position as
  // 1440.
  if (const std::optional<QTime> time = ReadTimeOfDay(value)) {
    value = time->toString(QStringLiteral("hh:mm"));
  }
  const HourMinute t = ReadHourMinute(value);
  return t.hours * 60 + t.minutes;
}

std::optional<DateTimeValue> ReadDateTimeValue(const QString& text) {
  const QString folded = FoldTypedNumber(text).trimmed();
  if (const auto date = ReadDate(folded)) return DateTimeValue{*date, QTime(0, 0)};
  if (const auto time = ReadTimeOfDay(folded)) return DateTimeValue{QDate(1899, 12, 30), *time};
  const qsizetype blank = folded.indexOf(u' ');
  if (blank < 0) return std::nullopt;
  const auto date = ReadDate(folded.left(blank));
  const auto time = ReadTimeOfDay(folded.mid(blank + 1).trimmed());
  if (!date || !time) return std::nullopt;
  return DateTimeValue{*date, *time};
}

QString AsDateText(const QString& text) {
  const std::optional<DateTimeValue> value = ReadDateTimeValue(text);
  return value ? DateText(value->date) : text;
}
