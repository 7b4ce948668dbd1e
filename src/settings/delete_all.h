#pragma once

#include <QString>
#include <QStringList>

class Form4;
class SharedState;

inline const QString k全データ削除Location = QStringLiteral(" 全データ削除 :  8473");

// What deleting all user data removes, in order, each file only when it exists: the entry file of
// every listed user in DataCabinet/Main_Data, then in SAMPLE_Data/Main_Data; the record files of
// DataCabinet, then of SAMPLE_Data; User.csv, 各種設定.csv and 表示設定.csv. The holiday file, the
// folders and every other file stay.
struct DeleteAllPlan {
  QStringList entryFiles;
  QStringList recordFiles;
  QStringList settingsFiles;
  // Listed names that cannot name an entry file inside Main_Data: their files are left alone.
  // Empty names name no file and are left out without a mention.
  QStringList skippedNames;
};

// `userNames` are the 氏名 of the employee file's records, in record order.
DeleteAllPlan PlanDeleteAll(const QString& programFolder, const QStringList& userNames);

// Menu button 全データ削除: after two confirmations deletes the files of PlanDeleteAll, says which
// users' files it left alone, regenerates the sample data and runs start-up again, which starts
// over as on a first start. A failure is reported with the procedure's location text, and start-up
// still runs, so that memory and screens follow whatever the files now hold.
void 全データ削除(SharedState& state, Form4& screen);
