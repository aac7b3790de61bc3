// Menu templates: the menu resources of the program as data.
//
// A template is a list of items; an item is a command (text and id), a
// separator, or a popup with items of its own. Texts are bytes in the ANSI
// code page: '&' marks the next character as the mnemonic ("&&" is a plain
// '&'), and a tab separates the item text from its shortcut text
// ("&Save\tF3"). The shortcut text is only shown; the keys themselves come
// from the accelerator table. flags carry the initial state (MF_GRAYED,
// MF_DISABLED, MF_CHECKED) and the kind (MF_SEPARATOR, MF_POPUP, which the
// builders below set).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/base/menu_flags.h"

namespace tessaly {

struct MenuItemTemplate {
  std::string text;                      // ANSI bytes; empty for a separator
  uint16_t id = 0;                       // command number; 0 for popups and separators
  uint16_t flags = 0;                    // MF_* state and kind
  std::vector<MenuItemTemplate> items;   // contents when flags has MF_POPUP
};

struct MenuTemplate {
  std::vector<MenuItemTemplate> items;   // the bar (or, for a popup resource, its popups)
};

inline MenuItemTemplate MenuCommand(std::string text, uint16_t id, uint16_t flags = 0) {
  return MenuItemTemplate{std::move(text), id, flags, {}};
}
inline MenuItemTemplate MenuSeparator() { return MenuItemTemplate{{}, 0, MF_SEPARATOR, {}}; }
inline MenuItemTemplate MenuPopup(std::string text, std::vector<MenuItemTemplate> items,
                                  uint16_t flags = 0) {
  return MenuItemTemplate{std::move(text), 0, static_cast<uint16_t>(flags | MF_POPUP),
                          std::move(items)};
}

// Menu text split at its tab: the label (with its '&' marks) and the shortcut
// text shown beside it.
struct MenuTextParts {
  std::string label;
  std::string shortcut;
};
MenuTextParts SplitMenuText(const std::string& text);

// The mnemonic character of a label, upper-cased for ASCII letters; 0 when the
// label has none. "&&" is a literal ampersand, not a mark.
char MenuMnemonic(const std::string& label);

// The label without its '&' marks ("Save &As..." -> "Save As...").
std::string StripMnemonics(const std::string& label);

}  // namespace tessaly
