/*
 * Keeps one settings object that callers edit through a reference; a reset assigns fresh defaults
 * over it, so such references stay valid.
 */
#include "output/print_settings.h"

#include "platform/base/state_reset.h"

namespace tessaly {
namespace {

PrintSettings settings;

}  // namespace

PrintSettings& CurrentPrintSettings() { return settings; }
void ResetPrintSettings() { settings = PrintSettings{}; }

namespace {

const StateReset kReset{"Print settings", ResetStage::Subsystems, ResetPrintSettings};

}  // namespace

}  // namespace tessaly
