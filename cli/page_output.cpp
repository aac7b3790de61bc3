#include "cli/page_output.h"

#include "platform/base/file_io.h"
#include "platform/base/file_replacement.h"
#include "platform/base/show_message.h"
#include "resources/string_ids.h"

namespace tessaly::cli {
namespace {

bool CannotOpen(const std::string& target) {
  ShowMessage(kStringCannotOpenFile, target.c_str(), MB_ICONEXCLAMATION);
  return false;
}

}  // namespace

bool WriteThroughTemporary(const std::string& target, const std::function<bool(const std::string&)>& write) {
  StagedFile staged;
  const std::string destination = FollowLinks(target);
  TidyFolder(FolderPart(destination));
  if (!StageFile(destination, staged, TemporaryKind::Cli)) return CannotOpen(target);
  if (!write(staged.temporary)) {
    DiscardStagedFile(staged);
    return false;
  }
  if (!SealStagedFile(staged)) {
    DiscardStagedFile(staged);
    return CannotOpen(target);
  }
  return PlaceFile(staged) || CannotOpen(target);
}

}  // namespace tessaly::cli
