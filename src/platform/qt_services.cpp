#include "platform/qt_services.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLockFile>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSoundEffect>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QtEndian>
#include <algorithm>

#include "platform/posix_io.h"
#include "platform/runtime_error.h"

QString MessageDisplayText(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

namespace {

QMessageBox::Icon QtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::Exclamation:
      return QMessageBox::Warning;
    case MsgIcon::Stop:
      return QMessageBox::Critical;
    case MsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

MsgResult QtMessageService::Show(const MessageRequest& request) {
  const bool timed = request.timeoutMs > 0;
  // A self-closing box belongs to no window; other boxes sit over their owner or the active one.
  QWidget* parent =
      timed ? nullptr : (request.owner ? request.owner : QApplication::activeWindow());
  // On the heap: should the owner go away while the box is up, it takes the box with it.
  QPointer<QMessageBox> box = new QMessageBox(parent);
  box->setWindowTitle(request.title);
  box->setIcon(QtIcon(request.icon));
  box->setTextFormat(Qt::PlainText);
  box->setText(MessageDisplayText(request.text));
  box->setWindowModality(Qt::ApplicationModal);

  QPushButton* yes = nullptr;
  if (request.buttons == MsgButtons::YesNo) {
    yes = box->addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton* no = box->addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    box->setDefaultButton(yes);
    box->setEscapeButton(no);
  } else {
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
  }

  bool timedOut = false;
  if (timed) {
    QMessageBox* self = box;
    QTimer::singleShot(request.timeoutMs, self, [self, &timedOut] {
      timedOut = true;
      self->done(QDialog::Accepted);
    });
  }
  box->exec();
  if (!box) return request.buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;

  const bool answeredYes = yes && box->clickedButton() == yes;
  delete box;
  if (timedOut) return MsgResult::Ok;
  if (request.buttons == MsgButtons::YesNo) return answeredYes ? MsgResult::Yes : MsgResult::No;
  return MsgResult::Ok;
}

std::optional<QString> QtMessageService::Input(const QString& prompt, const QString& title,
                                               const QString& defaultText) {
  QPointer<QInputDialog> dialog = new QInputDialog(QApplication::activeWindow());
  dialog->setWindowTitle(title.isEmpty() ? kProgramTitle : title);
  dialog->setInputMode(QInputDialog::TextInput);
  dialog->setLabelText(MessageDisplayText(prompt));
  dialog->setTextValue(defaultText);
  dialog->setOkButtonText(QStringLiteral("OK"));
  dialog->setCancelButtonText(QStringLiteral("キャンセル"));
  dialog->setWindowModality(Qt::ApplicationModal);
  const int result = dialog->exec();
  if (!dialog) return std::nullopt;
  std::optional<QString> text;
  if (result == QDialog::Accepted) text = dialog->textValue();
  delete dialog;
  return text;
}

QDateTime SystemClock::Now() const {
  return QDateTime::currentDateTime();
}

namespace {

class TimerTicks : public Ticks {
 public:
  TimerTicks(int intervalMs, std::function<void()> tick) : tick_(std::move(tick)) {
    timer_.setInterval(intervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick_(); });
    timer_.start();
  }

 private:
  std::function<void()> tick_;
  QTimer timer_;
};

class NoTicks : public Ticks {};

}  // namespace

std::unique_ptr<Ticks> SystemClock::Every(int intervalMs, std::function<void()> tick) {
  if (intervalMs < 1 || !tick) return std::make_unique<NoTicks>();
  return std::make_unique<TimerTicks>(intervalMs, std::move(tick));
}

void SteadyWaits::Wait(double seconds) {
  if (!(seconds > 0) || Stopped()) return;  // NaN included
  const double wantedNs = seconds * 1e9;
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    const double remainingNs = wantedNs - double(timer.nsecsElapsed());
    if (remainingNs <= 0 || Stopped()) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A short rest between checks; never past the end of the wait.
    const double restUs = std::min(2000.0, remainingNs / 1000.0);
    if (restUs >= 1) QThread::usleep(static_cast<unsigned long>(restUs));
  }
}

bool IsPlayableWave(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(12);
  if (head.size() != 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return false;

  // Walk the chunks: a PCM "fmt " chunk has to come before the "data" chunk.
  bool formatOk = false;
  for (int chunks = 0; chunks < 64; ++chunks) {
    const QByteArray header = file.read(8);
    if (header.size() != 8) return false;
    const QByteArray id = header.left(4);
    const quint32 size = qFromLittleEndian<quint32>(header.constData() + 4);
    if (id == "fmt ") {
      if (size < 16) return false;
      const QByteArray fmt = file.read(16);
      if (fmt.size() != 16) return false;
      const quint16 tag = qFromLittleEndian<quint16>(fmt.constData());
      const quint16 channels = qFromLittleEndian<quint16>(fmt.constData() + 2);
      const quint32 rate = qFromLittleEndian<quint32>(fmt.constData() + 4);
      const quint16 bits = qFromLittleEndian<quint16>(fmt.constData() + 14);
      // The decoder behind QSoundEffect reads plain integer PCM only.
      formatOk = tag == 1 && channels >= 1 && rate > 0 &&
                 (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      if (!formatOk) return false;
      if (!file.seek(file.pos() + (size - 16) + (size & 1))) return false;
    } else if (id == "data") {
      return formatOk && size > 0;
    } else if (!file.seek(file.pos() + qint64(size) + (size & 1))) {
      return false;
    }
  }
  return false;
}

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

bool QtSound::Play(const QString& path) {
  if (!IsPlayableWave(path)) return false;
  const QString key = QFileInfo(path).absoluteFilePath();
  auto& player = players_[key];
  if (player) {
    player->stop();
  } else {
    player = std::make_unique<QSoundEffect>();
    player->setSource(QUrl::fromLocalFile(key));
  }
  // Returns at once: loading and playing go on in the background (or nowhere, without a device).
  player->play();
  return true;
}

void QtSound::Close(const QString& path) {
  const auto it = players_.find(QFileInfo(path).absoluteFilePath());
  if (it == players_.end()) return;
  it->second->stop();
  players_.erase(it);
}

std::optional<QSoundEffect::Status> QtSound::StatusOf(const QString& path) const {
  const auto it = players_.find(QFileInfo(path).absoluteFilePath());
  if (it == players_.end()) return std::nullopt;
  return it->second->status();
}

bool DesktopShell::MayHaveProgramFor(const QString& path) const {
  const QString type = QMimeDatabase().mimeTypeForFile(path).name();
  QProcess query;
  query.start(associationQuery_, {QStringLiteral("query"), QStringLiteral("default"), type});
  if (!query.waitForStarted(2000)) return true;  // no query tool: let the opener try
  if (!query.waitForFinished(5000)) {
    query.kill();
    query.waitForFinished(1000);
    return true;
  }
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return true;
  return !query.readAllStandardOutput().trimmed().isEmpty();
}

int DesktopShell::Open(const QString& path) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) return shellcode::kFileNotFound;
  if (!MayHaveProgramFor(info.absoluteFilePath())) return shellcode::kNoAssociation;
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()))) {
    return shellcode::kNoAssociation;
  }
  return shellcode::kOpened;
}

void QtClipboard::Clear() {
  QGuiApplication::clipboard()->clear();
}

void QtClipboard::SetImage(const QImage& image) {
  QGuiApplication::clipboard()->setImage(image);
}

LockFileInstanceLock::LockFileInstanceLock() = default;
LockFileInstanceLock::~LockFileInstanceLock() = default;

QString LockFileInstanceLock::LockPathFor(const QString& dataFolder) {
  return QDir(dataFolder).filePath(QStringLiteral("instance.lock"));
}

namespace {

// Older than this, a lock file without readable content is no longer being written.
constexpr qint64 kUnreadableLockAgeMs = 10000;

bool UnreadableAndOld(const QLockFile& lock, const QString& path) {
  if (lock.getLockInfo(nullptr, nullptr, nullptr)) return false;
  const QDateTime modified = QFileInfo(path).lastModified();
  return modified.isValid() &&
         qAbs(modified.msecsTo(QDateTime::currentDateTime())) > kUnreadableLockAgeMs;
}

}  // namespace

InstanceLockResult LockFileInstanceLock::Acquire(const QString& dataFolder) {
  const QString folder = QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath());
  // The data folder made here is where the data go next: it is made to last like every folder
  // the program makes. A folder that cannot be made or kept is no place to run on.
  try {
    MakeFolders(folder);
  } catch (const RunTimeError&) {
    return InstanceLockResult::kUnavailable;
  }
  if (!QFileInfo(folder).isDir()) return InstanceLockResult::kUnavailable;
  // The same folder spelled differently is one folder with one lock.
  const QString path = LockPathFor(QFileInfo(folder).canonicalFilePath());
  if (held_.count(path)) return InstanceLockResult::kHeld;
  auto lock = std::make_unique<QLockFile>(path);
  // Held for the whole run: only a dead owner makes a lock stale, never its age.
  lock->setStaleLockTime(0);
  bool taken = lock->tryLock(0);
  if (!taken && lock->error() != QLockFile::LockFailedError) {
    return InstanceLockResult::kUnavailable;
  }
  // A lock file left empty by a crash names no owner to check. Removing it fails while a running
  // process holds the file's own lock, so only a dead one is swept away.
  if (!taken && UnreadableAndOld(*lock, path) && lock->removeStaleLockFile()) {
    taken = lock->tryLock(0);
  }
  if (!taken) return InstanceLockResult::kHeldElsewhere;
  held_.emplace(path, std::move(lock));
  return InstanceLockResult::kHeld;
}
