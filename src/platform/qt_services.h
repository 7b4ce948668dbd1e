#pragma once

#include <QSoundEffect>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "platform/services.h"

class QLockFile;

// The text of a message or input box as shown: built messages separate their lines with CR (and
// a line of two spaces), which a Qt label shows as newlines only.
QString MessageDisplayText(const QString& text);

// Modal message boxes and the input box, captioned in Japanese. A box with a timeout has no owner
// and closes itself answering Ok.
class QtMessageService : public MessageService {
 public:
  MsgResult Show(const MessageRequest& request) override;
  std::optional<QString> Input(const QString& prompt, const QString& title,
                               const QString& defaultText) override;
};

class SystemClock : public ClockService {
 public:
  QDateTime Now() const override;
  // A QTimer of its own for each caller.
  std::unique_ptr<Ticks> Every(int intervalMs, std::function<void()> tick) override;
};

// Waits on a steady clock while processing pending events, sleeping briefly between checks.
class SteadyWaits : public WaitService {
 public:
  void Wait(double seconds) override;
};

// Plays .wav files through QSoundEffect. Each file keeps its own player until it is closed, so
// a reminder chime can sound over a help voice; without an audio device nothing is heard.
class QtSound : public SoundService {
 public:
  QtSound();
  ~QtSound() override;
  bool Play(const QString& path) override;
  void Close(const QString& path) override;
  // The state of the player open for `path`; nullopt when none is open.
  std::optional<QSoundEffect::Status> StatusOf(const QString& path) const;

 private:
  std::map<QString, std::unique_ptr<QSoundEffect>> players_;
};

// True when `path` is a RIFF/WAVE file of integer PCM that the sound player can decode.
bool IsPlayableWave(const QString& path);

// Codes of a shell open: above 32 success, 32 or less the reason it failed.
namespace shellcode {
inline constexpr int kOpened = 42;
inline constexpr int kFileNotFound = 2;
inline constexpr int kNoAssociation = 31;
}  // namespace shellcode

// Opens a document with the program the desktop associates with its type. The desktop's opener
// starts in the background and cannot tell us that nothing could open the file, so the
// association is asked first (`xdg-mime query default`): a type without a program fails at once
// with kNoAssociation, as the user must learn that the workbook did not open. Without the query
// tool the opening is simply tried.
class DesktopShell : public ShellService {
 public:
  explicit DesktopShell(QString associationQuery = QStringLiteral("xdg-mime"))
      : associationQuery_(std::move(associationQuery)) {}
  int Open(const QString& path) override;

 private:
  // False only when the desktop answered that no program opens files of this one's type.
  bool MayHaveProgramFor(const QString& path) const;

  QString associationQuery_;
};

class QtClipboard : public ClipboardService {
 public:
  void Clear() override;
  void SetImage(const QImage& image) override;
};

// A lock file in the data folder, made when missing. Once held, the lock is kept until this
// object is destroyed. A lock left by a process that has died is taken over.
class LockFileInstanceLock : public InstanceLockService {
 public:
  LockFileInstanceLock();
  ~LockFileInstanceLock() override;
  InstanceLockResult Acquire(const QString& dataFolder) override;

  // Where the lock for `dataFolder` lives.
  static QString LockPathFor(const QString& dataFolder);

 private:
  std::map<QString, std::unique_ptr<QLockFile>> held_;
};
