// Character formatting on the select field tool's selection: every selected
// field changes, with one undo snapshot for the whole change.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <vector>

#include "app/gui/shell_state.h"
#include "document/current_attributes.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "panes/gui/toolbox.h"
#include "panes/toolbox_layout.h"
#include "platform/base/control_messages.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/param_pointer.h"
#include "platform/dialog/dialog.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "tools/gui/form_view_access.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/platform/support/commdlg_answers.h"
#include "tests/platform/support/dialog_testing.h"
#include "tests/platform/support/qt_input.h"
#include "tests/tools/gui/editing_fixture.h"
#include "tools/field_selection.h"
#include "tools/field_undo.h"
#include "tools/font_list.h"
#include "tools/gui/attribute_changes.h"
#include "tools/gui/selection_frames.h"
#include "view/paint_state.h"

namespace tessaly::test {
namespace {

// The three fields are created in a different order from the one they stand in on the page: Bert
// is at 300, Carl at 600 and Anna at 900. A result that follows creation order therefore differs
// from one that follows position. Carl is also 10 pixels lower in height than the others.
class CharacterSelectionTest : public EditingTest {
protected:
  void SetUp() override {
    EditingTest::SetUp();
    StartBlank(1200, 3000);
    a_ = AddTextField("Anna", RECT{100, 900, 260, 950});
    b_ = AddTextField("Bert", RECT{400, 300, 560, 350});
    c_ = AddTextField("Carl", RECT{700, 600, 860, 640});
    Command(IDM_TOOL_SELECT_FIELD);
    Pump();
  }
  // Clicked and Shift+clicked with the select field tool, in this order.
  void Select(std::initializer_list<int16_t> fields) {
    // The order matters to the callers: line spacing keeps the first selected field in place and
    // stacks the others below it.
    SelectFields(fields);
    ASSERT_EQ(SelectionCount(), fields.size());
  }
  // Copies the records held in the undo slot by asking for entry 0, 1 and so on until there is
  // none. The field index that comes with each entry is not kept.
  std::vector<FieldRecord> Saved() const {
    std::vector<FieldRecord> records;
    int16_t index = -1;
    FieldRecord record;
    for (int i = 0; SavedEntry(i, index, record); ++i) records.push_back(record);
    return records;
  }
  // Whether the view shows exactly the selected fields' frames in black and
  // nothing else black (the page is blank and texts are red).
  ::testing::AssertionResult ShowsExactlyTheFrames() {
    // Builds the set of pixels that should be black from the records, then compares it with a shot
    // of the view. A frame left at an old position counts as wrong just as a missing one does.
    const QImage image = ViewShot();
    RECT client{};
    GetClientRect(View(), &client);
    // One flag for each client pixel, row by row, so pixel (x, y) is at y x width + x.
    std::vector<bool> frame(size_t(client.right) * client.bottom, false);
    ForEachSelected([&](int16_t index) {
      const RECT r = PageRectToClient(Record(index).rect);
      // A field may reach beyond the view, so its rectangle is clamped before it indexes the
      // flags. The flag is flipped, not set, because frames are drawn by inverting: where two
      // frames cross, the pixel is paper again.
      for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, client.bottom); ++y)
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, client.right); ++x)
          if (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1)
            frame[size_t(y) * client.right + x] = !frame[size_t(y) * client.right + x];
    });
    int wrong = 0, shown = 0;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) {
        // Inverted paper is black, inverted red text cyan: both lose their red.
        const bool black = qRed(image.pixel(x, y)) < 100;
        const bool wanted = frame[size_t(y) * client.right + x];
        wrong += black != wanted;
        shown += black;
      }
    // At least one black pixel is required. Without that, a view with no frames and an empty
    // selection would pass.
    if (wrong == 0 && shown > 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ, " << shown << " black";
  }
  int16_t a_ = -1, b_ = -1, c_ = -1;
};

TEST_F(CharacterSelectionTest, TheFramesFollowTheRefittedFieldsAndNoneIsLeftBehind) {
  Select({b_, c_, a_});  // Bert, the first, stands highest: the column stays in view
  EXPECT_TRUE(ShowsExactlyTheFrames());
  const RECT bBefore = Record(b_).rect;
  Key(Qt::Key_B, Qt::ControlModifier);
  Key(Qt::Key_E, Qt::ControlModifier);
  // If the rectangle had not changed, the frame check below would pass even with frames that never
  // moved.
  ASSERT_NE(Record(b_).rect, bBefore);
  EXPECT_TRUE(ShowsExactlyTheFrames());
  // Line spacing moves whole fields, where bold and enlarge just refit them, so the frames are
  // checked again after it.
  QueueDialogAnswer(IDD_SPACING, 0, [](HWND dialog) {
    SetDlgItemText(dialog, IDC_SPACING_VALUE, "3");
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  Command(IDM_LINE_SPACING);
  EXPECT_EQ(SelectionCount(), 3);
  EXPECT_TRUE(ShowsExactlyTheFrames());
}

TEST_F(CharacterSelectionTest, BoldOnThreeSelectedFieldsIsOneUndoStep) {
  Select({a_, b_, c_});
  const std::vector<FieldRecord> before{Record(a_), Record(b_), Record(c_)};
  Key(Qt::Key_B, Qt::ControlModifier);
  for (int16_t field : {a_, b_, c_}) EXPECT_EQ(Record(field).font.lfWeight, 700) << field;
  const FieldUndo& slot = FieldUndoSlot();
  // The slot must describe one change to the selection as a whole: its field holds the
  // whole-selection marker instead of an index, and its count is 3.
  EXPECT_EQ(slot.kind, kSnapshotAttributes);
  EXPECT_EQ(slot.field, kSnapshotWholeSelection);
  EXPECT_EQ(slot.count, 3);
  EXPECT_EQ(Saved(), before);  // the one snapshot holds all three as they were
  EXPECT_EQ(SelectionCount(), 3);
  EXPECT_TRUE(Doc().modified);
}

TEST_F(CharacterSelectionTest, UndoPutsBackAllThreeAtOnceAndUndoAgainRedoesIt) {
  Select({a_, b_, c_});
  const std::vector<FieldRecord> before{Record(a_), Record(b_), Record(c_)};
  // Uses the toolbox, where the test above uses the shortcut, so both ways in are covered.
  ClickToolbox(kHotBold);
  const std::vector<FieldRecord> bold{Record(a_), Record(b_), Record(c_)};
  for (const FieldRecord& record : bold) EXPECT_EQ(record.font.lfWeight, 700);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ((std::vector<FieldRecord>{Record(a_), Record(b_), Record(c_)}), before);
  // A second undo exchanges the records with the snapshot again, which amounts to a redo.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ((std::vector<FieldRecord>{Record(a_), Record(b_), Record(c_)}), bold);
  EXPECT_TRUE(ShowsExactlyTheFrames());
}

TEST_F(CharacterSelectionTest, UndoOfARestackPutsTheFieldsBack) {
  Select({b_, a_, c_});
  const std::vector<FieldRecord> before{Record(a_), Record(b_), Record(c_)};
  QueueDialogAnswer(IDD_SPACING, 0, [](HWND dialog) {
    SetDlgItemText(dialog, IDC_SPACING_VALUE, "2");
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  Command(IDM_LINE_SPACING);
  // Makes sure the restack moved Anna, from a top of 900 to 370. Otherwise the undo below would
  // have no position to restore.
  ASSERT_NE(Record(a_).rect, before[0].rect);
  Command(IDM_UNDO);
  EXPECT_EQ((std::vector<FieldRecord>{Record(a_), Record(b_), Record(c_)}), before);
}

TEST_F(CharacterSelectionTest, TheToolboxsItalicChangesEverySelectedField) {
  Select({b_, c_});
  ClickToolbox(kHotItalic);
  EXPECT_EQ(Record(b_).font.lfItalic, 1);
  EXPECT_EQ(Record(c_).font.lfItalic, 1);
  EXPECT_EQ(Record(a_).font.lfItalic, 0);
  EXPECT_EQ(FieldUndoSlot().count, 2);
}

// The stored value of 20 is also the gap in page pixels. Bert stays at 300 to 350, Anna goes to
// 370 to 420 and Carl to 440 to 480. Only the vertical position changes; left edge, width and
// height stay as they were.
TEST_F(CharacterSelectionTest, LineSpacingStacksTheFieldsBelowTheFirstInTheOrderSelected) {
  Select({b_, a_, c_});
  const RECT first = Record(b_).rect;
  const RECT aBefore = Record(a_).rect, cBefore = Record(c_).rect;
  QueueDialogAnswer(IDD_SPACING, 0, [](HWND dialog) {
    SetDlgItemText(dialog, IDC_SPACING_VALUE, "2");
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  Command(IDM_LINE_SPACING);
  EXPECT_EQ(Record(b_).rect, first);
  const RECT a = Record(a_).rect, c = Record(c_).rect;
  EXPECT_EQ(a.top, first.bottom + 20);
  EXPECT_EQ(a.bottom - a.top, aBefore.bottom - aBefore.top);
  EXPECT_EQ(a.left, aBefore.left);
  EXPECT_EQ(a.right, aBefore.right);
  EXPECT_EQ(c.top, a.bottom + 20);
  EXPECT_EQ(c.left, cBefore.left);
  for (int16_t field : {a_, b_, c_}) EXPECT_EQ(Record(field).lineSpacing, 20);
  // The list now reads from the top: Bert, Anna, Carl.
  std::vector<int16_t> order;
  ForEachLiveField([&](int16_t index) { order.push_back(index); });
  EXPECT_EQ(order, (std::vector<int16_t>{b_, a_, c_}));
  // Fields have moved and the list has been reordered, yet the change is still held as one
  // attribute snapshot.
  EXPECT_EQ(FieldUndoSlot().kind, kSnapshotAttributes);
}

// On a selection the step is a fixed 8 pixels from each field's own height, unlike the current
// field, which steps through the sizes of its face. Carl starts at 80, goes to 72, and two
// enlargements bring it to 88.
TEST_F(CharacterSelectionTest, ReduceAndEnlargeChangeEachSelectedFieldsOwnHeightByEight) {
  FieldRecord big = Record(c_);
  big.font.lfHeight = 80;
  SetFieldAttr(c_, FieldAttr::Record, &big);
  Select({a_, c_});
  const int16_t aHeight = Record(a_).font.lfHeight;
  const int16_t points = CurrentAttrs().currentPointSize;
  Command(IDM_REDUCE_FONT);
  EXPECT_EQ(Record(a_).font.lfHeight, aHeight - 8);
  EXPECT_EQ(Record(c_).font.lfHeight, 72);
  // Bert is not selected and keeps the height it was created with, which is the same as Anna's.
  EXPECT_EQ(Record(b_).font.lfHeight, aHeight);
  Command(IDM_ENLARGE_FONT);
  Command(IDM_ENLARGE_FONT);
  EXPECT_EQ(Record(a_).font.lfHeight, aHeight + 8);
  EXPECT_EQ(Record(c_).font.lfHeight, 88);
  EXPECT_EQ(CurrentAttrs().currentPointSize, points);  // the current size is not touched
}

TEST_F(CharacterSelectionTest, WithNothingSelectedOnlyTheCurrentAttributesChange) {
  const FieldRecord before = Record(a_);
  Command(IDM_BOLD);
  EXPECT_EQ(CurrentAttrs().currentFont.lfWeight, 700);
  EXPECT_EQ(Record(a_), before);
  // No field was changed, so there must be no snapshot for undo to act on.
  EXPECT_EQ(FieldUndoSlot().kind, kSnapshotNone);
  Command(IDM_REDUCE_FONT);
  EXPECT_EQ(Record(a_), before);
}

TEST_F(CharacterSelectionTest, TheCurrentFaceChosenForTwoSelectedFieldsIsAppliedToBoth) {
  // Bert gets the second face in the list and the current face is set to the first, so the
  // selection does not share one face.
  FieldRecord other = Record(b_);
  SetFaceName(other.font, std::string(EntryFaceName(*FontListEntry(1))));
  SetFieldAttr(b_, FieldAttr::Record, &other);
  SetFaceName(CurrentAttrs().currentFont, EntryFaceName(*FontListEntry(0)));
  Select({a_, b_});
  ClickToolbox(kHotFaceDrop);
  const HWND list = OpenDropList();
  ASSERT_TRUE(IsWindow(list));
  // The list opens with the current face already marked. Return accepts it without a move, and the
  // face must still be applied to both fields.
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
  Key(Qt::Key_Return);
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(FaceName(Record(a_).font), EntryFaceName(*FontListEntry(0)));
  EXPECT_EQ(FaceName(Record(b_).font), EntryFaceName(*FontListEntry(0)));
}

// A face whose heights move the size: the size and the face change are one
// undo step.
TEST_F(CharacterSelectionTest, AFaceThatAlsoChangesTheSizeIsOneUndoStepWithIt) {
  Select({a_, c_});
  // 720 tenths are 72 points, or 300 pixels at 300 dpi. This change is the starting state for the
  // face change below.
  QueueFontDialogAnswer(FontChoice{std::string(EntryFaceName(*FontListEntry(0))), 720, 400, false, false, false, false});
  Command(IDM_FONT_SPECS);
  const std::vector<FieldRecord> atSeventyTwo{Record(a_), Record(c_)};
  ASSERT_EQ(atSeventyTwo[0].font.lfHeight, 300);
  // 300 pixels are beyond a scalable face's largest height, 200 (48 points).
  ClickToolbox(kHotFaceDrop);
  const HWND list = OpenDropList();
  ASSERT_TRUE(IsWindow(list));
  SendMessage(list, LB_SETCURSEL, 1, 0);
  Key(Qt::Key_Return);
  // The height is brought down to 200 pixels, and (200 x 72 + 150) / 300 gives 48 points.
  EXPECT_EQ(CurrentAttrs().currentPointSize, 48);
  for (int16_t field : {a_, c_}) {
    EXPECT_EQ(Record(field).font.lfHeight, 200);
    EXPECT_EQ(FaceName(Record(field).font), EntryFaceName(*FontListEntry(1)));
  }
  EXPECT_EQ(Saved(), atSeventyTwo);  // before both changes
  // The grouping that joins the two changes must be closed again, so that a later change gets its
  // own snapshot.
  EXPECT_FALSE(GroupedChangePending());
  Command(IDM_UNDO);
  EXPECT_EQ((std::vector<FieldRecord>{Record(a_), Record(c_)}), atSeventyTwo);
}

}  // namespace
}  // namespace tessaly::test
