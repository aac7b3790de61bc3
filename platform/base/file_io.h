// Files, in place of OpenFile/_lread/_lwrite/_llseek/_lclose.
//
// Paths are byte strings (UTF-8 here). A File owns one descriptor and closes
// it when destroyed. read() and write() return the number of bytes moved;
// fewer than asked means end of file (read) or a failed or short write.
// Nothing here shows messages: callers decide what a failure means.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  // A new private (0600) file named `pattern` with its six 'X' just before
  // the last `suffixLength` bytes replaced by a unique string (mkstemps);
  // `pattern` becomes the name made. False (pattern unchanged) on failure.
  bool createUnique(std::string& pattern, size_t suffixLength);

  size_t read(void* out, size_t bytes);
  // Reads from `offset` without moving the file position (one call instead
  // of a seek and a read).
  size_t readAt(uint64_t offset, void* out, size_t bytes);
  size_t write(const void* in, size_t bytes);
  bool seek(uint64_t offset);
  int64_t size() const;   // -1 when not open
  bool flush();           // data on disk (fsync); false on failure
  // An exclusive advisory lock (flock) held until close; false when another
  // open file holds one. Marks a temporary file as being written.
  bool tryLock();
  // Gives the open file the permission bits of `like` (a stat of the file it
  // will replace) and, where this process may, its owner and group; the
  // permission bits are what must succeed.
  bool copyAccess(const struct stat& like);
  void close();
  bool isOpen() const { return fd_ >= 0; }

private:
  int fd_ = -1;
};

bool FileExists(const std::string& path);       // a regular file is there
bool PathExists(const std::string& path);       // anything is there (a file, folder, FIFO, device)
bool RemoveFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);  // replaces `to`
std::string AbsolutePath(const std::string& path);  // resolved, or `path` as given

// Paths of this system: '/' alone separates folders; '\' and ':' are part of
// a name ("Q1: Budget.TSM").
// The part after the last '/' (the whole path when none is there).
std::string_view FileNamePart(std::string_view path);
// Everything up to and including the last '/' ("" when none).
std::string_view FolderPart(std::string_view path);
// A file name stored by another system (a DOS path in a form file): the part
// after the last '\', ':' or '/'.
std::string_view StoredNamePart(std::string_view stored);

// Both paths name one existing file (the same device and inode, links
// followed).
bool SameFile(const std::string& a, const std::string& b);
// The file writing to `path` reaches: symbolic links followed (a relative
// link from its own folder), up to 40 of them, the last one possibly naming
// a file that does not exist yet. `path` itself when it is no link.
std::string FollowLinks(const std::string& path);
// The process may replace the file at `path`: it does not exist, or it is
// writable for this user. A file without any write permission bit counts as
// read-only for the superuser too, as the user marked it so.
bool MayReplace(const std::string& path);
// Syncs the folder's entries (renames, creations) to disk; "" is the current
// folder. False on failure.
bool SyncFolder(std::string_view folder);
// A file-size limit (ulimit -f) makes writes fail with an error instead of
// ending the process, so the callers' disk-error handling runs. Called once
// by each program's main.
void IgnoreFileSizeSignal();

// The names in `folder` ("" = the current folder), "." and ".." left out;
// none when it cannot be read.
std::vector<std::string> FolderEntryNames(std::string_view folder);

// `folder` + `name` when that file exists; otherwise the first entry of
// `folder` whose name equals `name` ignoring ASCII case; "" when neither.
// Forms copied from DOS disks name their image in upper case.
std::string FindFileIgnoringCase(const std::string& folder, const std::string& name);

// Test support: after `bytes` more bytes have been written by any File, every
// write comes up short, as on a full disk. Negative = no limit (the default).
void SetFileWriteLimit(int64_t bytes);

}  // namespace tessaly
