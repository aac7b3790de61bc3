/*
 * Brings the program up, runs its message loop and shuts it down. TessalyWinMain first offers its
 * command line to a copy already running; otherwise StartApplication fills the shared Shell(),
 * Process() and Doc() state, connects the subsystems through hooks and hands the main window its
 * first file. Later steps use what earlier ones stored, so the order matters: handles before the
 * code that copies them, settings before the menu checks, the main window before the hooks that
 * take its handle. The loop then passes each message to HandleLoopMessage until the quit message
 * arrives.
 */
#include "app/gui/start_up.h"

#include "app/app_globals.h"
#include "app/gui/document_lifecycle.h"
#include "app/gui/file_commands.h"
#include "app/gui/font_source.h"
#include "app/gui/main_window.h"
#include "app/gui/page_turn_hooks.h"
#include "app/gui/reference_device.h"
#include "app/gui/shell_state.h"
#include "app/gui/window_classes.h"
#include "app/startup_settings.h"
#include "dialogs/gui/logo_dialog.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "panes/gui/rulers.h"
#include "panes/gui/status_bar.h"
#include "platform/base/param_pointer.h"
#include "platform/base/posted_commands.h"
#include "platform/base/show_message.h"
#include "platform/control/controls.h"
#include "platform/ctl3d/ctl3d.h"
#include "platform/gdi/device_context.h"
#include "platform/instance/single_instance.h"
#include "platform/menu/accelerator.h"
#include "platform/menu/menu.h"
#include "platform/msgbox/message_box.h"
#include "platform/resource/icon.h"
#include "platform/resource/load_bitmap.h"
#include "platform/scan_dialogs/scanner_interface.h"
#include "platform/window/application.h"
#include "platform/window/cursor.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "scan/gui/scan_commands.h"
#include "scan/process_source_event.h"
#include "scan/twain_session.h"
#include "scan/twain_state.h"
#include "tools/gui/edit_hooks.h"
#include "tools/gui/select_image_tool.h"
#include "tools/gui/editing_windows.h"
#include "view/gui/page_overview_window.h"
#include "view/gui/guide_dragging.h"
#include "view/gui/view_painting.h"
#include "view/gui/view_scrolling.h"

namespace tessaly {
namespace {

constexpr uint16_t kCreateIcFailString = 16;      // "Create IC error! Check window resource!"
constexpr uint16_t kCreateWindowFailString = 24;  // "Create window fail!"

// Menu items that show a picture in their check column, and the pictures.
struct MenuPicture {
  uint16_t item;
  uint16_t bitmap;
};
// The nine entries match menuBitmaps in ShellState and the loop bound in SetMenuPictures; a
// further picture needs all three changed.
constexpr MenuPicture kMenuPictures[9] = {
    {IDM_ALIGN_LEFT, IDB_ALIGN_FIRST},      {IDM_ALIGN_CENTER, IDB_ALIGN_FIRST + 1},
    {IDM_ALIGN_RIGHT, IDB_ALIGN_FIRST + 2}, {IDM_ALIGN_TOP, IDB_ALIGN_FIRST + 3},
    {IDM_ALIGN_MIDDLE, IDB_ALIGN_FIRST + 4}, {IDM_ALIGN_BOTTOM, IDB_ALIGN_FIRST + 5},
    {IDM_ROTATE_90, IDB_ROTATE_FIRST},      {IDM_ROTATE_180, IDB_ROTATE_FIRST + 1},
    {IDM_ROTATE_270, IDB_ROTATE_FIRST + 2},
};

// Needs shell.instance set and the program's resources registered. Positions in dragCursors matter
// later: ConnectFieldEditing takes 0, ConnectGuideLines takes 1 and 2.
void LoadStartUpResources() {
  ShellState& shell = Shell();
  // Instance 0 asks for the system's predefined cursors; the program's own are loaded with
  // shell.instance.
  shell.waitCursor = LoadCursor(0, IDC_WAIT);
  shell.arrowCursor = LoadCursor(0, IDC_ARROW);
  const uint16_t dragCursors[3] = {IDC_DRAG, IDC_VERTICAL_GUIDE, IDC_HORIZONTAL_GUIDE};
  for (int i = 0; i < 3; ++i) shell.dragCursors[i] = LoadCursor(shell.instance, dragCursors[i]);
  shell.icon = LoadIcon(shell.instance, kMainIconName);
  shell.menu = LoadMenu(shell.instance, kMainMenuName);
  shell.accelerators = LoadAccelerators(shell.instance, kAcceleratorName);
  shell.captionHeight = static_cast<int16_t>(GetSystemMetrics(SM_CYCAPTION));
}

// Keeps the device open for the font list and text measuring. Its horizontal resolution serves
// both axes of the document: a device reporting 300 gives xDpi 300 and yDpi 300.
bool OpenReferenceDevice() {
  ShellState& shell = Shell();
  shell.referenceDevice = CreateReferenceDevice();
  if (shell.referenceDevice == HDC{}) return false;
  Process().referenceDpi = static_cast<int16_t>(GetDeviceCaps(shell.referenceDevice, LOGPIXELSX));
  Doc().xDpi = Process().referenceDpi;
  Doc().yDpi = Process().referenceDpi;
  return true;
}

// An information context is enough, because the display is only asked for its size and resolution,
// not drawn on. It is deleted as soon as the four values are copied.
bool ReadDisplayMetrics() {
  const HDC display = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  if (display == HDC{}) {
    ShowMessage(HWND{}, kCreateIcFailString, nullptr, MB_ICONSTOP);
    return false;
  }
  ProcessGlobals& process = Process();
  process.displayWidth = static_cast<int16_t>(GetDeviceCaps(display, HORZRES));
  process.displayHeight = static_cast<int16_t>(GetDeviceCaps(display, VERTRES));
  process.displayDpiX = static_cast<int16_t>(GetDeviceCaps(display, LOGPIXELSX));
  process.displayDpiY = static_cast<int16_t>(GetDeviceCaps(display, LOGPIXELSY));
  DeleteDC(display);
  return true;
}

void LoadToolCursors() {
  ShellState& shell = Shell();
  const uint16_t ids[3] = {IDC_INPUT_DATA_TOOL, IDC_SELECT_FIELD_TOOL, IDC_SELECT_IMAGE_TOOL};
  for (int i = 0; i < 3; ++i) shell.toolCursors[i] = LoadCursor(shell.instance, ids[i]);
}

// Commands the core posts (the re-sort after a field add) and the status
// bar's zoom choices reach the main window as WM_COMMAND.
void ConnectMainWindow() {
  // Posting queues the command, so it does not run inside the code that raised it. The window
  // handle is read at each call, not when the sink is set.
  SetCommandPostSink([](uint16_t command) { PostMessage(App().mainWindow, WM_COMMAND, command, 0); });
  // Sending returns only after the main window has handled the zoom command.
  SetStatusBarZoomSetter([](uint16_t command) { SendMessage(App().mainWindow, WM_COMMAND, command, 0); });
}

// The field editing code measures texts on the reference device, shows the
// drag cursor and writes its help lines into the status bar.
void ConnectFieldEditing(const ShellState& shell) {
  // These are copies of the handles, so the reference device and the drag cursors must exist
  // before this runs.
  EditWindows().referenceDevice = shell.referenceDevice;
  EditWindows().dragCursor = shell.dragCursors[0];
  EditHooks().showHelp = ShowStatusHelp;
  InstallEditHooks();
  InstallImageToolHooks();
}

// The scanner gets the program's identity and the main window (its dialogs'
// owner), and the file commands it hands a scanned page to.
void ConnectScanner() {
  SetTwainIdentity(ProgramTwainIdentity(), App().mainWindow);
  // The hooks are given by position, so their order must follow the members of AcquireShellHooks.
  ConnectScanning(AcquireShellHooks{
      ConfirmDiscard,
      [] {
        CloseDocument();
        LeaveNoDocument();
      },
      InstallScannedPage,
      [] { RepaintRulers(kRepaintAllRulers); },
  });
}

// Guides are dragged with cursors 12 and 11 and painted with the view.
void ConnectGuideLines(const ShellState& shell) {
  SetGuideCursors(shell.dragCursors[2], shell.dragCursors[1]);
  PaintHooks().drawGuideLines = PaintGuideLines;
}

// The page overview writes its help line into the status bar; the rulers and
// the overview's frame follow every scroll of the view.
void ConnectPageOverview() {
  PageOverviewHooks& overview = OverviewHooks();
  overview.showHelp = ShowStatusHelp;
  overview.toolRectToPage = ImageSelectionToPage;
  overview.toolRectToClient = ImageSelectionToClient;
  SetViewScrolledHook([](int axes) {
    // A scroll along one axis repaints only that axis's ruler; any other value of axes repaints
    // them all.
    RepaintRulers(axes == kScrolledHorizontally ? kRepaintHorizontalRuler
                  : axes == kScrolledVertically ? kRepaintVerticalRuler
                                                : kRepaintAllRulers);
    // The null rectangle marks the whole overview for repainting, background included, so the
    // frame's old position is erased.
    InvalidateRect(Overview().window, nullptr, true);
  });
}

// Runs after the settings are read, since the toolbar and ruler checks mirror the flags stored
// from them. The document popups start disabled because no document is open yet.
void SetInitialMenuStates(const ShellState& shell) {
  EnableDocumentPopups(false);
  auto check = [&](uint16_t item, bool checked) {
    CheckMenuItem(shell.menu, item, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
  };
  // Both sort items follow one mode: 2 checks top-down, 1 checks right-to-left, and any other
  // value leaves both unchecked.
  check(IDM_SORT_TOP_DOWN, Process().fieldSortMode == 2);
  check(IDM_SORT_RIGHT_TO_LEFT, Process().fieldSortMode == 1);
  check(IDM_TOOLBAR, shell.toolboxShown);
  check(IDM_RULER, shell.rulersShown);
}

void SetMenuPictures(ShellState& shell) {
  for (int i = 0; i < 9; ++i) {
    shell.menuBitmaps[i] = LoadBitmap(shell.instance, kMenuPictures[i].bitmap);
    // The null handle is the unchecked picture and the bitmap the checked one, so the picture
    // appears only while the item is checked.
    SetMenuItemBitmaps(shell.menu, kMenuPictures[i].item, MF_BYCOMMAND, HBITMAP{}, shell.menuBitmaps[i]);
  }
}

// Creates the window hidden, at the size of the whole screen; StartApplication shows it once the
// hooks are connected. The menu must already be loaded.
HWND CreateMainWindow() {
  ShellState& shell = Shell();
  return CreateWindow(kMainWindowClass, "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                      GetSystemMetrics(SM_CYSCREEN), HWND{}, shell.menu, shell.instance, nullptr);
}

}  // namespace

bool StartApplication(const std::string& commandLine, int showCommand) {
  ShellState& shell = Shell();
  // Set first, because the resource loading, class registration and window creation below all pass
  // this instance on.
  shell.instance = kProgramInstance;
  RegisterProgramResources();
  InstallScannerInterface();
  InstallMessageBoxSink();
  LoadStartUpResources();
  if (!OpenReferenceDevice()) return false;
  if (!ReadDisplayMetrics()) return false;
  // Needs the open reference device, as the fonts are listed from it.
  if (!BuildFontListFromDevice(shell.referenceDevice)) return false;
  Ctl3dRegister(shell.instance);
  Ctl3dAutoSubclass(shell.instance);
  const StartupSettings settings = ReadStartupSettings();
  // Stored before the main window is created and before SetInitialMenuStates reads both flags.
  shell.toolboxShown = settings.toolbox;
  shell.rulersShown = settings.rulers;
  LoadToolCursors();
  ConnectFieldEditing(shell);
  ConnectPageTurns();
  if (!RegisterControlClasses() || !RegisterShellClasses(shell.instance)) return false;
  // The result is only tested here; the steps below reach the window through App().mainWindow.
  if (CreateMainWindow() == HWND{}) {
    ShowMessage(HWND{}, kCreateWindowFailString, nullptr, MB_ICONSTOP);
    Ctl3dUnregister(shell.instance);
    return false;
  }
  ConnectMainWindow();
  ConnectScanner();
  ConnectPageOverview();
  ConnectGuideLines(shell);
  ShowWindow(App().mainWindow, showCommand);
  SetInitialMenuStates(shell);
  SetMenuPictures(shell);
  SetMainTitle("");
  // The empty document must be in place before a file is opened, or the reset would discard that
  // file.
  ResetDocument();
  if (!commandLine.empty()) {
    // Sent rather than posted: the parameter is a bare pointer into commandLine, which must stay
    // valid while the window handles it. The logo appears only when there is no file to open.
    SendMessage(App().mainWindow, PM_OPEN_COMMAND_LINE, 0, PointerParam(commandLine.c_str()));
  } else if (settings.showLogo) {
    RunLogoDialog(App().mainWindow);
  }
  return true;
}

// While a source is open, a message it does not claim goes straight to translation and dispatch,
// without trying the accelerators. A message claimed by either side must not be dispatched again.
void HandleLoopMessage(MSG& msg) {
  // An open scanner sees every message first; accelerators wait meanwhile.
  if (Twain().dsmLoaded && Twain().sourceOpen) {
    if (ProcessSourceEvent(&msg)) return;
  } else if (TranslateAccelerator(App().mainWindow, Shell().accelerators, &msg)) {
    return;
  }
  TranslateMessage(&msg);
  DispatchMessage(&msg);
}

int RunMessageLoop() {
  MSG msg;
  while (GetMessage(&msg, HWND{}, 0, 0)) HandleLoopMessage(msg);
  // For the quit message, wParam holds the exit code given when quitting was requested.
  return msg.wParam;
}

namespace {

// A later copy's command line, handed over while this copy runs: the window
// comes to the front for real (the user may be in another program), with
// the later start's activation token.
void OpenHandedOver(const HandOver& handOver) {
  const HWND main = App().mainWindow;
  SetForegroundWindow(main, handOver.activationToken);
  // An empty command line only brings the window forward. Sending keeps the handed-over string
  // valid until the file request is handled.
  if (!handOver.commandLine.empty())
    SendMessage(main, PM_OPEN_COMMAND_LINE, 0, PointerParam(handOver.commandLine.c_str()));
  // Also restores the window if it was minimized; UpdateWindow then paints it without waiting for
  // the loop.
  ShowWindow(main, SW_SHOWNORMAL);
  UpdateWindow(main);
}

}  // namespace

int TessalyWinMain(const std::string& commandLine, int showCommand) {
  // Stays in scope until the function returns, so it covers the whole run. Claim comes before any
  // other start-up work, so a second copy leaves without creating a window.
  SingleInstance instance("tessaly");
  if (instance.Claim(HandOver{commandLine, LaunchActivationToken()}, OpenHandedOver) == InstanceRole::Second)
    return 0;
  if (!StartApplication(commandLine, showCommand)) return 0;
  const int exitCode = RunMessageLoop();
  // Scanning stops after the loop has ended and before the dialog library is released.
  StopScanning();
  Ctl3dUnregister(Shell().instance);
  return exitCode;
}

}  // namespace tessaly
