/*
 * Ties each help number to its Japanese text and its sound file. HelpText scans kHelpTexts for a
 * number and returns the whole text with its "/Wnn.wav" tail; HelpExplanation calls it and cuts
 * that tail off. The constant, the table entry and the tail carry the same number, so adding or
 * renumbering a text means keeping all three in step. The data is constant, so the functions need
 * no set-up and no order of calls.
 */
#pragma once

#include <QString>

// Every mouse-help text of the program: the explanation, "/" and the name of the sound file in
// VoiceHelp that speaks it ("explanation/Wnn.wav"). The controls hand these to ShowMouseHelp, and
// the build speaks each explanation into VoiceHelp/Wnn.wav, so a text is changed here and only
// here.
struct HelpTextEntry {
  // Keep it unique and between 1 and 99: a second entry with the same number would never be found,
  // and a third digit would outgrow the eight-character tail that HelpExplanation removes.
  int number;        // nn of Wnn.wav
  // HelpText decodes this with fromUtf8, so the literals have to be compiled as UTF-8 or the
  // Japanese comes out garbled.
  const char* text;  // UTF-8, ends in "/Wnn.wav"
};

// The help texts by name, each saying what its control does. The value is the nn of the sound
// file VoiceHelp/Wnn.wav, so a name also names the file that speaks the text.
namespace help {
// No table entry carries 0, so the lookup runs to the end and falls back to the empty text.
inline constexpr int kNone = 0;  // no text: HelpText gives an empty text
inline constexpr int kShowRegistrationScreen = 1;
inline constexpr int kSearchRecordedData = 2;
inline constexpr int kMakeWorkReport = 3;
// The numbering has gaps, such as 4 here; HelpText answers a gap just as it answers kNone.
inline constexpr int kShowSettings = 5;
inline constexpr int kOpenWorkHoursEntry = 6;
inline constexpr int kOpenKeywordEntry = 7;
// The text also promises that picking a ノクタ fills in the major and middle category.
inline constexpr int kChooseCategory = 8;
inline constexpr int kChooseProject = 9;
inline constexpr int kChooseRecipient = 10;
inline constexpr int kShowRecordedData = 14;
// The text rules out typing the date, so it does not suit a field that accepts typed dates;
// kTypeAnyDate is the one for those.
inline constexpr int kWorkDayFromCalendar = 15;
inline constexpr int kStartTimeFromList = 16;
// Unlike the start time, this text offers an elapsed time as well as a clock time, both in
// 15-minute steps.
inline constexpr int kEndTimeFromList = 17;
// The text describes two keys, Enter for the full search and Esc to clear the box, so it has to
// change along with them.
inline constexpr int kSearchKeywordBox = 22;
inline constexpr int kSearchAllData = 23;
// Searches within the rows shown now, where kSearchAllData goes through all data.
inline constexpr int kNarrowSearch = 24;
inline constexpr int kDiscardSearchResult = 25;
inline constexpr int kTransferRowToRegistration = 26;
inline constexpr int kReloadData = 27;
inline constexpr int kTypeAnyDate = 29;
inline constexpr int kStepOneMonth = 30;
// The range described depends on the closing day, which the text says can be changed in the
// settings.
inline constexpr int kCurrentMonthByClosingDay = 31;
inline constexpr int kShowReportData = 34;
inline constexpr int kShowReportChart = 35;
inline constexpr int kCompareTwoPeriods = 36;
inline constexpr int kExportReportToExcel = 37;
// Tells the user that work forms can only be picked, not added or edited.
inline constexpr int kChooseWorkForm = 44;
// For saving a correction; kSaveAsNew is the text for a new entry.
inline constexpr int kSaveChanges = 45;
inline constexpr int kSaveAsNew = 46;
inline constexpr int kShowChosenColumns = 47;
inline constexpr int kShowHiddenColumns = 49;
inline constexpr int kShowNoktaColumnsOnly = 50;
// Speaks of the content as entered, while kSaveAsShown speaks of the content as displayed; the two
// are easy to mix up.
inline constexpr int kSaveAsEntered = 51;
inline constexpr int kAddNewRow = 52;
inline constexpr int kShowWholeWorkDay = 53;
inline constexpr int kAddAfterShownEnd = 54;
inline constexpr int kCopyToChosenDate = 55;
inline constexpr int kStartNow = 56;
inline constexpr int kWorkHoursComputed = 57;
// Starts with the same sentence as kShowWholeWorkDay, then adds that a click loads the data of
// that time slot.
inline constexpr int kWorkDayTimeline = 58;
inline constexpr int kSortAndTransferRows = 59;
inline constexpr int kShowManualScreen = 60;
inline constexpr int kSpeakMouseHelp = 61;
// By its text the defaults become final only after a save, so it belongs with kSaveSettings.
inline constexpr int kRestoreDefaults = 62;
inline constexpr int kSaveSettings = 63;
// Warns that the user's DB is deleted too and cannot be brought back.
inline constexpr int kDeleteUser = 64;
inline constexpr int kSwitchUser = 65;
inline constexpr int kCloseForm = 66;
inline constexpr int kAddUser = 67;
// Covers only the preparation: the text sends the user on to 「現在の表示で保存」, so a new caption there
// has to be carried into it.
inline constexpr int kPrepareSaveWithHolidays = 68;
inline constexpr int kParetoChart = 70;
inline constexpr int kPieChart = 71;
// The totals run from 72 to 77, but the major category is 91, so a loop over this range would miss
// it.
inline constexpr int kTotalByMiddleCategory = 72;
inline constexpr int kTotalByNokta = 73;
inline constexpr int kTotalByProject = 74;
inline constexpr int kTotalByRecipient = 75;
inline constexpr int kTotalByWorkForm = 76;
inline constexpr int kTotalByDeadline = 77;
inline constexpr int kCopyChartToClipboard = 78;
inline constexpr int kCopyDataImageToClipboard = 79;
inline constexpr int kQuitProgram = 80;
inline constexpr int kAnalyseShownData = 81;
inline constexpr int kBackToPeriodSearch = 82;
inline constexpr int kShowSettingValues = 83;
// States that user data is not affected, whereas kResetToInstalledState announces that registered
// users are deleted.
inline constexpr int kGenerateSampleData = 84;
inline constexpr int kRegisterUser = 85;
inline constexpr int kChooseUser = 86;
inline constexpr int kChooseShownItems = 87;
inline constexpr int kResetToInstalledState = 88;
inline constexpr int kSetAllToBracketedValues = 89;
inline constexpr int kSetCompanyHolidays = 90;
inline constexpr int kTotalByMajorCategory = 91;
inline constexpr int kReturnToPreviousScreen = 92;
// The highest number in use; a new text can take a gap or 94 to 99 and still fit the two-digit
// form.
inline constexpr int kSaveAsShown = 93;
}  // namespace help

// Texts are kept exactly as the program shows them, odd spaces and the half-width "｡" included.
// clang-format off
inline constexpr HelpTextEntry kHelpTexts[] = {
    {help::kShowRegistrationScreen, "勤務時間の登録画面を表示します。/W01.wav"},
    {help::kSearchRecordedData, "登録済みのデータを検索します。勤務時間登録画面に移動して修正が可能になります。/W02.wav"},
    {help::kMakeWorkReport, "勤務レポートを作成します。分布などの解析が出来ます。レポートはエクセル形式で出力します。/W03.wav"},
    {help::kShowSettings, "会社休日、画面設定、ユーザー登録、選択、サンプルデータの生成などが出来ます。/W05.wav"},
    {help::kOpenWorkHoursEntry, "勤務時間を登録する画面を開きます。/W06.wav"},
    {help::kOpenKeywordEntry, "キーワードを登録する画面を開きます。/W07.wav"},
    {help::kChooseCategory, "分類の選択をします。ノクタを選択すると大分類、中分類も転送されます。/W08.wav"},
    {help::kChooseProject, "登録する業務のプロジェクト名を選択します。/W09.wav"},
    {help::kChooseRecipient, "業務の提出先、依頼元を選択します。/W10.wav"},
    {help::kShowRecordedData, "登録済みのデータを表示します。/W14.wav"},
    {help::kWorkDayFromCalendar, "カレンダーから勤務日を入力します。直接入力は出来ません。/W15.wav"},
    {help::kStartTimeFromList, "一覧表から開始時刻を選択します。時と分、15分単位から選択してください。/W16.wav"},
    {help::kEndTimeFromList, "一覧表から経過時または終了時刻を選択します。時と分、15分単位から選択してください。/W17.wav"},
    {help::kSearchKeywordBox, "検索キーワードを入力します。Enterで全検索を開始します。　Esc で入力データを消去出来ます。/W22.wav"},
    {help::kSearchAllData, "検索キーワードで全データを対象に検索を開始します。/W23.wav"},
    {help::kNarrowSearch, "現在表示しているデータから絞込んで検索を開始します。/W24.wav"},
    {help::kDiscardSearchResult, "検索結果を破棄して全データを表示します。/W25.wav"},
    {help::kTransferRowToRegistration, "選択された行のデータを勤務時間登録画面に転送します。修正出来るようになります。/W26.wav"},
    {help::kReloadData, "データを再読込します。起動時と同じ状態になります。通常は必要ありません。/W27.wav"},
    {help::kTypeAnyDate, "任意の日付を手入力出来ます。/W29.wav"},
    {help::kStepOneMonth, "表示されている日付は変えないで１月の増減をします。/W30.wav"},
    {help::kCurrentMonthByClosingDay, "当月で締日を考慮した日付範囲を表示します。締日は各種設定で変更できます。/W31.wav"},
    {help::kShowReportData, "レポートするデータを表示します。/W34.wav"},
    {help::kShowReportChart, "レポート結果をパレート図または円グラフに変換して表示します。/W35.wav"},
    {help::kCompareTwoPeriods, "２つの任意の区間を設定して比較します。/W36.wav"},
    {help::kExportReportToExcel, "レポートデータをエクセル形式で出力します。マイクロソフトエクセルが必要です。/W37.wav"},
    {help::kChooseWorkForm, "在宅、外出、昼休み、休暇などを選択します。この項目は登録や修正が出来ません。/W44.wav"},
    {help::kSaveChanges, "修正保存をします。/W45.wav"},
    {help::kSaveAsNew, "新規保存をします。/W46.wav"},
    {help::kShowChosenColumns, "各種設定画面の項目表示変更画面で設定した項目に表示を切り替えます。/W47.wav"},
    {help::kShowHiddenColumns, "非表示になっている列を表示します。/W49.wav"},
    {help::kShowNoktaColumnsOnly, "ノクタの列のみ表示します。/W50.wav"},
    {help::kSaveAsEntered, "入力した内容で保存します。/W51.wav"},
    {help::kAddNewRow, "新規登録用に新しい行を追加します。/W52.wav"},
    {help::kShowWholeWorkDay, "表示されている勤務日の全データを表示します。/W53.wav"},
    {help::kAddAfterShownEnd, "表示されている終了時刻に追加して登録します。/W54.wav"},
    {help::kCopyToChosenDate, "指定日付に同一データを転送します。/W55.wav"},
    {help::kStartNow, "現在の時間を開始時刻として登録します。/W56.wav"},
    {help::kWorkHoursComputed, "開始時刻と終了時刻から勤務時間を計算します。入力は出来ません。/W57.wav"},
    {help::kWorkDayTimeline, "表示されている勤務日の全データを表示します。クリックするとその時間帯のデータを読み込みます。/W58.wav"},
    {help::kSortAndTransferRows, "項目行をクリックすると並び替えが出来ます。選択したデータ行は勤務時間登録画面に転送出来ます。/W59.wav"},
    {help::kShowManualScreen, "ユーザーマニュアルを起動する画面を表示します。/W60.wav"},
    {help::kSpeakMouseHelp, "マウスヘルプの内容を発話します。起動時は「発話しない」に設定されています。/W61.wav"},
    {help::kRestoreDefaults, "設定値をデフォルトに戻します。変更確認後、保存で確定してください。/W62.wav"},
    {help::kSaveSettings, "表示されている設定値を保存します。 次回起動時から有効になる項目があります。/W63.wav"},
    {help::kDeleteUser, "選択した行のユーザー名を削除します。同時にこのユーザーのDBも削除されます。削除すると元に戻れません。/W64.wav"},
    {help::kSwitchUser, "選択した行のユーザー名にDBを切り替えます。/W65.wav"},
    {help::kCloseForm, "このフォームを閉じます。/W66.wav"},
    {help::kAddUser, "登録したユーザー名を追加します。/W67.wav"},
    {help::kPrepareSaveWithHolidays, "会社休日の設定や入力したコメントを反映してデータを保存する準備をします。　確定するには「現在の表示で保存」をクリックしてください。/W68.wav"},
    {help::kParetoChart, "集計データをパレート図で表示します。/W70.wav"},
    {help::kPieChart, "集計データを円グラフで表示します。/W71.wav"},
    {help::kTotalByMiddleCategory, "中分類をキーとしてデータを集計します。/W72.wav"},
    {help::kTotalByNokta, "ノクタをキーとしてデータを集計します。/W73.wav"},
    {help::kTotalByProject, "プロジェクトをキーとしてデータを集計します。/W74.wav"},
    {help::kTotalByRecipient, "提出先をキーとしてデータを集計します。/W75.wav"},
    {help::kTotalByWorkForm, "勤務形態をキーとしてデータを集計します。/W76.wav"},
    {help::kTotalByDeadline, "提出納期をキーとしてデータを集計します。/W77.wav"},
    {help::kCopyChartToClipboard, "表示しているグラフをクリップボードに転送します。エクセルなどに貼り付けできます。/W78.wav"},
    {help::kCopyDataImageToClipboard, "表示しているデータを画像データとしてクリップボードに転送します。エクセルなどに貼り付けできます。/W79.wav"},
    {help::kQuitProgram, "このアプリを終了します。/W80.wav"},
    {help::kAnalyseShownData, "現在表示の画面または期間検索されたデータを項目別に集計して分析します。/W81.wav"},
    {help::kBackToPeriodSearch, "分析画面から期間検索したデータ表示に切り替えます｡ /W82.wav"},
    {help::kShowSettingValues, "始業時間、コアタイムなど各種設定の変更、確認が出来ます。/W83.wav"},
    {help::kGenerateSampleData, "アプリで用意したサンプルデータを自動生成します。ユーザーデータは影響を受けません。/W84.wav"},
    {help::kRegisterUser, "勤務管理の対象となるユーザーを登録します。/W85.wav"},
    {help::kChooseUser, "勤務管理の対象となるユーザーを選択します。/W86.wav"},
    {help::kChooseShownItems, "ノクタ管理画面で表示する項目を選択します。/W87.wav"},
    {help::kResetToInstalledState, " ユーザー登録データを削除してサンプルデータも更新します。インストール直後の状態になります。/W88.wav"},
    {help::kSetAllToBracketedValues, "全項目を右の [ ] で囲まれた設定値に変更します。/W89.wav"},
    {help::kSetCompanyHolidays, "会社休日を設定します。/W90.wav"},
    {help::kTotalByMajorCategory, "大分類をキーとしてデータを集計します。/W91.wav"},
    {help::kReturnToPreviousScreen, "元の画面に戻ります。/W92.wav"},
    {help::kSaveAsShown, "表示されている内容で保存します。/W93.wav"},
};
// clang-format on

inline constexpr int kHelpTextCount = sizeof(kHelpTexts) / sizeof(kHelpTexts[0]);

// The help text of a help:: name; an empty text (which clears the help line) for a number that
// has none.
inline QString HelpText(int number) {
  // The scan compares numbers rather than using them as positions, so gaps and the order of the
  // entries do not matter.
  for (const HelpTextEntry& entry : kHelpTexts) {
    if (entry.number == number) return QString::fromUtf8(entry.text);
  }
  return QString();
}

// The spoken part of a help text: the text without its "/Wnn.wav"; empty for an unknown number.
inline QString HelpExplanation(int number) {
  // An unknown number arrives here as an empty text, which the next step has to survive.
  const QString text = HelpText(number);
  // The tail is eight characters because numbers below 10 are padded, as in "/W01.wav". The 20
  // characters of kQuitProgram leave 12; an empty text would give -8, which qMax raises to 0.
  return text.left(qMax(0, text.size() - 8));
}
