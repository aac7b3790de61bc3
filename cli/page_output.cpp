#include "cli/page_output.h"

#include "platform/base/file_io.h"
#include "platform/base/file_replacement.h"

namespace tessaly::cli {

SaveResult WriteThroughTemporary(const std::string& target,
                                 const std::function<SaveResult(const std::string&)>& write) {
  StagedFile staged;
  const std::string destination = FollowLinks(target);
  TidyFolder(FolderPart(destination));
  if (!StageFile(destination, staged, TemporaryKind::Cli)) return SaveCannotCreate(target);
  if (SaveResult written = write(staged.temporary); !written) {
    DiscardStagedFile(staged);
    // The temporary is no name the user knows: a file that cannot be made
    // is reported under the target's.
    return written == SaveCode::CannotCreate ? SaveCannotCreate(target) : written;
  }
  if (!SealStagedFile(staged)) {
    DiscardStagedFile(staged);
    return SaveCannotCreate(target);
  }
  return PlaceFile(staged) ? SaveResult{} : SaveCannotCreate(target);
}

}  // namespace tessaly::cli
