// The single-line edit control (class "EDIT") as a QLineEdit.
//
// The class procedure owns every change: keys act from their messages
// (WM_KEYDOWN moves the caret and deletes, WM_CHAR types, Backspace included),
// so a subclass procedure decides what the widget gets and text set by the
// program never passes through key handling. An input method's finished text
// becomes WM_CHARs too. Clicks and drags go to the
// QLineEdit's own mouse handling (the saved Qt event, or one rebuilt from a
// sent message).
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
