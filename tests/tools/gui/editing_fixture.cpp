/*
 * Puts the program in a known state for editing tests and drives it by clicks and the session
 * clipboard. The clipboard belongs to the whole Qt session, so SetUp and TearDown both empty it to
 * keep text from passing between tests. Selection goes from field index to record, to client
 * point, to click, so StartBlank has to have run first.
 */
#include "tests/tools/gui/editing_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <cstdlib>
#include <filesystem>

#include "document/field_table.h"
#include "tests/platform/support/message_box_answers.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"
#include "resources/command_ids.h"
#include "tests/platform/support/qt_input.h"

namespace tessaly::test {

void EditingTest::SetUp() {
  FillingTest::SetUp();
  ClearDesktop();
}

void EditingTest::TearDown() {
  ClearDesktop();
  FillingTest::TearDown();
}

int EditingTest::Beeps() const { return MessageBoxes().beeps; }

void EditingTest::StartBlank(int16_t width, int16_t height, int16_t dpi) {
  ASSERT_TRUE(StartOnPage(MakeBlankPage(width, height), dpi));
  Command(IDM_ACTUAL_SIZE);
  Pump();
}

void EditingTest::ShiftClickView(int x, int y) {
  MoveMouse(View(), x, y);
  PressMouse(View(), x, y, Qt::LeftButton, Qt::ShiftModifier);
  Pump();
  ReleaseMouse(View(), x, y, Qt::LeftButton, Qt::ShiftModifier);
  Pump();
}

// Reads the record and the view's mapping on each call, so the point follows a field that has
// moved or a view that has scrolled.
POINT EditingTest::CentreOf(int16_t index) const {
  const RECT r = Record(index).rect;
  return ClientOf(POINT{int16_t((r.left + r.right) / 2), int16_t((r.top + r.bottom) / 2)});
}

// The first click is plain and the later ones carry Shift. An empty list clicks nothing and leaves
// the selection as it was.
void EditingTest::SelectFields(std::initializer_list<int16_t> fields) {
  bool first = true;
  for (int16_t field : fields) {
    const POINT p = CentreOf(field);
    if (first)
      ClickView(p.x, p.y);
    else
      ShiftClickView(p.x, p.y);
    first = false;
  }
}

std::string EditingTest::DesktopText() {
  return QGuiApplication::clipboard()->text().toStdString();
}

void EditingTest::SetDesktopText(const std::u16string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
}

void EditingTest::ClearDesktop() { QGuiApplication::clipboard()->clear(); }


}  // namespace tessaly::test
