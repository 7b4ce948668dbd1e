#include "support/doubles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

namespace {

QStringList SplitLines(const QString& text) {
  static const QString kSeparator = QStringLiteral("\r  \r");
  if (!text.contains(kSeparator)) return {text};
  QStringList lines = text.split(kSeparator);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

MsgResult MessageDouble::Show(const MessageRequest& request) {
  RecordedBox box{request.title, request.icon,   request.buttons,
                  request.text,  SplitLines(request.text), request.timeoutMs};
  boxes_.push_back(box);
  if (request.timeoutMs > 0 && answers_.empty()) return MsgResult::Ok;
  if (answers_.empty()) {
    if (!tolerant_) {
      ADD_FAILURE() << "unexpected message box \"" << request.title.toStdString() << "\": "
                    << box.lines.join(" / ").toStdString();
    }
    return request.buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
  }
  const MsgResult answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::optional<QString> MessageDouble::Input(const QString& prompt, const QString& title,
                                            const QString&) {
  boxes_.push_back(RecordedBox{title, MsgIcon::None, MsgButtons::Ok, prompt, {prompt}, 0});
  if (inputs_.empty()) {
    if (!tolerant_) ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
    return std::nullopt;
  }
  std::optional<QString> text;
  text.swap(inputs_.front());
  inputs_.pop_front();
  return text;
}

const RecordedBox& MessageDouble::Last() const {
  static const RecordedBox kNone;
  if (boxes_.empty()) {
    ADD_FAILURE() << "no message box was shown";
    return kNone;
  }
  return boxes_.back();
}

void NoTimeWaits::Wait(double seconds) {
  if (seconds <= 0 || Stopped()) return;
  waits_.push_back(seconds);
  if (onWait_) onWait_(int(waits_.size()) - 1);
  if (clock_) clock_->AdvanceMs(qint64(seconds * 1000));
  QCoreApplication::processEvents();
}

bool RecordingSound::Play(const QString& path) {
  played_ << path;
  return QFile::exists(path);
}
