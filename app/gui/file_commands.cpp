#include "app/gui/file_commands.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "app/app_globals.h"
#include "app/file_paths.h"
#include "app/gui/document_lifecycle.h"
#include "app/gui/main_window.h"
#include "app/gui/output_commands.h"
#include "app/gui/preference_dialog.h"
#include "app/gui/shell_commands.h"
#include "app/gui/shell_state.h"
#include "app/load_error.h"
#include "dialogs/gui/about_dialog.h"
#include "document/blank_page.h"
#include "document/form_document.h"
#include "document/form_file_reader.h"
#include "document/form_file_writer.h"
#include "document/gui/new_form_dialog.h"
#include "document/image_sniffer.h"
#include "document/page_image_loader.h"
#include "document/process_globals.h"
#include "platform/base/global_memory.h"
#include "platform/base/long_operation.h"
#include "platform/base/process_info.h"
#include "platform/base/profile.h"
#include "platform/base/show_message.h"
#include "platform/commdlg/file_dialog.h"
#include "platform/help/win_help.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "view/view_state.h"

namespace tessaly {
namespace {

constexpr uint16_t kSaveQuestionString = 25;  // "Save changed data ?"
constexpr uint16_t kSaveFilterString = 54;
constexpr uint16_t kOpenFilterString = 55;
constexpr size_t kDialogPathBytes = 128;

bool DocumentChanged() { return Doc().modified || Doc().imageChanged; }

// The change flags as they were before the save question cleared them: put
// back when the user then cancels the paper or file dialog, since the old
// document stays and its changes must not be forgotten.
struct ChangeFlags {
  bool modified;
  bool imageChanged;
};
ChangeFlags CurrentChangeFlags() { return {Doc().modified, Doc().imageChanged}; }
void RestoreChangeFlags(const ChangeFlags& flags) {
  Doc().modified = flags.modified;
  Doc().imageChanged = flags.imageChanged;
}

// Asks the save question; false when the user cancels or the save he asked
// for left the changes unsaved.
bool AskToSave() {
  const int answer = ShowMessage(App().mainWindow, kSaveQuestionString, nullptr, MB_ICONQUESTION | MB_YESNOCANCEL);
  if (answer == IDCANCEL) return false;
  if (answer == IDYES) {
    SendMessage(App().mainWindow, WM_COMMAND, IDM_SAVE, 0);
    if (DocumentChanged()) return false;
  }
  return true;
}

// Runs the Open or Save As dialog over the shared dialog path; the chosen
// path, or "" when cancelled.
std::string RunFileDialog(bool save) {
  ShellState& shell = Shell();
  const std::string filter = DialogFilterFromString(save ? kSaveFilterString : kOpenFilterString);
  char workPath[128] = {};
  GetProfileString("Tessaly", "WorkPath", "", workPath, sizeof workPath);
  // Save As after an image was opened starts beside that image.
  const std::string startFolder = save && !shell.imageFolder.empty() ? shell.imageFolder : FolderOfWorkPath(workPath);
  const std::string initialFolder = shell.dialogPath.empty() ? startFolder : std::string();
  char file[kDialogPathBytes] = {};
  std::strncpy(file, shell.dialogPath.c_str(), sizeof file - 1);
  char title[kDialogPathBytes] = {};
  OPENFILENAME ofn;
  ofn.hwndOwner = App().mainWindow;
  ofn.hInstance = shell.instance;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ofn.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
  ofn.Flags = save ? OFN_OVERWRITEPROMPT | OFN_SHOWHELP : OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  ofn.lpstrDefExt = "TSM";
  if (!(save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn))) return std::string();
  shell.dialogPath = file;
  return shell.dialogPath;
}

void RestartTool() {
  DeactivateTool();
  ActivateTool();
}

// The save's message is shown while "Save form..." is still up, where the
// writers' messages always appeared, and before the progress ends.
bool WriteWithProgress(const std::string& path) {
  LongOperation progress(kStringSaveFormProgress);
  const SaveResult saved = WriteFormFile(path);
  ShowMessage(saved.message);
  return saved.ok();
}

// Loads the page image or form the sniff recognised into the emptied
// document. The message the image loader gives is shown at once, as the
// loader's failure happens; the result's code is for ShowLoadFailure.
LoadResult LoadSniffedFile(const std::string& path) {
  FormDocument& doc = Doc();
  LoadResult result;
  if (doc.imageInfo.kind == kImageForm) {
    doc.formPath = QualifyPath(path);
    Shell().fromImageFile = false;
    Shell().imageFolder.clear();
    doc.imageChanged = false;
    result = ReadFormFile(doc.formPath);
  } else {
    Shell().fromImageFile = true;
    Shell().imageFolder = FolderOf(QualifyPath(path));
    Shell().dialogPath.clear();
    doc.formPath.clear();
    doc.imagePath.clear();
    doc.imageChanged = true;
    PageLoad load = LoadPageImage(path, doc.imageInfo);
    doc.pageImage = load.page;
    result = load.result;
  }
  ShowResultMessage(result);
  return result;
}

// The sniff of `path` into the document's imageInfo, with the header
// parser's message shown at once.
LoadResult Sniff(const std::string& path) {
  LoadResult result = SniffImageFile(path, Doc().imageInfo);
  ShowResultMessage(result);
  return result;
}

void ShowHelpContents() {
  const std::string helpFile = ExecutableFolder() + "/ORVANDEL.HLP";
  WinHelp(App().mainWindow, helpFile.c_str(), HELP_INDEX, 0);
}

}  // namespace

bool ConfirmDiscard() {
  FormDocument& doc = Doc();
  if (doc.documentOpen && DocumentChanged() && !AskToSave()) return false;
  doc.modified = false;
  doc.imageChanged = false;
  return true;
}

bool ConfirmClose() { return !DocumentChanged() || AskToSave(); }

void NewFormCommand() {
  const ChangeFlags before = CurrentChangeFlags();
  if (!ConfirmDiscard()) return;
  SIZE size{};
  if (!RunNewFormDialog(App().mainWindow, Shell().referenceDevice, &size)) {
    RestoreChangeFlags(before);
    return;
  }
  CloseDocument();
  FormDocument& doc = Doc();
  doc.pageImage = AllocateBlankPage(size.cx, size.cy, doc.imageInfo);
  if (!doc.pageImage) {
    ShowMessage(App().mainWindow, kStringNotEnoughMemory, nullptr, MB_ICONSTOP);
    LeaveNoDocument();
    return;
  }
  Shell().dialogPath.clear();
  Shell().fromImageFile = false;
  Shell().imageFolder.clear();
  doc.formPath.clear();
  doc.imagePath.clear();
  doc.modified = false;
  doc.imageChanged = false;
  doc.xDpi = Process().referenceDpi;
  doc.yDpi = Process().referenceDpi;
  FinishLoading("");
}

void OpenForm() {
  const ChangeFlags before = CurrentChangeFlags();
  if (!ConfirmDiscard()) return;
  const std::string path = RunFileDialog(false);
  if (path.empty()) {
    RestoreChangeFlags(before);
    return;
  }
  FormDocument& doc = Doc();
  LoadResult result = Sniff(path);
  if (result.ok()) {
    CloseDocument();
    LeaveNoDocument();
    result = LoadSniffedFile(path);
  }
  if (!result.ok() || !doc.pageImage) {
    CloseDocument();
    LeaveNoDocument();
    ShowLoadFailure(result, path);
    return;
  }
  doc.modified = false;
  FinishLoading(doc.formPath);
  ShowCutShortWarning(result);
}

void SaveForm() {
  FormDocument& doc = Doc();
  // A page that has no form file yet (new, imported or scanned) is saved
  // under a name chosen first, changed or not.
  if (doc.formPath.empty()) {
    if (PageLoaded()) SaveFormAs();
    return;
  }
  if (!DocumentChanged()) return;
  RestartTool();
  if (Shell().fromImageFile) {
    doc.formPath = FormPathWithTsmExtension(doc.formPath);
    SetMainTitle(doc.formPath);
  }
  if (WriteWithProgress(doc.formPath)) {
    doc.modified = false;
    doc.imageChanged = false;
  }
}

void SaveFormAs() {
  const std::string path = RunFileDialog(true);
  if (path.empty()) return;
  FormDocument& doc = Doc();
  const std::string formPathBefore = doc.formPath;
  const std::string imagePathBefore = doc.imagePath;
  doc.imageChanged = true;
  RestartTool();
  // Names differing only in letter case are different files here.
  if (path != doc.formPath) {
    doc.imagePath.clear();
    doc.formPath = path;
  }
  if (!WriteWithProgress(path)) {
    // Nothing was saved under the new name: the document still belongs
    // where it did and the title keeps saying so; its changes stay marked.
    doc.formPath = formPathBefore;
    doc.imagePath = imagePathBefore;
    return;
  }
  SetMainTitle(doc.formPath);
  Shell().imageFolder.clear();
  doc.modified = false;
  doc.imageChanged = false;
}

// A failed open is reported as File Open reports it, the message of the
// failing routine at once or ShowLoadError's after the document is gone;
// a failed sniff leaves the document as it was.
void OpenCommandLine(const std::string& path) {
  FormDocument& doc = Doc();
  // A second start hands its file to this copy: unsaved work here is asked
  // about first, as Open asks, instead of being dropped without a word.
  const ChangeFlags before = CurrentChangeFlags();
  if (!ConfirmDiscard()) return;
  Shell().dialogPath = path;
  const LoadResult sniffed = Sniff(path);
  if (!sniffed.ok()) {
    RestoreChangeFlags(before);
    ShowLoadFailure(sniffed, path);
    return;
  }
  doc.documentOpen = false;
  CloseDocument();
  LoadResult result;
  if (doc.imageInfo.kind == kImageForm) {
    doc.formPath = QualifyPath(path);
    Shell().fromImageFile = false;
    Shell().imageFolder.clear();
    result = ReadFormFile(doc.formPath);
    ShowResultMessage(result);
  } else {
    PageLoad load = LoadPageImage(path, doc.imageInfo);
    doc.pageImage = load.page;
    result = load.result;
    ShowResultMessage(result);
    Shell().fromImageFile = true;
    Shell().imageFolder = FolderOf(QualifyPath(path));
    Shell().dialogPath.clear();
    doc.formPath.clear();
  }
  if (!result.ok() || !doc.pageImage) {
    CloseDocument();
    LeaveNoDocument();
    ShowLoadFailure(result, path);
    return;
  }
  doc.imageInfo.reserved1 = 0;
  doc.imageInfo.reserved2 = 0;
  // Opened, not changed, as through the Open dialog: a form asks nothing
  // when closed right away and its title names the file a plain Save
  // writes; an image is still to be saved as a form.
  FinishLoading(doc.formPath);
  doc.imagePath = QualifyPath(path);
  doc.modified = false;
  doc.imageChanged = Shell().fromImageFile;
  ShowCutShortWarning(result);
}

void InstallScannedPage(HGLOBAL page, int16_t width, int16_t height, int16_t stride) {
  FormDocument& doc = Doc();
  doc.pageImage = page;
  doc.imageInfo = ImageInfo{kImageTiff, stride, width, height, 1, 1, 0, 0};
  doc.imagePath.clear();
  doc.formPath.clear();
  doc.imageChanged = true;
  doc.modified = false;
  Shell().fromImageFile = false;
  Shell().imageFolder.clear();
  FinishLoading("");
}

void FileCommand(uint16_t command) {
  switch (command) {
    case IDM_NEW:
      NewFormCommand();
      break;
    case IDM_OPEN:
      OpenForm();
      break;
    case IDM_SAVE:
      SaveForm();
      break;
    case IDM_SAVE_AS:
      SaveFormAs();
      break;
    case IDM_EXIT:
      SendMessage(App().mainWindow, WM_CLOSE, 0, 0);
      break;
    case IDM_HELP_CONTENTS:
      ShowHelpContents();
      break;
    case IDM_HELP_HOW_TO:
      WinHelp(App().mainWindow, "WINHELP.HLP", HELP_INDEX, 0);
      break;
    case IDM_ABOUT:
      RunAboutDialog(App().mainWindow);
      break;
    case IDM_PRINTER_SETUP:
      PrinterSetupCommand();
      break;
    case IDM_PRINT:
      PrintMenuCommand();
      break;
    case IDM_FAX:
      FaxMenuCommand();
      break;
    case IDM_FAX_SETUP:
      FaxSetupMenuCommand();
      break;
    case IDM_PREFERENCE:
      RunPreferenceDialog();
      break;
    default:
      // 104 and the rest do nothing.
      break;
  }
}

}  // namespace tessaly
