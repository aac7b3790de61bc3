// A client of the desktop clipboard in a process of its own, through the
// program's clipboard layer, for tests that exchange text with other
// programs on an X display.
//   clipboard_probe copy HEX   puts the bytes HEX (the code page's) on the
//                              clipboard as CF_TEXT and keeps serving them
//                              until another client takes the clipboard
//                              (at most 20 s)
//   clipboard_probe paste      prints the CF_TEXT bytes as HEX, or
//                              "refused" when text is there that the code
//                              page cannot hold, or "none"
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/global_memory.h"
#include "platform/clipboard/clipboard.h"
#include "platform/window/application.h"

namespace {

using namespace tessaly;

std::string FromHex(const char* hex) {
  std::string bytes;
  for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) bytes += char(std::stoi(std::string(hex + i, 2), nullptr, 16));
  return bytes;
}

int Copy(const std::string& bytes) {
  HGLOBAL block = GlobalAlloc(GHND, uint32_t(bytes.size() + 1));
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  if (!OpenClipboard(HWND{})) return 1;
  EmptyClipboard();
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  std::printf("ready\n");
  std::fflush(stdout);
  QClipboard* clipboard = QGuiApplication::clipboard();
  bool taken = false;
  QObject::connect(clipboard, &QClipboard::dataChanged, [&] { taken = !clipboard->ownsClipboard(); });
  QElapsedTimer timer;
  timer.start();
  while (!taken && timer.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return 0;
}

int Paste() {
  if (!OpenClipboard(HWND{})) return 1;
  const HANDLE block = GetClipboardData(CF_TEXT);
  const char* bytes = block ? static_cast<const char*>(GlobalLock(block)) : nullptr;
  if (bytes) {
    for (size_t i = 0; bytes[i]; ++i) std::printf("%02x", unsigned(uint8_t(bytes[i])));
    std::printf("\n");
    GlobalUnlock(block);
  } else {
    std::printf(IsClipboardFormatAvailable(CF_TEXT) ? "refused\n" : "none\n");
  }
  CloseClipboard();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (!StartWindowSystem(argc, argv)) return 3;
  const std::string mode = argv[1];
  const int result = mode == "copy" && argc > 2 ? Copy(FromHex(argv[2])) : mode == "paste" ? Paste() : 2;
  StopWindowSystem();
  return result;
}
