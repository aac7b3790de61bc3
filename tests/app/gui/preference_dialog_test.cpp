// File Preference: the dialog opens with what WIN.INI holds, OK writes every
// key and applies it at once, Cancel changes nothing, and what was chosen is
// what the program starts with the next time.
#include "app/gui/preference_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/app_globals.h"
#include "app/gui/shell_state.h"
#include "document/current_attributes.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/new_form_state.h"
#include "document/process_globals.h"
#include "panes/gui/rulers.h"
#include "platform/base/control_messages.h"
#include "platform/base/profile.h"
#include "platform/dialog/dialog.h"
#include "platform/menu/menu.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/app/gui/shell_fixture.h"
#include "tests/tools/gui/filling_fixture.h"
#include "tests/platform/support/dialog_testing.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/platform/support/process_reset.h"
#include "tests/platform/support/qt_input.h"
#include "tools/font_list.h"

namespace tessaly::test {
namespace {

// Differs from the 1 and 0 that the tests expect for OK and Cancel, so it can't be mistaken for
// either result.
constexpr int kUnanswered = 7;

// Each test begins with the program already started on settings that hold no preference keys. The
// helpers that take a dialog belong inside the function given to RunPreferences, while the dialog
// is open; Key, FileText and MenuChecked look at the outcome from outside.
class PreferenceDialogTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(Start());
  }
  // Runs File Preference with `act` inside the dialog; the dialog's result.
  int RunPreferences(std::function<void(HWND)> act) {
    int result = -2;
    // The answer is queued first because RunPreferenceDialog returns only when the dialog is over.
    // The queued function holds its own copy of `act`, while whatever `act` itself refers to stays
    // alive in the waiting test.
    QueueDialogAnswer(IDD_PREFERENCE, kUnanswered, [&, act](HWND dialog) { act(dialog); });
    result = RunPreferenceDialog();
    return result;
  }
  // Handles messages until none is left. The null window in PeekMessage takes in every window of
  // the thread, so the child controls get their input too, and the argument plays no part. This
  // hides the fixture's Pump without arguments.
  static void Pump(HWND) {
    MSG msg;
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  // A real click in the middle of the control.
  static void ClickItem(HWND dialog, int id) {
    const HWND item = GetDlgItem(dialog, id);
    RECT r{};
    // A client rectangle starts at 0,0, so right and bottom are the width and height and their
    // halves give the middle.
    GetClientRect(item, &r);
    PressMouse(item, r.right / 2, r.bottom / 2);
    ReleaseMouse(item, r.right / 2, r.bottom / 2);
    // The click is handled before returning, so the next step of a test already sees its effect.
    Pump(dialog);
  }
  static void SetText(HWND dialog, int id, const char* text) { SetDlgItemText(dialog, id, text); }
  static std::string Text(HWND dialog, int id) {
    // Holds 63 characters and the closing zero; longer text would be cut. The longest text the
    // tests read this way has 31.
    char text[64] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }
  static bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) != 0; }
  // In the Windows API CB_SETCURSEL sends no selection notice to the parent, so the tests count on
  // the choice being picked up at OK.
  static void SelectFace(HWND dialog, int index) {
    SendDlgItemMessage(dialog, IDC_PREF_FACE, CB_SETCURSEL, WPARAM(index), 0);
  }
  // Reads the file itself, past the profile functions, so two readings show any difference in the
  // text and not just in a key someone thought to ask for.
  std::string FileText() const {
    std::ifstream in(dir_ + "/win.ini");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string Key(const char* key) const {
    char value[64] = {};
    // The default keeps two cases apart: a key written with no value reads as an empty string, a
    // key that isn't there as "<absent>".
    GetProfileString("Tessaly", key, "<absent>", value, sizeof value);
    return value;
  }
  bool MenuChecked(uint16_t item) const { return GetMenuState(Shell().menu, item, MF_BYCOMMAND) & MF_CHECKED; }
  // The font list's first face other than `not`.
  static std::string FaceAt(int index) { return FaceListChoices("").items.at(size_t(index)); }
};

TEST_F(PreferenceDialogTest, AnAbsentSectionOpensWithTheDialogsDefaults) {
  // The fonts differ between machines, so the expected count and row are worked out from the same
  // list, with Arial as the wanted face, and not fixed as numbers.
  const ListChoices faces = FaceListChoices("Arial");
  ASSERT_FALSE(faces.items.empty());
  RunPreferences([&](HWND dialog) {
    EXPECT_TRUE(IsChecked(dialog, IDC_PREF_SHOW_TOOLBOX));
    EXPECT_TRUE(IsChecked(dialog, IDC_PREF_SHOW_RULER));  // shown, as start-up shows them
    EXPECT_TRUE(IsChecked(dialog, IDC_PREF_INCH));
    EXPECT_FALSE(IsChecked(dialog, IDC_PREF_CM));
    EXPECT_TRUE(IsChecked(dialog, IDC_PREF_TOP_DOWN));
    EXPECT_FALSE(IsChecked(dialog, IDC_PREF_RIGHT_TO_LEFT));
    EXPECT_EQ(Text(dialog, IDC_PREF_SIZE), "12");
    EXPECT_EQ(Text(dialog, IDC_PREF_CHECK_TEXT), "");
    EXPECT_EQ(SendDlgItemMessage(dialog, IDC_PREF_FACE, CB_GETCOUNT, 0, 0), LRESULT(faces.items.size()));
    EXPECT_EQ(SendDlgItemMessage(dialog, IDC_PREF_FACE, CB_GETCURSEL, 0, 0), faces.selected);
  });
  EXPECT_TRUE(RulersExist());
}

TEST_F(PreferenceDialogTest, OkWithTheDefaultsKeepsWhatIsShownAndWritesEveryKey) {
  const RECT viewBefore = PlaceOf(Shell().formView);
  EXPECT_EQ(RunPreferences([&](HWND dialog) { ClickItem(dialog, IDOK); }), 1);
  EXPECT_TRUE(RulersExist());
  EXPECT_TRUE(MenuChecked(IDM_RULER));
  EXPECT_TRUE(MenuChecked(IDM_TOOLBAR));
  EXPECT_EQ(PlaceOf(Shell().formView), viewBefore);
  // None of these keys was in the file before, so finding them shows that OK wrote them. For
  // CheckChar an empty result counts as written, since a missing key would read "<absent>".
  EXPECT_EQ(Key("Ruler"), "1");
  EXPECT_EQ(Key("ToolBox"), "1");
  EXPECT_EQ(Key("Unit"), "0");
  EXPECT_EQ(Key("Layout"), "0");
  EXPECT_EQ(Key("DefSize"), "12");
  EXPECT_EQ(Key("CheckChar"), "");
  EXPECT_EQ(Key("DefFont"), FaceListChoices("Arial").items.at(size_t(FaceListChoices("Arial").selected)));
}

TEST_F(PreferenceDialogTest, UntickingShowRulerHidesThem) {
  EXPECT_EQ(RunPreferences([&](HWND dialog) {
    // A click toggles the box, and the rulers are shown by default, so one click is enough to turn
    // them off.
    ClickItem(dialog, IDC_PREF_SHOW_RULER);
    ClickItem(dialog, IDOK);
  }), 1);
  EXPECT_FALSE(RulersExist());
  EXPECT_FALSE(MenuChecked(IDM_RULER));
  EXPECT_EQ(Key("Ruler"), "0");
  EXPECT_EQ(PlaceOf(Shell().formView).left, 0);  // the view moved into the rulers' place
}

TEST_F(PreferenceDialogTest, EverythingChosenIsAppliedAtOnce) {
  const std::string face = FaceAt(1);
  EXPECT_EQ(RunPreferences([&](HWND dialog) {
    ClickItem(dialog, IDC_PREF_SHOW_TOOLBOX);  // off; "Show Ruler" stays on
    ClickItem(dialog, IDC_PREF_CM);
    ClickItem(dialog, IDC_PREF_RIGHT_TO_LEFT);
    // Looked at before OK, because choosing one button of a pair must clear the other while the
    // dialog is still open.
    EXPECT_TRUE(IsChecked(dialog, IDC_PREF_CM));
    EXPECT_FALSE(IsChecked(dialog, IDC_PREF_INCH));
    EXPECT_FALSE(IsChecked(dialog, IDC_PREF_TOP_DOWN));
    SelectFace(dialog, 1);
    SetText(dialog, IDC_PREF_SIZE, "20");
    SetText(dialog, IDC_PREF_CHECK_TEXT, "X");
    ClickItem(dialog, IDOK);
  }), 1);
  EXPECT_FALSE(Shell().toolboxShown);
  EXPECT_FALSE(MenuChecked(IDM_TOOLBAR));
  EXPECT_TRUE(RulersExist());
  EXPECT_TRUE(MenuChecked(IDM_RULER));
  EXPECT_EQ(PlaceOf(Rulers().horizontal).top, 0);  // no toolbox above them now
  EXPECT_EQ(App().rulerUnit, IDM_UNIT_CM);
  EXPECT_EQ(Process().fieldSortMode, kSortModeRightToLeft);
  EXPECT_TRUE(MenuChecked(IDM_SORT_RIGHT_TO_LEFT));
  EXPECT_FALSE(MenuChecked(IDM_SORT_TOP_DOWN));
  EXPECT_EQ(CurrentAttrs().defaultFace, face);
  // Points become device units at 72 points to the inch. At 300 dpi this is 20 * 300 / 72 = 83,
  // the fraction dropped; multiplying first keeps the loss below one unit.
  EXPECT_EQ(CurrentAttrs().defaultFontHeight, 20 * Process().referenceDpi / 72);
  EXPECT_STREQ(App().checkChars, "X");
  EXPECT_EQ(Key("ToolBox"), "0");
  EXPECT_EQ(Key("Ruler"), "1");
  EXPECT_EQ(Key("Unit"), "1");
  EXPECT_EQ(Key("Layout"), "1");
  EXPECT_EQ(Key("DefFont"), face);
  EXPECT_EQ(Key("DefSize"), "20");
  EXPECT_EQ(Key("CheckChar"), "X");
}

TEST_F(PreferenceDialogTest, CancelWritesAndChangesNothing) {
  // Written after the program has started without these keys. The checks inside the dialog
  // therefore hold only if it reads the settings when it opens, not what was loaded at start-up.
  WriteSettings("Unit=1\nCheckChar=ok\n");
  const std::string before = FileText();
  EXPECT_EQ(RunPreferences([&](HWND dialog) {
    EXPECT_TRUE(IsChecked(dialog, IDC_PREF_CM));
    EXPECT_EQ(Text(dialog, IDC_PREF_CHECK_TEXT), "ok");
    ClickItem(dialog, IDC_PREF_SHOW_TOOLBOX);
    ClickItem(dialog, IDC_PREF_INCH);
    SetText(dialog, IDC_PREF_CHECK_TEXT, "changed");
    ClickItem(dialog, IDCANCEL);
  }), 0);
  // Comparing the whole text catches a key that was added as well as one that was changed.
  EXPECT_EQ(FileText(), before);
  EXPECT_TRUE(Shell().toolboxShown);
  EXPECT_TRUE(RulersExist());
}

TEST_F(PreferenceDialogTest, SizesOutOfRangeAreStoredAsTwelve) {
  // One size below the accepted range, one above it, a word without a number, and nothing at all.
  // OK still closes the dialog and puts 12 in their place; at 300 dpi the height is then 12 * 300
  // / 72 = 50.
  for (const char* typed : {"5", "100", "abc", ""}) {
    RunPreferences([&](HWND dialog) {
      SetText(dialog, IDC_PREF_SIZE, typed);
      ClickItem(dialog, IDOK);
    });
    EXPECT_EQ(Key("DefSize"), "12") << typed;
    EXPECT_EQ(CurrentAttrs().defaultFontHeight, 12 * Process().referenceDpi / 72) << typed;
  }
}

TEST_F(PreferenceDialogTest, AFaceThatIsNotInstalledShowsTheFirstAndOkWritesIt) {
  // A name that is set but unknown falls back to row 0, unlike an absent key, for which the dialog
  // looks for Arial. OK then replaces the unknown name in the file.
  WriteSettings("DefFont=No Such Face At All\n");
  RunPreferences([&](HWND dialog) {
    EXPECT_EQ(SendDlgItemMessage(dialog, IDC_PREF_FACE, CB_GETCURSEL, 0, 0), 0);
    ClickItem(dialog, IDOK);
  });
  EXPECT_EQ(Key("DefFont"), FaceAt(0));
}

TEST_F(PreferenceDialogTest, TheCheckTextTakesThirtyOneCharacters) {
  RunPreferences([&](HWND dialog) {
    const HWND box = GetDlgItem(dialog, IDC_PREF_CHECK_TEXT);
    SetFocus(box);
    // Typed key by key, because an edit control's length limit holds for typing and not for text
    // set by the program. Of the 40 characters the last 9 are refused.
    TypeText(box, QString(40, QChar('v')));
    Pump(dialog);
    EXPECT_EQ(Text(dialog, IDC_PREF_CHECK_TEXT), std::string(31, 'v'));
    ClickItem(dialog, IDOK);
  });
  EXPECT_EQ(std::string(App().checkChars), std::string(31, 'v'));
}

TEST_F(PreferenceDialogTest, WhatWasChosenIsWhatTheNextStartShows) {
  const std::string face = FaceAt(1);
  RunPreferences([&](HWND dialog) {
    ClickItem(dialog, IDC_PREF_SHOW_TOOLBOX);
    ClickItem(dialog, IDC_PREF_SHOW_RULER);
    ClickItem(dialog, IDC_PREF_CM);
    ClickItem(dialog, IDC_PREF_RIGHT_TO_LEFT);
    SelectFace(dialog, 1);
    SetText(dialog, IDC_PREF_SIZE, "9");
    // The blanks on both sides are part of the test: they have to survive being written to the
    // file and read back.
    SetText(dialog, IDC_PREF_CHECK_TEXT, " v ");
    ClickItem(dialog, IDOK);
  });
  SendMessage(Main(), WM_CLOSE, 0, 0);
  // Closing the window ends the first run and the reset clears what it left in memory. The folder
  // with win.ini stays, so the file alone carries the choices into the second start.
  ResetProcessState();
  // Set again after the reset, as SetUp does, so that a dialog without a queued answer is refused
  // and can't wait for a user.
  RequireDialogAnswers(true);
  ASSERT_TRUE(Start());
  EXPECT_FALSE(Shell().toolboxShown);
  EXPECT_FALSE(RulersExist());  // "Show Ruler" was unticked
  EXPECT_EQ(App().rulerUnit, IDM_UNIT_CM);
  EXPECT_EQ(Process().fieldSortMode, kSortModeRightToLeft);
  EXPECT_TRUE(GetMenuState(Shell().menu, IDM_SORT_RIGHT_TO_LEFT, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_STREQ(App().checkChars, " v ");
  // A new page takes its font from the settings.
  NewForm().newPaperIndex = kUserSizeRow;
  // The size is filled in directly because the New dialog below is simply answered with 1 and
  // nobody types into it.
  NewForm().newPageWidth = 1000;
  NewForm().newPageHeight = 1000;
  QueueDialogAnswer(IDD_NEW_FORM, 1);
  Command(IDM_NEW);
  EXPECT_EQ(CurrentAttrs().defaultFace, face);
  EXPECT_EQ(FaceName(CurrentAttrs().currentFont), face);
  // 9 * 300 / 72 is 37.5, which integer division makes 37.
  EXPECT_EQ(CurrentAttrs().currentFont.lfHeight, 9 * 300 / 72);
  EXPECT_EQ(CurrentAttrs().currentPointSize, 9);
  RunPreferences([&](HWND dialog) {
    EXPECT_FALSE(IsChecked(dialog, IDC_PREF_SHOW_TOOLBOX));
    EXPECT_TRUE(IsChecked(dialog, IDC_PREF_CM));
    EXPECT_TRUE(IsChecked(dialog, IDC_PREF_RIGHT_TO_LEFT));
    EXPECT_EQ(Text(dialog, IDC_PREF_SIZE), "9");
    EXPECT_EQ(Text(dialog, IDC_PREF_CHECK_TEXT), " v ");
    EXPECT_EQ(SendDlgItemMessage(dialog, IDC_PREF_FACE, CB_GETCURSEL, 0, 0), 1);
  });
}

// Two fields: A high on the left, B lower on the right. Top-down reads A
// first, right-to-left B.
class PreferenceOrderTest : public FillingTest {};

TEST_F(PreferenceOrderTest, ChangingTheOrderReSortsTheFields) {
  ASSERT_TRUE(StartOnPage(MakeBlankPage(2550, 3300)));
  const int16_t a = AddTextField("A", RECT{100, 100, 200, 140});
  const int16_t b = AddTextField("B", RECT{1500, 300, 1600, 340});
  // Sets the opposite order first, so that the dialog has something to change; the ASSERT confirms
  // that A leads before the dialog runs.
  Command(IDM_SORT_TOP_DOWN);
  Pump();
  ASSERT_EQ(FirstLiveField(), a);
  QueueDialogAnswer(IDD_PREFERENCE, kUnanswered, [](HWND dialog) {
    // Sends the notice a click would cause, in the 16-bit layout: the control id in wParam, the
    // control's handle in the low word of lParam and BN_CLICKED in the high word.
    SendMessage(dialog, WM_COMMAND, IDC_PREF_RIGHT_TO_LEFT, MAKELPARAM(uint16_t(GetDlgItem(dialog, IDC_PREF_RIGHT_TO_LEFT)), BN_CLICKED));
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  RunPreferenceDialog();
  Pump();
  EXPECT_EQ(Process().fieldSortMode, kSortModeRightToLeft);
  EXPECT_EQ(FirstLiveField(), b);
  EXPECT_EQ(NextLiveField(b), a);
  // The sort has to be finished by now, with no mark left that the order is out of date.
  EXPECT_FALSE(Doc().orderDirty);
}

}  // namespace
}  // namespace tessaly::test
