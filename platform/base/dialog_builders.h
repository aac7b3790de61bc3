// Template items as a resource script writes them: each builder sets the
// class and the styles the matching statement implies (WS_CHILD is added by
// the dialog; WS_VISIBLE is set here), so dialog resources read like their
// scripts. Positions and sizes are dialog units. Headless, so core code
// (the program's dialog resources) may build templates with them.
#pragma once

#include <string>
#include <utility>

#include "platform/base/control_messages.h"
#include "platform/base/resource_dialog.h"
#include "platform/base/window_styles.h"

namespace tessaly {

// Builds dialog item templates for the standard control classes. Every named builder fixes a class
// and base styles, then hands over to DialogControl, which moves the strings into the template and
// sets WS_VISIBLE. The `extra` bits are joined by OR, so a caller can add styles but cannot clear
// one that a builder sets. A control without a preset style, such as a push button outside the tab
// order, has to come from DialogControl itself.
inline DialogItemTemplate DialogControl(std::string className, std::string text, uint16_t id,
                                        int16_t x, int16_t y, int16_t cx, int16_t cy,
                                        uint32_t style) {
  return DialogItemTemplate{std::move(className), std::move(text), id, x, y, cx, cy,
                            style | WS_VISIBLE};
}

inline DialogItemTemplate DialogPushButton(std::string text, uint16_t id, int16_t x, int16_t y,
                                           int16_t cx, int16_t cy, uint32_t extra = 0) {
  // The button kind is a number within the style, not a set of separate flags, so `extra` should
  // carry flags such as WS_GROUP and not a second BS_ kind.
  return DialogControl("BUTTON", std::move(text), id, x, y, cx, cy,
                       BS_PUSHBUTTON | WS_TABSTOP | extra);
}
inline DialogItemTemplate DialogDefPushButton(std::string text, uint16_t id, int16_t x, int16_t y,
                                              int16_t cx, int16_t cy, uint32_t extra = 0) {
  return DialogControl("BUTTON", std::move(text), id, x, y, cx, cy,
                       BS_DEFPUSHBUTTON | WS_TABSTOP | extra);
}
inline DialogItemTemplate DialogCheckBox(std::string text, uint16_t id, int16_t x, int16_t y,
                                         int16_t cx, int16_t cy, uint32_t extra = 0) {
  return DialogControl("BUTTON", std::move(text), id, x, y, cx, cy,
                       BS_CHECKBOX | WS_TABSTOP | extra);
}
inline DialogItemTemplate DialogRadioButton(std::string text, uint16_t id, int16_t x, int16_t y,
                                            int16_t cx, int16_t cy, uint32_t extra = 0) {
  // No WS_TABSTOP here, unlike the push buttons and check boxes: a caller that wants the Tab key
  // to stop at a radio button passes it in `extra`, usually with WS_GROUP on the first of a set.
  return DialogControl("BUTTON", std::move(text), id, x, y, cx, cy, BS_RADIOBUTTON | extra);
}
inline DialogItemTemplate DialogGroupBox(std::string text, uint16_t id, int16_t x, int16_t y,
                                         int16_t cx, int16_t cy, uint32_t extra = 0) {
  return DialogControl("BUTTON", std::move(text), id, x, y, cx, cy, BS_GROUPBOX | extra);
}
inline DialogItemTemplate DialogEditText(uint16_t id, int16_t x, int16_t y, int16_t cx,
                                         int16_t cy, uint32_t extra = 0) {
  // The text starts empty, as there is no parameter for it.
  return DialogControl("EDIT", "", id, x, y, cx, cy, ES_LEFT | WS_BORDER | WS_TABSTOP | extra);
}
inline DialogItemTemplate DialogLText(std::string text, uint16_t id, int16_t x, int16_t y,
                                      int16_t cx, int16_t cy, uint32_t extra = 0) {
  // WS_GROUP makes the label start a new group, which ends the group of the controls listed before
  // it.
  return DialogControl("STATIC", std::move(text), id, x, y, cx, cy, SS_LEFT | WS_GROUP | extra);
}
inline DialogItemTemplate DialogListBox(uint16_t id, int16_t x, int16_t y, int16_t cx, int16_t cy,
                                        uint32_t extra = 0) {
  // LBS_NOTIFY is what makes a list box tell its parent about selection changes and double clicks.
  // WS_TABSTOP is left to `extra`.
  return DialogControl("LISTBOX", "", id, x, y, cx, cy, LBS_NOTIFY | WS_BORDER | extra);
}
inline DialogItemTemplate DialogComboBox(uint16_t id, int16_t x, int16_t y, int16_t cx,
                                         int16_t cy, uint32_t extra = 0) {
  return DialogControl("COMBOBOX", "", id, x, y, cx, cy, CBS_DROPDOWNLIST | extra);
}
inline DialogItemTemplate DialogIcon(std::string iconName, uint16_t id, int16_t x, int16_t y,
                                     uint32_t extra = 0) {
  // The text field carries the icon's name. Width and height are 0 because an SS_ICON control
  // takes its size from the icon.
  return DialogControl("STATIC", std::move(iconName), id, x, y, 0, 0, SS_ICON | extra);
}

}  // namespace tessaly
