// The program tessaly: one optional argument, the form or image file to open.
#include <QApplication>

#include <string>

#include "app/gui/start_up.h"
#include "platform/window/messages.h"

int main(int argc, char** argv) {
  // The platform layer has no call of its own yet that makes the application
  // object; it is the one thing this file takes from Qt directly.
  QApplication application(argc, argv);
  const std::string commandLine = argc > 1 ? argv[1] : "";
  return tessaly::TessalyWinMain(commandLine, tessaly::SW_SHOWNORMAL);
}
