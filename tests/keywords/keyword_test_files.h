/*
 * Builds the paths of the keyword files and fills the files with known records. The record writers
 * go through the program's own record functions on one SharedState: they delete the old file, open
 * it anew, write from record 1 and close the file number. The sample writer first fills the
 * keyword tables in that state, then hands them to the other writers.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/record_files.h"
#include "core/shared_state.h"
#include "keywords/keyword_files.h"
#include "keywords/sample_lists.h"

// Helpers that put keyword files on disk for the keyword tests.
namespace keyword_test {

// The name is appended without a separator, so the file lands inside the folder only when
// DataFolder already ends in a slash.
inline QString ClassPath(const SharedState& s) {
  return s.DataFolder + "分類_DB.dat";
}
inline QString ProjectPath(const SharedState& s) {
  return s.DataFolder + "プロジェクト_DB.dat";
}
inline QString DestinationPath(const SharedState& s) {
  return s.DataFolder + "提出先_DB.dat";
}
inline QString WorkFormPath(const SharedState& s) {
  return s.DataCabinet() + "勤務形態_DB.dat";
}
inline QString EmployeePath(const SharedState& s) {
  return s.DataCabinet() + "社員_DB.dat";
}

inline void WriteRaw(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  file.write(bytes);
}

inline qint64 FileSize(const QString& path) {
  return QFileInfo(path).size();
}

// Each writer replaces the whole file with the given rows as records 1, 2, ...
inline void WriteClasses(SharedState& s, const std::vector<std::array<QString, 3>>& rows) {
  // Without the removal, records past the new rows would survive: two rows over a file of five
  // would leave records 3 to 5.
  QFile::remove(ClassPath(s));
  Open_分類(s);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    WriteClassificationRecord(s, qint64(i + 1), {rows[i][0], rows[i][1], rows[i][2]});
  }
  s.files.Close(filenum::kClass);
}

inline void WriteKeywords(SharedState& s, int fileNumber, const QStringList& keywords) {
  // A number other than kProject selects the destination file, while the writes and the close use
  // fileNumber itself, so only kProject and kDestination fit.
  QFile::remove(fileNumber == filenum::kProject ? ProjectPath(s) : DestinationPath(s));
  fileNumber == filenum::kProject ? Open_プロジェクト(s) : Open_提出先(s);
  for (int i = 0; i < keywords.size(); ++i) WriteKeywordRecord(s, fileNumber, i + 1, {keywords[i]});
  s.files.Close(fileNumber);
}

inline void WriteWorkForms(SharedState& s, const QStringList& names) {
  QFile::remove(WorkFormPath(s));
  Open_勤務形態(s);
  for (int i = 0; i < names.size(); ++i) WriteWorkFormRecord(s, i + 1, {names[i]});
  s.files.Close(filenum::kWorkForm);
}

// The sample lists written as the sample data generation writes them: row n as record n, the
// texts unchanged.
inline void WriteSampleKeywordFiles(SharedState& s) {
  SetSampleKeywords(s);
  const KeywordTables& k = s.keywords;
  std::vector<std::array<QString, 3>> classes(k.SampleClassList.begin() + 1,
                                              k.SampleClassList.end());
  WriteClasses(s, classes);
  WriteKeywords(s, filenum::kProject,
                QStringList(k.SampleProjectList.begin() + 1, k.SampleProjectList.end()));
  WriteKeywords(s, filenum::kDestination,
                QStringList(k.SampleDestinationList.begin() + 1, k.SampleDestinationList.end()));
  // The end is counted from entry 1 because WorkFormNames also holds entries past the sample ones.
  WriteWorkForms(s, QStringList(k.WorkFormNames.begin() + 1,
                                k.WorkFormNames.begin() + 1 + kSampleWorkFormCount));
}

}  // namespace keyword_test
