/*
 * Composes the program's messages and hands them as a MessageRequest to the message service of
 * SharedState. Longer messages go through the numbered slots of MsgLines: SetMsgLines fills them,
 * BuildMessage joins them, and ShowMsgLines or ShowErrorReport shows the result. Those slots are
 * shared, so they must be filled right before showing; ShowText and ShowTimedNotice leave them
 * alone.
 */
#include "core/messages.h"

#include "core/shared_state.h"

void SetMsgLines(SharedState& state, std::initializer_list<QString> lines) {
  int slot = 1;
  for (const QString& line : lines) {
    // With 25 lines, slots 1 to 19 are filled, the rest is dropped and the mark lands in slot 20.
    if (slot > 19) break;  // 20 lines at most, the end mark included
    state.MsgLines[slot++] = line;
  }
  // Texts of a longer earlier message stay behind the mark, where BuildMessage does not read them.
  state.MsgLines[slot] = QStringLiteral("*");
}

QString BuildMessage(const SharedState& state) {
  QString text;
  for (int k = 1; k <= 20; ++k) {
    // A line that is exactly "*" ends the message too. An empty line does not: it still adds its
    // separator and shows as a blank line.
    if (state.MsgLines[k] == QLatin1String("*")) break;
    text += state.MsgLines[k];
    text += QStringLiteral("\r  \r");
  }
  return text;
}

MsgResult ShowMsgLines(SharedState& state, MsgIcon icon, MsgButtons buttons, const QString& title) {
  MessageRequest request;
  request.text = BuildMessage(state);
  request.title = title;
  request.icon = icon;
  request.buttons = buttons;
  const MsgResult answer = state.Messages().Show(request);
  // Other messages leave MsgAnswer alone, so the last Yes/No answer survives them.
  if (buttons == MsgButtons::YesNo) state.MsgAnswer = answer;
  return answer;
}

void ShowText(SharedState& state, const QString& text, MsgIcon icon, const QString& title) {
  MessageRequest request;
  request.text = text;
  request.title = title;
  request.icon = icon;
  state.Messages().Show(request);
}

void ShowTimedNotice(SharedState& state, const QString& text, const QString& title, int ms) {
  MessageRequest request;
  request.text = text;
  request.title = title;
  request.icon = MsgIcon::Question;
  request.timeoutMs = ms;
  state.Messages().Show(request);
}

namespace {

struct ErrorWords {
  QString text;
  QString remedy;
};

// Picks the user's wording by error number. Numbers without a case use the error's own
// description, and an empty remedy leaves only the label on that line of the report.
ErrorWords WordsFor(const RunTimeError& error) {
  switch (error.number()) {
    case errnum::kFileNotFound:
      return {QStringLiteral("指定のファイルが見つかりません。"), {}};
    case errnum::kDeviceUnavailable:
      return {QStringLiteral("指定のドライブは存在しないようです。"), {}};
    case errnum::kPermissionDenied:
      return {QStringLiteral("ファイルが使われています。"),
              QStringLiteral("ファイルを終了させて　再度プログラムを実行してください。")};
    case errnum::kPathFileAccess:
      return {QStringLiteral("パス名が無効です。"),
              QStringLiteral("ファイルを開いている場合は閉じてから実行して下さい。")};
    case errnum::kPathNotFound:
      return {QStringLiteral("指定のディレクトリは見当たりません。"), {}};
    default:
      return {error.description(), {}};
  }
}

}  // namespace

void ShowErrorReport(SharedState& state, const QString& location, const RunTimeError& error) {
  const ErrorWords words = WordsFor(error);
  // Overwrites any lines a caller had prepared. The seven lines take slots 1 to 7 and the mark
  // slot 8.
  SetMsgLines(state, {
                         QStringLiteral("===== Subroutine　Error ===="),
                         QStringLiteral("エラーの場所： ") + location,
                         QStringLiteral("　エラー番号： ") + QString::number(error.number()),
                         QStringLiteral("　エラー内容： ") + words.text,
                         QStringLiteral("　エラー処置： ") + words.remedy,
                         QStringLiteral("操作で復旧出来ない場合は プログラムの再起動をお願いします。"),
                         QString(),
                     });
  MessageRequest request;
  request.text = BuildMessage(state);
  request.title = QStringLiteral("エラー発生表示");
  request.icon = MsgIcon::Information;
  state.Messages().Show(request);
}

void WaitSeconds(SharedState& state, double seconds) {
  // Zero or less returns at once, without processing events. During a real wait other handlers can
  // run, so callers must expect shared state to change.
  if (seconds <= 0) return;
  state.Waits().Wait(seconds);
}
