#include "platform/window/application.h"

#include <QApplication>

namespace tessaly {
namespace {

QApplication* application = nullptr;

}  // namespace

void StartWindowSystem(int& argc, char** argv) {
  if (QCoreApplication::instance()) return;
  application = new QApplication(argc, argv);
}

void StopWindowSystem() {
  delete application;
  application = nullptr;
}

}  // namespace tessaly
