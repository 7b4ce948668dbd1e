#include "registration/entry_hand_over.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "core/guard.h"
#include "core/main_window.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "keywords/keyword_panel.h"
#include "platform/grid.h"
#include "registration/day_clock.h"
#include "registration/registration_screen.h"
#include "registration/show_entry.h"

namespace {

// The keyword grid's columns that stay visible for a keyword kind: the row numbers and the
// keyword (for 分類 its ノクタ level, for 勤務形態 the colour swatch and the name).
std::vector<int> KeywordColumnsShown(int kind) {
  switch (kind) {
    case 1:
      return {0, 3};
    case 4:
      return {0, 1, 2};
    default:
      return {0, 1};
  }
}

}  // namespace

void OpenRegistrationForEntry(SharedState& state, Form1& form) {
  OpenRegistrationScreen(state, form);
  if (state.KeywordKind >= 1 && state.KeywordKind <= 4) {
    form.Frame1->Command1[std::size_t(state.KeywordKind)]->setFocus();
  }
  form.Command10[1]->setEnabled(true);
  form.Command10[2]->setEnabled(true);
  if (auto* main = qobject_cast<MDIForm1*>(form.window())) {
    main->SetButtonPicture(kEntryListScreen, ButtonPicture::Normal);
    main->SetButtonPicture(kRegistrationScreen, ButtonPicture::Selected);
  }
  state.ToolbarSelected = kRegistrationScreen;
  state.CurrentScreen = kRegistrationScreen;
}

void ShowEntryFromList(SharedState& state, Form1& form, int32_t recordNo) {
  state.CurrentEntryNo = recordNo;
  form.Label7->setText(EntryCounterText(recordNo, state.MainCount));
  ShowEntryRecord(state, form);

  // The entry's first quarter hour stands one row below the top of the clock.
  FlexGrid& clock = *form.VSFlexGrid3;
  for (int r = 1; r < clock.Rows(); ++r) {
    if (clock.TextMatrix(r, 0) == kShownEntryMark) {
      ShowClockRow(clock, r);
      break;
    }
  }

  // The start and the end each preset their boxes when their own label reads; an end at
  // midnight stays 24時.
  PresetPickerPairs(form);

  state.ops.RefreshWholeDay();

  FlexGrid& keywords = *form.Frame1->VSFlexGrid1;
  for (int c = 0; c < keywords.Cols(); ++c) keywords.SetColHidden(c, true);
  for (int c : KeywordColumnsShown(state.KeywordKind)) {
    if (c < keywords.Cols()) keywords.SetColHidden(c, false);
  }
}

void InstallEntryHandOverOperations(SharedState& state, Form1& form) {
  QPointer<Form1> screen(&form);
  state.ops.OpenRegistrationForEntry = [&state, screen] {
    if (screen) OpenRegistrationForEntry(state, *screen);
  };
  state.ops.ShowEntryFromList = [&state, screen](int32_t recordNo) {
    if (screen) ShowEntryFromList(state, *screen, recordNo);
  };
}
