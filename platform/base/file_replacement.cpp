#include "platform/base/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/base/byte_io.h"
#include "platform/base/state_reset.h"
#include "platform/base/temporary_files.h"

namespace tessaly {
namespace {

constexpr uint8_t kJournalMagic[4] = {'T', 'S', 'J', '1'};
constexpr size_t kMaxJournalBytes = 5 * (2 + 4096) + 64;
constexpr size_t kCopyChunk = 64 * 1024;

enum Step : int {
  kJournalWritten = 1,
  kBackupMade = 2,
  kSecondaryPlaced = 3,
  kPrimaryPlaced = 4,
  kFoldersSynced = 5,
  kBackupRemoved = 6,
};

void (*replacementProbe)(int) = nullptr;
const StateReset kProbeReset{"file replacement probe", ResetStage::Services, [] { replacementProbe = nullptr; }};

void Reached(Step step) {
  if (replacementProbe) replacementProbe(step);
}

struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{uint64_t(st.st_dev), uint64_t(st.st_ino)};
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// What a journal records. Paths without a '/' lie in the journal's folder.
struct Journal {
  std::string primaryTarget, primaryTemporary;
  std::string secondaryTarget, secondaryTemporary;
  std::string backup;
  FileIdentity primaryStaged, secondaryStaged;
  bool secondaryExisted = false;
};

void PutIdentity(ByteWriter& out, const FileIdentity& id) {
  out.u32(uint32_t(id.device));
  out.u32(uint32_t(id.device >> 32));
  out.u32(uint32_t(id.inode));
  out.u32(uint32_t(id.inode >> 32));
}

FileIdentity TakeIdentity(ByteReader& in) {
  FileIdentity id;
  id.device = in.u32();
  id.device |= uint64_t(in.u32()) << 32;
  id.inode = in.u32();
  id.inode |= uint64_t(in.u32()) << 32;
  return id;
}

std::vector<uint8_t> EncodeJournal(const Journal& j) {
  const std::string* names[] = {&j.primaryTarget, &j.primaryTemporary, &j.secondaryTarget, &j.secondaryTemporary,
                                &j.backup};
  size_t size = sizeof kJournalMagic + 1 + 2 * 16;
  for (const std::string* name : names) size += 2 + name->size();
  std::vector<uint8_t> bytes(size);
  ByteWriter out(bytes);
  out.bytes(kJournalMagic, sizeof kJournalMagic);
  out.u8(j.secondaryExisted ? 1 : 0);
  PutIdentity(out, j.primaryStaged);
  PutIdentity(out, j.secondaryStaged);
  for (const std::string* name : names) {
    out.u16(uint16_t(name->size()));
    out.bytes(name->data(), name->size());
  }
  return out.ok() ? bytes : std::vector<uint8_t>{};
}

// The journal in `bytes`, or none when it was cut short or is not ours.
std::optional<Journal> DecodeJournal(const std::vector<uint8_t>& bytes, std::string_view folder) {
  ByteReader in(bytes);
  uint8_t magic[sizeof kJournalMagic];
  in.bytes(magic, sizeof magic);
  if (!in.ok() || !std::equal(magic, magic + sizeof magic, kJournalMagic)) return std::nullopt;
  Journal j;
  j.secondaryExisted = in.u8() != 0;
  j.primaryStaged = TakeIdentity(in);
  j.secondaryStaged = TakeIdentity(in);
  std::string* names[] = {&j.primaryTarget, &j.primaryTemporary, &j.secondaryTarget, &j.secondaryTemporary,
                          &j.backup};
  for (std::string* name : names) {
    size_t length = in.u16();
    if (length == 0 || length > in.remaining()) return std::nullopt;
    name->resize(length);
    in.bytes(name->data(), length);
    if (name->find('/') == std::string::npos) *name = std::string(folder) + *name;
  }
  if (!in.ok() || in.remaining() != 0) return std::nullopt;
  return j;
}

// `path` as the journal stores it: its name alone when it lies in the
// journal's folder, else the full path of its folder and its name.
std::string JournalName(const std::string& path, std::string_view journalFolder) {
  std::string_view folder = FolderPart(path);
  if (folder == journalFolder) return std::string(FileNamePart(path));
  std::string full = AbsolutePath(folder.empty() ? std::string(".") : std::string(folder));
  return full + "/" + std::string(FileNamePart(path));
}

std::string FolderOf(const std::string& path) { return std::string(FolderPart(path)); }

void SyncFoldersOf(const std::string& first, const std::string& second) {
  SyncFolder(FolderPart(first));
  if (FolderPart(second) != FolderPart(first)) SyncFolder(FolderPart(second));
}

// A copy with the original's access, for file systems without hard links.
bool CopyContents(const std::string& from, const std::string& to) {
  File in, out;
  struct stat like;
  if (::stat(from.c_str(), &like) != 0 || !in.openForRead(from) || !out.createNew(to)) return false;
  std::vector<uint8_t> chunk(kCopyChunk);
  while (size_t got = in.read(chunk.data(), chunk.size()))
    if (out.write(chunk.data(), got) != got) return false;
  return out.flush() && out.copyAccess(like);
}

// A second name for the secondary's old file; false when none can be had.
bool MakeBackup(const std::string& target, const std::string& backup) {
  if (::link(target.c_str(), backup.c_str()) == 0) return true;
  if (errno == EEXIST) return false;
  if (CopyContents(target, backup)) return true;
  RemoveFile(backup);
  return false;
}

// Undoes the secondary's replacement: the old pair whole again. False when
// the backup could not be put back (the journal must then stay).
bool RollBack(const Journal& j) {
  if (IdentityOf(j.secondaryTarget) == j.secondaryStaged) {  // the new secondary is in place
    if (Exists(j.backup)) {
      if (!RenameFile(j.backup, j.secondaryTarget)) return false;
    } else if (!j.secondaryExisted) {
      RemoveFile(j.secondaryTarget);
    }
  }
  RemoveFile(j.backup);
  RemoveFile(j.primaryTemporary);
  RemoveFile(j.secondaryTemporary);
  SyncFoldersOf(j.secondaryTarget, j.primaryTarget);
  return true;
}

bool Committed(const Journal& j) { return IdentityOf(j.primaryTarget) == j.primaryStaged; }

// Finishes one journal whose writer is gone; false when it must stay.
bool Finish(const Journal& j) {
  if (!Committed(j)) return RollBack(j);
  RemoveFile(j.backup);
  RemoveFile(j.secondaryTemporary);
  return true;
}

std::vector<std::string> JournalsIn(const std::string& folder) {
  std::vector<std::string> journals;
  for (const std::string& name : FolderEntryNames(folder))
    if (name.size() > kJournalSuffix.size() && name.substr(name.size() - kJournalSuffix.size()) == kJournalSuffix &&
        TemporaryWriterPid(name))
      journals.push_back(folder + name);
  return journals;
}

// The bytes of the journal at `path` while this process holds its lock, or
// none when another process is at it or it has gone meanwhile.
std::optional<std::vector<uint8_t>> LockedJournalBytes(const std::string& path, int& fd) {
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  struct stat held, named;
  // A recovery that finished between our open and our lock removed the name.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 || ::stat(path.c_str(), &named) != 0 ||
      held.st_ino != named.st_ino || held.st_dev != named.st_dev || size_t(held.st_size) > kMaxJournalBytes)
    return std::nullopt;
  std::vector<uint8_t> bytes(size_t(held.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    done += size_t(n);
  }
  return bytes;
}

// Recovers one journal unless its writer lives or another process is at it.
void RecoverJournal(const std::string& path, std::string_view folder) {
  if (!WriterIsGone(TemporaryWriterPid(FileNamePart(path)), path)) return;
  int fd = -1;
  std::optional<std::vector<uint8_t>> bytes = LockedJournalBytes(path, fd);
  if (bytes) {
    std::optional<Journal> j = DecodeJournal(*bytes, folder);
    // A journal cut short was being written: nothing had been renamed yet.
    if (!j || Finish(*j)) {
      RemoveFile(path);
      SyncFolder(folder);
    }
  }
  if (fd >= 0) ::close(fd);
}

// Holds an exclusive lock on a folder while files are put in place there, so
// that two processes saving the same pair at once cannot interleave their
// renames into a mix. Where the file system has no such locks, nothing is held.
class FolderLock {
public:
  explicit FolderLock(std::string_view folder) {
    std::string name = folder.empty() ? std::string(".") : std::string(folder);
    fd_ = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0)
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

private:
  int fd_ = -1;
};

}  // namespace

bool StageFile(const std::string& target, StagedFile& staged, TemporaryKind kind) {
  staged.target = target;
  std::string_view suffix = kind == TemporaryKind::Save ? kStagedSuffix : std::string_view();
  staged.temporary = CreateTemporary(FolderPart(target), kind, suffix, staged.file);
  return !staged.temporary.empty();
}

bool SealStagedFile(StagedFile& staged, const std::string& accessFallback) {
  if (!staged.file.flush()) return false;
  struct stat like;
  if (::stat(staged.target.c_str(), &like) == 0 ||
      (!accessFallback.empty() && ::stat(accessFallback.c_str(), &like) == 0))
    return staged.file.copyAccess(like);
  mode_t mask = ::umask(0);
  ::umask(mask);
  like = {};
  like.st_mode = 0666 & ~mask;
  like.st_uid = ::geteuid();
  like.st_gid = ::getegid();
  return staged.file.copyAccess(like);
}

void DiscardStagedFile(StagedFile& staged) {
  staged.file.close();
  if (!staged.temporary.empty()) RemoveFile(staged.temporary);
  staged.temporary.clear();
}

bool PlaceFile(StagedFile& staged) {
  FolderLock lock(FolderPart(staged.target));
  if (!RenameFile(staged.temporary, staged.target)) {
    DiscardStagedFile(staged);
    return false;
  }
  staged.temporary.clear();
  staged.file.close();
  SyncFolder(FolderPart(staged.target));
  return true;
}

bool PlaceFilePair(StagedFile& secondary, StagedFile& primary) {
  const std::string journalFolder = FolderOf(primary.target);
  FolderLock lock(journalFolder);
  File journalFile;
  const std::string journalPath = CreateTemporary(journalFolder, TemporaryKind::Save, kJournalSuffix, journalFile);
  auto staged = [&] { return IdentityOf(primary.temporary) && IdentityOf(secondary.temporary); };
  auto fail = [&] {
    DiscardStagedFile(secondary);
    DiscardStagedFile(primary);
    if (!journalPath.empty()) RemoveFile(journalPath);
    return false;
  };
  if (journalPath.empty() || !staged()) return fail();
  std::string journalBase(FileNamePart(journalPath));
  Journal j;
  j.primaryTarget = primary.target;
  j.primaryTemporary = primary.temporary;
  j.secondaryTarget = secondary.target;
  j.secondaryTemporary = secondary.temporary;
  j.backup = FolderOf(secondary.target) +
             journalBase.substr(0, journalBase.size() - kJournalSuffix.size()) + std::string(kBackupSuffix);
  j.primaryStaged = *IdentityOf(primary.temporary);
  j.secondaryStaged = *IdentityOf(secondary.temporary);
  j.secondaryExisted = Exists(secondary.target);
  Journal stored = j;
  for (std::string* name : {&stored.primaryTarget, &stored.primaryTemporary, &stored.secondaryTarget,
                            &stored.secondaryTemporary, &stored.backup})
    *name = JournalName(*name, journalFolder);
  std::vector<uint8_t> bytes = EncodeJournal(stored);
  if (bytes.empty() || journalFile.write(bytes.data(), bytes.size()) != bytes.size() || !journalFile.flush())
    return fail();
  Reached(kJournalWritten);
  if (j.secondaryExisted && !MakeBackup(j.secondaryTarget, j.backup)) return fail();
  SyncFoldersOf(primary.target, secondary.target);
  Reached(kBackupMade);
  if (!RenameFile(secondary.temporary, secondary.target)) {
    RemoveFile(j.backup);
    return fail();
  }
  SyncFolder(FolderPart(secondary.target));
  Reached(kSecondaryPlaced);
  if (!RenameFile(primary.temporary, primary.target)) {
    if (!RollBack(j)) return false;  // the journal stays for the next open to finish
    return fail();
  }
  Reached(kPrimaryPlaced);
  SyncFoldersOf(primary.target, secondary.target);
  Reached(kFoldersSynced);
  primary.temporary.clear();
  secondary.temporary.clear();
  primary.file.close();
  secondary.file.close();
  RemoveFile(j.backup);
  Reached(kBackupRemoved);
  RemoveFile(journalPath);
  return true;
}

void RecoverReplacements(std::string_view folder) {
  std::string base(folder);
  for (const std::string& journal : JournalsIn(base)) RecoverJournal(journal, base);
}

void TidyFolder(std::string_view folder) {
  RecoverReplacements(folder);
  RemoveLeftTemporaries(folder);
}

void SetReplacementProbe(void (*probe)(int step)) { replacementProbe = probe; }

}  // namespace tessaly
