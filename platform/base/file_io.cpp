/*
 * Wraps POSIX descriptors, paths and folders, and reports failure through return values such as
 * false, a short count or -1. Each way of opening a File first closes what it held, and reads and
 * writes loop until everything is moved or the system stops them. write() also draws on
 * writeBudget, one counter shared by all File objects. FolderPart keeps its trailing '/', so a
 * folder and a name join by plain concatenation, and an empty folder stands for the current one.
 */
#include "platform/base/file_io.h"

#include "platform/base/state_reset.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tessaly {
namespace {

// Bytes that may still be written, over all File objects together; negative means no limit.
int64_t writeBudget = -1;

constexpr int kMaxLinksFollowed = 40;  // as the kernel's own limit

bool isStoredSeparator(char c) { return c == '\\' || c == ':' || c == '/'; }

// Folds only a-z, byte by byte. Bytes of non-ASCII UTF-8 letters must match exactly.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = char(x - 32);
    if (y >= 'a' && y <= 'z') y = char(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

File& File::operator=(File&& other) noexcept {
  // Without this test a self-move would close the descriptor and lose it.
  if (this != &other) {
    close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool File::openForRead(const std::string& path) {
  close();
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return fd_ >= 0;
}

bool File::create(const std::string& path) {
  close();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return fd_ >= 0;
}

bool File::createNew(const std::string& path) {
  close();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  return fd_ >= 0;
}

bool File::createUnique(std::string& pattern, size_t suffixLength) {
  close();
  // mkostemps writes the new name into its argument, so it works on a copy and `pattern` stays
  // intact on failure.
  std::string name = pattern;
  fd_ = ::mkostemps(name.data(), int(suffixLength), O_CLOEXEC);
  if (fd_ < 0) return false;
  pattern = name;
  return true;
}

size_t File::read(void* out, size_t bytes) {
  if (fd_ < 0) return 0;
  size_t done = 0;
  while (done < bytes) {
    ssize_t n = ::read(fd_, static_cast<char*>(out) + done, bytes - done);
    // A signal that arrives before any byte is moved is no error, so the call is repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  return done;
}

size_t File::readAt(uint64_t offset, void* out, size_t bytes) {
  // A larger offset would turn negative as off_t.
  if (fd_ < 0 || offset > uint64_t(INT64_MAX)) return 0;
  size_t done = 0;
  while (done < bytes) {
    ssize_t n = ::pread(fd_, static_cast<char*>(out) + done, bytes - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  return done;
}

size_t File::write(const void* in, size_t bytes) {
  if (fd_ < 0) return 0;
  size_t allowed = bytes;
  // With 10 bytes left and 16 asked for, 10 are written and returned; the next call writes nothing
  // and returns 0.
  if (writeBudget >= 0 && uint64_t(writeBudget) < bytes) allowed = size_t(writeBudget);
  size_t done = 0;
  while (done < allowed) {
    ssize_t n = ::write(fd_, static_cast<const char*>(in) + done, allowed - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  // `done` never exceeds the budget, so it stops at 0 and cannot slip into the negative range that
  // means no limit.
  if (writeBudget >= 0) writeBudget -= int64_t(done);
  return done;
}

bool File::seek(uint64_t offset) {
  if (fd_ < 0 || offset > uint64_t(INT64_MAX)) return false;
  return ::lseek(fd_, off_t(offset), SEEK_SET) == off_t(offset);
}

int64_t File::size() const {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

bool File::flush() { return fd_ >= 0 && ::fsync(fd_) == 0; }

bool File::tryLock() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

bool File::copyAccess(const struct stat& like) {
  if (fd_ < 0) return false;
  // Owner first: changing it may clear set-id bits, which the mode then restores.
  if (::fchown(fd_, like.st_uid, like.st_gid) != 0) (void)::fchown(fd_, uid_t(-1), like.st_gid);
  // The mask drops the file type bits that st_mode also holds.
  return ::fchmod(fd_, like.st_mode & 07777) == 0;
}

void File::close() {
  if (fd_ >= 0) ::close(fd_);
  // Marks the File as closed, so a second close() or the destructor does not close a descriptor
  // number that has since been reused.
  fd_ = -1;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

std::string AbsolutePath(const std::string& path) {
  // realpath allocates the result with malloc, hence free. It fails for a path that does not
  // exist, which then comes back unchanged.
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : path;
}

std::string_view FileNamePart(std::string_view path) {
  size_t slash = path.rfind('/');
  // The result is a view into `path`, so the caller's string must outlive it. "a/b.txt" gives
  // "b.txt", and "a/" gives "".
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view FolderPart(std::string_view path) {
  return path.substr(0, path.size() - FileNamePart(path).size());
}

std::vector<std::string> FolderEntryNames(std::string_view folder) {
  std::vector<std::string> names;
  struct CloseDir {
    void operator()(DIR* d) const { ::closedir(d); }
  };
  std::string name = folder.empty() ? std::string(".") : std::string(folder);
  std::unique_ptr<DIR, CloseDir> dir(::opendir(name.c_str()));
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir.get())) {
    std::string_view entryName(entry->d_name);
    if (entryName != "." && entryName != "..") names.emplace_back(entryName);
  }
  return names;
}

std::string FindFileIgnoringCase(const std::string& folder, const std::string& name) {
  // `folder` must be empty or end in '/', as nothing is put between the two. The exact name goes
  // first because a case-sensitive folder may hold several spellings.
  std::string exact = folder + name;
  if (FileExists(exact)) return exact;
  for (const std::string& entry : FolderEntryNames(folder)) {
    if (!equalIgnoringAsciiCase(entry, name)) continue;
    std::string candidate = folder + entry;
    if (FileExists(candidate)) return candidate;
  }
  return "";
}

std::string_view StoredNamePart(std::string_view stored) {
  // `i` stays one past the byte tested, so the unsigned index never drops below zero.
  // "C:\FORMS\LOGO.BMP" gives "LOGO.BMP".
  for (size_t i = stored.size(); i > 0; --i)
    if (isStoredSeparator(stored[i - 1])) return stored.substr(i);
  return stored;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int followed = 0; followed < kMaxLinksFollowed; ++followed) {
    struct stat st;
    // A name that does not exist ends the walk too, so a dangling link yields the file that
    // writing would create.
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    // Some file systems report size 0 for a link, so PATH_MAX is the buffer size then.
    std::string target(size_t(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
    ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
    if (length <= 0) return current;
    target.resize(size_t(length));
    // A link "a/b" that holds "c" leads to "a/c".
    current = target.front() == '/' ? target : std::string(FolderPart(current)) + target;
  }
  return current;
}

bool MayReplace(const std::string& path) {
  struct stat st;
  // Only a missing file counts as replaceable here; other errors, such as a folder that may not be
  // searched, give false.
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (::access(path.c_str(), W_OK) != 0) return false;
  return ::geteuid() != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool SyncFolder(std::string_view folder) {
  std::string name = folder.empty() ? std::string(".") : std::string(folder);
  int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// With the signal ignored, write fails with EFBIG and File::write returns a short count.
void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

void SetFileWriteLimit(int64_t bytes) { writeBudget = bytes; }

namespace {

// Takes the limit off again, so one set earlier does not outlast a reset.
const StateReset kReset{"file write limit", ResetStage::Services, [] { SetFileWriteLimit(-1); }};

}  // namespace

}  // namespace tessaly
