// The program tessaly: one optional argument, the form or image file to open.
#include <string>

#include "app/gui/start_up.h"
#include "platform/base/file_io.h"
#include "platform/window/application.h"
#include "platform/window/messages.h"

int main(int argc, char** argv) {
  tessaly::IgnoreFileSizeSignal();
  if (!tessaly::StartWindowSystem(argc, argv)) return 1;
  const std::string commandLine = argc > 1 ? argv[1] : "";
  const int exitCode = tessaly::TessalyWinMain(commandLine, tessaly::SW_SHOWNORMAL);
  tessaly::StopWindowSystem();
  return exitCode;
}
