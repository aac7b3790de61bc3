// Taking the image a source has ready (MSG_XFERREADY) as the new page:
// buffered memory transfer in strips, line art only.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"

namespace tessaly {

// The whole transfer:
// 1. DAT_SETUPMEMXFER; a zero-filled transfer buffer of Preferred bytes.
// 2. DAT_IMAGEINFO. Not line art (TWPT_BW): string 41 "Scan lineart image
//    only, ..." (exclamation, owner the active window), MSG_RESET drops
//    the pending images, the source stays enabled.
// 3. xDpi / yDpi = the resolutions' whole parts; a zero-filled page of
//    stride x height bytes ("Not enough memory!" when it cannot be had, or
//    when the image is not 1 to 32,767 pixels each way).
// 4. ReadMemoryStrips; MSG_ENDXFER (failing: no more pending); any still
//    pending are dropped (MSG_RESET): one scan gives one page.
// 5. ShutDownSource, then the page is installed (ScanShell().installPage).
// A failed DAT_SETUPMEMXFER or DAT_IMAGEINFO abandons the transfer
// silently, leaving the source as it is.
void TransferImage();

// Fills `page` (Twain().stride x Twain().height bytes, zero-filled) from
// the source's strips until TWRC_XFERDONE, XORing every byte with the pixel
// flavour mask (capability_value.h). A strip that fails or is cancelled
// ends the transfer with the rows received so far. On TWRC_XFERDONE the
// buffer is taken to hold the rows still missing. Ends too when a source
// sends an empty strip, or twice the image's rows without finishing.
void ReadMemoryStrips(uint8_t* page, uint8_t* buffer, uint32_t bufferBytes);

}  // namespace tessaly
