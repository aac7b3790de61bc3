#include "output/print_settings.h"

namespace tessaly {
namespace {

PrintSettings settings;

}  // namespace

PrintSettings& CurrentPrintSettings() { return settings; }
void ResetPrintSettings() { settings = PrintSettings{}; }

}  // namespace tessaly
