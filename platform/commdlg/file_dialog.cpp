/*
 * Runs the open and save dialogs from the caller's OPENFILENAME. RunFileDialog checks the record,
 * describes it as a FileDialogCall and wraps the real dialog in a function, which it either calls
 * itself or passes to an installed hook. PlatformFileDialog::accept enforces the caller's flags
 * while the dialog is still open, so the user can correct a refused name. Answers from both routes
 * end in Deliver, which checks the size again and writes the result. The shared lastError is
 * cleared at the start, so a cancelled dialog leaves it at 0.
 */
#include "platform/commdlg/file_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/code_page.h"
#include "platform/base/file_io.h"
#include "platform/commdlg/commdlg_state.h"
#include "platform/msgbox/message_box.h"
#include "platform/msgbox/modal_dialog_qt.h"

namespace tessaly {
namespace {

using Filters = std::vector<std::pair<std::string, std::string>>;

QString FromAnsi(const std::string& bytes) {
  std::u16string text = DecodeAnsi(bytes);
  return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

std::string ToAnsi(const QString& text) { return EncodeAnsi(std::u16string_view(
    reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()))); }

// Name and pattern strings, up to the empty string that ends the list.
Filters ParseFilters(const char* list) {
  Filters filters;
  if (!list) return filters;
  while (*list) {
    std::string name = list;
    list += name.size() + 1;
    if (!*list) {  // a name without patterns ends the list
      filters.emplace_back(std::move(name), "");
      break;
    }
    std::string patterns = list;
    list += patterns.size() + 1;
    filters.emplace_back(std::move(name), std::move(patterns));
  }
  return filters;
}

// "Form file (*.TSM)"; the dialog shows only the name (HideNameFilterDetails).
QString QtFilter(const std::pair<std::string, std::string>& filter) {
  QString patterns = FromAnsi(filter.second);
  // Qt separates patterns by spaces, so "*.TIF;*.BMP" becomes "*.TIF *.BMP".
  patterns.replace(';', ' ');
  return FromAnsi(filter.first) + " (" + patterns + ")";
}

// The 1-based index of the filter the dialog reports (it may give the filter
// as set or only its shown name).
uint32_t FilterIndexOf(const QString& selected, const Filters& filters, uint32_t fallback) {
  // Where two filters read the same, the first one wins.
  for (size_t i = 0; i < filters.size(); ++i)
    if (selected == QtFilter(filters[i]) || selected == FromAnsi(filters[i].first).trimmed()) return uint32_t(i + 1);
  return fallback;
}

FileDialogCall Describe(const OPENFILENAME& ofn, bool save) {
  FileDialogCall call;
  call.save = save;
  call.owner = ofn.hwndOwner;
  call.title = ofn.lpstrTitle ? ofn.lpstrTitle : "";
  call.filters = ParseFilters(ofn.lpstrFilter);
  call.filterIndex = ofn.nFilterIndex;
  // The buffer may lack a NUL, so the search for it stops at nMaxFile.
  if (ofn.lpstrFile && ofn.nMaxFile > 0) call.initialFile.assign(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile));
  call.initialDir = ofn.lpstrInitialDir ? ofn.lpstrInitialDir : "";
  call.defaultExt = ofn.lpstrDefExt ? ofn.lpstrDefExt : "";
  call.flags = ofn.Flags;
  return call;
}

// One byte is kept for the NUL: a capacity of 10 takes a path of 9 bytes.
bool Fits(const std::string& path, uint32_t capacity) { return path.size() + 1 <= capacity; }

// Fills the caller's record with the chosen path; false when it does not fit.
bool Deliver(OPENFILENAME& ofn, const std::string& path, uint32_t filterIndex) {
  // A hook's answer has not been through accept(), so the size is checked here as well. On failure
  // the caller's record stays untouched.
  if (!Fits(path, ofn.nMaxFile)) {
    commdlg::State().lastError = FNERR_BUFFERTOOSMALL;
    return false;
  }
  std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
  size_t slash = path.rfind('/');
  size_t nameOffset = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.rfind('.');
  ofn.nFileOffset = UINT(nameOffset);
  // A dot counts only within the name. "/a/b.TSM" gives name offset 3 and extension offset 5;
  // "/a.d/b" has its dot in the folder, so the extension offset is 6, the terminating NUL.
  ofn.nFileExtension = UINT(dot != std::string::npos && dot >= nameOffset ? dot + 1 : path.size());
  if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
    std::string_view name = std::string_view(path).substr(nameOffset);
    // Cut to leave room for the NUL: with 5 bytes, "plan.TSM" becomes "plan".
    size_t count = std::min<size_t>(name.size(), ofn.nMaxFileTitle - 1);
    std::memcpy(ofn.lpstrFileTitle, name.data(), count);
    ofn.lpstrFileTitle[count] = '\0';
  }
  ofn.nFilterIndex = filterIndex;
  return true;
}

// The dialog refuses an answer the caller's flags do not allow, telling the
// user why, and stays open.
class PlatformFileDialog : public QFileDialog {
 public:
  PlatformFileDialog(const OPENFILENAME& ofn, bool save) : ofn_(ofn), save_(save) {}

  // The checks run in order, and each refusal returns without closing the dialog. chosenPath_ is
  // filled only after the last one passes, so a non-empty path means an accepted answer.
  void accept() override {
    QStringList files = selectedFiles();
    // A folder is not an answer; Qt's own handling takes over, and chosenPath_ stays empty.
    if (files.isEmpty() || QFileInfo(files.first()).isDir()) return QFileDialog::accept();
    QFileInfo chosen(files.first());
    if (!chosen.exists() && (ofn_.Flags & OFN_FILEMUSTEXIST)) {
      std::string found = FindFileIgnoringCase(QFile::encodeName(chosen.absolutePath() + "/").toStdString(),
                                               QFile::encodeName(chosen.fileName()).toStdString());
      if (found.empty()) return Refuse(chosen.fileName() + "\nThe file does not exist.");
      // The file found under another letter case replaces the typed name, so the later checks and
      // the returned path use the real spelling.
      chosen = QFileInfo(QFile::decodeName(found.c_str()));
      selectFile(chosen.absoluteFilePath());
    }
    if ((ofn_.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !chosen.absoluteDir().exists())
      return Refuse(chosen.absolutePath() + "\nThe folder does not exist.");
    // Measured in encoded bytes, not characters, since that is what the caller's buffer receives.
    std::string bytes = QFile::encodeName(chosen.absoluteFilePath()).toStdString();
    if (!Fits(bytes, ofn_.nMaxFile))
      return Refuse(chosen.absoluteFilePath() +
                    QString("\nThe path is too long; at most %1 bytes can be used.").arg(ofn_.nMaxFile - 1));
    // Asked last, so the user is not asked to replace a file whose path would then be refused.
    if (save_ && (ofn_.Flags & OFN_OVERWRITEPROMPT) && chosen.exists() &&
        Ask(chosen.absoluteFilePath() + " already exists.\nDo you want to replace it?") != IDYES)
      return;
    chosenPath_ = bytes;
    // Checked above against the caller's flags; QFileDialog's own checks
    // would judge the typed name again and may open a box of their own that
    // nothing of ours answers.
    QDialog::accept();
  }

  const std::string& chosenPath() const { return chosenPath_; }

 private:
  int Ask(const QString& text) { return Message(text, MB_YESNO | MB_ICONEXCLAMATION); }
  void Refuse(const QString& text) { Message(text, MB_OK | MB_ICONEXCLAMATION); }
  // Over the file dialog, which is kept from input meanwhile.
  int Message(const QString& text, UINT style) {
    setEnabled(false);
    int answer = MessageBox(ofn_.hwndOwner, ToAnsi(text).c_str(), ToAnsi(windowTitle()).c_str(), style);
    setEnabled(true);
    return answer;
  }

  // Refers to the caller's record, which must outlive the dialog.
  const OPENFILENAME& ofn_;
  bool save_;
  std::string chosenPath_;
};

void SetUp(PlatformFileDialog& dialog, const OPENFILENAME& ofn, const FileDialogCall& call, const QStringList& filters) {
  // Qt wants options set before the dialog's other properties.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // asked in accept(), through MessageBox
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(call.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(!call.save && (ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // With case sensitivity off, the pattern "*.TSM" also shows "plan.tsm".
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  dialog.setWindowTitle(call.title.empty() ? (call.save ? "Save As" : "Open") : FromAnsi(call.title));
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // Turns the 1-based index into a list position; 0 or an index past the end selects the first
    // filter.
    qsizetype index = call.filterIndex >= 1 && call.filterIndex <= filters.size() ? call.filterIndex - 1 : 0;
    dialog.selectNameFilter(filters[index]);
  }
  if (!call.defaultExt.empty()) dialog.setDefaultSuffix(FromAnsi(call.defaultExt));
  QFileInfo initial(QFile::decodeName(call.initialFile.c_str()));
  // A folder in the initial file name takes precedence over lpstrInitialDir. If the folder chosen
  // this way is missing, the current directory is used.
  bool fileHasFolder = !call.initialFile.empty() && call.initialFile.find('/') != std::string::npos;
  QString folder = fileHasFolder ? initial.absolutePath() : QFile::decodeName(call.initialDir.c_str());
  if (!folder.isEmpty() && QDir(folder).exists()) dialog.setDirectory(folder);
  else dialog.setDirectory(QDir::currentPath());
  // Only the name is passed, so it is selected in the directory set just before.
  if (!call.initialFile.empty()) dialog.selectFile(initial.fileName());
}

bool RunFileDialog(OPENFILENAME* ofn, bool save) {
  commdlg::CommonDialogState& state = commdlg::State();
  state.lastError = 0;
  // Deliver writes through lpstrFile without testing it, and accept() subtracts 1 from nMaxFile,
  // so neither may be zero from here on.
  if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) {
    state.lastError = CDERR_INITIALIZATION;
    return false;
  }
  const FileDialogCall call = Describe(*ofn, save);
  const uint32_t firstIndex = call.filterIndex >= 1 && call.filterIndex <= call.filters.size() ? call.filterIndex : 1;
  // Captures locals by reference, so a hook may call it only while the hook itself is running.
  const FileDialogShow show = [&]() -> std::optional<FileDialogChoice> {
    QStringList filters;
    for (const auto& filter : call.filters) filters << QtFilter(filter);
    PlatformFileDialog dialog(*ofn, save);
    SetUp(dialog, *ofn, call, filters);
    if (RunModalQtDialog(ofn->hwndOwner, &dialog) != QDialog::Accepted || dialog.chosenPath().empty())
      return std::nullopt;
    return FileDialogChoice{dialog.chosenPath(), FilterIndexOf(dialog.selectedNameFilter(), call.filters, firstIndex)};
  };
  const FileDialogHook hook = state.fileHook;  // a copy: the hook may install another
  const std::optional<FileDialogChoice> choice = hook ? hook(call, show) : show();
  // Filter index 0 from a hook means the filter shown first. No choice returns false with
  // lastError still 0, which reads as Cancel.
  return choice && Deliver(*ofn, choice->path, choice->filterIndex ? choice->filterIndex : firstIndex);
}

}  // namespace

bool GetOpenFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, false); }
bool GetSaveFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, true); }

}  // namespace tessaly
