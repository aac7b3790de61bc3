// A benchmark program's scratch folder: made at first use in $TMPDIR (else
// /tmp) as tessaly-bench-<program>-XXXXXX, and removed with everything in
// it when the program exits, so a run leaves nothing behind.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tessaly::bench {

class ScratchFolderOwner {
public:
  explicit ScratchFolderOwner(const std::string& program) {
    const char* root = std::getenv("TMPDIR");
    std::string pattern = std::string(root && *root ? root : "/tmp") + "/tessaly-bench-" + program + "-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern + "/";
  }
  ~ScratchFolderOwner() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolderOwner(const ScratchFolderOwner&) = delete;
  ScratchFolderOwner& operator=(const ScratchFolderOwner&) = delete;
  const std::string& path() const { return path_; }

private:
  std::string path_;  // ends in '/'; "" when it could not be made
};

// The folder of the program `program` (one per process), ending in '/';
// "" when it cannot be made.
inline const std::string& ScratchFolder(const std::string& program) {
  static const ScratchFolderOwner owner(program);
  return owner.path();
}

}  // namespace tessaly::bench
