#pragma once

#include <QString>
#include <initializer_list>

#include "platform/runtime_error.h"
#include "platform/services.h"

class SharedState;

// Writes `lines` into MsgLines from slot 1 and the end mark "*" after them.
void SetMsgLines(SharedState& state, std::initializer_list<QString> lines);

// Joins MsgLines 1..20 up to the end mark, each line followed by CR, two spaces and CR.
QString BuildMessage(const SharedState& state);

// Shows the message built from MsgLines. A Yes/No question keeps its answer in MsgAnswer.
MsgResult ShowMsgLines(SharedState& state, MsgIcon icon, MsgButtons buttons,
                       const QString& title = kProgramTitle);

// Shows a single text directly, without MsgLines (OK button, no icon unless given).
void ShowText(SharedState& state, const QString& text, MsgIcon icon = MsgIcon::None,
              const QString& title = kProgramTitle);

// Shows a notice that closes itself after `ms` milliseconds (question icon, OK button).
void ShowTimedNotice(SharedState& state, const QString& text, const QString& title, int ms = 3000);

// The common error report for a procedure that stopped on `error` at `location`.
void ShowErrorReport(SharedState& state, const QString& location, const RunTimeError& error);

// Waits `seconds` while pending window events are processed.
void WaitSeconds(SharedState& state, double seconds);
