/*
 * Asks Linux through getpid and the /proc/self/exe link; a failed link read sets the error code
 * instead of throwing.
 */
#include "platform/base/process_info.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace tessaly {

long ProcessId() { return long(::getpid()); }

std::string ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : exe.parent_path().string();
}

}  // namespace tessaly
