// GetOpenFileName and GetSaveFileName: the desktop's file dialog (Qt's own,
// not the native one) with the platform's record and flags.
//
// Contract:
// - lpstrFilter holds pairs of NUL-terminated strings, a name then its
//   patterns ("*.TSM" or several joined by ';'), ending in an empty string:
//   "Form file\0*.TSM\0TIFF file Format\0*.TIF\0\0" (the caller has replaced
//   the separator character of its string resource by NULs). Patterns match
//   file names ignoring case, as on the platform's file system. nFilterIndex
//   (1-based; 0 = the first) picks the filter shown first; on return it is
//   the one in force.
// - lpstrFile (nMaxFile bytes, owned by the caller) holds the initial file
//   name ("" for none; a name with a folder opens in that folder) and
//   receives the chosen path: an absolute path in the file system's byte
//   encoding. lpstrFileTitle (nMaxFileTitle bytes, may be null) receives the
//   name without its folder, cut to fit. nFileOffset and nFileExtension are
//   the offsets in lpstrFile of the name and of its extension (after the
//   '.'; the terminating NUL when there is none).
// - lpstrInitialDir: the starting folder when lpstrFile names none (ignored
//   when it does not exist). lpstrTitle: the caption (nullptr = "Open" or
//   "Save As"); captions and filter names are bytes in the ANSI code page.
// - lpstrDefExt (without the dot) is appended to a typed name that has no
//   extension.
// - Flags: OFN_FILEMUSTEXIST (a name that exists only with another letter
//   case is taken in its real case), OFN_PATHMUSTEXIST and
//   OFN_OVERWRITEPROMPT (asks with a Yes/No message box) keep the dialog open
//   until the answer is acceptable; so does a path that would not fit in
//   nMaxFile, since the caller could not hold it. OFN_HIDEREADONLY and
//   OFN_SHOWHELP are accepted; the dialog has neither a read-only box nor a
//   help button. Other flags are ignored.
// - The dialog is modal over hwndOwner through RunModalLoop.
// Both return true when the user chose a file, false on Cancel or failure;
// CommDlgExtendedError() then tells which (0 = Cancel).
// A hook installed (by a test driver) sees every call, described, and a
// function that runs the dialog; what it returns is the user's choice.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

constexpr uint32_t OFN_READONLY = 0x00000001;
constexpr uint32_t OFN_OVERWRITEPROMPT = 0x00000002;
constexpr uint32_t OFN_HIDEREADONLY = 0x00000004;
constexpr uint32_t OFN_SHOWHELP = 0x00000010;
constexpr uint32_t OFN_PATHMUSTEXIST = 0x00000800;
constexpr uint32_t OFN_FILEMUSTEXIST = 0x00001000;

constexpr uint32_t CDERR_DIALOGFAILURE = 0xFFFF;
constexpr uint32_t CDERR_INITIALIZATION = 0x0002;
constexpr uint32_t FNERR_BUFFERTOOSMALL = 0x3003;
constexpr uint32_t CFERR_NOFONTS = 0x2001;

struct OPENFILENAME {
  HWND hwndOwner{};
  HINSTANCE hInstance = 0;
  const char* lpstrFilter = nullptr;
  uint32_t nFilterIndex = 0;
  char* lpstrFile = nullptr;
  uint32_t nMaxFile = 0;
  char* lpstrFileTitle = nullptr;
  uint32_t nMaxFileTitle = 0;
  const char* lpstrInitialDir = nullptr;
  const char* lpstrTitle = nullptr;
  uint32_t Flags = 0;
  UINT nFileOffset = 0;
  UINT nFileExtension = 0;
  const char* lpstrDefExt = nullptr;
};

bool GetOpenFileName(OPENFILENAME* ofn);
bool GetSaveFileName(OPENFILENAME* ofn);

// Why the last common dialog (file or font) returned false: 0 when the user
// cancelled, else a CDERR_/FNERR_/CFERR_ code.
uint32_t CommDlgExtendedError();

// A call as the dialog reads it.
struct FileDialogCall {
  bool save = false;                 // GetSaveFileName
  HWND owner{};
  std::string title;                 // as given ("" for none)
  std::vector<std::pair<std::string, std::string>> filters;  // name, patterns
  uint32_t filterIndex = 0;          // as given
  std::string initialFile;           // lpstrFile on entry
  std::string initialDir;            // "" for none
  std::string defaultExt;            // "" for none
  uint32_t flags = 0;
};

// What the user confirmed: the path as given back (no default extension is
// added to a hook's answer, but it must fit in lpstrFile like any other) and
// the filter in force (0: the one the call showed first).
struct FileDialogChoice {
  std::string path;
  uint32_t filterIndex = 0;
};
using FileDialogShow = std::function<std::optional<FileDialogChoice>()>;  // nullopt = Cancel
using FileDialogHook = std::function<std::optional<FileDialogChoice>(const FileDialogCall& call, const FileDialogShow& show)>;
// An empty function removes the hook; the reset removes it.
void SetFileDialogHook(FileDialogHook hook);

}  // namespace tessaly
