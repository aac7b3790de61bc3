// Static controls (class "STATIC"): text, icon, filled rectangles and
// frames. They are drawn only and take no input: clicks go through to what
// lies below, as with a static control that answers HTTRANSPARENT.
//
// Text kinds (SS_LEFT, SS_CENTER, SS_RIGHT wrap at word breaks;
// SS_LEFTNOWORDWRAP and SS_SIMPLE do not) show "&x" as an underlined x and
// "&&" as "&" unless SS_NOPREFIX. SS_ICON takes the icon named by its window
// text from the program's resources when created (and the icon's size), or
// from STM_SETICON.
#pragma once

#include <QWidget>
#include <string>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly::control {

class StaticWidget final : public QWidget {
 public:
  StaticWidget(HWND hwnd, uint32_t style, QWidget* parent);

  HWND hwnd() const { return hwnd_; }
  std::string text;
  HICON icon{};
  HFONT fontHandle{};

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintText(class QPainter& painter);
  HWND hwnd_;
  uint32_t style_;
};

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
QWidget* MakeStaticWidget(HWND hwnd, uint32_t style, const char* text, HINSTANCE instance,
                          QWidget* parent);

}  // namespace tessaly::control
