// The real program started headless for the select field tool and the Edit
// commands: a blank page at actual size, fields placed by the test, the
// desktop clipboard read and written as another program would (Qt's
// clipboard of the session), and Shift+clicks.
#pragma once

#include <QImage>
#include <string>

#include "tests/tools/gui/filling_fixture.h"

namespace tessaly::test {

class EditingTest : public FillingTest {
protected:
  // Starts the program on a blank `width` x `height` page at `dpi`, shown
  // at actual size.
  void StartBlank(int16_t width = 1200, int16_t height = 1600, int16_t dpi = 300);

  // Mouse input on the form view with Shift held, as the desktop sends it.
  void ShiftClickView(int x, int y);
  // The client point at the middle of field `index`.
  POINT CentreOf(int16_t index) const;
  // Selects fields with the select field tool by clicking the first and
  // Shift+clicking the rest.
  void SelectFields(std::initializer_list<int16_t> fields);

  // The desktop clipboard's text, and putting one there, as another program would.
  static std::string DesktopText();
  static void SetDesktopText(const std::u16string& text);
  static void ClearDesktop();

  // MessageBeep calls so far.
  int Beeps() const;

  void SetUp() override;
  void TearDown() override;
};

}  // namespace tessaly::test
