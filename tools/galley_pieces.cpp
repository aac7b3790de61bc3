/*
 * Both functions walk the text character by character with the same two helpers, so they agree on
 * what a separator is: a text needs the Galley exactly when the split gives more than one piece.
 */
#include "tools/galley_pieces.h"

#include <cstdint>

#include "platform/base/code_page.h"

namespace tessaly {
namespace {

constexpr char kTab = '\t';
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

// The length of the separator at `at` (0 when there is none), and the
// step to the next character otherwise.
size_t SeparatorAt(std::string_view text, size_t at) {
  if (text[at] == kTab) return 1;
  if (text[at] == kCarriageReturn && at + 1 < text.size() && text[at + 1] == kLineFeed) return 2;
  return 0;
}

size_t CharacterLength(std::string_view text, size_t at) {
  // A lead byte that ends the text counts as one byte, so the position never passes the size.
  return IsDBCSLeadByte(uint8_t(text[at])) && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

bool NeedsGalley(std::string_view text) {
  for (size_t at = 0; at < text.size(); at += CharacterLength(text, at))
    if (SeparatorAt(text, at) != 0) return true;
  return false;
}

std::vector<std::string> SplitGalleyPieces(std::string_view text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  size_t at = 0;
  while (at < text.size()) {
    const size_t separator = SeparatorAt(text, at);
    if (separator == 0) {
      at += CharacterLength(text, at);
      continue;
    }
    pieces.emplace_back(text.substr(start, at - start));
    at += separator;
    start = at;
  }
  // Runs even when nothing is left, so an empty text gives one empty piece.
  pieces.emplace_back(text.substr(start));
  return pieces;
}

}  // namespace tessaly
