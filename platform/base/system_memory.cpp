/*
 * Finds how much memory is available, reading the kernel's meminfo text first and asking sysinfo
 * only when that yields nothing.
 */
#include "platform/base/system_memory.h"

#include <sys/sysinfo.h>

#include <cstdio>

namespace tessaly {
namespace {

constexpr uint64_t kBytesPerKib = 1024;

// MemAvailable in bytes; false when the line is missing.
bool AvailableFromMeminfo(uint64_t& bytes) {
  std::FILE* file = std::fopen("/proc/meminfo", "r");
  if (!file) return false;
  char line[128];
  bool found = false;
  while (!found && std::fgets(line, sizeof line, file)) {
    unsigned long long kib = 0;
    // Lines with another label convert nothing, so the loop reads on; the blank in the format
    // matches the whole run of padding.
    if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) {
      bytes = uint64_t(kib) * kBytesPerKib;
      found = true;
    }
  }
  std::fclose(file);
  return found;
}

}  // namespace

uint64_t AvailableSystemMemory() {
  uint64_t bytes = 0;
  if (AvailableFromMeminfo(bytes)) return bytes;
  struct sysinfo info;
  if (sysinfo(&info) != 0) return 0;
  // freeram counts units of mem_unit bytes; widening it first keeps the product in 64 bits.
  return uint64_t(info.freeram) * info.mem_unit;
}

}  // namespace tessaly
