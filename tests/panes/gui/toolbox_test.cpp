// The toolbox driven with the mouse and keys on the running program: tool
// buttons, style buttons, spinners, the face and size lists, help lines,
// and what it shows.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "app/gui/shell_state.h"
#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "document/form_document.h"
#include "panes/gui/status_bar.h"
#include "panes/gui/toolbox.h"
#include "panes/toolbox_layout.h"
#include "platform/base/control_messages.h"
#include "platform/base/param_pointer.h"
#include "platform/menu/menu.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/platform/support/qt_input.h"
#include "tests/tools/gui/filling_fixture.h"
#include "tools/font_list.h"
#include "tools/font_units.h"
#include "view/gui/guide_drawing.h"
#include "view/gui/view_painting.h"
#include "view/guide_lines.h"
#include "view/paint_state.h"

namespace tessaly::test {
namespace {

// Runs the whole program with a page open, sends mouse and key input to the toolbox or its child
// windows, and then compares what the user would see with the stored state. A test normally calls
// Open first, then makes a bar with ClickView or a field with TypeField, whose returned number is
// used to read that field's record later. Two states are watched side by side: the current
// attributes, which the toolbox shows and changes, and the field records, which may take a value
// later than the attributes do. Button states and text are judged from screenshots, so messages
// have to be pumped before a picture means anything.
class ToolboxTest : public FillingTest {
protected:
  void Open() {
    // A failed ASSERT here leaves Open but not the test that called it, so the lines after the
    // call still run.
    ASSERT_TRUE(StartOnPage(MakeBlankPage(1200, 3000)));
    Command(IDM_ACTUAL_SIZE);
    Pump();
  }
  // Looked up afresh on each call, because the toolbar command destroys the window and makes
  // another. A handle kept across that command goes stale.
  HWND Box() const { return Shell().toolbox; }
  HWND ValueBox(uint16_t id) const { return GetDlgItem(Box(), id); }
  // The result is in the toolbox's client coordinates, ready for MoveMouse and PressMouse on
  // Box().
  static POINT Centre(int16_t hot) {
    const RECT r = ToolboxHotRect(hot);
    return POINT{int16_t((r.left + r.right) / 2), int16_t((r.top + r.bottom) / 2)};
  }
  void Press(int16_t hot, int y = -1) { PressToolbox(hot, y); }
  void Release(int16_t hot, int y = -1) { ReleaseToolbox(hot, y); }
  void Click(int16_t hot, int y = -1) { ClickToolbox(hot, y); }
  // Typing at the clicked point makes the field current, so Current() read straight afterwards is
  // its number. The number stays usable with Record() once another field is current.
  int16_t TypeField(int x, int y, std::u16string_view text) {
    ClickView(x, y);
    Type(text);
    return Current();
  }
  bool Checked(uint16_t item) const { return (GetMenuState(Shell().menu, item, MF_BYCOMMAND) & MF_CHECKED) != 0; }
  // Holds the mouse on a spinner half until `done` or 5 s; pumps as the loop would.
  template <typename Done>
  void HoldUntil(Done done) {
    // The unsigned subtraction stays right when the tick counter wraps. Running out of time is not
    // reported here, so the expectations after the call have to catch it.
    const uint32_t start = GetTickCount();
    while (!done() && GetTickCount() - start < 5000) {
      // Sleeps until a message arrives instead of spinning. The condition and the time limit are
      // therefore looked at between messages, not continuously.
      WaitMessage();
      Pump();
    }
  }
  // A raised button has a white ring inside its outline; a pressed one a dark one.
  bool LooksPressed(int16_t hot) {
    // Takes a new picture on each call, so it shows the state at that moment. One pixel near the
    // top left corner decides: white has red 255, and anything under 160 counts as the dark ring.
    const QImage image = Shot(Box());
    const RECT r = ToolboxHotRect(hot);
    return qRed(image.pixel(r.left + 2, r.top + 2)) < 160;  // +1 inside the outline, +1 for the border
  }
  // Counts the pixels darker than middle grey. The two outermost pixels on each side are left out,
  // so that a box's border is not taken for text.
  int InkIn(HWND hwnd) {
    const QImage image = Shot(hwnd);
    int ink = 0;
    for (int y = 2; y < image.height() - 2; ++y)
      for (int x = 2; x < image.width() - 2; ++x) ink += qGray(image.pixel(x, y)) < 128;
    return ink;
  }
};

TEST_F(ToolboxTest, ToolButtonsSwitchToolsMoveTheCheckMarkAndShowTheActiveOnePressed) {
  Open();
  EXPECT_TRUE(LooksPressed(kHotInputDataTool));
  EXPECT_FALSE(LooksPressed(kHotSelectFieldTool));
  Click(kHotSelectFieldTool);
  EXPECT_EQ(Painting().activeTool, kToolSelectField);
  EXPECT_TRUE(Checked(IDM_TOOL_SELECT_FIELD));
  EXPECT_FALSE(Checked(IDM_TOOL_INPUT_DATA));
  EXPECT_TRUE(LooksPressed(kHotSelectFieldTool));
  EXPECT_FALSE(LooksPressed(kHotInputDataTool));
  Click(kHotSelectFieldTool);  // the active tool's button: nothing
  EXPECT_EQ(Painting().activeTool, kToolSelectField);
  Command(IDM_TOOL_SELECT_IMAGE);  // from the menu: the buttons follow
  EXPECT_TRUE(LooksPressed(kHotSelectImageTool));
  EXPECT_FALSE(LooksPressed(kHotSelectFieldTool));
}

TEST_F(ToolboxTest, TheSelectImageToolsViewShowsNoGuideLines) {
  Open();
  // One horizontal guide at page row 400. The count has to be set too, since the array entry alone
  // does not say that the guide exists.
  Guides().hGuides[0] = 400;
  Guides().hCount = 1;
  // The view paints its guide lines through its hook, as the guide code does.
  PaintHooks().drawGuideLines = [](HDC dc, const RECT& page) {
    DrawGuideLine(dc, Guides().hGuides[0], POINT{page.left, page.top}, POINT{page.right, page.bottom}, kGuideHorizontal);
  };
  // Writing to the guide array directly tells no window about it, so the view is invalidated by
  // hand and pumped to get the line painted.
  InvalidateRect(View(), nullptr, false);
  Pump();
  // Looks at the page point (600, 400), which lies on the guide. Much red with little green rules
  // out both white paper, where green is high, and black ink, where red is low.
  auto guideShown = [&] {
    const QImage image = Shot(View());
    const POINT at = ClientOf(POINT{600, 400});
    const QRgb p = image.pixel(at.x + 1, at.y + 1);  // the view's border
    return qRed(p) > 150 && qGreen(p) < 100;
  };
  EXPECT_TRUE(guideShown());
  Click(kHotSelectImageTool);
  EXPECT_FALSE(guideShown());
  Click(kHotSelectFieldTool);
  EXPECT_TRUE(guideShown());
  Click(kHotInputDataTool);
  EXPECT_TRUE(guideShown());
}

TEST_F(ToolboxTest, ClicksDoNothingWhileNoFormIsOpen) {
  // Written before Start, so that the toolbox setting is there when the program comes up. The
  // clicks need a toolbox even though no page is opened.
  WriteSettings("ToolBox=1\n");
  ASSERT_TRUE(Start());
  Pump();
  Click(kHotSelectFieldTool);
  Click(kHotBold);
  EXPECT_EQ(Painting().activeTool, kToolInputData);
  // 400 is the normal weight; a bold click that got through would have left 700.
  EXPECT_EQ(CurrentAttrs().currentFont.lfWeight, 400);
}

TEST_F(ToolboxTest, BoldOnTheToolboxAtABarMakesTheNextTypedFieldBold) {
  Open();
  // Leaves an input bar with no field under it, so Bold can change only what the next field will
  // start with.
  ClickView(100, 200);
  EXPECT_FALSE(LooksPressed(kHotBold));
  Click(kHotBold);
  EXPECT_TRUE(LooksPressed(kHotBold));
  EXPECT_TRUE(Checked(IDM_BOLD));
  // The click has to hand the focus back to the edit window, or the typing below would not reach
  // the form.
  EXPECT_EQ(GetFocus(), Edit());
  Type(u"x");
  EXPECT_EQ(Record(Current()).font.lfWeight, 700);
}

TEST_F(ToolboxTest, StyleButtonsChangeTheCurrentField) {
  Open();
  const int16_t field = TypeField(100, 200, u"Smith");
  Click(kHotItalic);
  Click(kHotUnderline);
  EXPECT_EQ(Record(field).font.lfItalic, 1);
  EXPECT_EQ(Record(field).font.lfUnderline, 1);
  EXPECT_TRUE(LooksPressed(kHotItalic) && LooksPressed(kHotUnderline));
  Click(kHotItalic);
  EXPECT_EQ(Record(field).font.lfItalic, 0);
  EXPECT_FALSE(LooksPressed(kHotItalic));
  EXPECT_FALSE(Checked(IDM_ITALIC));
}

TEST_F(ToolboxTest, ASpinnerStepsOnPressAndRepeatsEveryQuarterSecondWhileHeld) {
  Open();
  const int16_t field = TypeField(100, 200, u"Smith");
  // Taken before the press, so the measured time covers the first step and both repeats.
  const uint32_t pressed = GetTickCount();
  Press(kHotCharSpacingSpin, 5);
  // Spacing is kept in tenths, so one step of 10 is 1.0. The first step comes with the press
  // itself, without waiting for the timer.
  EXPECT_EQ(CurrentAttrs().currentCharSpacing, 10);
  EXPECT_EQ(SpinState(), kSpinCharUp);
  EXPECT_EQ(Record(field).charSpacing, 0);  // applied on release
  HoldUntil([] { return CurrentAttrs().currentCharSpacing >= 30; });
  // The press gives 10, and two repeats bring it to 30, so at least two intervals must have
  // passed. The 20 ms allow for coarse timer ticks.
  EXPECT_GE(GetTickCount() - pressed, 2 * kSpinInterval - 20);
  Release(kHotCharSpacingSpin, 5);
  // Read after the release, because the value need not be exactly 30. The checks below are
  // relative to it.
  const int16_t reached = CurrentAttrs().currentCharSpacing;
  EXPECT_EQ(SpinState(), kSpinNone);
  EXPECT_EQ(Record(field).charSpacing, reached);
  // Down from the lower half; the middle rows do nothing.
  Click(kHotCharSpacingSpin, 13);
  EXPECT_EQ(CurrentAttrs().currentCharSpacing, reached);
  Click(kHotCharSpacingSpin, 20);
  EXPECT_EQ(CurrentAttrs().currentCharSpacing, reached - 10);
  EXPECT_EQ(Record(field).charSpacing, reached - 10);
  EXPECT_EQ(GetFocus(), Edit());
}

TEST_F(ToolboxTest, ASpinnerAtItsTopLimitGoesToNinetyNinePointNineThenBeepsOnEveryTick) {
  Open();
  // 99.0 in tenths. A full step would give 1000, so the press is cut short at 999.
  CurrentAttrs().currentLineSpacing = 990;
  Press(kHotLineSpacingSpin, 5);
  EXPECT_EQ(CurrentAttrs().currentLineSpacing, 999);
  // Read after the press, so that only beeps from the held button are counted.
  const int beeps = MessageBoxes().beeps;
  HoldUntil([&] { return MessageBoxes().beeps >= beeps + 2; });
  // The loop stops at the first count of two or more, so the exact comparison also catches a tick
  // that beeps more than once.
  EXPECT_EQ(MessageBoxes().beeps, beeps + 2);
  EXPECT_EQ(CurrentAttrs().currentLineSpacing, 999);
  Release(kHotLineSpacingSpin, 5);
  // The field about to be typed takes the spinner's value.
  EXPECT_EQ(Editing().workRecord.lineSpacing, 999);
}

TEST_F(ToolboxTest, ASpinnerAtZeroBeepsGoingDown) {
  Open();
  Press(kHotCharSpacingSpin, 20);
  // The value stays at zero and does not go negative.
  EXPECT_EQ(CurrentAttrs().currentCharSpacing, 0);
  const int beeps = MessageBoxes().beeps;
  HoldUntil([&] { return MessageBoxes().beeps > beeps; });
  EXPECT_EQ(MessageBoxes().beeps, beeps + 1);
  Release(kHotCharSpacingSpin, 20);
}

TEST_F(ToolboxTest, TheFaceListPreviewsWhileAnArrowIsHeldAndEnterTakesTheFace) {
  Open();
  const int16_t field = TypeField(100, 200, u"Smith");
  Click(kHotFaceDrop);
  const HWND list = OpenDropList();
  ASSERT_TRUE(IsWindow(list));
  EXPECT_EQ(GetFocus(), list);
  // The list belongs to the main window, not to the toolbox.
  EXPECT_EQ(GetParent(list), Main());
  const int16_t start = int16_t(SendMessage(list, LB_GETCURSEL, 0, 0));
  // The Down key needs an entry below the current one; with the last face current there would be
  // nothing to preview.
  ASSERT_LT(start + 1, Fonts().count);
  EXPECT_EQ(start, CurrentAttrs().currentFaceIndex);
  // The key is pressed without being released, which keeps the list in its preview state for the
  // checks that follow.
  PressKeyInFocus(Qt::Key_Down);
  Pump();
  const std::string next(EntryFaceName(*FontListEntry(int16_t(start + 1))));
  EXPECT_EQ(FaceName(CurrentAttrs().currentFont), next);  // previewed only
  EXPECT_NE(FaceName(Record(field).font), next);
  EXPECT_TRUE(IsWindow(list));
  ReleaseKeyInFocus(Qt::Key_Down);
  Pump();
  Key(Qt::Key_Return);
  EXPECT_FALSE(IsWindow(list));
  // Enter carries the previewed face from the current attributes into the field's record.
  EXPECT_EQ(FaceName(Record(field).font), next);
  EXPECT_EQ(CurrentAttrs().currentFaceIndex, start + 1);
  EXPECT_EQ(GetFocus(), Edit());
}

// A quick click: its release is queued for the toolbox before the press has
// opened the list; the list keeps the focus all the same.
TEST_F(ToolboxTest, TheListOpenedByAQuickClickKeepsTheFocus) {
  Open();
  ClickView(100, 200);
  const POINT at = Centre(kHotFaceDrop);
  MoveMouse(Box(), at.x, at.y);
  // No pump between press and release: pumping here would open the list before the release was
  // queued, and the case under test would not arise.
  PressMouse(Box(), at.x, at.y);
  ReleaseMouse(Box(), at.x, at.y);
  Pump();
  const HWND list = OpenDropList();
  ASSERT_TRUE(IsWindow(list));
  EXPECT_EQ(GetFocus(), list);
}

TEST_F(ToolboxTest, EscapeInTheFaceListTakesTheHighlightedFace) {
  Open();
  const int16_t field = TypeField(100, 200, u"Smith");
  Click(kHotFaceDrop);
  const HWND list = OpenDropList();
  ASSERT_TRUE(IsWindow(list));
  SendMessage(list, LB_SETCURSEL, 0, 0);  // the first face, highlighted without a notification
  // Escape accepts instead of cancelling. As no notification was sent, the face has to be read
  // from the list's selection when it closes.
  Key(Qt::Key_Escape);
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(FaceName(Record(field).font), EntryFaceName(*FontListEntry(0)));
}

TEST_F(ToolboxTest, AClickOutsideTheSizeListTakesTheHighlightedSize) {
  Open();
  const int16_t field = TypeField(100, 200, u"Smith");
  Click(kHotSizeDrop);
  const HWND list = OpenDropList();
  ASSERT_TRUE(IsWindow(list));
  // A start of -1 searches from the top of the list, and the exact match keeps longer entries that
  // begin with 24 from being found. A failed search returns a negative value.
  const LRESULT found = SendMessage(list, LB_FINDSTRINGEXACT, WPARAM(-1), PointerParam("24"));
  ASSERT_GE(found, 0);
  SendMessage(list, LB_SETCURSEL, WPARAM(found), 0);
  ClickView(600, 600);
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(CurrentAttrs().currentPointSize, 24);
  // At 300 pixels an inch, 24 points are 24 x 300 / 72 = 100 pixels.
  EXPECT_EQ(Record(field).font.lfHeight, 100);
  // The click went to the list, not to the form: the field stays current.
  EXPECT_EQ(Current(), field);
}

TEST_F(ToolboxTest, ClickingASizeInTheListTakesItAtOnce) {
  Open();
  ClickView(100, 200);
  MoveMouse(ValueBox(kSizeBox.id), 10, 10);
  PressMouse(ValueBox(kSizeBox.id), 10, 10);  // the size box opens the list too
  Pump();
  ReleaseMouse(ValueBox(kSizeBox.id), 10, 10);
  Pump();
  const HWND list = OpenDropList();
  ASSERT_TRUE(IsWindow(list));
  RECT client;
  GetClientRect(list, &client);
  // Row 3 of the list's client area falls in its first entry, as the list is opened near its top.
  PressMouse(list, 10, 3);  // the first entry: 6 points
  Pump();
  ReleaseMouse(list, 10, 3);
  Pump();
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(CurrentAttrs().currentPointSize, 6);
  // 25 pixels snap to the lower of 24 and 26. At a bar only the template's
  // height changes: the bar keeps its height.
  const RECT bar = Editing().inputMark;
  EXPECT_EQ(CurrentAttrs().currentFont.lfHeight, 24);
  EXPECT_EQ(Editing().workRecord.font.lfHeight, 24);
  EXPECT_EQ(Editing().inputMark, bar);
  // Typing turns the bar into a field, which shows that the template's height reaches the stored
  // record.
  Type(u"x");
  EXPECT_EQ(Record(Current()).font.lfHeight, 24);
}

TEST_F(ToolboxTest, ChoosingTheFaceAlreadyCurrentChangesNothing) {
  Open();
  const int16_t field = TypeField(100, 200, u"Smith");
  const FieldRecord before = Record(field);
  // Typing the field has changed the document, so the flag is cleared here; if it is set again,
  // the list did it.
  Doc().modified = false;
  Click(kHotFaceDrop);
  const HWND list = OpenDropList();
  ASSERT_TRUE(IsWindow(list));
  Key(Qt::Key_Return);
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(Record(field), before);
  EXPECT_FALSE(Doc().modified);
}

TEST_F(ToolboxTest, AFaceTheListLacksOpensAtTheFirstEntryWhichCanBeChosen) {
  Open();
  const int16_t field = TypeField(100, 200, u"Smith");
  // Changes the current font alone; the field's record keeps its own face until the list is
  // closed.
  SetFaceName(CurrentAttrs().currentFont, "No Such Face");
  Click(kHotFaceDrop);
  const HWND list = OpenDropList();
  ASSERT_TRUE(IsWindow(list));
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
  // The highlight has not moved since the list opened, yet Enter must still take it, because entry
  // 0 is not the current face. Unmoved is not the same as unchanged.
  Key(Qt::Key_Return);
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(FaceName(CurrentAttrs().currentFont), EntryFaceName(*FontListEntry(0)));
  EXPECT_EQ(FaceName(Record(field).font), EntryFaceName(*FontListEntry(0)));
}

TEST_F(ToolboxTest, TheSelectImageToolIgnoresTheFaceAndSizeBoxes) {
  Open();
  Command(IDM_TOOL_SELECT_IMAGE);
  Click(kHotFaceDrop);
  EXPECT_TRUE(IsNull(OpenDropList()));
  // The value box is a second way to open the list, so it is tried as well as the drop button.
  PressMouse(ValueBox(kSizeBox.id), 10, 10);
  Pump();
  ReleaseMouse(ValueBox(kSizeBox.id), 10, 10);
  Pump();
  EXPECT_TRUE(IsNull(OpenDropList()));
}

TEST_F(ToolboxTest, EveryPlaceShowsItsHelpLine) {
  Open();
  // One tool button, one style button and one spinner; for these the help number is the first
  // toolbox number plus the hot spot's own.
  for (int16_t hot : {kHotInputDataTool, kHotBold, kHotLineSpacingSpin}) {
    const POINT at = Centre(hot);
    MoveMouse(Box(), at.x, at.y);
    Pump();
    EXPECT_EQ(StatusBarHelpId(), kToolboxHelpFirst + hot);
  }
  MoveMouse(Box(), 600, 12);
  Pump();
  EXPECT_EQ(StatusBarHelpId(), 1000);
  // The value boxes are child windows that get their own mouse moves, so the position is relative
  // to the box and not to the toolbox.
  MoveMouse(ValueBox(kFaceBox.id), 20, 8);
  Pump();
  EXPECT_EQ(StatusBarHelpId(), 1053);
  MoveMouse(ValueBox(kLineSpacingBox.id), 20, 8);
  Pump();
  EXPECT_EQ(StatusBarHelpId(), 1060);
}

TEST_F(ToolboxTest, TheValueBoxesShowTheCurrentAttributes) {
  Open();
  for (const ValueBoxPlace& place : kValueBoxes) {
    const HWND box = ValueBox(place.id);
    ASSERT_TRUE(IsWindow(box));
    RECT r;
    GetWindowRect(box, &r);
    // GetWindowRect answers in screen coordinates. Subtracting the toolbox's client origin gives
    // positions that can be compared with the layout table.
    POINT origin{0, 0};
    ClientToScreen(Box(), &origin);
    EXPECT_EQ(r.left - origin.x, place.x);
    EXPECT_EQ(r.top - origin.y, kValueBoxTop);
    EXPECT_EQ(r.bottom - r.top, kValueBoxHeight);
    EXPECT_GT(InkIn(box), 0) << place.id;  // a face, 12, 0 and 0
  }
  const int ink = InkIn(ValueBox(kCharSpacingBox.id));
  CurrentAttrs().currentCharSpacing = 15;  // "1.5"
  // Setting the attribute directly does not repaint the box, so it is invalidated here. "1.5" has
  // more dark pixels than "0".
  InvalidateRect(ValueBox(kCharSpacingBox.id), nullptr, true);
  EXPECT_GT(InkIn(ValueBox(kCharSpacingBox.id)), ink);
}

// A click in a printed box sizes the font to it; the size box shows it.
TEST_F(ToolboxTest, AClickInABoxShowsTheSizeItTakesInTheSizeBox) {
  // Open is not used, because it starts on a blank page and the printed box has to be there from
  // the start. At 300 pixels an inch the default 12 points are 50 pixels, too tall for a box from
  // 100 to 140.
  MonoPage page = MakeBlankPage(1200, 3000);
  Frame(page, 100, 100, 700, 140, 2);  // lower than the default font
  ASSERT_TRUE(StartOnPage(page));
  Command(IDM_ACTUAL_SIZE);
  Pump();
  const HWND sizeBox = ValueBox(kSizeBox.id);
  const QImage before = Shot(sizeBox);
  const int16_t sizeBefore = CurrentAttrs().currentPointSize;
  ClickView(300, 120);
  Pump();
  // Checked before the pictures: if the size had not changed, the box would have no reason to look
  // different.
  ASSERT_NE(CurrentAttrs().currentPointSize, sizeBefore);
  EXPECT_NE(Shot(sizeBox), before);
}

TEST_F(ToolboxTest, ToolbarCommandDestroysAndRemakesTheToolbox) {
  Open();
  const int16_t field = TypeField(100, 200, u"Smith");
  // Kept so that the old window can be tested after F6, when Box() no longer leads to it.
  const HWND first = Box();
  ASSERT_TRUE(IsWindow(first));
  Key(Qt::Key_F6);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(Checked(IDM_TOOLBAR));
  // Without the toolbox, opening a field leaves the current attributes alone.
  Command(IDM_BOLD);
  const int16_t other = TypeField(100, 600, u"Jones");
  EXPECT_EQ(Record(other).font.lfWeight, 700);
  // Two pixels inside the field's corner, in page coordinates, so the click opens the existing
  // field and does not start a new one.
  ClickPage(Record(field).rect.left + 2, Record(field).rect.top + 2);
  EXPECT_EQ(Current(), field);
  EXPECT_EQ(CurrentAttrs().currentFont.lfWeight, 700);
  Key(Qt::Key_F6);
  EXPECT_TRUE(IsWindow(Box()));
  EXPECT_TRUE(Checked(IDM_TOOLBAR));
  EXPECT_TRUE(IsWindow(ValueBox(kFaceBox.id)));
  // The new toolbox has seen no click on Bold, so it must have taken the pressed look from the
  // current attributes.
  EXPECT_TRUE(LooksPressed(kHotBold));
}

}  // namespace
}  // namespace tessaly::test
