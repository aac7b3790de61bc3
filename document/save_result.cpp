/*
 * Pairs each save failure code with its user message; nothing is shown here.
 */
#include "document/save_result.h"

#include "resources/string_ids.h"

namespace tessaly {

SaveResult SaveCannotCreate(const std::string& path) {
  return SaveResult{SaveCode::CannotCreate, UserMessage{kStringCannotOpenFile, path, MB_ICONEXCLAMATION}};
}

SaveResult SaveNoMemory() {
  // This text has no $ to fill, so the argument is nullopt.
  return SaveResult{SaveCode::NoMemory, UserMessage{kStringNotEnoughMemory, std::nullopt, MB_ICONSTOP}};
}

SaveResult SaveDiskError() {
  return SaveResult{SaveCode::DiskError, UserMessage{kStringDiskError, std::nullopt, MB_ICONSTOP}};
}

}  // namespace tessaly
