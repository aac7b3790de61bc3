/*
 * Builds and queries the sorted list of font faces and the heights each one offers, held as
 * FontEntry records in one movable block behind Fonts(). BuildFontList starts afresh, resets the
 * current font, appends the faces, sorts them by name and only then collects heights, finding each
 * entry's source again by name because sorting has broken the match with the input order. The
 * lookups lock the block for their own duration and hand out copies or positions. SizeListChoices
 * and SnapHeight work on the entry at currentFaceIndex and rely on its heights being in ascending
 * order.
 */
#include "tools/font_list.h"

#include <algorithm>
#include <cstring>

#include "document/current_attributes.h"
#include "document/process_globals.h"
#include "platform/base/global_memory.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/show_message.h"
#include "platform/base/state_reset.h"
#include "resources/string_ids.h"
#include "tools/font_units.h"

namespace tessaly {
namespace {

constexpr int16_t kMaxEntries = INT16_MAX;
// Leaves one byte of the field for the terminating zero.
constexpr size_t kFaceNameLimit = kFontFaceBytes - 1;
constexpr uint8_t kFirstSyntheticHeight = 4;
constexpr uint8_t kSyntheticHeightStep = 2;
constexpr int32_t kSmallestListedPoints = 6;

uint8_t FoldCase(char c) {
  auto byte = static_cast<uint8_t>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<uint8_t>(byte - 'A' + 'a') : byte;
}

// Face names compare byte by byte with ASCII letters folded to lower case,
// so punctuation and digits sort before letters; a prefix sorts first.
int CompareIgnoringCase(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    uint8_t x = FoldCase(a[i]), y = FoldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Cuts a name to what an entry can hold. FindSource cuts the source name the same way; otherwise
// an over-long face would not match its own entry.
std::string_view StoredName(std::string_view name) { return name.substr(0, std::min(name.size(), kFaceNameLimit)); }

const UserMessage kNotEnoughMemory{kStringNotEnoughMemory, std::nullopt, MB_OK | MB_ICONSTOP};

// The block's entries while it is locked.
class LockedEntries {
public:
  // entries_ is declared before count_ and so is initialised first, which the count relies on. A
  // failed lock gives an empty span. The count is taken once, so nothing should be appended while
  // an instance lives.
  LockedEntries() : entries_(LockAs<FontEntry>(Fonts().block)), count_(entries_ ? Fonts().count : 0) {}
  ~LockedEntries() {
    if (entries_) GlobalUnlock(Fonts().block);
  }
  LockedEntries(const LockedEntries&) = delete;
  LockedEntries& operator=(const LockedEntries&) = delete;
  std::span<FontEntry> entries() const { return {entries_, size_t(count_)}; }

private:
  FontEntry* entries_;
  int16_t count_;
};

FontEntry NewEntry(const SourceFace& face) {
  // Zeroing the entry supplies the name's terminator, since the copy below brings none.
  FontEntry entry{};
  std::string_view name = StoredName(face.name);
  std::memcpy(entry.faceName, name.data(), name.size());
  entry.pitchAndFamily = face.pitchAndFamily;
  entry.charSet = face.charSet;
  return entry;
}

// Room for one more entry: false when the block cannot grow.
bool MakeRoom() {
  FontListState& list = Fonts();
  if (list.count < list.capacity) return true;
  // Tested before the addition, so the int16 capacity cannot pass 32767.
  if (list.capacity > kMaxEntries - kFontListGrowth) return false;
  int16_t capacity = static_cast<int16_t>(list.capacity + kFontListGrowth);
  if (!GlobalReAlloc(list.block, uint32_t(capacity) * sizeof(FontEntry), GMEM_MOVEABLE | GMEM_ZEROINIT)) return false;
  list.capacity = capacity;
  return true;
}

bool AppendFaces(std::span<const SourceFace> faces) {
  for (const SourceFace& face : faces) {
    if (!MakeRoom()) return false;
    FontEntry* entries = LockAs<FontEntry>(Fonts().block);
    entries[Fonts().count] = NewEntry(face);
    GlobalUnlock(Fonts().block);
    ++Fonts().count;
  }
  return true;
}

const SourceFace* FindSource(std::span<const SourceFace> faces, std::string_view name) {
  for (const SourceFace& face : faces) {
    if (CompareIgnoringCase(StoredName(face.name), name) == 0) return &face;
  }
  return nullptr;
}

void CollectHeights(FontEntry& entry, const SourceFace* source) {
  bool scalable = false;
  int16_t count = 0;
  static const std::vector<SourceFont> kNoFonts;
  // Without a source the loop runs over the empty list and the entry ends with heightCount 0;
  // SnapHeight then returns its input unchanged.
  for (const SourceFont& font : source ? source->fonts : kNoFonts) {
    if (!font.raster) {
      scalable = true;
      continue;
    }
    // Heights are kept in bytes; a height a byte cannot hold is not offered.
    if (font.height < 1 || font.height > UINT8_MAX || count == int16_t(kMaxFaceHeights)) continue;
    auto height = static_cast<uint8_t>(font.height);
    // Raster heights 16, 13, 16 are kept as 16, 13 and sorted after the loop.
    if (std::find(entry.heights, entry.heights + count, height) == entry.heights + count) entry.heights[count++] = height;
  }
  // One scalable font is enough to replace the raster heights gathered so far with 4, 6, 8 and so
  // on. These already ascend, so only the raster branch has to sort.
  if (scalable) {
    for (int16_t i = 0; i < kScalableHeightCount; ++i) {
      entry.heights[i] = static_cast<uint8_t>(kFirstSyntheticHeight + i * kSyntheticHeightStep);
    }
    count = kScalableHeightCount;
  } else {
    std::sort(entry.heights, entry.heights + count);
  }
  entry.scalable = scalable ? 1 : 0;
  entry.heightCount = count;
}

std::span<const uint8_t> HeightsOf(const FontEntry& entry) {
  return {entry.heights, size_t(std::clamp<int16_t>(entry.heightCount, 0, int16_t(kMaxFaceHeights)))};
}

}  // namespace

FontListState& Fonts() {
  static FontListState instance;
  return instance;
}

void ResetFontList() {
  if (Fonts().block) GlobalFree(Fonts().block);
  Fonts() = FontListState{};
}

FontListBuild BuildFontList(std::span<const SourceFace> faces, const DeviceFontMetrics& referenceMetrics) {
  ResetFontList();
  HGLOBAL block = GlobalAlloc(GHND, uint32_t(kFontListFirstEntries) * sizeof(FontEntry));
  if (!block) return FontListBuild{false, kNotEnoughMemory};
  Fonts().block = block;
  Fonts().capacity = kFontListFirstEntries;
  // Reached only once the first block exists, so a failed allocation leaves the current font as it
  // was.
  ResetCurrentFont(referenceMetrics);

  FontListBuild build{true, {}};
  // Running out of memory here does not fail the build: the faces already appended are still
  // sorted and given heights, and the message travels with a true result.
  if (!AppendFaces(faces)) build.message = kNotEnoughMemory;
  LockedEntries locked;
  std::span<FontEntry> entries = locked.entries();
  // Equal names keep their enumeration order, as neighbour swapping leaves them.
  std::stable_sort(entries.begin(), entries.end(), [](const FontEntry& a, const FontEntry& b) {
    return CompareIgnoringCase(EntryFaceName(a), EntryFaceName(b)) < 0;
  });
  for (FontEntry& entry : entries) CollectHeights(entry, FindSource(faces, EntryFaceName(entry)));
  return build;
}

std::optional<FontEntry> FontListEntry(int16_t index) {
  LockedEntries locked;
  std::span<FontEntry> entries = locked.entries();
  if (index < 0 || size_t(index) >= entries.size()) return std::nullopt;
  return entries[size_t(index)];
}

std::string_view EntryFaceName(const FontEntry& entry) {
  return {entry.faceName, strnlen(entry.faceName, kFontFaceBytes)};
}

int16_t FindFaceExact(std::string_view face) {
  LockedEntries locked;
  std::span<FontEntry> entries = locked.entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    // Compares the exact bytes, so letter case counts here, unlike in FaceListChoices.
    if (EntryFaceName(entries[i]) == face) return int16_t(i);
  }
  return -1;
}

ListChoices FaceListChoices(std::string_view face) {
  ListChoices choices;
  LockedEntries locked;
  for (const FontEntry& entry : locked.entries()) {
    std::string_view name = EntryFaceName(entry);
    // Set before the name is added, so the size is the position it will get; later equal names do
    // not replace it.
    if (choices.selected < 0 && CompareIgnoringCase(name, face) == 0) choices.selected = int16_t(choices.items.size());
    choices.items.emplace_back(name);
  }
  if (choices.selected < 0 && !choices.items.empty()) choices.selected = 0;
  return choices;
}

ListChoices SizeListChoices() {
  ListChoices choices;
  std::optional<FontEntry> entry = FontListEntry(CurrentAttrs().currentFaceIndex);
  if (!entry) return choices;
  int32_t dpi = Process().referenceDpi;
  int32_t listed = -1;
  for (uint8_t height : HeightsOf(*entry)) {
    int32_t points = PointsFromHeight(height, dpi);
    // Heights ascend, so those that come to the same point size follow one another, and comparing
    // with the last one listed is enough to drop repeats.
    if (points < kSmallestListedPoints || points == listed) continue;
    if (points == CurrentAttrs().currentPointSize) choices.selected = int16_t(choices.items.size());
    choices.items.push_back(std::to_string(points));
    listed = points;
  }
  // When the current point size is not among those offered, the first one is selected.
  if (choices.selected < 0 && !choices.items.empty()) choices.selected = 0;
  return choices;
}

int32_t SnapHeight(int32_t height) {
  std::optional<FontEntry> entry = FontListEntry(CurrentAttrs().currentFaceIndex);
  if (!entry) return height;
  std::span<const uint8_t> heights = HeightsOf(*entry);
  if (heights.empty()) return height;
  auto above = std::lower_bound(heights.begin(), heights.end(), height,
                                [](uint8_t h, int32_t wanted) { return int32_t(h) < wanted; });
  if (above == heights.end()) return heights.back();
  // With heights 10 and 12, a wanted 11 is 1 away from both and the <= picks the smaller, 10. The
  // test against begin() must come first: a wanted 9 lands on the first height, which has none
  // before it to read.
  if (above != heights.begin() && height - *(above - 1) <= *above - height) return *(above - 1);
  return *above;
}

namespace {

const StateReset kReset{"font list", ResetStage::Subsystems, ResetFontList};

}  // namespace

}  // namespace tessaly
