#include "document/image_header.h"

#include "platform/base/show_message.h"

namespace tessaly {

int16_t RejectNotLineArt() {
  ShowMessage(41, nullptr, MB_ICONEXCLAMATION);
  return kHeaderRejected;
}

}  // namespace tessaly
