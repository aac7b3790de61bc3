// The field editing's seams joined to the undo slot and the selection: the
// input data tool's drag takes a move snapshot, typing discards it, and the
// selection frames invert the view and erase themselves.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "document/editing_state.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"
#include "resources/command_ids.h"
#include "tests/tools/gui/filling_fixture.h"
#include "tools/field_selection.h"
#include "tools/field_undo.h"
#include "tools/gui/edit_undo.h"
#include "tools/gui/form_view_access.h"
#include "tools/gui/selection_frames.h"

namespace tessaly::test {
namespace {

class EditHooksTest : public FillingTest {
protected:
  void SetUp() override {
    FillingTest::SetUp();
    ASSERT_TRUE(StartOnPage(MakeBlankPage(1200, 1600)));
    Command(IDM_ACTUAL_SIZE);
    Pump();
  }
};

TEST_F(EditHooksTest, DraggingTheCurrentFieldTakesAMoveSnapshotAndTypingDiscardsIt) {
  const int16_t field = AddTextField("Smith", RECT{100, 200, 300, 240});
  Pump();
  const POINT inside = ClientOf(POINT{150, 220});
  ClickView(inside.x, inside.y);
  ASSERT_EQ(Current(), field);
  DragView(inside.x, inside.y, inside.x + 40, inside.y + 20);
  EXPECT_EQ(FieldUndoSlot().kind, kSnapshotMove);
  EXPECT_EQ(FieldUndoSlot().field, field);
  EXPECT_EQ(FieldUndoSlot().single.rect, (RECT{100, 200, 300, 240}));
  EXPECT_TRUE(UndoAvailable());
  Type(u"x");
  EXPECT_EQ(FieldUndoSlot().kind, kSnapshotNone);
  EXPECT_FALSE(UndoAvailable());
}

TEST_F(EditHooksTest, SelectionFramesInvertTheViewAndEraseThemselves) {
  const int16_t a = AddTextField("a", RECT{100, 100, 200, 140});
  const int16_t b = AddTextField("b", RECT{400, 300, 500, 340});
  UpdateWindow(View());
  const QImage before = ViewShot();
  AddToSelection(a);
  AddToSelection(b);
  DrawSelectionFramesOnView();
  const QImage framed = ViewShot();
  const RECT boxA = PageRectToClient(RECT{100, 100, 200, 140});
  EXPECT_EQ(qGray(framed.pixel(boxA.left + 5, boxA.top)), 0);        // the top edge, inverted white
  EXPECT_EQ(qGray(framed.pixel(boxA.left, boxA.top + 5)), 0);        // the left edge
  EXPECT_EQ(qGray(framed.pixel(boxA.left + 5, boxA.top + 5)), 255);  // inside stays paper
  EXPECT_EQ(SelectionClientBounds(),
            (RECT{boxA.left, boxA.top, PageRectToClient(RECT{400, 300, 500, 340}).right,
                  PageRectToClient(RECT{400, 300, 500, 340}).bottom}));
  DeselectAll();
  EXPECT_EQ(SelectionCount(), 0);
  EXPECT_EQ(ViewShot(), before);
}

}  // namespace
}  // namespace tessaly::test
