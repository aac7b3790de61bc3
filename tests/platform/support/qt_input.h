// Qt input for tests: events delivered to a window's widget exactly as the
// desktop would deliver them (through the application's event filters), so
// they take the same road to the window procedure as real input.
#pragma once

#include <QString>
#include <Qt>

#include "platform/base/handles.h"

namespace tessaly::test {

// (x, y) in the window's client coordinates.
void PressMouse(HWND hwnd, int x, int y, Qt::MouseButton button = Qt::LeftButton,
                Qt::KeyboardModifiers mods = Qt::NoModifier);
void ReleaseMouse(HWND hwnd, int x, int y, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers mods = Qt::NoModifier);
void DoubleClickMouse(HWND hwnd, int x, int y, Qt::MouseButton button = Qt::LeftButton);
void MoveMouse(HWND hwnd, int x, int y, Qt::MouseButtons held = Qt::NoButton);
// A key press (and release) with the text it types.
void PressKey(HWND hwnd, int qtKey, const QString& text = {},
              Qt::KeyboardModifiers mods = Qt::NoModifier);
void ReleaseKey(HWND hwnd, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
// A key press (or release) where the desktop sends keys: to the widget that
// has Qt's keyboard focus, else to the active window.
void PressKeyInFocus(int qtKey, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier);
void ReleaseKeyInFocus(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Press and release for each character of `text`.
void TypeText(HWND hwnd, const QString& text);

}  // namespace tessaly::test
