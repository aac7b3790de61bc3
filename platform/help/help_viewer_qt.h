// The help viewer window, for tests: nullptr while none is open.
#pragma once

class QTextBrowser;

namespace tessaly {

QTextBrowser* HelpViewer();

}  // namespace tessaly
