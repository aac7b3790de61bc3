// The few settings a blank form needs, over whatever options a SANE device
// names them with: scan mode (line art, grey, colour), resolution, the scan
// area, the line-art threshold and the paper source.
//
// Contract:
// - Line art is a mode whose frames have one bit per pixel: a mode the
//   device calls line art ("Lineart", "Binary", "Black & White", ...), or a
//   grey mode with a depth option of 1 (SANE's test device). A device with
//   neither has no line art (SupportedModes().lineArt false).
// - Areas are in millimetres when the device measures them so, else in
//   the device's own unit (AreaUnitIsMillimetre false).
// - A setter returns the device's answer; a value outside what the device
//   allows is refused, nothing changed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scan/sane_device.h"

namespace tessaly {

enum class ScanMode { kLineArt, kGrey, kColour };

struct ModeSupport {
  bool lineArt = false;
  bool grey = false;
  bool colour = false;
};

ModeSupport SupportedModes(const SaneDevice& device);
// What the device's next frame is: from its frame parameters.
std::optional<ScanMode> CurrentMode(const SaneDevice& device);
OptionOutcome SelectMode(SaneDevice& device, ScanMode mode);

// The resolution options: "resolution", or "x-resolution" / "y-resolution".
std::optional<double> HorizontalResolution(const SaneDevice& device);
std::optional<double> VerticalResolution(const SaneDevice& device);
NumberConstraint ResolutionChoices(const SaneDevice& device);
OptionOutcome SetResolution(SaneDevice& device, double dpi);

struct ScanArea {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

struct AreaLimits {
  bool present = false;            // the device has tl-x, tl-y, br-x, br-y
  bool millimetres = true;
  double maxWidth = 0;             // the largest br-x and br-y
  double maxHeight = 0;
};

AreaLimits ScanAreaLimits(const SaneDevice& device);
std::optional<ScanArea> CurrentArea(const SaneDevice& device);
// Sets the area (and page-width / page-height where the device has them).
OptionOutcome SetArea(SaneDevice& device, const ScanArea& area);

// The line-art threshold, when the device has one that applies now.
std::optional<double> Threshold(const SaneDevice& device);
NumberConstraint ThresholdChoices(const SaneDevice& device);
OptionOutcome SetThreshold(SaneDevice& device, double value);

// Paper sources ("Flatbed", "ADF", ...); empty when the device has one.
std::vector<std::string> PaperSources(const SaneDevice& device);
std::optional<std::string> CurrentPaperSource(const SaneDevice& device);
OptionOutcome SetPaperSource(SaneDevice& device, const std::string& source);
// A document feeder gives one page per scan for as long as it holds paper.
bool FeedsPages(const SaneDevice& device);

}  // namespace tessaly
