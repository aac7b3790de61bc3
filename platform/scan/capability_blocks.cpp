/*
 * Packs capability values into global memory blocks and reads a single value back. Each block is
 * unlocked before its handle is returned, so the receiver can lock it.
 */
#include "platform/scan/capability_blocks.h"

#include <cstring>

#include "platform/base/global_memory.h"

namespace tessaly {

HGLOBAL MakeOneValue(TW_UINT16 itemType, TW_UINT32 value) {
  HGLOBAL block = GlobalAlloc(GHND, sizeof(TW_ONEVALUE));
  auto* one = LockAs<TW_ONEVALUE>(block);
  if (!one) return 0;
  one->ItemType = itemType;
  one->Item = value;
  GlobalUnlock(block);
  return block;
}

HGLOBAL MakeEnumeration(TW_UINT16 itemType, const std::vector<TW_UINT32>& items, TW_UINT32 currentIndex,
                        TW_UINT32 defaultIndex) {
  const uint32_t itemSize = TwainItemSize(itemType);
  if (itemSize == 0) return 0;
  // Items start at the offset of ItemList, not after the whole struct; three 2-byte items add 6
  // bytes.
  const uint32_t bytes = offsetof(TW_ENUMERATION, ItemList) + itemSize * uint32_t(items.size());
  HGLOBAL block = GlobalAlloc(GHND, bytes);
  auto* base = LockAs<uint8_t>(block);
  if (!base) return 0;
  TW_ENUMERATION header{};
  header.ItemType = itemType;
  header.NumItems = TW_UINT32(items.size());
  header.CurrentIndex = currentIndex;
  header.DefaultIndex = defaultIndex;
  // Only the fields before ItemList are copied, since a block for an empty list has no room for
  // the rest of the struct.
  std::memcpy(base, &header, offsetof(TW_ENUMERATION, ItemList));
  for (size_t i = 0; i < items.size(); ++i) {
    // Little-endian, as wide as the item type.
    for (uint32_t b = 0; b < itemSize; ++b)
      base[offsetof(TW_ENUMERATION, ItemList) + i * itemSize + b] = uint8_t(items[i] >> (8 * b));
  }
  GlobalUnlock(block);
  return block;
}

std::optional<TW_UINT32> ReadOneValue(TW_UINT16 conType, HGLOBAL container) {
  // The size is checked before the block is read as a TW_ONEVALUE, so a short block is never read
  // past its end.
  if (conType != TWON_ONEVALUE || GlobalSize(container) < sizeof(TW_ONEVALUE)) return std::nullopt;
  const auto* one = LockAs<const TW_ONEVALUE>(container);
  if (!one) return std::nullopt;
  const uint32_t itemSize = TwainItemSize(one->ItemType);
  TW_UINT32 value = one->Item;
  // Item is 32 bits wide whatever its type, so bits beyond a narrow type are dropped: 0xFFFF012C
  // as a 2-byte item gives 300. Negative narrow values come back unsigned, -1 in 2 bytes as 65535.
  if (itemSize == 1) value &= 0xFF;
  if (itemSize == 2) value &= 0xFFFF;
  GlobalUnlock(container);
  return value;
}

}  // namespace tessaly
