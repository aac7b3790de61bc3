// The print layer's process state and its pieces that talk to each other.
// Internal to platform/print.
#pragma once

#include <string>

#include "platform/base/handles.h"
#include "platform/print/print_driver_qt.h"

namespace tessaly {

// A printer context on `driver` (print_job.cpp); 0 when the device is unknown.
HDC CreatePrinterContext(const PrintDriver& driver, const std::string& device, const std::string& port,
                         const void* devMode);
void DropPrintJobs();
void DropDriverModules();
void DropSystemPrinters();

// The print-to-file procedure's answer; false without one or when it declined.
bool AskPrintFile(const std::string& device, const std::string& extension, std::string& path);

}  // namespace tessaly
