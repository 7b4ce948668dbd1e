#include "core/record_files.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "platform/cp932.h"
#include "platform/posix_io.h"
#include "platform/runtime_error.h"

namespace {

qint64 OpenIn(SharedState& state, int fileNumber, const QString& folder, const QString& name,
              int recordLength) {
  MakeFolders(folder);
  return state.files.Open(fileNumber, folder + name, recordLength);
}

int32_t Narrow(qint64 count) {
  return count > INT32_MAX ? INT32_MAX : int32_t(count);
}

template <typename T>
void Put(QByteArray& bytes, int offset, T value) {
  qToLittleEndian<T>(value, bytes.data() + offset);
}

template <typename T>
T Take(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<T>(bytes.constData() + offset);
}

// The bytes of a text field up to its first NUL. The cut comes before the decoding, so that where
// a field ends does not depend on how the decoder treats a broken character in front of the NUL.
QByteArray FieldBytes(const QByteArray& bytes, int offset, int width) {
  QByteArray field = bytes.mid(offset, width);
  const qsizetype nul = field.indexOf('\0');
  if (nul >= 0) field.truncate(nul);
  return field;
}

// A remark is shown and saved back as it was typed, so spaces in front of it are text. Only
// what the field adds is dropped: the tail after a NUL and the padding spaces behind the text
// (the save pads again, so a stored remark comes back byte for byte).
QString TakeRemark(const QByteArray& bytes, int offset) {
  QString text = cp932::Decode(FieldBytes(bytes, offset, kRemarkBytes));
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  text.truncate(end);
  return text;
}

// The numbers of a stored entry, everything but its texts: read without any text decoding.
// `bytes` holds at least one whole record.
void TakeNumbers(const QByteArray& bytes, Hdata& h) {
  h.classRec = Take<int16_t>(bytes, 22);
  h.projectRec = Take<int16_t>(bytes, 24);
  h.destinationRec = Take<int16_t>(bytes, 26);
  h.workFormRec = Take<int16_t>(bytes, 28);
  h.reserved = Take<int16_t>(bytes, 30);
  h.A7 = Take<int16_t>(bytes, 32);
  h.startMin = Take<int16_t>(bytes, 34);
  h.endMin = Take<int16_t>(bytes, 36);
  h.workMinutes = Take<int32_t>(bytes, 38);
  h.dueDay = Take<int32_t>(bytes, 42);
  h.progress = Take<int16_t>(bytes, 46);
  h.completion = Take<int16_t>(bytes, 48);
}

}  // namespace

QString TakeText(const QByteArray& bytes, int offset, int width) {
  return TrimField(cp932::Decode(FieldBytes(bytes, offset, width)));
}

void Open_分類(SharedState& state) {
  state.ClassCount = Narrow(
      OpenIn(state, filenum::kClass, state.DataFolder, recordfile::kClass, kClassRecordLength));
}

void Open_プロジェクト(SharedState& state) {
  state.ProjectCount = Narrow(OpenIn(state, filenum::kProject, state.DataFolder,
                                     recordfile::kProject, kKeywordRecordLength));
}

void Open_提出先(SharedState& state) {
  state.DestinationCount = Narrow(OpenIn(state, filenum::kDestination, state.DataFolder,
                                         recordfile::kDestination, kKeywordRecordLength));
}

void Open_勤務形態(SharedState& state) {
  state.WorkFormCount = Narrow(OpenIn(state, filenum::kWorkForm, state.DataCabinet(),
                                      recordfile::kWorkForm, kWorkFormRecordLength));
}

void Open_社員(SharedState& state) {
  state.EmployeeCount = Narrow(OpenIn(state, filenum::kEmployee, state.DataCabinet(),
                                      recordfile::kEmployee, kEmployeeRecordLength));
}

QString UserEntryFilePath(const QString& dataFolder, const QString& userName) {
  const QString folder = dataFolder + QStringLiteral("Main_Data/");
  const QString path = folder + userName + QStringLiteral(".dat");
  const QString cleanFolder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  const QString cleanPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  const bool inside = QFileInfo(cleanPath).absolutePath() == cleanFolder;
  if (userName.isEmpty() || !inside) {
    throw RunTimeError(errnum::kPathFileAccess,
                       QStringLiteral("利用者名をファイル名に使えません: ") + userName);
  }
  return path;
}

QString MainDataPath(const SharedState& state) {
  return UserEntryFilePath(state.DataFolder, state.CurrentUserName);
}

void Open_MainData(SharedState& state) {
  const QString path = MainDataPath(state);
  MakeFolders(state.DataFolder + QStringLiteral("Main_Data/"));
  state.MainCount = Narrow(state.files.Open(filenum::kMain, path, kHdataLength));
}

CloseOnExit::~CloseOnExit() {
  state_.files.Close(fileNumber_);
}

QByteArray Hdata::ToBytes() const {
  QByteArray bytes(kHdataLength, '\0');
  bytes.replace(0, 22, cp932::EncodeField(employeeNo, 22));
  Put<int16_t>(bytes, 22, classRec);
  Put<int16_t>(bytes, 24, projectRec);
  Put<int16_t>(bytes, 26, destinationRec);
  Put<int16_t>(bytes, 28, workFormRec);
  Put<int16_t>(bytes, 30, reserved);
  Put<int16_t>(bytes, 32, A7);
  Put<int16_t>(bytes, 34, startMin);
  Put<int16_t>(bytes, 36, endMin);
  Put<int32_t>(bytes, 38, workMinutes);
  Put<int32_t>(bytes, 42, dueDay);
  Put<int16_t>(bytes, 46, progress);
  Put<int16_t>(bytes, 48, completion);
  bytes.replace(50, kRemarkBytes, cp932::EncodeField(companyRemark, kRemarkBytes));
  bytes.replace(112, kRemarkBytes, cp932::EncodeField(personalRemark, kRemarkBytes));
  QByteArray end = lineEnd.left(2);
  end.append(2 - end.size(), '\0');
  bytes.replace(174, 2, end);
  return bytes;
}

Hdata Hdata::FromBytes(const QByteArray& raw) {
  QByteArray bytes = raw.left(kHdataLength);
  bytes.append(kHdataLength - bytes.size(), '\0');
  Hdata h;
  h.employeeNo = TakeText(bytes, 0, 22);
  TakeNumbers(bytes, h);
  h.companyRemark = TakeRemark(bytes, 50);
  h.personalRemark = TakeRemark(bytes, 112);
  h.lineEnd = bytes.mid(174, 2);
  return h;
}

Hdata ReadHdata(SharedState& state, qint64 record) {
  return Hdata::FromBytes(state.files.Read(filenum::kMain, record));
}

void WriteHdata(SharedState& state, qint64 record, const Hdata& data) {
  state.files.Write(filenum::kMain, record, data.ToBytes());
}

bool EnterDaySlots(SharedState& state, const Hdata& data, qint64 record) {
  if (record < 1 || record > INT16_MAX) return false;
  const int first = data.startMin / 15;
  const int last = data.endMin / 15 - 1;
  bool complete = true;
  for (int s = first; s <= last; ++s) {
    if (!state.daySlots.Occupy(data.A7, s, data.workFormRec, int16_t(record))) complete = false;
  }
  return complete;
}

int BuildDaySlotTable(SharedState& state) {
  // Cleared before the open: when this user's file cannot be opened, nothing of the user
  // before may stay behind for the overlap check and the day clock.
  state.daySlots.Clear();
  Open_MainData(state);
  // The records in one read, and of each only its numbers (the slots need no texts): a full
  // file is read at every start-up and re-initialisation. What that read does not deliver is
  // read record by record.
  const QByteArray stored = state.MainCount > 0
                                ? state.files.ReadRecords(filenum::kMain, 1, state.MainCount)
                                : QByteArray();
  int leftOut = 0;
  for (qint64 d = 1; d <= state.MainCount; ++d) {
    const qint64 offset = (d - 1) * kHdataLength;
    Hdata entry;
    if (offset + kHdataLength <= stored.size()) {
      TakeNumbers(QByteArray::fromRawData(stored.constData() + offset, kHdataLength), entry);
    } else {
      entry = ReadHdata(state, d);
    }
    if (!EnterDaySlots(state, entry, d)) ++leftOut;
  }
  state.files.Close(filenum::kMain);
  return leftOut;
}
