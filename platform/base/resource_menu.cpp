/*
 * Splits menu texts at the first tab and reads the '&' marks in labels, scanning left to right so
 * that "&&" is consumed as a pair.
 */
#include "platform/base/resource_menu.h"

namespace tessaly {

MenuTextParts SplitMenuText(const std::string& text) {
  size_t tab = text.find('\t');
  if (tab == std::string::npos) return {text, {}};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

char MenuMnemonic(const std::string& label) {
  // Stopping one short of the end means a trailing '&' yields no mnemonic.
  for (size_t i = 0; i + 1 < label.size(); ++i) {
    if (label[i] != '&') continue;
    char next = label[i + 1];
    if (next == '&') {
      ++i;
      continue;
    }
    return next >= 'a' && next <= 'z' ? static_cast<char>(next - 'a' + 'A') : next;
  }
  return 0;
}

std::string StripMnemonics(const std::string& label) {
  std::string out;
  for (size_t i = 0; i < label.size(); ++i) {
    // Keeps the character after a mark unexamined: "A&&B" gives "A&B".
    if (label[i] == '&' && i + 1 < label.size()) ++i;
    else if (label[i] == '&') continue;
    out.push_back(label[i]);
  }
  return out;
}

}  // namespace tessaly
