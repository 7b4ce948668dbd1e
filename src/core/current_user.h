#pragma once

#include <QString>

class SharedState;

// The sample user, current after a first start and the owner of SAMPLE_Data.
inline const QString kSampleUserName = QStringLiteral("SAMPLE太郎");
inline const QString kSampleEmployeeNo = QStringLiteral("771414");
inline const QString kSampleDepartment = QStringLiteral("購買部購買1課");

inline const QString kLoadCurrentUserLocation = QStringLiteral(" LoadCurrentUser :  1310");

// `DataCabinet/User.csv`.
QString CurrentUserFilePath(const SharedState& state);

// Sets the current user from User.csv, writing it with the sample user first when it is missing.
// A file that cannot be read as a user (a broken line, too few fields, a name that cannot name a
// file) is reported and left as it is; the sample user is current meanwhile.
void LoadCurrentUser(SharedState& state);

// Rewrites User.csv with the current user.
void SaveCurrentUser(const SharedState& state);

// DataFolder: SAMPLE_Data for the sample user (the exact name only), DataCabinet for everyone else.
void ChooseDataFolder(SharedState& state);
