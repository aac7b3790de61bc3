// Splitting a pasted text into the Galley's pieces. Texts are bytes in the
// ANSI code page; in a double-byte code page a lead byte starts a two-byte
// character whose second byte is never taken for a separator (in a
// single-byte one such as 1252 every byte is a character of its own).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// True when `text` holds a tab or a carriage return directly followed by a
// line feed: it is then offered piece by piece in the Galley.
bool NeedsGalley(std::string_view text);

// The pieces between the separators (every tab and every CR LF pair), in
// order, empty ones included, and the piece after the last separator; a
// lone CR or LF stays in its piece. "x\ty\r\nz\r\n" gives x, y, z and "".
std::vector<std::string> SplitGalleyPieces(std::string_view text);

}  // namespace tessaly
