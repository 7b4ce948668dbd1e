#include "platform/qt_services.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <cerrno>
#include <cmath>
#include <functional>
#include <memory>

#include "support/file_faults.h"

namespace {

// --- message and input boxes -------------------------------------------------------------------

TEST(MessageDisplayText, ShowsEveryCarriageReturnAsALineBreak) {
  struct Case {
    QString built;
    QString shown;
  };
  // A lone "\r" is a break of its own, so "A\r  \rB" keeps its two spaces on a line between two
  // breaks, while the pair "\r\n" counts as one break and not two.
  const Case cases[] = {
      {"A\r  \rB\r  \r", "A\n  \nB\n  \n"},
      {"one\r\ntwo", "one\ntwo"},
      {"no break", "no break"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MessageDisplayText(c.built), c.shown) << c.shown.toStdString();
}

// Acts on the next modal dialog of type T from inside its event loop, the way a user would.
// A dialog that never appears fails the test instead of hanging it.
template <typename T>
class WhenModalUp {
 public:
  // Create this before the call that shows the dialog, since that call blocks. The timer then
  // fires inside the dialog's nested event loop. If the call returns without running events,
  // nothing fires and no failure is recorded here, which is why callers check Seen().
  explicit WhenModalUp(std::function<void(T*)> act) : act_(std::move(act)) {
    waited_.start();
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      // The cast gives null both when no modal widget is up and when it is of another type, so
      // polling simply goes on.
      if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
        // Stopping first makes this act once per object, even if act_ runs events itself. A second
        // dialog needs a second WhenModalUp.
        poll_.stop();
        seen_ = true;
        // This stays the last statement of the branch, because act_ may close the dialog or even
        // destroy it.
        act_(dialog);
      } else if (waited_.elapsed() > 10000) {
        poll_.stop();
        ADD_FAILURE() << "the dialog never came up";
      }
    });
    poll_.start();
  }
  bool Seen() const { return seen_; }

 private:
  std::function<void(T*)> act_;
  // The connected lambda holds `this`. The connection ends when this timer is destroyed, so no
  // callback outlives the object.
  QTimer poll_;
  QElapsedTimer waited_;
  bool seen_ = false;
};

// Holds copies of what the box displayed, so that expectations can run after Show() has returned,
// without touching the box. The parent pointer is for comparison only.
struct ShownBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QWidget* parent = nullptr;
};

ShownBox Capture(QMessageBox* box) {
  ShownBox shown{box->windowTitle(), box->text(), box->icon(), {}, box->parentWidget()};
  for (QAbstractButton* b : box->buttons()) shown.buttons << b->text();
  // The order of the buttons in a message box depends on the platform, so the captions are sorted.
  // Expected lists must be sorted too: "いいえ" (U+3044) comes before "はい" (U+306F).
  shown.buttons.sort();
  return shown;
}

// Finds the button by its exact caption and returns right after the click, since the click may
// close the box and the list of buttons is then stale.
void ClickButton(QMessageBox* box, const QString& caption) {
  for (QAbstractButton* b : box->buttons()) {
    if (b->text() == caption) {
      b->click();
      return;
    }
  }
  ADD_FAILURE() << "no button " << caption.toStdString();
  // Ends the modal loop although the button is missing, so Show() returns and the test fails
  // instead of hanging.
  box->done(0);
}

TEST(QtMessageService, TimedBoxHasNoOwnerAndClosesItselfAnsweringOk) {
  QWidget owner;
  MessageRequest request;
  request.text = "サンプルデータの初期化が完了しました。\r  \r";
  request.title = "サンプルデータの初期化";
  request.icon = MsgIcon::Question;
  // With the poller looking every 5 ms, a box that stays up for 50 ms is normally seen well before
  // it closes.
  request.timeoutMs = 50;
  request.owner = &owner;
  ShownBox shown;
  // Only looks and never clicks, so the box has to close through its own timeout.
  WhenModalUp<QMessageBox> look([&](QMessageBox* box) { shown = Capture(box); });

  QtMessageService messages;
  EXPECT_EQ(messages.Show(request), MsgResult::Ok);
  // Must come before the checks on `shown`: a box that was never seen would leave the defaults,
  // and the null parent would then pass without proof.
  ASSERT_TRUE(look.Seen());
  EXPECT_EQ(shown.title, QString("サンプルデータの初期化"));
  EXPECT_EQ(shown.text, QString("サンプルデータの初期化が完了しました。\n  \n"));
  EXPECT_EQ(shown.icon, QMessageBox::Question);
  EXPECT_EQ(shown.buttons, QStringList{"OK"});
  EXPECT_EQ(shown.parent, nullptr);
}

// Nobody presses anything here. The timeout answers Ok even though the box offers only yes and no,
// so callers cannot read a timed-out question as either choice.
TEST(QtMessageService, TimedQuestionStillAnswersOk) {
  MessageRequest request;
  request.buttons = MsgButtons::YesNo;
  request.timeoutMs = 50;
  QtMessageService messages;
  EXPECT_EQ(messages.Show(request), MsgResult::Ok);
}

// One user action and the answer it must lead to. The name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct AnswerCase {
  const char* name;
  MsgButtons buttons;
  std::function<void(QMessageBox*)> user;
  MsgResult expected;
};
// GoogleTest finds this by argument lookup and prints the name; otherwise a failing case would be
// shown as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class AnsweredBoxTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnsweredBoxTest, AnswersWhatTheUserChose) {
  const AnswerCase& c = GetParam();
  MessageRequest request;
  request.text = "削除します。\r  \r実行しますか?\r  \r";
  request.buttons = c.buttons;
  request.icon = MsgIcon::Question;
  ShownBox shown;
  WhenModalUp<QMessageBox> user([&](QMessageBox* box) {
    // Captured before the user's action, because that action closes the box.
    shown = Capture(box);
    c.user(box);
  });

  QtMessageService messages;
  EXPECT_EQ(messages.Show(request), c.expected);
  ASSERT_TRUE(user.Seen());
  // The request sets no title, so this is the title a box gets by default.
  EXPECT_EQ(shown.title, QString("ぽのろノクタ管理"));
  EXPECT_EQ(shown.text, QString("削除します。\n  \n実行しますか?\n  \n"));
  const QStringList captions =
      c.buttons == MsgButtons::YesNo ? QStringList{"いいえ", "はい"} : QStringList{"OK"};
  EXPECT_EQ(shown.buttons, captions);
}

// The key event is sent straight to the box, so the result does not depend on which window has the
// keyboard focus.
void PressEscape(QMessageBox* box) {
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(box, &escape);
}

// Dismissing a box without choosing a button depends on its kind: Escape or closing answers No to
// a question, while Escape on a plain notice answers Ok.
INSTANTIATE_TEST_SUITE_P(
    Buttons, AnsweredBoxTest,
    ::testing::Values(AnswerCase{"Ok", MsgButtons::Ok, [](QMessageBox* b) { ClickButton(b, "OK"); },
                                 MsgResult::Ok},
                      AnswerCase{"Yes", MsgButtons::YesNo,
                                 [](QMessageBox* b) { ClickButton(b, "はい"); }, MsgResult::Yes},
                      AnswerCase{"No", MsgButtons::YesNo,
                                 [](QMessageBox* b) { ClickButton(b, "いいえ"); }, MsgResult::No},
                      AnswerCase{"EscapeOnQuestion", MsgButtons::YesNo, PressEscape, MsgResult::No},
                      AnswerCase{"ClosedQuestion", MsgButtons::YesNo,
                                 [](QMessageBox* b) { b->close(); }, MsgResult::No},
                      AnswerCase{"EscapeOnNotice", MsgButtons::Ok, PressEscape, MsgResult::Ok}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QtMessageService, OwnerDestroyedWhileTheBoxIsUpAnswersNo) {
  auto* owner = new QWidget;
  MessageRequest request;
  request.buttons = MsgButtons::YesNo;
  request.owner = owner;
  // The lambda frees the owner while Show() is still inside the box's event loop, so nothing after
  // that loop may rely on the owner. Losing the owner counts as No, the same as dismissing the
  // question.
  WhenModalUp<QMessageBox> closeOwner([owner](QMessageBox*) { delete owner; });
  EXPECT_EQ(QtMessageService().Show(request), MsgResult::No);
  EXPECT_TRUE(closeOwner.Seen());
}

TEST(QtMessageService, IconsMapOntoQtIcons) {
  const std::pair<MsgIcon, QMessageBox::Icon> cases[] = {
      {MsgIcon::None, QMessageBox::NoIcon},       {MsgIcon::Information, QMessageBox::Information},
      {MsgIcon::Question, QMessageBox::Question}, {MsgIcon::Exclamation, QMessageBox::Warning},
      {MsgIcon::Stop, QMessageBox::Critical},
  };
  QtMessageService messages;
  for (const auto& [icon, qtIcon] : cases) {
    MessageRequest request;
    request.icon = icon;
    request.timeoutMs = 50;
    // The starting value equals the expected one for MsgIcon::None, so only the Seen() check
    // proves that case.
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    // Made anew for each icon, since a WhenModalUp acts on one dialog only.
    WhenModalUp<QMessageBox> look([&](QMessageBox* box) { shown = box->icon(); });
    messages.Show(request);
    ASSERT_TRUE(look.Seen());
    EXPECT_EQ(shown, qtIcon) << int(icon);
  }
}

TEST(QtMessageService, InputAnswersTheTypedTextOrNothingWhenCancelled) {
  QtMessageService messages;
  QString label, title, preset;
  WhenModalUp<QInputDialog> typed([&](QInputDialog* dialog) {
    label = dialog->labelText();
    title = dialog->windowTitle();
    // The preset is read before setTextValue() overwrites it.
    preset = dialog->textValue();
    dialog->setTextValue("2026/12/20");
    dialog->accept();
  });
  EXPECT_EQ(messages.Input("提出納期をyyyy/mm/dd\r  \rの形式で入力してください。\r  \r",
                           "提出納期の入力", "2026/01/01"),
            std::optional<QString>("2026/12/20"));
  EXPECT_EQ(label, QString("提出納期をyyyy/mm/dd\n  \nの形式で入力してください。\n  \n"));
  EXPECT_EQ(title, QString("提出納期の入力"));
  EXPECT_EQ(preset, QString("2026/01/01"));

  WhenModalUp<QInputDialog> cancelled([](QInputDialog* dialog) { dialog->reject(); });
  // Cancelling gives no value at all, which keeps it apart from an empty text that was accepted.
  EXPECT_EQ(messages.Input("prompt", "title", ""), std::nullopt);
  ASSERT_TRUE(cancelled.Seen());
}

// --- waits -------------------------------------------------------------------------------------

TEST(SteadyWaits, ProcessesPendingEventsAndTakesAtLeastTheTimeAsked) {
  bool postedBefore = false;
  bool duringWait = false;
  // The first timer is due at once, the second only 10 ms into the wait. Together they show that
  // events are processed during the wait and not just once at its start.
  QTimer::singleShot(0, [&] { postedBefore = true; });
  QTimer::singleShot(10, [&] { duringWait = true; });
  QElapsedTimer clock;
  clock.start();
  SteadyWaits().Wait(0.05);
  // The wait is given in seconds, so 0.05 is 50,000,000 ns. Counting in nanoseconds avoids the
  // rounding of whole milliseconds.
  EXPECT_GE(clock.nsecsElapsed(), 50'000'000);
  EXPECT_TRUE(postedBefore);
  EXPECT_TRUE(duringWait);
}

TEST(SteadyWaits, NothingToWaitReturnsWithoutProcessingEvents) {
  // NaN is neither above nor below zero: a guard written as `seconds <= 0` would let it through,
  // so it needs a case of its own.
  for (double seconds : {0.0, -1.0, std::nan("")}) {
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    SteadyWaits().Wait(seconds);
    EXPECT_FALSE(fired) << seconds;
    QCoreApplication::processEvents();  // let the timer go before `fired` goes out of scope
    // Shows that the timer really was pending during Wait(), so the earlier false result means
    // something.
    EXPECT_TRUE(fired);
  }
}

// --- instance lock -----------------------------------------------------------------------------

using Lock = InstanceLockResult;

// Each test gets its own temporary folder, so locks of different tests never meet.
class InstanceLockTest : public ::testing::Test {
 protected:
  // The data folder the lock protects; it does not exist until a lock makes it.
  QString Folder() const { return dir_.path() + "/DataCabinet/"; }

  // Another process that tries the lock of Folder() with TMPDIR set to `tempFolder` (or as it is,
  // when empty) and holds what it got until it is killed.
  struct Other {
    pid_t pid = -1;
    char answer = 0;  // 'y' held, 'n' refused, 'u' unavailable; 0 when it did not answer
  };
  // Returns once the child has answered, has died or 20 seconds have passed, so after an answer of
  // 'y' the lock is known to be held. The caller must pass the result to Kill(), as the child
  // never ends by itself after answering.
  Other StartOther(const QString& tempFolder) {
    int ready[2];
    // The default Other has pid -1 and answer 0, which Kill() ignores and the tests see as no
    // answer.
    if (pipe(ready) != 0) return {};
    const pid_t child = fork();
    if (child < 0) return {};
    // The child is a copy of the whole test process and must not return from this block, or it
    // would run the remaining tests a second time.
    if (child == 0) {
      close(ready[0]);
      // Set after the fork, so the parent keeps its own TMPDIR.
      if (!tempFolder.isEmpty()) setenv("TMPDIR", QFile::encodeName(tempFolder).constData(), 1);
      LockFileInstanceLock lock;
      const Lock got = lock.Acquire(Folder());
      const char answer = got == Lock::kHeld ? 'y' : got == Lock::kHeldElsewhere ? 'n' : 'u';
      // _exit() skips the exit handlers inherited from the test process.
      if (write(ready[1], &answer, 1) != 1) _exit(2);
      for (;;) pause();  // held until killed
    }
    // The parent drops its copy of the write end. If the child dies without answering, the pipe
    // then has no writer, read() returns 0 instead of blocking, and the answer stays 0.
    close(ready[1]);
    pollfd waitForChild{ready[0], POLLIN, 0};
    Other other{child, 0};
    if (poll(&waitForChild, 1, 20000) != 1 || read(ready[0], &other.answer, 1) != 1) {
      other.answer = 0;
    }
    close(ready[0]);
    return other;
  }
  static void Kill(const Other& other) {
    // The guard matters: kill() with pid -1 would signal every process this user may signal, and
    // pid 0 the test's own process group.
    if (other.pid <= 0) return;
    kill(other.pid, SIGKILL);
    // A killed child keeps its pid until it is reaped, so without this wait a check for whether
    // that process still exists would succeed.
    waitpid(other.pid, nullptr, 0);
  }

  QTemporaryDir dir_;
};

TEST_F(InstanceLockTest, SecondInstanceIsRefusedWhileTheFirstKeepsItsLock) {
  QTemporaryDir otherDir;
  LockFileInstanceLock first;
  // A second object in the same process is refused just like another process: the lock belongs to
  // the object, not to the process.
  LockFileInstanceLock second;
  ASSERT_EQ(first.Acquire(Folder()), Lock::kHeld);
  EXPECT_EQ(second.Acquire(Folder()), Lock::kHeldElsewhere);
  // The same folder spelled differently is still the same folder.
  EXPECT_EQ(second.Acquire(dir_.path() + "/DataCabinet"), Lock::kHeldElsewhere);
  // The test creates no "sub" folder, so recognising this spelling must not depend on one being
  // there.
  EXPECT_EQ(second.Acquire(dir_.path() + "/sub/../DataCabinet"), Lock::kHeldElsewhere);
  // Being refused one folder does not stop the object from locking another.
  EXPECT_EQ(second.Acquire(otherDir.path()), Lock::kHeld);
  // Every re-initialisation asks again; the holder keeps answering that it holds the lock.
  EXPECT_EQ(first.Acquire(Folder()), Lock::kHeld);
  EXPECT_EQ(first.Acquire(dir_.path() + "/DataCabinet"), Lock::kHeld);
  EXPECT_EQ(second.Acquire(Folder()), Lock::kHeldElsewhere);
}

// The lock protects the data, so it lies with them: a copy started with another temp folder
// finds it all the same.
TEST_F(InstanceLockTest, LockLivesInTheDataFolderItProtects) {
  LockFileInstanceLock lock;
  ASSERT_EQ(lock.Acquire(Folder()), Lock::kHeld);
  const QString path = LockFileInstanceLock::LockPathFor(Folder());
  EXPECT_TRUE(QFile::exists(path));
  // Folder() ends in a slash, so its absolutePath() is the folder itself and not the parent.
  EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(Folder()).absolutePath());
  // The lock creates exactly one file in the folder. The filter leaves out hidden files, so the
  // lock file must be a visible one.
  EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

TEST_F(InstanceLockTest, ACopyWithAnotherTempFolderIsRefused) {
  QTemporaryDir otherTemp;
  {
    SCOPED_TRACE("held here");
    LockFileInstanceLock ours;
    ASSERT_EQ(ours.Acquire(Folder()), Lock::kHeld);
    const Other other = StartOther(otherTemp.path());
    Kill(other);
    EXPECT_EQ(other.answer, 'n');
  }
  {
    SCOPED_TRACE("held by the other copy");
    const Other other = StartOther(otherTemp.path());
    LockFileInstanceLock ours;
    // Acquire runs while the other copy is still alive; after Kill() the lock would be stale and
    // could be taken over.
    const Lock here = ours.Acquire(Folder());
    Kill(other);
    EXPECT_EQ(other.answer, 'y');
    EXPECT_EQ(here, Lock::kHeldElsewhere);
  }
}

TEST_F(InstanceLockTest, ReleasedWhenTheHolderGoesAway) {
  {
    LockFileInstanceLock first;
    ASSERT_EQ(first.Acquire(Folder()), Lock::kHeld);
  }
  LockFileInstanceLock next;
  EXPECT_EQ(next.Acquire(Folder()), Lock::kHeld);
}

// Another process takes the lock; while it runs we are refused, once it is killed (leaving its
// lock file behind) the stale lock is taken over.
TEST_F(InstanceLockTest, LockOfAnotherProcessRefusesUntilThatProcessDies) {
  const Other other = StartOther(QString());
  LockFileInstanceLock ours;
  const Lock whileAlive = ours.Acquire(Folder());
  // Comes before the assertions, because a failing ASSERT leaves the test at once and the child
  // would stay paused for good.
  Kill(other);
  ASSERT_NE(other.answer, 0) << "the other process did not answer";
  EXPECT_EQ(other.answer, 'y');
  EXPECT_EQ(whileAlive, Lock::kHeldElsewhere);
  EXPECT_TRUE(QFile::exists(LockFileInstanceLock::LockPathFor(Folder())));
  // The same object that was refused above gets the lock now, so a refusal is not final.
  EXPECT_EQ(ours.Acquire(Folder()), Lock::kHeld);
}

TEST_F(InstanceLockTest, EmptyLockFileLeftByACrashIsTakenOverOnceOld) {
  ASSERT_TRUE(QDir().mkpath(Folder()));
  const QString path = LockFileInstanceLock::LockPathFor(Folder());
  // The fresh file comes first: it is refused and stays in place, then the second round truncates
  // it and dates it an hour back. Only age separates an abandoned empty file from one that another
  // instance has just created.
  for (const bool old : {false, true}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QDateTime written = QDateTime::currentDateTime().addSecs(old ? -3600 : 0);
    // setFileTime() needs the file to be open, so this comes before close().
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    LockFileInstanceLock lock;
    EXPECT_EQ(lock.Acquire(Folder()), old ? Lock::kHeld : Lock::kHeldElsewhere)
        << (old ? "old" : "fresh");
  }
}

// A folder that cannot hold the lock is told apart from a lock held elsewhere, so that it is
// reported and not taken for a free one.
TEST_F(InstanceLockTest, AFolderThatCannotHoldTheLockIsUnavailable) {
  QFile blocker(dir_.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // Two ways a folder cannot be made: the path is itself a plain file, or its parent is one.
  QStringList folders = {dir_.filePath("file"), dir_.filePath("file/DataCabinet")};
  const QString readOnly = dir_.filePath("readonly");
  ASSERT_TRUE(QDir().mkpath(readOnly));
  // Without the write permission the folder can be entered and listed, but no lock file can be
  // created in it.
  ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  // The superuser writes into any folder.
  if (geteuid() != 0) folders << readOnly;
  for (const QString& folder : folders) {
    SCOPED_TRACE(folder.toStdString());
    LockFileInstanceLock lock;
    EXPECT_EQ(lock.Acquire(folder), Lock::kUnavailable);
  }
  // Gives the write permission back before dir_ cleans up, since entries in a folder without it
  // cannot be deleted.
  QFile::setPermissions(readOnly,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The data folder made for the lock is synced as every folder the program makes. A file system
// that cannot sync a folder (fsync answers EINVAL there) keeps no such promise and is a place to
// run; a folder whose sync fails is not.
TEST_F(InstanceLockTest, AFolderSyncTheFileSystemCannotDoStillGivesTheLock) {
  const struct {
    int err;
    Lock lock;
  } cases[] = {{EINVAL, Lock::kHeld}, {ENOTSUP, Lock::kHeld}, {EIO, Lock::kUnavailable}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    const QString folder = dir_.filePath(QStringLiteral("%1/DataCabinet").arg(c.err));
    LockFileInstanceLock lock;
    SyncFault sync(c.err, [](int fd) { return IsFolderDescriptor(fd); });
    EXPECT_EQ(lock.Acquire(folder), c.lock);
  }
}

// --- shell and clipboard -----------------------------------------------------------------------

TEST(DesktopShell, MissingFileFailsWithFileNotFound) {
  QTemporaryDir dir;
  DesktopShell shell;
  for (const QString& path :
       {dir.filePath("【ユーザーマニュアル】ぽのろノクタ管理.pdf"), QString()}) {
    // An empty path is treated as a missing file, not as a case of its own.
    const int code = shell.Open(path);
    EXPECT_LE(code, 32) << path.toStdString();
    EXPECT_EQ(code, shellcode::kFileNotFound);
  }
}

// The offscreen platform can open no document, so an existing file fails as a desktop without an
// associated program would. Elsewhere the file would really be opened: not done here.
TEST(DesktopShell, FileNoProgramCanOpenFailsWithNoAssociation) {
  if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP() << "would open a real program";
  QTemporaryDir dir;
  const QString path = dir.filePath("表示出力_01.xls");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file exists but is empty, so the failure is about the missing program and not about a
  // missing file.
  file.close();
  EXPECT_EQ(DesktopShell().Open(path), shellcode::kNoAssociation);
}

// A desktop that knows no program for the file's type: the open fails at once, so that the user
// is told, instead of the desktop's opener failing later where nobody sees it.
TEST(DesktopShell, ATypeTheDesktopHasNoProgramForFailsWithNoAssociation) {
  QTemporaryDir dir;
  const QString path = dir.filePath("表示出力_01.xls");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // Stands in for xdg-mime: notes what it was asked and knows no program.
  const QString query = dir.filePath("query");
  QFile script(query);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  // The script's output goes to the file "asked", so its caller reads nothing back, which stands
  // for no known program.
  script.write(
      QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(dir.filePath("asked")).toUtf8());
  // Closing flushes the script and is needed before running it: Linux refuses to execute a file
  // that is still open for writing.
  script.close();
  script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

  EXPECT_EQ(DesktopShell(query).Open(path), shellcode::kNoAssociation);
  QFile asked(dir.filePath("asked"));
  ASSERT_TRUE(asked.open(QIODevice::ReadOnly)) << "the association was asked";
  // The file is empty, so its type can only come from the .xls ending. trimmed() drops the line
  // break that echo adds.
  EXPECT_EQ(asked.readAll().trimmed(), "query default application/vnd.ms-excel");
}

TEST(QtClipboard, PutsTheImageOnTheClipboard) {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(QColor(166, 201, 231));
  QtClipboard().SetImage(image);
  const QImage got = QGuiApplication::clipboard()->image();
  ASSERT_EQ(got.size(), image.size());
  EXPECT_EQ(got.pixelColor(2, 1), QColor(166, 201, 231));
}

// --- sound -------------------------------------------------------------------------------------

struct WaveShape {
  // The defaults describe a playable file, so a case names only what differs. In the wave format,
  // tag 1 is integer PCM, 3 is floating point and 0xFFFE is extensible.
  quint16 tag = 1;
  quint16 channels = 1;
  quint16 bits = 16;
  bool extraChunk = false;  // a LIST chunk of odd size between "fmt " and "data"
  bool dataFirst = false;
};

// Builds one RIFF chunk: four-character id, little-endian 32-bit size, body, and a zero byte if
// the body is odd. The size leaves out the header and the padding: "INFOabc" is stored with size 7
// but takes 8 + 7 + 1 = 16 bytes.
QByteArray Chunk(const char* id, const QByteArray& body) {
  QByteArray chunk(id, 4);
  chunk += QByteArray(4, 0);
  qToLittleEndian<quint32>(quint32(body.size()), chunk.data() + 4);
  chunk += body;
  if (body.size() & 1) chunk += '\0';
  return chunk;
}

QByteArray Wave(const WaveShape& shape) {
  const quint32 rate = 8000;
  QByteArray fmt(16, 0);
  // Bytes per frame. The default gives 1 * 16 / 8 = 2, so 400 frames make 800 bytes, or 0.05 s at
  // 8000 Hz. With 12 bits the division rounds down to 1, and with no channels the data is empty.
  const quint16 block = quint16(shape.channels * shape.bits / 8);
  qToLittleEndian<quint16>(shape.tag, fmt.data());
  qToLittleEndian<quint16>(shape.channels, fmt.data() + 2);
  qToLittleEndian<quint32>(rate, fmt.data() + 4);
  qToLittleEndian<quint32>(rate * block, fmt.data() + 8);
  qToLittleEndian<quint16>(block, fmt.data() + 12);
  qToLittleEndian<quint16>(shape.bits, fmt.data() + 14);
  const QByteArray data = Chunk("data", QByteArray(int(block) * 400, '\0'));
  QByteArray body = "WAVE";
  if (shape.dataFirst) body += data;
  body += Chunk("fmt ", fmt);
  // The odd body puts a padding byte before "data"; a reader that steps on by the stored size
  // alone would miss the next chunk.
  if (shape.extraChunk) body += Chunk("LIST", "INFOabc");
  if (!shape.dataFirst) body += data;
  return Chunk("RIFF", body);
}

class SoundTest : public ::testing::Test {
 protected:
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    // WriteOnly truncates, so a name can be reused without leftovers from a longer file. The file
    // is closed on return, so readers see all the bytes.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QTemporaryDir dir_;
};

TEST_F(SoundTest, OnlyIntegerPcmWavesArePlayable) {
  struct Case {
    const char* name;
    QByteArray bytes;
    bool playable;
  };
  // Cut to 30 bytes below, it keeps the 12-byte RIFF start, the 8-byte "fmt " header and only 10
  // of the 16 format bytes.
  const QByteArray good = Wave({});
  const Case cases[] = {
      {"pcm16", good, true},
      {"pcm8 stereo", Wave({.channels = 2, .bits = 8}), true},
      {"pcm24", Wave({.bits = 24}), true},
      {"odd chunk before data", Wave({.extraChunk = true}), true},
      {"float", Wave({.tag = 3, .bits = 32}), false},
      {"extensible", Wave({.tag = 0xFFFE}), false},
      {"data before fmt", Wave({.dataFirst = true}), false},
      {"12 bits", Wave({.bits = 12}), false},
      {"no channels", Wave({.channels = 0}), false},
      {"cut in the header", good.left(30), false},
      {"text", "This is not a sound.\n", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsPlayableWave(Write("W01.wav", c.bytes)), c.playable) << c.name;
  }
  EXPECT_FALSE(IsPlayableWave(dir_.filePath("missing.wav")));
  EXPECT_FALSE(IsPlayableWave(dir_.path()));
}

// Processes events until the player of `path` has finished loading (or a generous deadline).
void LetLoad(const QtSound& sound, const QString& path) {
  QElapsedTimer deadline;
  deadline.start();
  // A path without a player has no status, which differs from Loading, so the loop ends at once
  // for it, as it does after a load error.
  while (sound.StatusOf(path) == QSoundEffect::Loading && deadline.elapsed() < 10000) {
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
  // A few more rounds so that the loaded sound starts on the (missing) device.
  for (int k = 0; k < 20; ++k) QCoreApplication::processEvents();
}

// The test machines have no audio device: playing must neither block nor crash there.
TEST_F(SoundTest, PlaysWithoutBlockingAndClosesHarmlessly) {
  const QString voice = Write("W01.wav", Wave({}));
  const QString chime = Write("ポップアップ1.wav", Wave({.channels = 2}));
  QtSound sound;
  sound.Close(voice);  // nothing played yet
  EXPECT_FALSE(sound.Play(dir_.filePath("W02.wav")));
  EXPECT_FALSE(sound.Play(Write("bad.wav", "RIFF")));
  // A refused file leaves no player behind.
  EXPECT_EQ(sound.StatusOf(dir_.filePath("W02.wav")), std::nullopt);

  EXPECT_TRUE(sound.Play(voice));
  EXPECT_TRUE(sound.Play(chime));  // over the voice, which goes on
  LetLoad(sound, voice);
  LetLoad(sound, chime);
  EXPECT_EQ(sound.StatusOf(voice), QSoundEffect::Ready);
  EXPECT_EQ(sound.StatusOf(chime), QSoundEffect::Ready);
  EXPECT_TRUE(sound.Play(chime));  // again, from the start

  sound.Close(chime);
  EXPECT_EQ(sound.StatusOf(chime), std::nullopt);
  // Players are kept per path: closing one leaves the other loaded.
  EXPECT_EQ(sound.StatusOf(voice), QSoundEffect::Ready);
  sound.Close(chime);  // closing again does nothing
  EXPECT_EQ(sound.StatusOf(voice), QSoundEffect::Ready);
  sound.Close(voice);
  EXPECT_EQ(sound.StatusOf(voice), std::nullopt);
  // Playing a closed path again works and creates a new player for it.
  EXPECT_TRUE(sound.Play(chime));
  LetLoad(sound, chime);
}

TEST_F(SoundTest, ClosingWhileStillLoadingIsHarmless) {
  const QString path = Write("W03.wav", Wave({}));
  QtSound sound;
  EXPECT_TRUE(sound.Play(path));
  // No events have run since Play(), so the player is closed before its loading could be reported
  // through the event loop.
  sound.Close(path);
  EXPECT_EQ(sound.StatusOf(path), std::nullopt);
  // Delivers whatever loading and closing left queued while `sound` still exists, so a late
  // notification to a closed player would show up here.
  QCoreApplication::processEvents();
}

}  // namespace
