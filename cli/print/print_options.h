// The arguments of tessaly-cli print.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "output/print_settings.h"

namespace tessaly::cli {

enum class PrintTarget { Printer, Pdf, Png };

struct PrintOptions {
  std::string form;
  uint16_t mode = kModeFormAndText;
  int16_t offsetX = 0;  // printer pixels
  int16_t offsetY = 0;
  std::string dataFile;  // empty: no merge
  PrintTarget target = PrintTarget::Pdf;
  std::string output;    // the printer's name or the output file
  int dpi = 0;           // --png only
};

constexpr int kLowestDpi = 72;
constexpr int kHighestDpi = 2400;

// The options, or nothing after a usage message on stderr.
std::optional<PrintOptions> ParsePrintOptions(const Args& args);

}  // namespace tessaly::cli
