// Temporary files written beside the files they will replace, named so that
// a later process can tell when their writer is gone and remove them.
//
// Names (in the folder of the file they will replace):
//   .tessaly-save-<pid>-<six characters><suffix>  saves of forms and images
//   .tessaly-<pid>-<six characters>               tessaly-cli output files
//   <settings file name>.tmp<pid>                 the settings (WIN.INI) writer
// <pid> is the writing process. While it writes, the writer holds an
// exclusive lock (flock) on the file. A file is left behind when no process
// has that pid and nobody holds its lock; only such files are ever removed,
// so a live writer's file is never touched (a pid reused by another process
// keeps a dead writer's file until that process is gone too).
#pragma once

#include <string>
#include <string_view>

#include "platform/base/file_io.h"

namespace tessaly {

enum class TemporaryKind {
  Save,  // .tessaly-save-<pid>-XXXXXX<suffix>
  Cli,   // .tessaly-<pid>-XXXXXX (no suffix)
};

// Suffixes of the save temporaries. A journal is never removed as debris:
// RecoverReplacements reads it first. A backup is never removed as debris
// either: only the journal naming it may decide its fate.
inline constexpr std::string_view kStagedSuffix = ".tmp";
inline constexpr std::string_view kJournalSuffix = ".journal";
inline constexpr std::string_view kBackupSuffix = ".bak";

// A new private (0600) temporary file in `folder` ("" = the current folder,
// else ending in '/'), opened for writing and locked; its path, or "" when it
// cannot be made.
std::string CreateTemporary(std::string_view folder, TemporaryKind kind, std::string_view suffix, File& file);

// The settings writer's temporary name for `settingsPath`.
std::string SettingsTemporaryPath(const std::string& settingsPath);

// The pid a temporary's name carries (its file name part); 0 when the name
// is none of the forms above (`settingsName` is the settings file's name).
int TemporaryWriterPid(std::string_view fileName, std::string_view settingsName = "win.ini");

// No process has `pid`, and nobody holds a lock on the file at `path`.
bool WriterIsGone(int pid, const std::string& path);

// Removes from `folder` every temporary above whose writer is gone, journals
// and backups excepted.
void RemoveLeftTemporaries(std::string_view folder, std::string_view settingsName = "win.ini");

}  // namespace tessaly
