// The character and line spacing values as the user sees and enters them.
// A spacing is stored as ten times the number entered (15 stands for 1.5),
// from 0 to 999 as the spinners keep it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaly {

constexpr int16_t kSpacingMax = 999;
constexpr int16_t kSpacingStep = 10;            // one spinner step
constexpr size_t kSpacingEntryChars = 5;        // what the dialog reads of its edit box
constexpr int32_t kSpacingEntryLimit = 999;     // the largest number the dialog takes

// value / 10, and "." with value % 10 when that is not 0: 15 shows "1.5",
// 20 "2", 0 "0". A negative value (only from a damaged form) shows its sign.
std::string SpacingText(int16_t value);

// What the spacing dialog stores for the text in its edit box: its first
// five characters read as a decimal number (leading blanks, a sign, digits,
// a point and digits, an exponent; text that is no number reads as 0), taken
// when from 0 to 999 and stored as ten times the number, truncated ("1.25"
// gives 12). Nothing for any other number.
std::optional<int16_t> ParseSpacingEntry(std::string_view text);

// The spinners' steps: up raises by 10 while the value is at most 998,
// capped at 999; down lowers by 10 while it is above 0, floored at 0. None
// when the value is already at the limit (the spinner beeps instead).
std::optional<int16_t> SpacingStepUp(int16_t value);
std::optional<int16_t> SpacingStepDown(int16_t value);

}  // namespace tessaly
