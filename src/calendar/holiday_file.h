#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class SharedState;

// The location text of the report on bad lines of the holiday file at start-up.
inline const QString kLoadHolidayFileLocation = QStringLiteral(" LoadHolidayFile :  1201");

// `DataCabinet/休日.csv` under the program folder, whoever the current user is.
QString HolidayFilePath(const SharedState& state);

// A text as the holiday file holds it: "◇" in front unless the text is empty or exactly "◇".
QString MarkedHolidayText(const QString& text);

// The built-in holidays in both layers, marked as the holiday file holds them: what a first start
// writes and reads back.
void LoadDefaultHolidays(SharedState& state);

// Makes sure the holiday file exists and reads it into the holiday table. A missing file is
// created from the built-in holidays (company layer = national layer) after a self-closing
// notice. Sets HolidayLineCount. File errors throw RunTimeError; bad lines do not (see below).
void LoadHolidayFile(SharedState& state);

// Reads the holiday file at `path` into both layers of the table without clearing it, and sets
// HolidayLineCount to the number of records stored. A line that is no record (bad number, a
// date outside the table, wrong field count, unterminated quote) is skipped; the first such line
// and the count of the others are reported once, under `location`. Blank lines are skipped
// silently. Answers the count.
int32_t ReadHolidayFile(SharedState& state, const QString& path, const QString& location);

// One line of the holiday file as the company-holiday panel writes it.
struct HolidayFileRow {
  int year = 0;
  int month = 0;
  int day = 0;
  QString national;
  QString company;
};

// Replaces the holiday file with `rows` in their order, all five fields quoted. Texts that the
// format cannot hold throw RunTimeError before the file is touched.
void SaveHolidayFile(SharedState& state, const std::vector<HolidayFileRow>& rows);
