#include "platform/help/win_help.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "platform/base/code_page.h"
#include "platform/base/process_info.h"
#include "platform/base/state_reset.h"
#include "platform/help/help_viewer_qt.h"
#include "platform/msgbox/message_box.h"

namespace tessaly {
namespace {

struct HelpState {
  std::string folder;              // "" = beside the executable
  QPointer<QTextBrowser> viewer;   // Qt deletes it when it is closed
};

HelpState& Help() {
  static HelpState state;
  return state;
}

std::string HelpFolder() {
  if (!Help().folder.empty()) return Help().folder;
  return ExecutableFolder() + "/help";
}

std::string PageFolderName(std::string_view helpFile) {
  size_t slash = helpFile.find_last_of("\\/:");
  std::string_view name = slash == std::string_view::npos ? helpFile : helpFile.substr(slash + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  std::string lower(name);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return lower;
}

QTextBrowser* ShownViewer() {
  HelpState& state = Help();
  if (!state.viewer) {
    state.viewer = new QTextBrowser;
    state.viewer->setAttribute(Qt::WA_DeleteOnClose);
    state.viewer->setOpenExternalLinks(true);
    state.viewer->resize(640, 560);
    QObject::connect(state.viewer.data(), &QTextBrowser::sourceChanged, state.viewer.data(), [] {
      QTextBrowser* viewer = Help().viewer;
      QString title = viewer->documentTitle();
      viewer->setWindowTitle(title.isEmpty() ? "Help" : title + " - Help");
    });
  }
  state.viewer->show();
  state.viewer->raise();
  state.viewer->activateWindow();
  return state.viewer;
}

}  // namespace

QTextBrowser* HelpViewer() { return Help().viewer; }

void SetHelpFolder(const std::string& folder) { Help().folder = folder; }

std::string HelpPagePath(const char* helpFile) {
  return HelpFolder() + "/" + PageFolderName(helpFile ? helpFile : "") + "/index.html";
}

bool WinHelp(HWND owner, const char* helpFile, UINT command, uint32_t) {
  if (command == HELP_QUIT) {
    if (Help().viewer) Help().viewer->close();
    return true;
  }
  std::string page = HelpPagePath(command == HELP_HELPONHELP ? "WINHELP.HLP" : helpFile);
  QString pagePath = QFile::decodeName(page.c_str());
  if (!QFileInfo(pagePath).isFile()) {
    std::string text = "The help pages for " + std::string(helpFile ? helpFile : "") + " are not installed.\n" + page;
    MessageBox(owner, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  QTextBrowser* viewer = ShownViewer();
  viewer->setSource(QUrl::fromLocalFile(QFileInfo(pagePath).absoluteFilePath()));
  return true;
}

void ResetHelp() {
  HelpState& state = Help();
  delete state.viewer.data();
  state = HelpState{};
}

namespace {

const StateReset kReset{"help", ResetStage::WindowParts, ResetHelp};

}  // namespace

}  // namespace tessaly
