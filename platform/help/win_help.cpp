/*
 * Turns a help file name into the path of an index page and shows that page in one reusable
 * browser window. WinHelp deals with quitting first, then builds and checks the path, and asks
 * ShownWindow for the window only once the page is known to exist. The chosen folder and the
 * window pointer sit in a single static state reached through Help(). That pointer becomes null
 * when Qt deletes the window, so it is tested before use, and the next request builds a new
 * window.
 */
#include "platform/help/win_help.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/base/code_page.h"
#include "platform/base/process_info.h"
#include "platform/base/state_reset.h"
#include "platform/help/help_viewer_qt.h"
#include "platform/msgbox/message_box.h"
#include "platform/window/window.h"
#include "platform/window/window_qt.h"

namespace tessaly {
namespace {

// The viewer window: Back, Forward over the pages shown and Close, then the
// page. Close and Esc are there because a desktop without a window manager
// gives the window no title bar to close it by.
class HelpWindow : public QWidget {
 public:
  HelpWindow() {
    // Without this, closing would only hide the window, and the state would keep pointing at it
    // with its old history.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    back_ = bar->addAction(QStringLiteral("Back"));
    forward_ = bar->addAction(QStringLiteral("Forward"));
    QAction* close = bar->addAction(QStringLiteral("Close"));
    close->setToolTip(QStringLiteral("Close (Esc)"));
    connect(close, &QAction::triggered, this, &QWidget::close);
    layout->addWidget(bar);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_);
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    // A page titled "Printing" gives "Printing - Help"; one without a title gives plain "Help".
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
      const QString title = browser_->documentTitle();
      setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title + QStringLiteral(" - Help"));
    });
    resize(kWidth, kHeight);
  }
  QTextBrowser* browser() const { return browser_; }

 protected:
  // The page leaves Esc unused, so it comes up to the window.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
      close();
      return;
    }
    QWidget::keyPressEvent(event);
  }

 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 560;

 private:
  // Qt's parent chain owns these three, so the class needs no destructor for them.
  QTextBrowser* browser_;
  QAction* back_;
  QAction* forward_;
};

struct HelpState {
  std::string folder;             // "" = beside the executable
  QPointer<HelpWindow> window;    // Qt deletes it when it is closed
};

HelpState& Help() {
  static HelpState state;
  return state;
}

// The default is worked out on each call and never stored, so clearing the folder is enough to
// bring it back. The result is in file name bytes, which WinHelp decodes again for Qt.
std::string HelpFolder() {
  if (!Help().folder.empty()) return Help().folder;
  return QFile::encodeName(QCoreApplication::applicationDirPath() + "/help").toStdString();
}

// The folder must go before the extension: in "/opt/app.d/GUIDE" the last dot belongs to the
// folder. "C:My.Guide.HLP" gives "my.guide", as only the last extension is dropped. Only A to Z
// are lowered; other bytes pass unchanged.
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

// Where a desktop without a window manager shows a new help window: beside
// the program, at the screen's right, below the owner's menu bar (Qt would
// put it at the top-left corner, over the menus).
QPoint PlaceWithoutWindowManager(HWND owner, const QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect work = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  POINT clientTop{0, 0};
  ClientToScreen(owner, &clientTop);
  constexpr int kMargin = 24;
  // QRect::right() is the last column inside, hence the + 1: on an 800-pixel area from 0, a
  // 640-wide window lands at 800 - 640 - 24 = 136. A window too wide for the area starts at its
  // left edge.
  const int x = std::max(work.left(), work.right() + 1 - window.frameGeometry().width() - kMargin);
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
  const int y = std::clamp<int>(clientTop.y + kMargin, work.top(), std::max(work.top(), work.bottom() - kMargin));
  return QPoint(x, y);
}

HelpWindow* ShownWindow(HWND owner) {
  HelpState& state = Help();
  if (!state.window) {
    state.window = new HelpWindow;
    // Placed only on creation and before show(), so a window the user has moved stays put.
    if (!DesktopPlacesWindows()) state.window->move(PlaceWithoutWindowManager(owner, *state.window));
  }
  state.window->show();
  state.window->raise();
  state.window->activateWindow();
  return state.window;
}

}  // namespace

QTextBrowser* HelpViewer() { return Help().window ? Help().window->browser() : nullptr; }

void SetHelpFolder(const std::string& folder) { Help().folder = folder; }

// A null or empty name leads to the index.html directly in the help folder.
std::string HelpPagePath(const char* helpFile) {
  return HelpFolder() + "/" + PageFolderName(helpFile ? helpFile : "") + "/index.html";
}

bool WinHelp(HWND owner, const char* helpFile, UINT command, uint32_t) {
  if (command == HELP_QUIT) {
    if (Help().window) Help().window->close();
    return true;
  }
  std::string page = HelpPagePath(command == HELP_HELPONHELP ? "WINHELP.HLP" : helpFile);
  QString pagePath = QFile::decodeName(page.c_str());
  // Checked before the viewer is touched, so a missing page leaves an open one as it was.
  if (!QFileInfo(pagePath).isFile()) {
    std::string text = "The help pages for " + std::string(helpFile ? helpFile : "") + " are not installed.\n" + page;
    MessageBox(owner, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  QTextBrowser* viewer = ShownWindow(owner)->browser();
  // The absolute path matters when SetHelpFolder was given a relative folder.
  viewer->setSource(QUrl::fromLocalFile(QFileInfo(pagePath).absoluteFilePath()));
  return true;
}

void ResetHelp() {
  HelpState& state = Help();
  // Deleted directly, so the window is gone on return; this must precede the assignment below,
  // which drops the pointer. Deleting null is harmless.
  delete state.window.data();
  state = HelpState{};
}

namespace {

const StateReset kReset{"help", ResetStage::WindowParts, ResetHelp};

}  // namespace

}  // namespace tessaly
