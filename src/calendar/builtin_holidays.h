#pragma once

#include <QDate>
#include <QString>
#include <map>

class SharedState;

// The Japanese public holidays and Sundays of 2011 to 2035: per date its bare holiday name
// (no "◇" in front) or "◇" for a day off without a name. 1,704 dates; every other date has no
// text.
const std::map<QDate, QString>& BuiltInHolidayList();

// Stores the built-in list into layer 1 (日本の休日) of the holiday table. Writes no other cell:
// layer 2 and the dates outside the list keep their texts.
void LoadBuiltInHolidays(SharedState& state);
