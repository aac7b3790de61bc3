/*
 * Maps scan choices such as mode, resolution, area and paper source onto SANE options, whose names
 * and values differ between backends. Nothing is cached: the functions ask the device each time,
 * because setting one option can change what others offer. ClassifyMode sorts the device's own
 * mode names into kinds, and both SupportedModes and SelectMode build on it. Setters that need
 * several options work in a fixed order and stop at the first refusal, leaving what was already
 * set; the paper size in SetArea is the exception.
 */
#include "platform/scan/scan_settings.h"

#include <algorithm>
#include <cmath>

namespace tessaly {
namespace {

// kOther collects modes that match no ScanMode, such as halftone, so that they are never picked in
// place of one.
enum class ModeKind { kLineArt, kGrey, kColour, kOther };

const char* const kModeOption = "mode";
const char* const kDepthOption = "depth";
const char* const kResolutionOption = "resolution";
const char* const kXResolutionOption = "x-resolution";
const char* const kYResolutionOption = "y-resolution";
const char* const kThresholdOption = "threshold";
const char* const kSourceOption = "source";

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool ContainsAny(const std::string& text, std::initializer_list<const char*> parts) {
  return std::any_of(parts.begin(), parts.end(), [&](const char* part) { return Contains(text, part); });
}

// Backends name their modes freely; these are the words they use.
ModeKind ClassifyMode(const std::string& name) {
  const std::string lower = Lower(name);
  const bool colour = ContainsAny(lower, {"color", "colour"});
  // The two short names must match whole, since as parts they could turn up inside a longer word.
  const bool oneBit = ContainsAny(lower, {"lineart", "line art", "binary", "black & white", "black and white",
                                          "monochrome"}) ||
                      lower == "bw" || lower == "b&w";
  const bool halftone = ContainsAny(lower, {"halftone", "dither"});
  // The order matters for names that fit several kinds: "Color Lineart" becomes kOther, not line
  // art or full colour, and "Gray Halftone" becomes kOther, not grey.
  if (colour) return oneBit || halftone ? ModeKind::kOther : ModeKind::kColour;
  if (halftone) return ModeKind::kOther;
  if (oneBit) return ModeKind::kLineArt;
  if (ContainsAny(lower, {"gray", "grey"})) return ModeKind::kGrey;
  return ModeKind::kOther;
}

// Returns the device's own spelling, ready for SetString. If several modes are of one kind, the
// first in the device's list wins.
std::optional<std::string> FirstModeOfKind(const SaneDevice& device, ModeKind kind) {
  for (const std::string& mode : device.StringChoices(kModeOption))
    if (ClassifyMode(mode) == kind) return mode;
  return std::nullopt;
}

bool DepthOffers(const SaneDevice& device, double depth) {
  // Has, not IsActive: the depth may not apply in the mode now set and yet become available once
  // grey is selected.
  if (!device.Has(kDepthOption)) return false;
  const NumberConstraint choices = device.NumberChoices(kDepthOption);
  if (choices.isList) return std::find(choices.list.begin(), choices.list.end(), depth) != choices.list.end();
  return choices.hasRange && depth >= choices.min && depth <= choices.max;
}

// The mode goes first because it can decide whether the depth applies, so IsSettable is asked only
// afterwards. If the depth is then refused, the new mode stays set.
OptionOutcome SetModeAndDepth(SaneDevice& device, const std::string& mode, std::optional<double> depth) {
  OptionOutcome outcome = device.SetString(kModeOption, mode);
  if (outcome.status != OptionStatus::kOk || !depth || !device.IsSettable(kDepthOption)) return outcome;
  return device.SetNumber(kDepthOption, *depth);
}

// The x name is returned without a check, so callers must allow for a device that has neither
// option.
const char* ResolutionOption(const SaneDevice& device) {
  return device.IsActive(kResolutionOption) ? kResolutionOption : kXResolutionOption;
}

OptionOutcome Unsupported(const char* what) {
  return OptionOutcome{OptionStatus::kNoSuchOption, std::string("The scanner has no ") + what + ".", false};
}

}  // namespace

ModeSupport SupportedModes(const SaneDevice& device) {
  ModeSupport support;
  // A device without a list of modes supports just the one it is in. If its parameters cannot be
  // read, `only` is empty, the comparisons fail and nothing is reported as supported.
  if (device.StringChoices(kModeOption).empty()) {
    const std::optional<ScanMode> only = CurrentMode(device);
    support.lineArt = only == ScanMode::kLineArt;
    support.grey = only == ScanMode::kGrey;
    support.colour = only == ScanMode::kColour;
    return support;
  }
  const bool grey = FirstModeOfKind(device, ModeKind::kGrey).has_value();
  // Grey at depth 1 also counts as line art: modes "Gray" and "Color" with depths 1 and 8 give all
  // three.
  support.lineArt = FirstModeOfKind(device, ModeKind::kLineArt).has_value() || (grey && DepthOffers(device, 1));
  support.grey = grey;
  support.colour = FirstModeOfKind(device, ModeKind::kColour).has_value();
  return support;
}

// Judged by the frame the device would send, not by the mode's name, so a one-bit halftone mode
// also counts as line art. A format other than grey counts as colour, single-colour frames
// included.
std::optional<ScanMode> CurrentMode(const SaneDevice& device) {
  const std::optional<SANE_Parameters> parameters = device.Parameters();
  if (!parameters) return std::nullopt;
  if (parameters->format == SANE_FRAME_GRAY) return parameters->depth == 1 ? ScanMode::kLineArt : ScanMode::kGrey;
  return ScanMode::kColour;
}

OptionOutcome SelectMode(SaneDevice& device, ScanMode mode) {
  if (!device.IsSettable(kModeOption)) {
    // A fixed mode that is already the wanted one is a success, with nothing sent to the device.
    if (CurrentMode(device) == mode) return {};
    return Unsupported("other scan mode");
  }
  switch (mode) {
    case ScanMode::kLineArt:
      // A line-art mode of the device's own is preferred; grey at one bit is used only when there
      // is none.
      if (const auto lineArt = FirstModeOfKind(device, ModeKind::kLineArt)) return device.SetString(kModeOption, *lineArt);
      if (const auto grey = FirstModeOfKind(device, ModeKind::kGrey); grey && DepthOffers(device, 1))
        return SetModeAndDepth(device, *grey, 1.0);
      return Unsupported("line-art (one bit per pixel) mode");
    case ScanMode::kGrey:
      // Depth 8 is asked for where it is offered, because the 1 left by line art through grey
      // would otherwise carry over and still give one-bit scans.
      if (const auto grey = FirstModeOfKind(device, ModeKind::kGrey))
        return SetModeAndDepth(device, *grey, DepthOffers(device, 8) ? std::optional<double>(8) : std::nullopt);
      return Unsupported("grey mode");
    case ScanMode::kColour:
      if (const auto colour = FirstModeOfKind(device, ModeKind::kColour))
        return SetModeAndDepth(device, *colour, DepthOffers(device, 8) ? std::optional<double>(8) : std::nullopt);
      return Unsupported("colour mode");
  }
  return Unsupported("such mode");
}

std::optional<double> HorizontalResolution(const SaneDevice& device) {
  return device.GetNumber(ResolutionOption(device));
}

std::optional<double> VerticalResolution(const SaneDevice& device) {
  // Without an active vertical option, one resolution serves both directions.
  if (device.IsActive(kYResolutionOption)) return device.GetNumber(kYResolutionOption);
  return HorizontalResolution(device);
}

NumberConstraint ResolutionChoices(const SaneDevice& device) { return device.NumberChoices(ResolutionOption(device)); }

OptionOutcome SetResolution(SaneDevice& device, double dpi) {
  if (device.IsSettable(kResolutionOption)) return device.SetNumber(kResolutionOption, dpi);
  if (!device.IsSettable(kXResolutionOption)) return Unsupported("resolution setting");
  OptionOutcome outcome = device.SetNumber(kXResolutionOption, dpi);
  // Devices with separate axes get the same value on both; one without a settable y-resolution is
  // content with x alone.
  if (outcome.status == OptionStatus::kOk && device.IsSettable(kYResolutionOption))
    outcome = device.SetNumber(kYResolutionOption, dpi);
  return outcome;
}

AreaLimits ScanAreaLimits(const SaneDevice& device) {
  AreaLimits limits;
  // All four sides must be active; if one is missing, the limits go back with their defaults and
  // SetArea refuses.
  for (const char* option : {"tl-x", "tl-y", "br-x", "br-y"})
    if (!device.IsActive(option)) return limits;
  limits.present = true;
  limits.millimetres = device.Unit("br-x") == SANE_UNIT_MM;
  limits.maxWidth = device.NumberChoices("br-x").max;
  limits.maxHeight = device.NumberChoices("br-y").max;
  return limits;
}

std::optional<ScanArea> CurrentArea(const SaneDevice& device) {
  const auto left = device.GetNumber("tl-x"), top = device.GetNumber("tl-y");
  const auto right = device.GetNumber("br-x"), bottom = device.GetNumber("br-y");
  if (!left || !top || !right || !bottom) return std::nullopt;
  return ScanArea{*left, *top, *right - *left, *bottom - *top};
}

// Moving from 0..50 to 100..180 on a bed 215 wide sends br-x 215, tl-x 100, br-x 180; sending tl-x
// first would put it beyond the old br-x of 50.
OptionOutcome SetArea(SaneDevice& device, const ScanArea& area) {
  const AreaLimits limits = ScanAreaLimits(device);
  if (!limits.present) return Unsupported("scan area setting");
  // The far corner goes out first, so the near corner never passes it.
  OptionOutcome outcome = device.SetNumber("br-x", limits.maxWidth);
  if (outcome.status == OptionStatus::kOk) outcome = device.SetNumber("br-y", limits.maxHeight);
  if (outcome.status == OptionStatus::kOk) outcome = device.SetNumber("tl-x", area.left);
  if (outcome.status == OptionStatus::kOk) outcome = device.SetNumber("tl-y", area.top);
  if (outcome.status == OptionStatus::kOk) outcome = device.SetNumber("br-x", area.left + area.width);
  if (outcome.status == OptionStatus::kOk) outcome = device.SetNumber("br-y", area.top + area.height);
  if (outcome.status != OptionStatus::kOk) return outcome;
  // A sheet feeder also wants the paper's size; where it is smaller than the
  // area the feeder keeps its own limit.
  for (const auto& [option, size] : {std::pair{"page-width", area.left + area.width},
                                     std::pair{"page-height", area.top + area.height}}) {
    // The sizes are the area's far edges, not its width and height, since the paper has to reach
    // that far from the origin.
    if (!device.IsSettable(option)) continue;
    const NumberConstraint range = device.NumberChoices(option);
    // Clamped because SetNumber refuses values out of range: an area ending at 210 with a limit of
    // 200 asks for 200. The outcome is ignored, so a refused paper size does not undo an area
    // already set.
    device.SetNumber(option, range.hasRange ? std::clamp(size, range.min, range.max) : size);
  }
  return outcome;
}

std::optional<double> Threshold(const SaneDevice& device) { return device.GetNumber(kThresholdOption); }

NumberConstraint ThresholdChoices(const SaneDevice& device) { return device.NumberChoices(kThresholdOption); }

OptionOutcome SetThreshold(SaneDevice& device, double value) { return device.SetNumber(kThresholdOption, value); }

std::vector<std::string> PaperSources(const SaneDevice& device) {
  if (!device.IsSettable(kSourceOption)) return {};
  std::vector<std::string> sources = device.StringChoices(kSourceOption);
  // A single source leaves nothing to choose, so it is reported as none.
  if (sources.size() < 2) sources.clear();
  return sources;
}

std::optional<std::string> CurrentPaperSource(const SaneDevice& device) { return device.GetString(kSourceOption); }

OptionOutcome SetPaperSource(SaneDevice& device, const std::string& source) {
  return device.SetString(kSourceOption, source);
}

bool FeedsPages(const SaneDevice& device) {
  const std::optional<std::string> source = CurrentPaperSource(device);
  // Goes by the words in the source's name, in lower case to match Lower: "ADF Duplex" feeds
  // pages, "Flatbed" does not. Without a readable source the answer is false, and SaneSource then
  // expects one image per scan.
  return source && ContainsAny(Lower(*source), {"adf", "feeder", "automatic document", "duplex"});
}

}  // namespace tessaly
