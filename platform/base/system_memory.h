// The memory the system can still give the program: MemAvailable of
// /proc/meminfo, or the free RAM sysinfo reports where that line is missing;
// 0 when neither can be read. 64 bits wide: a 32-bit count would wrap on
// today's machines.
#pragma once

#include <cstdint>

namespace tessaly {

uint64_t AvailableSystemMemory();

}  // namespace tessaly
