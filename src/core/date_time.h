#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

class QLineEdit;
class SharedState;

// Dates are stored as day numbers (days since 2020/01/01) and times of day as minutes since
// midnight; the screens show "yyyy/mm/dd" and "hh:mm".

// The days the day-indexed tables hold: 0 = 2020/01/01 .. 5844 = 2036/01/01.
inline constexpr int kFirstDay = 0;
inline constexpr int kLastDay = 5844;

inline QDate DayZero() {
  return QDate(2020, 1, 1);
}

// Plain conversions without any range check or message.
inline int DayNumberOf(const QDate& date) {
  return int(DayZero().daysTo(date));
}
inline QDate DateOfDayNumber(int number) {
  return DayZero().addDays(number);
}

// The day number of a date from 2011/01/01 to 2035/12/31 (2011/01/01 is -3287).
//
// A date is a year of four digits, a month and a day of one or two digits, written as
// yyyy/m/d, yyyy-m-d, yyyy.m.d or yyyy年m月d日 (read after FoldTypedNumber, blanks around the
// text ignored), naming a day that exists (2023/02/29 does not). When `value` is a
// date it is rewritten as "yyyy/mm/dd". Anything else, or a date outside the range, is refused
// with a message box (the value or the rewritten date followed by the reason) and nullopt.
std::optional<int> DateToDayNumber(SharedState& state, QString& value);

// "yyyy/mm/dd" for kFirstDay..kLastDay, an empty text for any other number.
QString DayNumberToDate(int number);

// A date as the screens and lists show it, "yyyy/mm/dd" (built by hand: the lists write it for
// thousands of entries); an empty text for an invalid date or a year outside 1..9999.
QString DateText(const QDate& date);
// The date of a text in exactly that form (ten characters, "/" after the year and the month, a
// day that exists); nothing for any other text. Callers that accept blanks around it trim first.
std::optional<QDate> ReadDateText(QStringView text);

// Round the minutes of an "hh:mm" text down (Floor) or up (Ceil) to a quarter hour; the hour
// is kept, except that Ceil carries 46..59 minutes into the next hour without an upper bound
// (23:50 gives 24:00, 24:10 gives 24:15). The hours are read from characters 1-2 and the
// minutes from 4-5 (an "h:mm" text from character 1 and 3-4), each as the number it begins
// with, 0 when it begins with none. Minutes outside 0..59 are refused with the message
// "<text> は想定していない値です。" and an empty result.
QString FloorToQuarterHour(SharedState& state, const QString& text);
QString CeilToQuarterHour(SharedState& state, const QString& text);

// 2020/01/01 00:00 plus `minutes` (1440 gives 2020/01/02 00:00), in local time.
QDateTime MinutesToTime(int minutes);

// The number a text begins with (leading blanks skipped, an optional sign), 0 when it begins
// with none: "09時" gives 9, "02時間後" 2, an empty text 0.
int LeadingNumber(QStringView text);
// A number with at least two digits, the sign in front: 7 gives "07", -1 gives "-01".
QString TwoDigits(int number);
// Writes 0..99 as two digits at `out` and moves past them. Thousands of cells are formatted per
// load: their texts are built by hand rather than through format strings.
void PutTwoDigits(char16_t*& out, int value);

// Hours (rounded down) ":" the remainder (with the sign of `minutes`), unpadded: 495 gives
// "8:15", 5 gives "0:5", -30 gives "-1:-30".
QString MinutesToHourText(int minutes);

// hours × 60 + minutes of a time text, read as the rounding helpers read it. When `value`
// denotes a time of day (h:m or h:m:s with hours 0..23, minutes and seconds 0..59, full-width
// digits and colon too, blanks around ignored) it is first rewritten as "hh:mm"; other texts,
// 24:00 among them, are left as they are and read as they stand ("24:00" gives 1440).
int TimeTextToMinutes(QString& value);

// A typed number, date or time in its half-width form, so that one typed with an input method
// still on reads, and is stored, as one typed without it: full-width digits, signs (＋ －, and the
// minus sign U+2212) and separators (／ ： ． ， and the full-width space) become their ASCII
// forms; between two digits, a middle dot (・ or ･), which such an input method gives for the
// slash key, becomes "/", and a long vowel mark (ー or ｰ), its form of the hyphen key, becomes "-".
// Every other character, and the blanks around the text, stay.
QString FoldTypedNumber(const QString& text);
// Puts the fold of a text box's text into the box when it changes anything: a box holding a
// number, a date or a time shows it folded once its edit ends.
void FoldTypedNumberIn(QLineEdit& box);

// A time of day alone: h:m or h:m:s with hours 0..23, minutes and seconds 0..59 (read after
// FoldTypedNumber, blanks around ignored). A date, a date with a time, or 24:00 is none.
std::optional<QTime> ReadTimeOfDay(const QString& value);
// Whether a text is the end of the day, "24:00", which ReadTimeOfDay does not read; blanks around
// it and full-width forms are taken as ReadTimeOfDay takes them.
bool IsEndOfDayText(const QString& value);

// What the platform's date parsing makes of a text: a date, a time of day (hours 0..23), or a
// date followed by a time. A time alone stands on the platform's day zero, 1899/12/30; a date
// alone at 00:00. The text is read after FoldTypedNumber.
struct DateTimeValue {
  QDate date;
  QTime time;
};
std::optional<DateTimeValue> ReadDateTimeValue(const QString& text);

// The date of a text that ReadDateTimeValue reads, as "yyyy/mm/dd" (2024/3/5 gives 2024/03/05, a
// time alone the day zero 1899/12/30); any other text as it stands.
QString AsDateText(const QString& text);
