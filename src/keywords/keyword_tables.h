#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

class SharedState;

// Builds every table of state.keywords from the files, in this order: classification, project,
// destination, work form, employee. An error while loading the classification table goes to
// the caller and the later loads do not run; the others report their own errors.
void LoadKeywordTables(SharedState& state);

// ClassTable from 分類_DB.dat; errors go to the caller.
void LoadClassTable(SharedState& state);
// ProjectList, DestinationList from their files; an error is reported and ends the load there.
void プロジェクト読込(SharedState& state);
void 提出先読込(SharedState& state);
// WorkFormList, WorkFormNames and WorkFormColours from 勤務形態_DB.dat; a file of more than 15
// records stops at record 16 with error 9, reported.
void 勤務形態読込(SharedState& state);
// Opens (creating it when missing) 社員_DB.dat, which sets EmployeeCount, and fills
// EmployeeTable; an error is reported.
void 社員読込(SharedState& state);

// The record number (1 .. count) of the first record whose table text equals the normalised
// `text`; 0 when there is none. A count that runs past its table fails with error 9.
// FindClassRecord compares the key: the three levels joined with "*" (see ClassKey).
int32_t FindClassRecord(const SharedState& state, const QString& key);
int32_t FindProjectRecord(const SharedState& state, const QString& text);
int32_t FindDestinationRecord(const SharedState& state, const QString& text);
int32_t FindWorkFormRecord(const SharedState& state, const QString& text);

// 大分類 "*" 中分類 "*" ノクタ: the form FindClassRecord looks up.
QString ClassKey(const QString& 大分類, const QString& 中分類, const QString& ノクタ);

// The fixed colours of work forms 1 .. 15, the same for every user whatever the work-form file
// holds; entry 0 is an invalid colour.
const std::array<QColor, 16>& WorkFormColourTable();

// Location texts of the loads that report their own errors.
inline const QString kProjectLoadLocation = QStringLiteral("   プロジェクト読込 :  8245");
inline const QString kDestinationLoadLocation = QStringLiteral(" 提出先読込 :  5671");
inline const QString kWorkFormLoadLocation = QStringLiteral(" 勤務形態読込 :  8311");
inline const QString kEmployeeLoadLocation = QStringLiteral("  社員読込 :  3919");
