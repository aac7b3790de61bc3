#include "dialogs/free_memory.h"

#include <sys/sysinfo.h>

#include <cstdio>
#include <cstring>

namespace tessaly {

namespace {

std::function<uint64_t()>& Source() {
  static std::function<uint64_t()> source;
  return source;
}

// MemAvailable in bytes; false when the line is missing.
bool AvailableFromMeminfo(uint64_t& bytes) {
  std::FILE* file = std::fopen("/proc/meminfo", "r");
  if (!file) return false;
  char line[128];
  bool found = false;
  while (!found && std::fgets(line, sizeof line, file)) {
    unsigned long long kib = 0;
    if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) {
      bytes = uint64_t(kib) * 1024;
      found = true;
    }
  }
  std::fclose(file);
  return found;
}

uint64_t SystemFreeSpace() {
  uint64_t bytes = 0;
  if (AvailableFromMeminfo(bytes)) return bytes;
  struct sysinfo info;
  if (sysinfo(&info) != 0) return 0;
  return uint64_t(info.freeram) * info.mem_unit;
}

}  // namespace

uint64_t GetFreeSpace(uint16_t) { return Source() ? Source()() : SystemFreeSpace(); }

void SetFreeSpaceSource(std::function<uint64_t()> source) { Source() = std::move(source); }

std::string FreeMemoryText(uint64_t freeBytes) { return std::to_string(freeBytes / 1024) + " K"; }

}  // namespace tessaly
