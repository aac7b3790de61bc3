/*
 * Gives each GUI test its own start of the program, with reset process state and a temporary
 * folder that holds its win.ini. The order is SetUp, then any settings, then Start, which runs
 * with what the file holds at that moment. After that the helpers send commands to the main window
 * and read back its title, layout and messages. The free functions put small black-and-white
 * images or a copy of the sample form into a folder for a test to open.
 */
#include "tests/app/gui/shell_fixture.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/app_globals.h"
#include "app/gui/shell_state.h"
#include "app/gui/start_up.h"
#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "document/form_document.h"
#include "panes/gui/status_bar.h"
#include "platform/base/byte_io.h"
#include "platform/base/long_operation.h"
#include "platform/base/param_pointer.h"
#include "platform/base/posted_commands.h"
#include "platform/base/profile.h"
#include "platform/base/resource_registry.h"
#include "platform/base/show_message.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/help/win_help.h"
#include "platform/menu/accelerator.h"
#include "platform/menu/menu.h"
#include "platform/resource/icon.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"
#include "tests/platform/support/commdlg_answers.h"
#include "tests/platform/support/dialog_testing.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/platform/support/process_reset.h"
#include "tests/platform/support/qt_app.h"
#include "tools/font_list.h"
#include "view/paint_state.h"
#include "view/view_state.h"

namespace tessaly::test {
namespace {

// Rows of a page with a one-pixel frame of ink round its edge, 1 = white,
// padded to `rowBytes`.
std::vector<uint8_t> FramedRows(int width, int height, int rowBytes, bool inkIsOne) {
  // Begins with every bit white, the padding at the row ends included, so that the loop has only
  // ink to set.
  std::vector<uint8_t> bits(size_t(rowBytes) * height, inkIsOne ? 0x00 : 0xFF);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (x != 0 && y != 0 && x != width - 1 && y != height - 1) continue;
      uint8_t& byte = bits[size_t(y) * rowBytes + x / 8];
      // The leftmost pixel is the highest bit of its byte. Pixel 10, for example, lies in byte 1
      // under mask 0x80 >> 2 = 0x20.
      const uint8_t mask = uint8_t(0x80 >> (x % 8));
      byte = inkIsOne ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
    }
  return bits;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

void ShellTest::SetUp() {
  EnsureQtApp();
  ResetProcessState();
  RequireDialogAnswers(true);
  // An array and not a pointer to a literal, because mkdtemp writes the real name over the X's.
  char folder[] = "/tmp/tessaly-shell-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  dir_ = folder;
  // The path is set before ResetProfile, so that profile reads from here on go to this test's
  // file; TearDown keeps the same order when it removes the path.
  setenv("TESSALY_WIN_INI", (dir_ + "/win.ini").c_str(), 1);
  ResetProfile();
  WriteSettings("");
}

void ShellTest::TearDown() {
  // Comes first, while the folder and the settings path still exist for whatever the closing
  // program does with them.
  ResetProcessState();
  RequireDialogAnswers(false);
  unsetenv("TESSALY_WIN_INI");
  ResetProfile();
  std::error_code error;
  // With the error argument a failed removal doesn't throw out of TearDown.
  std::filesystem::remove_all(dir_, error);
}

void ShellTest::WriteSettings(const std::string& keys) {
  // Replaces the whole file, so keys from an earlier call are lost. `keys` continues the [Tessaly]
  // section unless it opens another. The temporary stream closes at the end of the statement, so
  // the file is complete on return.
  std::ofstream(dir_ + "/win.ini") << "[Tessaly]\nShowLogo=0\n" << keys;
}

bool ShellTest::Start(const std::string& commandLine) { return StartApplication(commandLine, SW_SHOWNORMAL); }

HWND ShellTest::Main() const { return App().mainWindow; }

std::string ShellTest::Title() const {
  char text[512] = {};
  GetWindowText(Main(), text, sizeof text);
  return text;
}

RECT ShellTest::PlaceOf(HWND pane) const {
  RECT r{};
  GetWindowRect(pane, &r);
  // Window rectangles are in screen coordinates. Converting both corners to the main window's
  // client area makes the result independent of where that window stands.
  POINT topLeft{r.left, r.top};
  POINT bottomRight{r.right, r.bottom};
  ScreenToClient(Main(), &topLeft);
  ScreenToClient(Main(), &bottomRight);
  return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void ShellTest::SetMainClientSize(int width, int height) {
  RECT window{}, client{};
  GetWindowRect(Main(), &window);
  GetClientRect(Main(), &client);
  // What the frame, caption and menu add to the client area. If the window is 816 wide and its
  // client 800, the frame takes 16, and a wanted 1000 needs a window of 1016.
  const int frameX = (window.right - window.left) - client.right;
  const int frameY = (window.bottom - window.top) - client.bottom;
  MoveWindow(Main(), window.left, window.top, width + frameX, height + frameY, true);
  GetClientRect(Main(), &client);
  ASSERT_EQ(client.right, width);
  ASSERT_EQ(client.bottom, height);
}

// SendMessage returns only when the command has been handled, including any dialog it runs, so
// answers must be queued beforehand.
void ShellTest::Command(uint16_t command) { SendMessage(Main(), WM_COMMAND, command, 0); }

void ShellTest::Pump() {
  MSG msg;
  // An empty queue ends the inner loop; the further rounds look again for late arrivals, and the
  // fixed number keeps the wait bounded.
  for (int round = 0; round < 3; ++round) {
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

std::vector<std::string> ShellTest::Messages() const {
  std::vector<std::string> texts;
  for (const MessageBoxCall& call : MessageBoxes().calls) texts.push_back(call.text);
  return texts;
}

bool ShellTest::PopupEnabled(int position) const {
  return !(GetMenuState(Shell().menu, position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED));
}

void WriteTiff(const std::string& path, int width, int height) {
  const int rowBytes = (width + 7) / 8;
  const std::vector<uint8_t> rows = FramedRows(width, height, rowBytes, false);
  struct Entry {
    uint16_t tag, type;
    uint32_t value;
  };
  // The pixel rows follow the 8-byte header directly, and the directory follows the rows. For 2550
  // x 3300 a row takes 319 bytes, so the directory starts at 8 + 1052700 = 1052708.
  const uint32_t dataOffset = 8;
  const uint32_t ifdOffset = dataOffset + uint32_t(rows.size());
  // TIFF wants the tags in ascending order. The strip is as high as the page, so one offset and
  // one byte count cover all rows.
  const Entry entries[] = {
      {256, 3, uint32_t(width)}, {257, 3, uint32_t(height)}, {258, 3, 1},          {259, 3, 1},
      {262, 3, 1},               {273, 4, dataOffset},       {277, 3, 1},          {278, 3, uint32_t(height)},
      {279, 4, uint32_t(rows.size())},
  };
  std::vector<uint8_t> bytes = {'I', 'I', 42, 0};
  auto put16 = [&](uint32_t v) {
    bytes.push_back(uint8_t(v));
    bytes.push_back(uint8_t(v >> 8));
  };
  auto put32 = [&](uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  put32(ifdOffset);
  bytes.insert(bytes.end(), rows.begin(), rows.end());
  put16(uint16_t(std::size(entries)));
  for (const Entry& e : entries) {
    put16(e.tag);
    put16(e.type);
    put32(1);
    // A 16-bit value fills the first half of the four-byte field and zeros the rest, so both kinds
    // of entry have the same length.
    if (e.type == 3) {
      put16(e.value);
      put16(0);
    } else {
      put32(e.value);
    }
  }
  put32(0);
  WriteBytes(path, bytes);
}

void WriteBmp(const std::string& path, int width, int height) {
  // BMP rows are padded to a multiple of four bytes: 33 pixels give (64 / 32) * 4 = 8.
  const int rowBytes = ((width + 31) / 32) * 4;
  const std::vector<uint8_t> rows = FramedRows(width, height, rowBytes, false);
  const uint32_t bitsOffset = 14 + 40 + 8;
  std::vector<uint8_t> bytes;
  auto put16 = [&](uint32_t v) {
    bytes.push_back(uint8_t(v));
    bytes.push_back(uint8_t(v >> 8));
  };
  auto put32 = [&](uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  put16('B' | ('M' << 8));
  put32(bitsOffset + uint32_t(rows.size()));  // file size
  put32(0);                                   // reserved
  put32(bitsOffset);
  put32(40);                                  // header size
  put32(uint32_t(width));
  put32(uint32_t(height));                    // bottom-up
  put16(1);                                   // planes
  put16(1);                                   // bits per pixel
  put32(0);                                   // no compression
  put32(uint32_t(rows.size()));
  put32(11811);                               // 300 dpi in pixels per metre
  put32(11811);
  put32(2);                                   // colours used
  put32(0);
  put32(0x00000000);                          // palette: 0 black
  put32(0x00FFFFFF);                          //          1 white
  // A positive height means the bottom row is stored first, so the rows are copied from last to
  // first.
  for (int y = height - 1; y >= 0; --y)
    bytes.insert(bytes.end(), rows.begin() + ptrdiff_t(y) * rowBytes, rows.begin() + ptrdiff_t(y + 1) * rowBytes);
  WriteBytes(path, bytes);
}

std::string CopySampleForm(const std::string& folder) {
  const std::string source = std::string(TESSALY_SOURCE_DIR) + "/resources/samples/sample.";
  // copy_file throws if the source is missing or the target already exists, so this works once per
  // folder.
  std::filesystem::copy_file(source + "TSM", folder + "/sample.TSM");
  std::filesystem::copy_file(source + "FIM", folder + "/sample.FIM");
  return folder + "/sample.TSM";
}

}  // namespace tessaly::test
