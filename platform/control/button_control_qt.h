// Buttons (class "BUTTON"): push and default push buttons, check boxes, radio
// buttons and group boxes, as Qt buttons whose state the class procedure
// keeps.
//
// Qt never changes a check mark or clicks a button by itself here: a press
// shows the button down and captures the pointer, the release over it (or
// Space released after Space pressed) is the click. A click of an automatic
// kind (BS_AUTOCHECKBOX, BS_AUTO3STATE, BS_AUTORADIOBUTTON) changes the
// check first; the others are checked by their owner with BM_SETCHECK. Every
// click notifies BN_CLICKED. A group box is drawn only: it takes no input and
// lets clicks through to the buttons inside it.
#pragma once

#include <QWidget>
#include <string>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly::control {

// The state every button widget keeps, whatever Qt class shows it.
class ButtonState {
 public:
  ButtonState(HWND hwnd, uint32_t style) : hwnd(hwnd), kind(style & 0x0F) {}
  virtual ~ButtonState() = default;

  HWND hwnd;
  uint32_t kind;          // BS_* kind (the style's low four bits)
  uint16_t check = 0;     // BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE
  bool tracking = false;  // a press is followed until its release
  bool spaceDown = false;
  std::string text;       // bytes as set, '&' marks included
  HFONT fontHandle{};

  virtual QWidget* Widget() = 0;
  virtual void ShowText(const QString& text) = 0;
  virtual void ShowCheck() {}
  virtual void ShowDown(bool) {}
  virtual bool Down() const { return false; }
  virtual void ShowKind() {}
};

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
QWidget* MakeButtonWidget(HWND hwnd, uint32_t style, const char* text, QWidget* parent);

}  // namespace tessaly::control
