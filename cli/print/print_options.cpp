/*
 * Turns the arguments of print into a PrintOptions, or prints one problem with the usage text and
 * gives nothing. A single pass over the arguments checks values as they come; rules that involve
 * several options, such as exactly one target and --dpi with --png, wait until the pass is over,
 * so the options may come in any order.
 */
#include "cli/print/print_options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace tessaly::cli {
namespace {

constexpr const char* kUsage =
    "usage: tessaly-cli print FORM [--mode form+text|form|text] [--offset X,Y] [--data FILE.csv]\n"
    "                         (--printer NAME | --pdf OUT.pdf | --png OUT.png --dpi N)\n";

// Returns the empty result itself, so the parser can report and leave in one statement.
std::optional<PrintOptions> Usage(const char* problem, const std::string& detail = "") {
  std::fprintf(stderr, "tessaly-cli print: %s%s\n%s", problem, detail.c_str(), kUsage);
  return std::nullopt;
}

// A whole decimal integer within [low, high].
std::optional<long> WholeNumber(const std::string& text, long low, long high) {
  // strtol would turn an empty text into 0 with nothing left over, which the check below would
  // accept.
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // errno catches numbers too large for long, and *end catches trailing text: "12a" stops at the a
  // and is refused.
  if (errno != 0 || *end != '\0' || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<uint16_t> ModeNamed(const std::string& name) {
  if (name == "form+text") return kModeFormAndText;
  if (name == "form") return kModeFormOnly;
  if (name == "text") return kModeTextOnly;
  return std::nullopt;
}

}  // namespace

std::optional<PrintOptions> ParsePrintOptions(const Args& args) {
  PrintOptions options;
  int targets = 0;
  bool dpiGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    // rfind from position 0 matches at the start alone, so this tests for a leading "--".
    if (arg.rfind("--", 0) != 0) {
      if (!options.form.empty()) return Usage("more than one form: ", arg);
      options.form = arg;
      continue;
    }
    if (!hasValue) return Usage("a value is missing after ", arg);
    // Taken as it stands, even if it begins with a dash, which lets "--offset -12,30" through.
    const std::string& value = args[++i];
    if (arg == "--mode") {
      const auto mode = ModeNamed(value);
      if (!mode) return Usage("unknown mode ", value);
      options.mode = *mode;
    } else if (arg == "--offset") {
      const size_t comma = value.find(',');
      const auto x = comma == std::string::npos ? std::nullopt : WholeNumber(value.substr(0, comma), INT16_MIN, INT16_MAX);
      // Splitting at the first comma leaves "2,3" as the second part of "1,2,3", and WholeNumber
      // refuses that. The int16_t range makes the casts below lossless.
      const auto y = comma == std::string::npos ? std::nullopt : WholeNumber(value.substr(comma + 1), INT16_MIN, INT16_MAX);
      if (!x || !y) return Usage("the offset is two whole numbers of printer pixels, X,Y: ", value);
      options.offsetX = int16_t(*x);
      options.offsetY = int16_t(*y);
    } else if (arg == "--data") {
      options.dataFile = value;
    } else if (arg == "--printer" || arg == "--pdf" || arg == "--png") {
      // Counted, not flagged, so that "--pdf a --pdf b" is refused as well.
      ++targets;
      options.target = arg == "--printer" ? PrintTarget::Printer : arg == "--pdf" ? PrintTarget::Pdf : PrintTarget::Png;
      options.output = value;
    } else if (arg == "--dpi") {
      const auto dpi = WholeNumber(value, kLowestDpi, kHighestDpi);
      if (!dpi) return Usage("the resolution is a whole number from 72 to 2400: ", value);
      options.dpi = int(*dpi);
      dpiGiven = true;
    } else {
      return Usage("unknown option ", arg);
    }
  }
  if (options.form.empty()) return Usage("no form given");
  if (targets != 1) return Usage("give exactly one of --printer, --pdf and --png");
  if (options.output.empty()) return Usage("an empty printer or file name");
  if (options.target == PrintTarget::Png && !dpiGiven) return Usage("--png needs --dpi");
  if (options.target != PrintTarget::Png && dpiGiven) return Usage("--dpi goes with --png only");
  return options;
}

}  // namespace tessaly::cli
