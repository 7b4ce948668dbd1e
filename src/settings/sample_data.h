#pragma once

#include <QString>

class QLabel;
class SharedState;

// `SAMPLE_Data` under the program folder: the sample user's keyword and entry files.
inline const QString kSampleDataFolderName = QStringLiteral("SAMPLE_Data/");

// Writes the sample user's keyword files, the shared work-form file and record 1 of the employee
// file from the built-in sample lists, makes the sample user current in memory (User.csv is left
// alone) and fills the sample user's entry file with made-up entries for the 180 days before
// today, every day that is not a company day off. Reloads nothing: the caller does.
//
// `progressLabel` (may be null) shows "Setup Now" and then the day being generated; it is hidden
// at the end. Pending events are processed on the way, so a call made while a generation runs
// returns at once without doing anything. Errors are RunTimeErrors for the caller to report;
// what was written before the error stays.
void サンプルデータ生成(SharedState& state, QLabel* progressLabel);
