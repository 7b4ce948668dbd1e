/*
 * Deletes the stored user data and starts the program over with new sample data. After two
 * questions the user names are read from the employee file, PlanDeleteAll turns them into lists of
 * paths without deleting anything, and 全データ削除 works through those lists. The names have to be read
 * first, because the employee file is itself on the list. Sample data is generated only when the
 * deletion ran through; start-up follows in both cases.
 */
#include "settings/delete_all.h"

#include <QCoreApplication>
#include <QLabel>
#include <optional>

#include "core/guard.h"
#include "core/messages.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "core/user_name_check.h"
#include "keywords/keyword_files.h"
#include "platform/runtime_error.h"
#include "settings/sample_data.h"
#include "settings/settings_screen.h"

namespace {

const QString kRecordFiles[] = {recordfile::kClass, recordfile::kProject, recordfile::kDestination,
                                recordfile::kWorkForm, recordfile::kEmployee};
const char* const kSettingsFiles[] = {"User.csv", "各種設定.csv", "表示設定.csv"};

// The entry file of `name` in the Main_Data folder of `dataFolder`, when the name can name one
// there.
std::optional<QString> EntryFileIn(const QString& dataFolder, const QString& name) {
  // A non-empty answer is a complaint about the name, so no path is built from it.
  // UserEntryFilePath may still refuse by throwing; both cases end as nullopt, so one such name
  // does not stop the plan for the others.
  if (!CheckUserName(name).isEmpty()) return std::nullopt;
  try {
    return UserEntryFilePath(dataFolder, name);
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

QStringList EmployeeNames(SharedState& state) {
  QStringList names;
  // Set up before the opening, so that the file is also closed when Open_社員 or a read throws.
  CloseOnExit closer(state, filenum::kEmployee);
  Open_社員(state);
  for (int record = 1; record <= state.EmployeeCount; ++record) {
    names << ReadEmployeeRecord(state, record).氏名;
  }
  return names;
}

bool Confirmed(SharedState& state, std::initializer_list<QString> lines) {
  SetMsgLines(state, lines);
  return ShowMsgLines(state, MsgIcon::Stop, MsgButtons::YesNo) != MsgResult::No;
}

}  // namespace

DeleteAllPlan PlanDeleteAll(const QString& programFolder, const QStringList& userNames) {
  DeleteAllPlan plan;
  const QString folders[] = {programFolder + QStringLiteral("DataCabinet/"),
                             programFolder + QStringLiteral("SAMPLE_Data/")};
  for (const QString& name : userNames) {
    if (name.isEmpty()) continue;
    // The message lists users, not files, so testing one folder is enough, and a name listed twice
    // is mentioned once.
    if (!EntryFileIn(folders[0], name) && !plan.skippedNames.contains(name)) {
      plan.skippedNames << name;
    }
  }
  for (const QString& folder : folders) {
    for (const QString& name : userNames) {
      if (const auto path = EntryFileIn(folder, name)) {
        plan.entryFiles << *path;
      }
    }
  }
  for (const QString& folder : folders) {
    for (const QString& file : kRecordFiles) plan.recordFiles << folder + file;
  }
  for (const char* file : kSettingsFiles)
    plan.settingsFiles << folders[0] + QString::fromUtf8(file);
  return plan;
}

void 全データ削除(SharedState& state, Form4& screen) {
  if (!Confirmed(
          state,
          {QStringLiteral("ユーザーデータを削除します。"),
           QStringLiteral("削除すると元に戻りません。"),
           QStringLiteral("サンプルデータを削除して新規にサンプルデータを生成します。"),
           QStringLiteral("購入時と同じ状態になります。"), QStringLiteral("実行しますか?")})) {
    return;
  }
  if (!Confirmed(state, {QStringLiteral("ユーザーが登録したデータをすべて削除します。"),
                         QStringLiteral("本当に実行しますか?")})) {
    return;
  }

  const bool deleted = WithLocation(state, k全データ削除Location, [&] {
    const QStringList names = EmployeeNames(state);
    // Closed before the deletion, since Windows normally refuses to delete a file that is still
    // open.
    state.files.CloseAll();
    const DeleteAllPlan plan = PlanDeleteAll(state.ProgramFolder(), names);
    for (const QString& path : plan.entryFiles) DeleteIfExists(path);
    for (const QString& path : plan.recordFiles + plan.settingsFiles) {
      if (DeleteIfExists(path)) QCoreApplication::processEvents();
    }
    if (!plan.skippedNames.isEmpty()) {
      SetMsgLines(state, {QStringLiteral("次のユーザーの名前はファイル名に使えないため、"),
                          QStringLiteral("そのデータファイルは削除しませんでした。"),
                          plan.skippedNames.join(QStringLiteral("、"))});
      ShowMsgLines(state, MsgIcon::Exclamation, MsgButtons::Ok);
    }
  });

  if (deleted) {
    SetMsgLines(state, {QStringLiteral("データをすべて削除しました。"),
                        QStringLiteral("サンプルデータを新規に生成し、プログラムを"),
                        QStringLiteral("再起動します。")});
    ShowMsgLines(state, MsgIcon::Question, MsgButtons::Ok);
    // Has its own WithLocation, so that a failure here is reported too and start-up below is still
    // reached.
    WithLocation(state, k全データ削除Location, [&] { サンプルデータ生成(state, screen.Label1); });
    // The generation hides the label only at its normal end; after a failure the progress text
    // would otherwise stay on the screen.
    IgnoreErrors([&] { screen.Label1->hide(); });
  }
  // Also after a failure: whatever the files now hold is read back, so that memory, screens and
  // files agree (a half-deleted installation starts over as on a first start).
  state.daySlots.Clear();
  screen.RunStartup();
}
