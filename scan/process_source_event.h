// The main loop's hand-off to an open source.
#pragma once

#include "platform/base/win_types.h"

namespace tessaly {

// Offers `message` to the source (DAT_EVENT / MSG_PROCESSEVENT) and acts on
// what the source says: MSG_XFERREADY transfers the image (TransferImage),
// MSG_CLOSEDSREQ shuts the source down. True when the message was the
// source's own (TWRC_DSEVENT): the loop then neither translates nor
// dispatches it. Only while the manager is loaded and a source open.
bool ProcessSourceEvent(MSG* message);

}  // namespace tessaly
