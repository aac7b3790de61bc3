// Reading a capability's value from the container a source handed back.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/handles.h"
#include "platform/base/twain.h"

namespace tessaly {

// The value of a TWON_ONEVALUE container, or of a TWON_ENUMERATION at its
// CurrentIndex (items of 1 byte for TWTY_INT8 / UINT8, 2 for INT16 / UINT16
// / BOOL, 4 for INT32 / UINT32), little-endian, without sign extension.
// nullopt for another container or item type, an index past the items, or
// a block too small for what it claims.
std::optional<uint32_t> CapabilityValue(TW_UINT16 conType, HGLOBAL container);

// Asks the source for ICAP_PIXELFLAVOR and frees the container: 0xFF when
// zero is white there (TWPF_VANILLA), else 0 (TWPF_CHOCOLATE, no answer).
uint8_t PixelFlavorMask();

}  // namespace tessaly
