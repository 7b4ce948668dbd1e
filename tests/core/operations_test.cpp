#include <gtest/gtest.h>

#include <QSet>

#include "core/shared_state.h"
#include "platform/runtime_error.h"
#include "support/test_program.h"

namespace {

// Operations of a struct of its own: the list follows whatever the struct declares.
struct TwoOperations : OperationList {
  Operation<void()> First{this, "First"};
  Operation<int(int)> Second{this, "Second"};
};

TEST(OperationList, ListsEveryDeclaredOperationUntilItIsInstalled) {
  TwoOperations ops;
  EXPECT_EQ(ops.Names(), (QStringList{"First", "Second"}));
  EXPECT_EQ(ops.Missing(), (QStringList{"First", "Second"}));
  ops.Second = [](int n) { return n + 1; };
  EXPECT_EQ(ops.Missing(), QStringList{"First"});
  EXPECT_EQ(ops.Second(41), 42);
  ops.First = [] {};
  EXPECT_TRUE(ops.Missing().isEmpty());
}

TEST(OperationList, CallingAnOperationNobodyInstalledIsARunTimeErrorNamingIt) {
  TwoOperations ops;
  try {
    ops.Second(1);
    FAIL() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), errnum::kInternal);
    EXPECT_TRUE(e.description().contains("Second")) << e.description().toStdString();
  }
}

// Every operation of the program starts missing, once and under a name of its own.
TEST(OperationList, TheProgramsOperationsStartMissingEachUnderItsOwnName) {
  TestProgram program;
  const Operations& ops = program.State().ops;
  const QStringList names = ops.Names();
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
  EXPECT_EQ(ops.Missing(), names);
}

}  // namespace
