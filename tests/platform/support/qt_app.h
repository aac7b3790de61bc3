// The one QApplication of the platform test binary.
//
// The binary links GoogleTest's own main, so the application object is made
// lazily: every platform test calls EnsureQtApp() (in SetUp or at its start)
// before touching a widget. The application lives until the process ends.
// Tests run with QT_QPA_PLATFORM=offscreen; when the variable is unset the
// offscreen platform is chosen here, so a test run from a shell never needs
// a display.
#pragma once

namespace tessaly::test {

void EnsureQtApp();

}  // namespace tessaly::test
