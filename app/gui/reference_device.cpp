/*
 * Installs the print devices and print-to-file support before it opens the printer's information
 * context.
 */
#include "app/gui/reference_device.h"

#include "output/gui/print_to_file.h"
#include "output/gui/printer_setup.h"
#include "platform/print/print_devices.h"

namespace tessaly {

HDC CreateReferenceDevice() {
  InstallPrintDevices();
  InstallPrintToFile();
  return CreatePrinterIC();
}

}  // namespace tessaly
