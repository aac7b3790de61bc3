#include "tests/platform/support/qt_app.h"

#include <QApplication>
#include <cstdlib>

namespace tessaly::test {

void EnsureQtApp() {
  if (QApplication::instance() != nullptr) return;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // QApplication keeps references to argc and argv: both must outlive it.
  static int argc = 1;
  static char name[] = "tessaly-tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

}  // namespace tessaly::test
