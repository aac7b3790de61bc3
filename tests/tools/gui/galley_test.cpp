// The Galley: a pasted text with tabs and line ends offered piece by piece,
// dropped into new and existing fields by clicks on the form view while the
// rest of the program waits.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/gui/shell_state.h"
#include "document/editing_state.h"
#include "document/field_table.h"
#include "platform/base/control_messages.h"
#include "platform/base/param_pointer.h"
#include "platform/base/window_messages.h"
#include "platform/menu/menu.h"
#include "platform/window/cursor.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/platform/support/qt_input.h"
#include "tests/tools/gui/editing_fixture.h"
#include "tools/field_undo.h"
#include "tools/gui/galley.h"
#include "view/gui/page_overview_window.h"
#include "view/view_state.h"

namespace tessaly::test {
namespace {

// Runs test steps while the Galley is open. Paste does not return until the Galley closes, so the
// steps cannot simply follow it: they are queued in `steps_` and started one at a time from Qt
// timers that fire inside the Galley's loop. What a step captures can be checked after
// PasteIntoGalley returns.
class GalleyTest : public EditingTest {
protected:
  void SetUp() override {
    EditingTest::SetUp();
    StartBlank();
  }
  // Runs `steps` one after another inside the Galley's modal loop (each
  // once everything the one before caused has been handled), then closes
  // the Galley; Paste opens it with `text`.
  void PasteIntoGalley(const std::u16string& text, std::vector<std::function<void()>> steps) {
    SetDesktopText(text);
    steps_ = std::move(steps);
    next_ = 0;
    // Has to be set before the Paste command, as the next line of the test runs only once the
    // Galley has closed.
    QTimer::singleShot(0, [this] { RunStep(); });
    QTimer::singleShot(10000, [] { PostMessage(GalleyWindow(), WM_CLOSE, 0, 0); });  // never hang
    Command(IDM_PASTE);
    Pump();
  }
  // A step runs once the loop has handled everything waiting (the input
  // the step before made).
  void RunStep() {
    // Ends the chain when the Galley is gone, so a leftover timer runs no step and posts nothing.
    if (IsNull(GalleyWindow())) return;
    MSG waiting;
    // PM_NOREMOVE leaves the message for the Galley's own loop. Taking it out here would lose the
    // input that the step before made.
    if (PeekMessage(&waiting, HWND{}, 0, 0, PM_NOREMOVE)) {
      QTimer::singleShot(0, [this] { RunStep(); });
      return;
    }
    if (next_ >= steps_.size()) {
      PostMessage(GalleyWindow(), WM_CLOSE, 0, 0);
      return;
    }
    steps_[next_++]();
    // Set only after the step has returned, so steps never overlap, even when one runs the message
    // loop itself as Key does.
    QTimer::singleShot(0, [this] { RunStep(); });
  }
  static HWND List() { return GetDlgItem(GalleyWindow(), IDC_GALLEY_LIST); }
  static std::vector<std::string> Pieces() {
    std::vector<std::string> pieces;
    const int count = int(SendMessage(List(), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[300] = {};
      SendMessage(List(), LB_GETTEXT, WPARAM(i), PointerParam(text, sizeof text));
      pieces.emplace_back(text);
    }
    return pieces;
  }
  static void Choose(int piece) { SendMessage(List(), LB_SETCURSEL, WPARAM(piece), 0); }
  // Unlike ClickPage this does not pump. The events stay queued for the Galley's loop, and RunStep
  // holds back the next step until they are handled.
  void ClickPageInGalley(int x, int y) {
    const POINT p = ClientOf(POINT{int16_t(x), int16_t(y)});
    MoveMouse(View(), p.x, p.y);
    PressMouse(View(), p.x, p.y);
    ReleaseMouse(View(), p.x, p.y);
  }
  // Gives -1 when no field matches, and the last match in list order when several do.
  int16_t FieldWithText(const std::string& text) const {
    int16_t found = -1;
    ForEachLiveField([&](int16_t index) {
      if (TextOf(index) == text) found = index;
    });
    return found;
  }

  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
};

TEST_F(GalleyTest, TheFourPiecesAreOfferedAndDroppedWhereClicked) {
  const int16_t existing = AddTextField("old", RECT{600, 600, 700, 640});
  Editing().currentField = -1;
  std::vector<std::string> shown;
  // The tab and the first line end part x, y and z, and the line end after z leaves an empty
  // fourth piece.
  PasteIntoGalley(u"x\ty\r\nz\r\n", {
                                          [&] {
                                            shown = Pieces();
                                            Choose(0);
                                            ClickPageInGalley(300, 400);
                                          },
                                          [&] {
                                            // A dropped piece leaves the list and the rest move
                                            // up, so y is now piece 0 and the empty one is piece
                                            // 2.
                                            EXPECT_EQ(Pieces(), (std::vector<std::string>{"y", "z", ""}));
                                            Choose(2);  // the empty piece drops nothing and stays
                                            ClickPageInGalley(300, 800);
                                          },
                                          [&] {
                                            EXPECT_EQ(Pieces().size(), 3u);
                                            Choose(0);
                                            ClickPageInGalley(620, 620);  // on the existing field
                                          },
                                      });
  EXPECT_EQ(shown, (std::vector<std::string>{"x", "y", "z", ""}));
  EXPECT_TRUE(IsNull(GalleyWindow()));
  const int16_t dropped = FieldWithText("x");
  ASSERT_GE(dropped, 0);
  // The new field's top left corner is the page point that was clicked.
  EXPECT_EQ(Record(dropped).rect.left, 300);
  EXPECT_EQ(Record(dropped).rect.top, 400);
  EXPECT_EQ(TextOf(existing), "y");
  EXPECT_EQ(LiveFields(), 2);
  EXPECT_EQ(FieldUndoSlot().kind, kSnapshotNone);  // drops take no snapshot
  EXPECT_EQ(Current(), -1);
}

TEST_F(GalleyTest, WhileOpenItSitsOverTheViewAndTheRestOfTheProgramWaits) {
  RECT view{};
  GetWindowRect(View(), &view);
  RECT galley{};
  bool menuGreyed = false;
  HCURSOR overView{};
  PasteIntoGalley(u"a\tb", {
                               [&] {
                                 // Measured in the step and compared later, because the window no
                                 // longer exists once PasteIntoGalley returns.
                                 GetWindowRect(GalleyWindow(), &galley);
                                 menuGreyed = GetMenuState(Shell().menu, 1, MF_BYPOSITION) & MF_GRAYED;
                                 Key(Qt::Key_A, Qt::ControlModifier);  // Select All does not run
                                 SendMessage(Main(), WM_CLOSE, 0, 0);  // nor does closing
                                 Choose(0);
                                 MoveMouse(View(), 50, 50);
                               },
                               [&] { overView = GetCursor(); },
                           });
  EXPECT_EQ(galley.left, view.left);
  EXPECT_EQ(galley.top, view.top);
  EXPECT_EQ(galley.right - galley.left, 120);
  EXPECT_EQ(galley.bottom - galley.top, view.bottom - view.top);
  EXPECT_TRUE(menuGreyed);
  EXPECT_FALSE(GetMenuState(Shell().menu, 1, MF_BYPOSITION) & MF_GRAYED);  // given back
  EXPECT_TRUE(IsWindow(Main()));
  EXPECT_EQ(LiveFields(), 0);
  EXPECT_FALSE(IsNull(overView));
  EXPECT_NE(overView, Shell().toolCursors[0]);
}

TEST_F(GalleyTest, AClickOnTheOverviewCentresItsFrameThereAndScrollsTheView) {
  const RECT before = Overview().frame;
  ASSERT_GT(before.bottom - before.top, 0);
  const POINT centre{int16_t((before.left + before.right) / 2), int16_t((before.top + before.bottom) / 2)};
  // Six rows below the centre, so centring the frame there has to move it down, which is why
  // scrollY is expected to grow.
  const POINT click{int16_t(centre.x + 3), int16_t(centre.y + 6)};  // inside the frame, off its centre
  // The qualified name reaches the view state; plain View() here is the fixture's window handle.
  const int scrollBefore = tessaly::View().scrollY;
  PasteIntoGalley(u"a\tb", {[&] {
                              const HWND overview = Overview().window;
                              MoveMouse(overview, click.x, click.y);
                              PressMouse(overview, click.x, click.y);
                              ReleaseMouse(overview, click.x, click.y);
                            }});
  const RECT after = Overview().frame;
  EXPECT_EQ((after.left + after.right) / 2, click.x);
  EXPECT_EQ((after.top + after.bottom) / 2, click.y);
  EXPECT_GT(tessaly::View().scrollY, scrollBefore);
  EXPECT_EQ(LiveFields(), 0);  // a pan drops nothing
}

TEST_F(GalleyTest, ADropOnTheCurrentFieldOpensItAfresh) {
  const int16_t field = AddTextField("before", RECT{300, 300, 500, 340});
  // Makes the field current before the paste, so the drop hits a field that is already open for
  // editing.
  ClickPage(320, 320);
  ASSERT_EQ(Current(), field);
  PasteIntoGalley(u"after\tmore", {[&] {
                                      Choose(0);
                                      ClickPageInGalley(320, 320);
                                    }});
  EXPECT_EQ(TextOf(field), "after");
  // The stored text and the edit control are checked apart, as a drop could change one and leave
  // the other showing "before".
  EXPECT_EQ(EditText(), "after");
  EXPECT_EQ(Editing().workRecord.rect, Record(field).rect);
  Type(u"!");  // typing goes on from what the field now holds
  EXPECT_EQ(TextOf(field), "after!");
}

}  // namespace
}  // namespace tessaly::test
