/*
 * Takes one number out of a TWAIN capability container by locking its global block and reading it
 * through a bounds-aware reader. CapabilityValue leaves the block with its caller, while
 * PixelFlavorMask frees the one it receives. Failure travels as an empty optional.
 */
#include "scan/capability_value.h"

#include <cstddef>
#include <span>

#include "platform/base/byte_io.h"
#include "platform/base/global_memory.h"
#include "scan/twain_session.h"

namespace tessaly {
namespace {

uint32_t ReadItem(ByteReader& reader, uint32_t size) {
  if (size == 1) return reader.u8();
  if (size == 2) return reader.u16();
  return reader.u32();
}

std::optional<uint32_t> ReadContainer(TW_UINT16 conType, std::span<const uint8_t> bytes) {
  ByteReader reader(bytes);
  const uint32_t size = TwainItemSize(reader.u16());
  if (size == 0) return std::nullopt;
  uint32_t value = 0;
  if (conType == TWON_ONEVALUE) {
    value = ReadItem(reader, size);
  } else if (conType == TWON_ENUMERATION) {
    const uint32_t count = reader.u32();
    const uint32_t current = reader.u32();
    // A cut-off header is turned down before its count and index are used; an empty list fails
    // too, since no index is below 0.
    if (!reader.ok() || current >= count) return std::nullopt;
    // Items are packed: index 2 with 2-byte items lies 4 bytes into ItemList.
    reader.seek(offsetof(TW_ENUMERATION, ItemList) + size_t(current) * size);
    value = ReadItem(reader, size);
  } else {
    return std::nullopt;
  }
  if (!reader.ok()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<uint32_t> CapabilityValue(TW_UINT16 conType, HGLOBAL container) {
  const auto* bytes = LockAs<const uint8_t>(container);
  if (!bytes) return std::nullopt;
  const std::optional<uint32_t> value = ReadContainer(conType, {bytes, GlobalSize(container)});
  GlobalUnlock(container);
  return value;
}

uint8_t PixelFlavorMask() {
  TW_CAPABILITY capability{};
  capability.Cap = ICAP_PIXELFLAVOR;
  const TW_UINT16 result = CallSource(DG_CONTROL, DAT_CAPABILITY, MSG_GET, &capability);
  std::optional<uint32_t> flavor;
  if (result == TWRC_SUCCESS) flavor = CapabilityValue(capability.ConType, capability.hContainer);
  if (capability.hContainer) GlobalFree(capability.hContainer);
  // An empty optional never equals a value, so every failure gives 0.
  return flavor == TWPF_VANILLA ? 0xFF : 0;
}

}  // namespace tessaly
