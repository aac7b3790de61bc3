#include "cli/page_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/base/file_io.h"
#include "platform/base/show_message.h"

namespace tessaly::cli {
namespace {

bool CannotOpen(const std::string& target) {
  ShowMessage(6, target.c_str(), MB_ICONEXCLAMATION);
  return false;
}

}  // namespace

bool WriteThroughTemporary(const std::string& target, const std::function<bool(const std::string&)>& write) {
  std::string pattern = std::string(FolderPart(target)) + ".tessaly-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return CannotOpen(target);
  // mkstemp makes the file private; the output gets the usual permissions.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  std::string temporary(name.data());
  if (!write(temporary)) {
    RemoveFile(temporary);
    return false;
  }
  File written;
  bool synced = written.openForRead(temporary) && written.flush();
  written.close();
  if (!synced || !RenameFile(temporary, target)) {
    RemoveFile(temporary);
    return CannotOpen(target);
  }
  return true;
}

}  // namespace tessaly::cli
