// Putting newly written files in place of old ones so that a process killed
// at any instant leaves either the old files or the new ones, never a mix.
//
// A file is first staged: written complete under a temporary name beside the
// file it replaces (the caller follows symbolic links first, so a link stays a
// link and its target is replaced), synced and given the replaced file's
// permission bits, owner and group. Placing one file is one rename.
//
// A pair (a form and its image) is placed with the primary's rename as the
// one commit point:
//   1. a journal beside the primary is written and synced, naming both
//      targets, both staged files with their inode numbers, and a backup
//      name beside the secondary;
//   2. the secondary's old file, when there is one, gets the backup as a
//      second name (a hard link; a copy where the file system has none);
//   3. the secondary is renamed into place, the folder synced, then the
//      primary is renamed into place: the commit;
//   4. the folders are synced, the backup and the journal removed.
// A journal whose writer is gone is finished by RecoverReplacements (from
// TidyFolder, which the next open or save in that folder runs): when the
// primary target is the staged primary file (the commit happened) the backup
// is removed; otherwise the backup is renamed back over the secondary (or a
// secondary that did not exist before is removed), which restores the old
// pair. A second rename that fails while the writer runs is undone the same
// way at once.
//
// Placing holds an exclusive lock (flock) on the primary's folder, so two
// processes saving the same pair at once put their pairs in place one after
// the other.
//
// Hard links to a replaced file keep its old contents: a replacement is a new
// file under the name given, not a rewrite of the old one in place.
// Everything here runs on one thread.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/file_io.h"
#include "platform/base/temporary_files.h"

namespace tessaly {

struct StagedFile {
  std::string target;     // the file to replace (links already followed)
  std::string temporary;  // the staged contents, beside target; "" when none
  File file;              // open for writing and locked while staged
};

// Creates the temporary beside `target`, named as `kind` says
// (platform/base/temporary_files.h). False when it cannot be made.
bool StageFile(const std::string& target, StagedFile& staged, TemporaryKind kind = TemporaryKind::Save);

// The staged contents are complete: synced to disk and given the access
// (permission bits, owner, group) of the target when it exists, else of
// `accessFallback` when that exists (an image new beside an existing form
// takes the form's), else the permissions new files get (0666 less the
// umask). False when the contents cannot be synced or the mode set.
bool SealStagedFile(StagedFile& staged, const std::string& accessFallback = "");

// Removes the temporary of a staged file that will not be placed.
void DiscardStagedFile(StagedFile& staged);

// Renames the sealed file over its target and syncs the folder. False (the
// target as it was, the temporary removed) on failure.
bool PlaceFile(StagedFile& staged);

// Places both sealed files as above. False when the pair could not be put in
// place; the old files are then as they were and the temporaries removed.
bool PlaceFilePair(StagedFile& secondary, StagedFile& primary);

// Finishes every journal in `folder` ("" = the current folder, else ending
// in '/') whose writer is gone.
void RecoverReplacements(std::string_view folder);

// RecoverReplacements, then RemoveLeftTemporaries: what every open and save
// runs first in the folders it touches.
void TidyFolder(std::string_view folder);

// Test support: `probe` (nullptr = none) is called with the number of each
// step of PlaceFilePair as it is reached (1 journal written, 2 backup made,
// 3 secondary placed, 4 primary placed, 5 folders synced, 6 backup removed),
// so a test can end the process there.
void SetReplacementProbe(void (*probe)(int step));

}  // namespace tessaly
