// The real program started headless on a page drawn for the test, driven by
// mouse and key input through Qt as the desktop would deliver it, with the
// message loop run between the steps (accelerators applied as the program's
// own loop applies them).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <QImage>
#include <Qt>

#include "document/field_record.h"
#include "platform/base/win_types.h"
#include "resources/samples/mono_page.h"
#include "tests/app/gui/shell_fixture.h"

namespace tessaly::test {

class FillingTest : public ShellTest {
protected:
  // Writes `page` as a PCX file at `dpi` and starts the program with it on
  // the command line (WIN.INI keys `settings`, the toolbox shown). False when
  // start-up failed.
  bool StartOnPage(const MonoPage& page, int16_t dpi = 300, const std::string& settings = "");

  // Opens `page` (written as a PCX file) in the running program, as Open would.
  void OpenPage(const MonoPage& page, int16_t dpi = 300);
  // Adds a field with `text` at `rect` the way the program's table takes one.
  int16_t AddTextField(std::string_view text, RECT rect);

  // Runs the message loop until nothing is waiting.
  void Pump();
  // A left click (press and release, no move) at client point (x, y) of the
  // form view, then Pump.
  void ClickView(int x, int y);
  // The same at the client point that shows page point (x, y).
  void ClickPage(int x, int y);
  // A drag with the left button from (x0, y0) to (x1, y1) in `steps` moves.
  void DragView(int x0, int y0, int x1, int y1, int steps = 4);
  // Typed keys: each character a key press and release into the focus window.
  void Type(std::u16string_view text);
  // One key (a Qt key code) with modifiers, pressed and released.
  void Key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
  // The key alone (its modifiers only flagged on the event).
  void PressKeyPlain(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
  void Char(char16_t c);

  // The toolbox's hot rectangle `hot` pressed, released or clicked at its
  // centre, or at toolbox client row `y` (then Pump).
  void PressToolbox(int16_t hot, int y = -1);
  void ReleaseToolbox(int16_t hot, int y = -1);
  void ClickToolbox(int16_t hot, int y = -1);
  // What `hwnd` shows after its pending paints, border included.
  QImage Shot(HWND hwnd);
  // The form view's picture in client pixels (Shot(View()) without its border).
  QImage ViewShot();

  HWND View() const;
  HWND Panel() const;
  HWND Edit() const;
  HWND Focus() const;
  // The edit control's text as bytes.
  std::string EditText() const;
  // Page point -> view client point at the present scale and origin.
  POINT ClientOf(POINT page) const;

  // The document's page image as it is now (its stride's pad bits included).
  static MonoPage DocumentPage();

  // Live fields in list order.
  int LiveFields() const;
  FieldRecord Record(int16_t index) const;
  std::string TextOf(int16_t index) const;
  int16_t Current() const;
};

}  // namespace tessaly::test
