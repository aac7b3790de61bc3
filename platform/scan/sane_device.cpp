/*
 * Reads and sets the options of one open SANE device by name. Find walks the device's descriptors
 * afresh on each lookup, because setting one option can change which others are active and what
 * they accept. A set call goes through Check, then tests of type and constraint, then Control, so
 * a value refused by those tests never reaches the device and the caller gets a readable reason.
 * Callers see numbers as double; FromWord and ToWord convert to and from SANE's words.
 */
#include "platform/scan/sane_device.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace tessaly {
namespace {

// Folds only A to Z, independent of the locale; other bytes must match exactly.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A bool counts as a number because SANE also passes it as one SANE_Word.
bool IsNumberType(SANE_Value_Type type) {
  return type == SANE_TYPE_INT || type == SANE_TYPE_FIXED || type == SANE_TYPE_BOOL;
}

// Fixed-point words carry 16 fraction bits: 98304 is 1.5.
double FromWord(SANE_Value_Type type, SANE_Word word) {
  return type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : static_cast<double>(word);
}

// Integer options take the nearest whole number, so 299.6 is sent as 300 rather than cut to 299.
SANE_Word ToWord(SANE_Value_Type type, double value) {
  return type == SANE_TYPE_FIXED ? SANE_FIX(value) : static_cast<SANE_Word>(std::lround(value));
}

std::string NumberText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Joins the choices for messages, as in "Gray|Color".
std::string ChoicesText(const std::vector<std::string>& choices) {
  std::string text;
  for (const std::string& choice : choices) text += (text.empty() ? "" : "|") + choice;
  return text;
}

OptionOutcome Refused(OptionStatus status, std::string text) { return OptionOutcome{status, std::move(text), false}; }

// The whole text must be one finite number: "300dpi" stops at the 'd' and is refused, as are "inf"
// and "nan", which strtod itself accepts. `*value` may be changed even on false.
bool ParseNumber(const std::string& text, double* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(*value);
}

// `*value` becomes 1 or 0 on a match and is left alone otherwise.
bool ParseBool(const std::string& text, double* value) {
  for (const char* yes : {"yes", "true", "on", "1"})
    if (SameIgnoringCase(text, yes)) return (*value = 1), true;
  for (const char* no : {"no", "false", "off", "0"})
    if (SameIgnoringCase(text, no)) return (*value = 0), true;
  return false;
}

}  // namespace

std::string SaneStatusText(SANE_Status status) {
  const char* text = sane_strstatus(status);
  return text ? text : "Unknown error";
}

// sane_init must have run before. On nullptr the status is never SANE_STATUS_GOOD: a good answer
// without a handle is turned into SANE_STATUS_INVAL, so callers can rely on it for the reason.
std::unique_ptr<SaneDevice> SaneDevice::Open(const std::string& name, SANE_Status* status) {
  SANE_Handle handle = nullptr;
  SANE_Status opened = sane_open(name.c_str(), &handle);
  if (status) *status = opened;
  if (opened != SANE_STATUS_GOOD || !handle) {
    if (status && opened == SANE_STATUS_GOOD) *status = SANE_STATUS_INVAL;
    return nullptr;
  }
  return std::unique_ptr<SaneDevice>(new SaneDevice(handle, name));
}

// Closing needs SANE still running, so the object must be gone before sane_exit.
SaneDevice::~SaneDevice() { sane_close(handle_); }

// Starts at 1 because option 0 holds the option count, and ends at the first index without a
// descriptor. Group headings carry no value and are passed over. `index` is written only when the
// option is found.
const SANE_Option_Descriptor* SaneDevice::Find(const std::string& option, SANE_Int* index) const {
  for (SANE_Int i = 1;; ++i) {
    const SANE_Option_Descriptor* descriptor = sane_get_option_descriptor(handle_, i);
    if (!descriptor) return nullptr;
    if (descriptor->name && option == descriptor->name && descriptor->type != SANE_TYPE_GROUP) {
      if (index) *index = i;
      return descriptor;
    }
  }
}

bool SaneDevice::IsActive(const std::string& option) const {
  const SANE_Option_Descriptor* descriptor = Find(option);
  return descriptor && SANE_OPTION_IS_ACTIVE(descriptor->cap);
}

// An option can be settable in principle yet inactive under the present settings, so both flags
// are needed.
bool SaneDevice::IsSettable(const std::string& option) const {
  const SANE_Option_Descriptor* descriptor = Find(option);
  return descriptor && SANE_OPTION_IS_ACTIVE(descriptor->cap) && SANE_OPTION_IS_SETTABLE(descriptor->cap);
}

// Gives nullopt for an option that is unknown, not text, inactive or unreadable.
std::optional<std::string> SaneDevice::GetString(const std::string& option) const {
  SANE_Int index = 0;
  const SANE_Option_Descriptor* descriptor = Find(option, &index);
  if (!descriptor || descriptor->type != SANE_TYPE_STRING || !SANE_OPTION_IS_ACTIVE(descriptor->cap) ||
      descriptor->size <= 0)
    return std::nullopt;
  // SANE fills up to the descriptor's size, terminator included, so the buffer must have that full
  // size.
  std::string value(static_cast<size_t>(descriptor->size), '\0');
  if (sane_control_option(handle_, index, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD)
    return std::nullopt;
  // Cuts the text at its terminator: "Gray" read into a 32-byte buffer ends up 4 characters long.
  value.resize(std::strlen(value.c_str()));
  return value;
}

std::optional<double> SaneDevice::GetNumber(const std::string& option) const {
  SANE_Int index = 0;
  const SANE_Option_Descriptor* descriptor = Find(option, &index);
  if (!descriptor || !IsNumberType(descriptor->type) || !SANE_OPTION_IS_ACTIVE(descriptor->cap) ||
      descriptor->size < static_cast<SANE_Int>(sizeof(SANE_Word)))
    return std::nullopt;
  // An option may hold an array, and SANE writes all of it: a size of 1024 bytes needs room for
  // 256 words, though only the first is returned.
  std::vector<SANE_Word> words(static_cast<size_t>(descriptor->size) / sizeof(SANE_Word));
  if (sane_control_option(handle_, index, SANE_ACTION_GET_VALUE, words.data(), nullptr) != SANE_STATUS_GOOD)
    return std::nullopt;
  return FromWord(descriptor->type, words[0]);
}

std::vector<std::string> SaneDevice::StringChoices(const std::string& option) const {
  std::vector<std::string> choices;
  const SANE_Option_Descriptor* descriptor = Find(option);
  if (!descriptor || descriptor->type != SANE_TYPE_STRING ||
      descriptor->constraint_type != SANE_CONSTRAINT_STRING_LIST || !descriptor->constraint.string_list)
    return choices;
  // The list ends with a null pointer and has no count.
  for (const SANE_String_Const* s = descriptor->constraint.string_list; *s; ++s) choices.emplace_back(*s);
  return choices;
}

// With neither isList nor hasRange set, the option is unknown, not numeric or unconstrained;
// callers can't tell these apart here.
NumberConstraint SaneDevice::NumberChoices(const std::string& option) const {
  NumberConstraint constraint;
  const SANE_Option_Descriptor* descriptor = Find(option);
  if (!descriptor || !IsNumberType(descriptor->type)) return constraint;
  if (descriptor->constraint_type == SANE_CONSTRAINT_WORD_LIST && descriptor->constraint.word_list) {
    constraint.isList = true;
    // Word 0 is the number of values that follow: {3, 150, 300, 600} gives 150, 300 and 600.
    const SANE_Word* words = descriptor->constraint.word_list;
    for (SANE_Word i = 1; i <= words[0]; ++i) constraint.list.push_back(FromWord(descriptor->type, words[i]));
  } else if (descriptor->constraint_type == SANE_CONSTRAINT_RANGE && descriptor->constraint.range) {
    constraint.hasRange = true;
    constraint.min = FromWord(descriptor->type, descriptor->constraint.range->min);
    constraint.max = FromWord(descriptor->type, descriptor->constraint.range->max);
    // The step is only reported. SetNumber tests the bounds but not the step, leaving any rounding
    // to the device.
    constraint.quant = FromWord(descriptor->type, descriptor->constraint.range->quant);
  } else if (descriptor->type == SANE_TYPE_BOOL) {
    // A bool without a constraint of its own is shown as a list of 0 and 1, so SetNumber tests it
    // like any other list.
    constraint.isList = true;
    constraint.list = {0, 1};
  }
  return constraint;
}

SANE_Unit SaneDevice::Unit(const std::string& option) const {
  const SANE_Option_Descriptor* descriptor = Find(option);
  return descriptor ? descriptor->unit : SANE_UNIT_NONE;
}

// Shared first step of the setters. Existence is tested before the flags because those need a
// descriptor; when this succeeds, `*descriptor` is not null and `*index` is its option number.
OptionOutcome SaneDevice::Check(const std::string& option, SANE_Int* index,
                                const SANE_Option_Descriptor** descriptor) const {
  *descriptor = Find(option, index);
  if (!*descriptor) return Refused(OptionStatus::kNoSuchOption, "The scanner has no option '" + option + "'.");
  if (!SANE_OPTION_IS_ACTIVE((*descriptor)->cap))
    return Refused(OptionStatus::kInactive, "The option '" + option + "' does not apply in the present settings.");
  if (!SANE_OPTION_IS_SETTABLE((*descriptor)->cap))
    return Refused(OptionStatus::kReadOnly, "The option '" + option + "' cannot be set.");
  return {};
}

// `value` must point to as many bytes as the descriptor's size, since SANE may write the value it
// really used back into it. The last field of the outcome tells the caller that the device
// rounded.
OptionOutcome SaneDevice::Control(SANE_Int index, void* value) {
  SANE_Int info = 0;
  // A request to reload the options isn't passed on; later lookups fetch the descriptors anyway.
  SANE_Status status = sane_control_option(handle_, index, SANE_ACTION_SET_VALUE, value, &info);
  if (status != SANE_STATUS_GOOD) return Refused(OptionStatus::kDeviceError, SaneStatusText(status));
  return OptionOutcome{OptionStatus::kOk, "", (info & SANE_INFO_INEXACT) != 0};
}

OptionOutcome SaneDevice::SetString(const std::string& option, const std::string& value) {
  SANE_Int index = 0;
  const SANE_Option_Descriptor* descriptor = nullptr;
  OptionOutcome checked = Check(option, &index, &descriptor);
  if (checked.status != OptionStatus::kOk) return checked;
  if (descriptor->type != SANE_TYPE_STRING)
    return Refused(OptionStatus::kBadValue, "The option '" + option + "' is not a text option.");
  // With a list of choices, the device is sent the list's own spelling: "gray" becomes "Gray",
  // since a backend may compare case exactly. Without a list the text goes as given.
  std::string chosen = value;
  const std::vector<std::string> choices = StringChoices(option);
  if (!choices.empty()) {
    chosen.clear();
    for (const std::string& choice : choices)
      if (SameIgnoringCase(choice, value)) chosen = choice;
    if (chosen.empty())
      return Refused(OptionStatus::kBadValue,
                     "'" + value + "' is not a value of option '" + option + "' (" + ChoicesText(choices) + ").");
  }
  // The size includes the terminator, hence >=: a size of 5 takes "Gray" but not "Color".
  if (descriptor->size <= 0 || chosen.size() >= static_cast<size_t>(descriptor->size))
    return Refused(OptionStatus::kBadValue, "'" + value + "' is too long for option '" + option + "'.");
  // Zero-filled at full size, which supplies the terminator and leaves room for what SANE writes
  // back.
  std::string buffer(static_cast<size_t>(descriptor->size), '\0');
  std::memcpy(buffer.data(), chosen.data(), chosen.size());
  return Control(index, buffer.data());
}

OptionOutcome SaneDevice::SetNumber(const std::string& option, double value) {
  SANE_Int index = 0;
  const SANE_Option_Descriptor* descriptor = nullptr;
  OptionOutcome checked = Check(option, &index, &descriptor);
  if (checked.status != OptionStatus::kOk) return checked;
  // Exactly one word is required because Control gets the address of a single word; an array
  // option would run past it.
  if (!IsNumberType(descriptor->type) || descriptor->size != static_cast<SANE_Int>(sizeof(SANE_Word)))
    return Refused(OptionStatus::kBadValue, "The option '" + option + "' does not take one number.");
  const NumberConstraint constraint = NumberChoices(option);
  if (constraint.isList) {
    bool listed = false;
    // The slack covers fixed-point rounding, whose step is 1/65536 or about 0.000015: 215.9
    // matches a listed 215.899994.
    for (double allowed : constraint.list) listed = listed || std::fabs(allowed - value) < 1e-4;
    if (!listed) {
      std::vector<std::string> texts;
      for (double allowed : constraint.list) texts.push_back(NumberText(allowed));
      return Refused(OptionStatus::kOutOfRange,
                     NumberText(value) + " is not a value of option '" + option + "' (" + ChoicesText(texts) + ").");
    }
  } else if (constraint.hasRange && (value < constraint.min - 1e-4 || value > constraint.max + 1e-4)) {
    return Refused(OptionStatus::kOutOfRange, NumberText(value) + " is outside the range of option '" + option +
                                                  "' (" + NumberText(constraint.min) + ".." +
                                                  NumberText(constraint.max) + ").");
  }
  SANE_Word word = descriptor->type == SANE_TYPE_BOOL ? (value != 0 ? SANE_TRUE : SANE_FALSE)
                                                      : ToWord(descriptor->type, value);
  return Control(index, &word);
}

// Check is needed here to learn the type, and it is the only check a button gets; the other types
// are checked again in SetString or SetNumber.
OptionOutcome SaneDevice::SetFromText(const std::string& option, const std::string& text) {
  SANE_Int index = 0;
  const SANE_Option_Descriptor* descriptor = nullptr;
  OptionOutcome checked = Check(option, &index, &descriptor);
  if (checked.status != OptionStatus::kOk) return checked;
  double number = 0;
  switch (descriptor->type) {
    case SANE_TYPE_STRING:
      return SetString(option, text);
    case SANE_TYPE_BOOL:
      if (!ParseBool(text, &number))
        return Refused(OptionStatus::kBadValue, "'" + text + "' is not a value of option '" + option + "' (yes|no).");
      return SetNumber(option, number);
    case SANE_TYPE_INT:
    case SANE_TYPE_FIXED:
      if (!ParseNumber(text, &number))
        return Refused(OptionStatus::kBadValue, "'" + text + "' is not a number for option '" + option + "'.");
      return SetNumber(option, number);
    case SANE_TYPE_BUTTON:
      // Pressing a button carries no value, so null is passed.
      return Control(index, nullptr);
    default:
      return Refused(OptionStatus::kBadValue, "The option '" + option + "' cannot be set here.");
  }
}

// Before sane_start these are the backend's estimate for the present settings; they are certain
// only once a scan has started.
std::optional<SANE_Parameters> SaneDevice::Parameters() const {
  SANE_Parameters parameters{};
  if (sane_get_parameters(handle_, &parameters) != SANE_STATUS_GOOD) return std::nullopt;
  return parameters;
}

// Lists active, named options in device order, without option 0. Buttons, arrays and values that
// can't be read still appear, with empty text.
std::vector<std::pair<std::string, std::string>> SaneDevice::DescribeOptions() const {
  std::vector<std::pair<std::string, std::string>> described;
  for (SANE_Int i = 1;; ++i) {
    const SANE_Option_Descriptor* descriptor = sane_get_option_descriptor(handle_, i);
    if (!descriptor) break;
    if (!descriptor->name || !*descriptor->name || descriptor->type == SANE_TYPE_GROUP ||
        !SANE_OPTION_IS_ACTIVE(descriptor->cap))
      continue;
    std::string value;
    if (descriptor->type == SANE_TYPE_STRING) {
      value = GetString(descriptor->name).value_or("");
    } else if (IsNumberType(descriptor->type) && descriptor->size == static_cast<SANE_Int>(sizeof(SANE_Word))) {
      const std::optional<double> number = GetNumber(descriptor->name);
      // Bools are written as yes or no, words that SetFromText accepts back.
      if (number) value = descriptor->type == SANE_TYPE_BOOL ? (*number != 0 ? "yes" : "no") : NumberText(*number);
    }
    described.emplace_back(descriptor->name, value);
  }
  return described;
}

}  // namespace tessaly
