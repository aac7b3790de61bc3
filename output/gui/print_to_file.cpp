#include "output/gui/print_to_file.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "document/form_document.h"
#include "output/print_job.h"
#include "platform/commdlg/file_dialog.h"
#include "platform/print/print_devices.h"
#include "platform/window/window.h"

namespace tessaly {
namespace {

constexpr const char* kPrintToFileTitle = "Print To File";

// "PDF file\0*.pdf\0\0" for "pdf".
std::vector<char> FilterFor(const std::string& extension) {
  std::string upper = extension;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  const std::string name = upper + " file";
  const std::string pattern = "*." + extension;
  std::vector<char> filter(name.begin(), name.end());
  filter.push_back('\0');
  filter.insert(filter.end(), pattern.begin(), pattern.end());
  filter.push_back('\0');
  filter.push_back('\0');
  return filter;
}

// The open form's name with the extension, in its folder; "" for a new form.
std::string SuggestedPath(const std::string& extension) {
  const std::string& form = Doc().formPath.empty() ? Doc().imagePath : Doc().formPath;
  if (form.empty()) return "";
  std::filesystem::path path(form);
  path.replace_extension(extension);
  return path.string();
}

}  // namespace

bool PrintToFileProc(const char*, const char* extension, char* path, int size) {
  if (!path || size <= 1) return false;
  const std::string ext = extension && *extension ? extension : "pdf";
  const std::vector<char> filter = FilterFor(ext);
  std::vector<char> file(size_t(size), '\0');
  const std::string suggested = SuggestedPath(ext);
  if (suggested.size() < file.size()) std::memcpy(file.data(), suggested.data(), suggested.size());
  OPENFILENAME ofn;
  // Asked while the "Printing" dialog is up: owned by it, the question is
  // what the window manager focuses (a window of the main window's would be
  // kept behind the dialog just made), and Cancel waits until it is answered.
  const HWND printing = PrintJob().abortDialog;
  ofn.hwndOwner = IsWindow(printing) ? printing : App().mainWindow;
  ofn.lpstrFilter = filter.data();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = uint32_t(size);
  ofn.lpstrTitle = kPrintToFileTitle;
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
  ofn.lpstrDefExt = ext.c_str();
  if (!GetSaveFileName(&ofn)) return false;
  std::memcpy(path, file.data(), size_t(size));
  path[size - 1] = '\0';
  return true;
}

void InstallPrintToFile() { SetPrintFileProc(&PrintToFileProc); }

}  // namespace tessaly
