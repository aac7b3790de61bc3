// The font list: the faces of the reference device sorted by name, each with
// the heights it offers, from which the face and size lists are filled.
//
// The entries live in one movable global block (first 80 entries, grown by
// 10), in the layout below. Heights are reference-device pixels, ascending; a
// scalable face carries the synthetic heights 4, 6, ..., 200. Everything runs
// on the user-interface thread and works on Fonts(), CurrentAttrs() and
// Process().referenceDpi.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/process_globals.h"
#include "platform/base/handles.h"
#include "platform/base/show_message.h"
#include "tools/current_font.h"

namespace tessaly {

constexpr uint16_t kFontListFirstEntries = 80;
constexpr uint16_t kFontListGrowth = 10;
constexpr size_t kFontFaceBytes = 32;
constexpr size_t kMaxFaceHeights = 100;
constexpr int16_t kScalableHeightCount = 99;  // 4, 6, ..., 200

struct FontEntry {
  int16_t scalable;                  // 1 TrueType or vector face, 0 raster face
  int16_t heightCount;               // heights that follow
  char faceName[kFontFaceBytes];     // NUL-terminated
  uint8_t heights[kMaxFaceHeights];  // ascending
  uint8_t pitchAndFamily;
  uint8_t charSet;
};
static_assert(sizeof(FontEntry) == 138, "font list entries are 138 bytes");

struct FontListState {
  HGLOBAL block = 0;      // FontEntry[capacity]; 0 before a build
  int16_t count = 0;      // entries in use
  int16_t capacity = 0;   // entries the block holds
};

FontListState& Fonts();
// Frees the list (WM_DESTROY, Printer Setup before a rebuild, tests).
void ResetFontList();

// What the platform's font enumeration yields: every face with its pitch and
// family and character set, and each of its fonts.
struct SourceFont {
  bool raster = false;  // a raster font; anything else makes the face scalable
  int16_t height = 0;   // lfHeight as enumerated, reference pixels
};
struct SourceFace {
  std::string name;
  uint8_t pitchAndFamily = 0;
  uint8_t charSet = 0;
  std::vector<SourceFont> fonts;
};

// Builds the list afresh (an old one is freed first): allocates it, resets the
// current font from `referenceMetrics`, appends every face of `faces`, sorts
// by face name ignoring case (names that compare equal keep their order),
// then gives each entry the heights of the first source face of its name
// (ignoring case, as the enumeration matches faces): raster heights 1..255,
// each once, at most 100, ascending; the synthetic ones for a scalable face.
// Shows nothing: the result carries message 2 "Not enough memory!" (stop
// icon) when the list cannot be allocated (no list) or cannot grow (the faces
// collected so far kept), for the caller to show.
struct FontListBuild {
  bool built = false;   // there is a list (maybe cut short)
  UserMessage message;  // none when every face found room
  explicit operator bool() const { return built; }
};
FontListBuild BuildFontList(std::span<const SourceFace> faces, const DeviceFontMetrics& referenceMetrics);

// A copy of entry `index`; none outside the list.
std::optional<FontEntry> FontListEntry(int16_t index);
std::string_view EntryFaceName(const FontEntry& entry);

// The index of the face named exactly `face` (case counts), -1 when none.
int16_t FindFaceExact(std::string_view face);

// Texts for a list or combo box and the entry to select (-1 when there are
// no entries).
struct ListChoices {
  std::vector<std::string> items;
  int16_t selected = -1;
};

// Every face in list order; selected = the first whose name equals `face`
// ignoring case, else 0.
ListChoices FaceListChoices(std::string_view face);

// The sizes of the face at currentFaceIndex: each height h as the points
// (D / 2 + h x 72) / D, D = referenceDpi, listed when at least 6 and not equal
// to the previous listed value; selected = the entry equal to
// currentPointSize, else 0.
ListChoices SizeListChoices();

// The height of the face at currentFaceIndex nearest to `height`: the
// smallest height >= it, unless the one just below is at least as close; the
// largest when all are smaller; `height` itself when the face has no heights.
int32_t SnapHeight(int32_t height);

}  // namespace tessaly
