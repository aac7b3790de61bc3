// The reference device: an information context of the default printer
// (WIN.INI [windows] "device", which the print layer fills from the
// system's default printer when the user did not name one), to which every
// page and font measurement refers.
#pragma once

#include "platform/base/handles.h"

namespace tessaly {

// Makes the print devices known (a job on "FILE:" asks for its file in
// the Save dialog) and gives CreatePrinterIC's context; none
// after its message when the default printer cannot be had.
HDC CreateReferenceDevice();

}  // namespace tessaly
