/*
 * Answers free-memory queries from a replaceable source, using the system's figure while that
 * source is empty; the registered reset empties it again.
 */
#include "dialogs/free_memory.h"

#include "platform/base/state_reset.h"
#include "platform/base/system_memory.h"

namespace tessaly {
namespace {

std::function<uint64_t()>& Source() {
  static std::function<uint64_t()> source;
  return source;
}

}  // namespace

uint64_t GetFreeSpace(uint16_t) { return Source() ? Source()() : AvailableSystemMemory(); }

void SetFreeSpaceSource(std::function<uint64_t()> source) { Source() = std::move(source); }

// Whole kilobytes, rounded down: 2047 bytes give "1 K".
std::string FreeMemoryText(uint64_t freeBytes) { return std::to_string(freeBytes / 1024) + " K"; }

namespace {

const StateReset kReset{"free memory source", ResetStage::Services, [] { SetFreeSpaceSource(nullptr); }};

}  // namespace

}  // namespace tessaly
