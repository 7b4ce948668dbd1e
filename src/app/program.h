#pragma once

#include <QWidget>
#include <memory>

class Form1;
class Form2;
class Form3;
class Form4;
class Form5;
class Form7;
class Form81;
class Form82;
class MDIForm1;
class SharedState;

// The running program: the main window with every screen, and the start-up sequence that brings
// them from nothing to the first screen and back to a consistent state after a re-initialisation.
// It lives above every screen, since start-up calls into all of them.
class Program {
 public:
  explicit Program(SharedState& state);
  ~Program();

  // The whole start-up sequence. Answers false when this process must end: another instance
  // already runs, or the user closed the program while start-up ran. A re-initialisation asked for
  // while it runs waits for it and runs after it.
  bool StartupInit();

  MDIForm1& Main() { return *main_; }
  Form2& EntryListScreen() { return *form2_; }
  Form4& SettingsScreen() { return *form4_; }
  Form1& RegistrationScreen() { return *form1_; }
  Form3& ReportScreen() { return *form3_; }
  Form5& ComparisonScreen() { return *form5_; }
  Form7& ChartScreen() { return *form7_; }
  Form81& DayCopyWindow() { return *form81_; }
  Form82& WholeDayWindow() { return *form82_; }

 private:
  // Installs every operation that one screen offers another.
  void InstallOperations();
  void End();
  void RunStartupSequence();
  template <typename F>
  void Step(F&& body);

  SharedState& state_;
  std::unique_ptr<MDIForm1> main_;
  Form1* form1_ = nullptr;
  Form2* form2_ = nullptr;
  Form3* form3_ = nullptr;
  Form4* form4_ = nullptr;
  Form5* form5_ = nullptr;
  Form7* form7_ = nullptr;
  Form81* form81_ = nullptr;
  Form82* form82_ = nullptr;
  bool running_ = false;
  bool pending_ = false;
};

// The location text reported for an error in a start-up step that has no handling of its own.
inline const char* const kStartupLocation = " StartupInit :  1101";
