/*
 * Fills the work hours table with wide times, shows the form at its placed size and measures that
 * no cell text is cut by its column or lies outside the view.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/grid.h"
#include "registration/registration_screen.h"
#include "registration_fixture.h"
#include "support/grid_text_fit.h"

namespace {

using namespace regtest;

TEST_F(RegistrationTest, WorkHoursTableShowsEveryTextWholeAtItsPlacedSize) {
  // The widest times a setting box can hold.
  for (int row : {1, 2, 9, 10, 11, 12}) settings[std::size_t(row)] = "23:45";
  // The table is filled after the settings are changed, and measured once the form is shown and
  // its events are processed.
  FillWorkHoursTable(state(), *form);
  FlexGrid& table = *form->VSFlexGrid7;
  form->resize(twips::ToPixels(26850), twips::ToPixels(12675));
  form->show();
  QCoreApplication::processEvents();

  EXPECT_EQ(table.ColWidth(0), 1300);
  const std::vector<CutCellText> cut = CellTextsCutByTheirColumns(table);
  EXPECT_TRUE(cut.empty()) << Describe(cut).toStdString();
  const std::vector<CutCellText> outside = CellsOutsideTheView(table);
  EXPECT_TRUE(outside.empty()) << Describe(outside).toStdString();
}

}  // namespace
