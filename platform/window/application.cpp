#include "platform/window/application.h"

#include <QApplication>

#include <memory>

namespace tessaly {

void StartWindowSystem(int& argc, char** argv) {
  static std::unique_ptr<QApplication> application;
  if (QCoreApplication::instance()) return;
  application = std::make_unique<QApplication>(argc, argv);
}

}  // namespace tessaly
