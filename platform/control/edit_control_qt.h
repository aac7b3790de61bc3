// The single-line edit control (class "EDIT") as a QLineEdit.
//
// The class procedure owns every change: keys act from their messages, so a
// subclass procedure decides what the widget gets, and text set by the
// program never passes through key handling.
// - WM_KEYDOWN: Left/Right (Ctrl: by word), Home, End move the caret, with
//   Shift extending the selection; Delete deletes (Shift+Delete cuts);
//   Ctrl+Insert copies, Shift+Insert pastes the clipboard's first line.
// - WM_CHAR: printable bytes type (a double-byte character as two WM_CHARs,
//   lead byte first); 8 (Backspace) deletes backwards; other control
//   characters are ignored. An input method's finished text is posted as
//   WM_CHARs, so it takes the same road.
// - Typing beyond the limit (EM_LIMITTEXT), or past the right edge without
//   ES_AUTOHSCROLL, is refused with EN_MAXTEXT.
// - Every change of the text, the program's WM_SETTEXT included, notifies
//   EN_UPDATE then EN_CHANGE; focus changes notify EN_SETFOCUS/EN_KILLFOCUS.
// - Clicks and drags go to the QLineEdit's own mouse handling (the saved Qt
//   event, or one rebuilt from a sent message); a press takes the focus.
// - WM_SETTEXT leaves the caret after the text.
#pragma once

#include <QLineEdit>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly::control {

class EditWidget final : public QLineEdit {
 public:
  EditWidget(HWND hwnd, uint32_t style, QWidget* parent);

  HWND hwnd() const { return hwnd_; }
  int limit = 30000;         // bytes the user may type; EM_LIMITTEXT
  uint8_t pendingLead = 0;   // first byte of a two-byte character typed in two WM_CHARs
  HFONT fontHandle{};        // WM_SETFONT's handle, answered by WM_GETFONT

  void DeliverMouse(QMouseEvent* event);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Text composed by an input method arrives as posted WM_CHARs (lead byte
  // before trail byte), so it takes the road typed keys take.
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  HWND hwnd_;
  bool border_;
};

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
QWidget* MakeEditWidget(HWND hwnd, uint32_t style, QWidget* parent);

}  // namespace tessaly::control
