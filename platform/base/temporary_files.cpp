/*
 * Makes temporary files whose names carry the writer's pid, and later clears out those left by
 * dead writers. Creation builds the name and takes a lock on the open file. The sweep lists a
 * folder, parses each name back into a pid, sets aside the suffixes that must survive, and removes
 * a file only after both the pid and the lock show that its writer is gone. Building and parsing
 * share the same prefix constants, so the two must change together.
 */
#include "platform/base/temporary_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/base/process_info.h"

namespace tessaly {
namespace {

constexpr std::string_view kSavePrefix = ".tessaly-save-";
constexpr std::string_view kCliPrefix = ".tessaly-";
constexpr std::string_view kSettingsMark = ".tmp";
constexpr std::string_view kUniquePart = "XXXXXX";
constexpr size_t kMaxPidDigits = 9;

// The decimal pid at the start of `text`, and the rest after it; 0 when
// there is none.
int LeadingPid(std::string_view text, std::string_view& rest) {
  // The count may run one past the limit, so a ten-digit number is refused whole instead of being
  // cut to nine; nine digits always fit an int.
  size_t digits = 0;
  while (digits < text.size() && digits <= kMaxPidDigits && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits == 0 || digits > kMaxPidDigits) return 0;
  int pid = 0;
  for (size_t i = 0; i < digits; ++i) pid = pid * 10 + (text[i] - '0');
  rest = text.substr(digits);
  return pid;
}

bool EndsWith(std::string_view text, std::string_view end) {
  // The size test comes first because the unsigned subtraction would wrap for a text shorter than
  // the ending.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string Prefix(TemporaryKind kind) {
  return std::string(kind == TemporaryKind::Save ? kSavePrefix : kCliPrefix) + std::to_string(ProcessId()) + "-";
}

// Debris: a temporary whose contents nobody will ever read again.
bool IsDebrisName(std::string_view name, std::string_view settingsName, int& pid) {
  pid = TemporaryWriterPid(name, settingsName);
  if (pid == 0) return false;
  return !EndsWith(name, kJournalSuffix) && !EndsWith(name, kBackupSuffix);
}

}  // namespace

std::string CreateTemporary(std::string_view folder, TemporaryKind kind, std::string_view suffix, File& file) {
  // For pid 412 a save with suffix ".tmp" starts as ".tessaly-save-412-XXXXXX.tmp"; the suffix
  // length is passed on because the X's do not end the name.
  std::string name = std::string(folder) + Prefix(kind) + std::string(kUniquePart) + std::string(suffix);
  if (!file.createUnique(name, suffix.size())) return "";
  if (!file.tryLock()) {  // nobody else can know the name yet; a file system without locks
    file.close();
    RemoveFile(name);
    return "";
  }
  return name;
}

std::string SettingsTemporaryPath(const std::string& settingsPath) {
  return settingsPath + std::string(kSettingsMark) + std::to_string(ProcessId());
}

int TemporaryWriterPid(std::string_view fileName, std::string_view settingsName) {
  std::string_view rest;
  // This test must precede the shorter prefix, which save names also begin with: there "save-"
  // would follow, no digit would be found and the result would be 0.
  if (fileName.substr(0, kSavePrefix.size()) == kSavePrefix) {
    int pid = LeadingPid(fileName.substr(kSavePrefix.size()), rest);
    return pid && rest.size() > 1 && rest.front() == '-' ? pid : 0;
  }
  if (fileName.substr(0, kCliPrefix.size()) == kCliPrefix) {
    int pid = LeadingPid(fileName.substr(kCliPrefix.size()), rest);
    return pid && rest.size() == 1 + kUniquePart.size() && rest.front() == '-' ? pid : 0;
  }
  std::string settingsMark = std::string(settingsName) + std::string(kSettingsMark);
  if (!settingsName.empty() && fileName.substr(0, settingsMark.size()) == settingsMark) {
    int pid = LeadingPid(fileName.substr(settingsMark.size()), rest);
    return pid && rest.empty() ? pid : 0;
  }
  return 0;
}

bool WriterIsGone(int pid, const std::string& path) {
  if (pid <= 0 || pid == ProcessId()) return false;
  // Only ESRCH proves that the process is missing; EPERM, for one, means it exists under another
  // user.
  if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) return false;
  // O_NOFOLLOW refuses a symbolic link and O_NONBLOCK keeps a FIFO with that name from hanging the
  // open. A file that cannot be opened counts as still in use.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  // The lock is only a probe: closing the descriptor gives it up again.
  bool unlocked = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return unlocked;
}

void RemoveLeftTemporaries(std::string_view folder, std::string_view settingsName) {
  std::string base(folder);
  for (const std::string& name : FolderEntryNames(base)) {
    int pid = 0;
    if (!IsDebrisName(name, settingsName, pid)) continue;
    std::string path = base + name;
    if (WriterIsGone(pid, path)) RemoveFile(path);
  }
}

}  // namespace tessaly
