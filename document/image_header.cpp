#include "document/image_header.h"

#include "app/app_globals.h"
#include "app/show_message.h"

namespace tessaly {

int16_t RejectNotLineArt() {
  ShowMessage(App().mainWindow, 41, nullptr, MB_ICONEXCLAMATION);
  return kHeaderRejected;
}

}  // namespace tessaly
