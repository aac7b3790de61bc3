/*
 * Passes a window message to the open source and carries out the request that comes back, a
 * transfer or a shutdown, before returning to the main loop.
 */
#include "scan/process_source_event.h"

#include "platform/base/twain.h"
#include "scan/image_transfer.h"
#include "scan/twain_session.h"
#include "scan/twain_state.h"

namespace tessaly {

bool ProcessSourceEvent(MSG* message) {
  TW_EVENT event{};
  event.pEvent = message;
  // Set beforehand, so a call that fails without filling the event requests nothing.
  event.TWMessage = MSG_NULL;
  const TW_UINT16 result = CallSource(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event);
  Twain().lastSourceMessage = event.TWMessage;
  switch (event.TWMessage) {
    case MSG_XFERREADY:
      TransferImage();
      break;
    case MSG_CLOSEDSREQ:
      ShutDownSource();
      break;
    default:
      break;
  }
  return result == TWRC_DSEVENT;
}

}  // namespace tessaly
