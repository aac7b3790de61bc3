// Free memory as the About box reports it.
//
// GetFreeSpace gives the bytes of memory still available to the program: the
// system's available memory (platform/base/system_memory.h), 0 when it cannot
// be read. The result is 64 bits wide: a 32-bit count would wrap on today's
// machines.
// Tests replace the source with SetFreeSpaceSource; an empty function
// restores the system's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tessaly {

uint64_t GetFreeSpace(uint16_t flags);
void SetFreeSpaceSource(std::function<uint64_t()> source);

// "<bytes / 1024> K", as the About box shows it.
std::string FreeMemoryText(uint64_t freeBytes);

}  // namespace tessaly
