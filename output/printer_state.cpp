/*
 * Holds the one stored device-mode block and the flags beside it. Queries lock a block, pass its
 * bytes to a parser from printer_spec and unlock it before answering.
 */
#include "output/printer_state.h"

#include <span>

#include "output/printer_spec.h"
#include "platform/base/global_memory.h"
#include "platform/base/state_reset.h"

namespace tessaly {
namespace {

PrinterState printer;

// The block's bytes, locked while the span is used.
template <typename Fn>
auto WithRecord(HGLOBAL record, Fn&& fn) {
  // If the lock fails, the span is empty and the parsers give "" or 0.
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(record));
  const auto result = fn(std::span<const uint8_t>(bytes, bytes ? GlobalSize(record) : 0));
  if (bytes) GlobalUnlock(record);
  return result;
}

}  // namespace

PrinterState& Printer() { return printer; }

void DiscardPrinterDevMode() {
  if (printer.printerDevMode) GlobalFree(printer.printerDevMode);
  // Clearing the handle keeps a second call from freeing the same block again.
  printer.printerDevMode = 0;
}

void ResetPrinterState() {
  // Must come before the assignment, which would overwrite the handle and leak the block.
  DiscardPrinterDevMode();
  printer = PrinterState{};
}

bool DevModeNamesDevice(const char* deviceName) {
  if (!printer.printerDevMode) return false;
  return WithRecord(printer.printerDevMode,
                    [&](std::span<const uint8_t> bytes) { return DevModeDeviceName(bytes) == deviceName; });
}

bool DevModeIsLandscape(HGLOBAL record) {
  return WithRecord(record, [](std::span<const uint8_t> bytes) {
    return DevModeOrientation(bytes) == kOrientationLandscape;
  });
}

namespace {

const StateReset kReset{"Printer record and flags", ResetStage::Subsystems, ResetPrinterState};

}  // namespace

}  // namespace tessaly
