// The containers a source hands back for a capability (MSG_GET), in movable
// blocks the application frees, and the one-value container it reads on
// MSG_SET.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/twain.h"

namespace tessaly {

// 0 when the block cannot be had.
HGLOBAL MakeOneValue(TW_UINT16 itemType, TW_UINT32 value);
HGLOBAL MakeEnumeration(TW_UINT16 itemType, const std::vector<TW_UINT32>& items, TW_UINT32 currentIndex,
                        TW_UINT32 defaultIndex);

// The value of a TWON_ONEVALUE container block; nullopt for another
// container or a block too small.
std::optional<TW_UINT32> ReadOneValue(TW_UINT16 conType, HGLOBAL container);

}  // namespace tessaly
