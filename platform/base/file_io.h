// Files, in place of OpenFile/_lread/_lwrite/_llseek/_lclose.
//
// Paths are byte strings (UTF-8 here). A File owns one descriptor and closes
// it when destroyed. read() and write() return the number of bytes moved;
// fewer than asked means end of file (read) or a failed or short write.
// Nothing here shows messages: callers decide what a failure means.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessaly {

class File {
public:
  File() = default;
  ~File() { close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  File& operator=(File&& other) noexcept;

  bool openForRead(const std::string& path);
  // Creates the file or truncates an existing one, for writing only.
  bool create(const std::string& path);
  // A new file that did not exist before (O_EXCL), for writing only.
  bool createNew(const std::string& path);

  size_t read(void* out, size_t bytes);
  size_t write(const void* in, size_t bytes);
  bool seek(uint64_t offset);
  int64_t size() const;   // -1 when not open
  bool flush();           // data on disk (fsync); false on failure
  void close();
  bool isOpen() const { return fd_ >= 0; }

private:
  int fd_ = -1;
};

bool FileExists(const std::string& path);       // a regular file is there
bool RemoveFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);  // replaces `to`
std::string AbsolutePath(const std::string& path);  // resolved, or `path` as given

// The part after the last '\', ':' or '/' (the whole path when none is there).
std::string_view FileNamePart(std::string_view path);
// Everything up to and including the last '\', ':' or '/' ("" when none).
std::string_view FolderPart(std::string_view path);

// `folder` + `name` when that file exists; otherwise the first entry of
// `folder` whose name equals `name` ignoring ASCII case; "" when neither.
// Forms copied from DOS disks name their image in upper case.
std::string FindFileIgnoringCase(const std::string& folder, const std::string& name);

// Test support: after `bytes` more bytes have been written by any File, every
// write comes up short, as on a full disk. Negative = no limit (the default).
void SetFileWriteLimit(int64_t bytes);

}  // namespace tessaly
