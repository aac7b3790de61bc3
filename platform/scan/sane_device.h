// One open SANE device and its options, found by their SANE names ("mode",
// "resolution", "br-x", ...).
//
// Contract:
// - Numbers are doubles: integer options as they are, fixed-point options
//   unfixed, booleans 0 or 1; only single-value options are read or set
//   (arrays such as gamma tables are refused).
// - Setting checks the value against the option's constraint first and
//   refuses what is outside it (nothing is sent to the device then); the
//   device may still round a value (reported as inexact).
// - String choices match ignoring ASCII case; the device's own spelling is
//   what is set.
// - The device is closed when the object goes. All calls come from one
//   thread at a time; the reader (sane_reader.h) may use the handle while no
//   other call runs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sane/sane.h>

namespace tessaly {

enum class OptionStatus {
  kOk,
  kNoSuchOption,  // the device has no option of that name
  kInactive,      // it has one, but it does not apply now (e.g. threshold in colour)
  kReadOnly,
  kBadValue,      // not a value of its type or not one of its choices
  kOutOfRange,    // a number outside the option's range
  kDeviceError,   // the device refused it
};

struct OptionOutcome {
  OptionStatus status = OptionStatus::kOk;
  std::string text;  // for a failure: what to tell the user, in English
  bool inexact = false;
};

struct NumberConstraint {
  bool isList = false;
  std::vector<double> list;  // isList: the allowed values
  double min = 0;            // otherwise: the range (no range: min = max = 0)
  double max = 0;
  double quant = 0;
  bool hasRange = false;
};

class SaneDevice {
public:
  // Opens `name`; nullptr and *status set when the device cannot be opened.
  static std::unique_ptr<SaneDevice> Open(const std::string& name, SANE_Status* status);
  ~SaneDevice();
  SaneDevice(const SaneDevice&) = delete;
  SaneDevice& operator=(const SaneDevice&) = delete;

  SANE_Handle handle() const { return handle_; }
  const std::string& name() const { return name_; }

  // The option's descriptor (nullptr when there is none) and its number.
  const SANE_Option_Descriptor* Find(const std::string& option, SANE_Int* index = nullptr) const;
  bool Has(const std::string& option) const { return Find(option) != nullptr; }
  bool IsActive(const std::string& option) const;
  bool IsSettable(const std::string& option) const;

  std::optional<std::string> GetString(const std::string& option) const;
  std::optional<double> GetNumber(const std::string& option) const;
  // The string list of a string option; empty for another kind.
  std::vector<std::string> StringChoices(const std::string& option) const;
  NumberConstraint NumberChoices(const std::string& option) const;
  SANE_Unit Unit(const std::string& option) const;

  OptionOutcome SetString(const std::string& option, const std::string& value);
  OptionOutcome SetNumber(const std::string& option, double value);
  // A value as typed on a command line: by the option's type ("yes"/"no" for
  // booleans, a number, one of the choices); a button is pressed by any value.
  OptionOutcome SetFromText(const std::string& option, const std::string& text);

  // The frame the next scan will give (an estimate before it starts).
  std::optional<SANE_Parameters> Parameters() const;

  // Every active option with its current value as text, for listings.
  std::vector<std::pair<std::string, std::string>> DescribeOptions() const;

private:
  SaneDevice(SANE_Handle handle, std::string name) : handle_(handle), name_(std::move(name)) {}
  OptionOutcome Check(const std::string& option, SANE_Int* index, const SANE_Option_Descriptor** descriptor) const;
  OptionOutcome Control(SANE_Int index, void* value);

  SANE_Handle handle_;
  std::string name_;
};

// "Device busy", "Invalid argument", ... for a SANE status.
std::string SaneStatusText(SANE_Status status);

}  // namespace tessaly
