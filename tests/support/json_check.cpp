/*
 * Checks JSON by recursive descent, keeping no parsed values. The methods share the cursor at_,
 * and one that matches leaves it just past what it took; nothing rewinds it, so a failed value
 * ends the whole check. value() picks a branch from the next byte, and object() and array() call
 * back into it one level deeper.
 */
#include "tests/support/json_check.h"

#include <cctype>
#include <cstdint>
#include <cstring>

namespace tessaly::testing {
namespace {

class Checker {
public:
  explicit Checker(std::string_view text) : s_(text) {}

  bool document() {
    space();
    if (!value(0)) return false;
    space();
    // Leftover text fails here: in 01, number() stops after the 0 and the 1 is still unread.
    return at_ == s_.size();
  }

private:
  bool value(int depth) {
    // The outermost value has depth 0, so 65 nested arrays pass and a value inside the 65th is
    // refused, which bounds the recursion.
    if (depth > 64 || at_ >= s_.size()) return false;
    switch (s_[at_]) {
      case '{': return object(depth);
      case '[': return array(depth);
      case '"': return string();
      case 't': return word("true");
      case 'f': return word("false");
      case 'n': return word("null");
      default: return number();
    }
  }
  bool object(int depth) {
    ++at_;
    space();
    if (take('}')) return true;
    do {
      space();
      if (!string()) return false;
      space();
      if (!take(':')) return false;
      space();
      if (!value(depth + 1)) return false;
      space();
    } while (take(','));
    return take('}');
  }
  bool array(int depth) {
    ++at_;
    space();
    if (take(']')) return true;
    do {
      space();
      if (!value(depth + 1)) return false;
      space();
    } while (take(','));
    return take(']');
  }
  bool string() {
    if (!take('"')) return false;
    while (at_ < s_.size()) {
      uint8_t c = uint8_t(s_[at_]);
      if (c == '"') return ++at_, true;
      if (c < 0x20) return false;
      if (c == '\\') {
        if (++at_ >= s_.size()) return false;
        char e = s_[at_++];
        if (e == 'u') {
          for (int i = 0; i < 4; ++i)
            if (at_ >= s_.size() || !std::isxdigit(uint8_t(s_[at_++]))) return false;
        } else if (!std::strchr("\"\\/bfnrt", e)) {
          return false;
        }
        continue;
      }
      if (c >= 0x80 && !utf8()) return false;
      if (c < 0x80) ++at_;
    }
    return false;
  }
  bool utf8() {
    uint8_t lead = uint8_t(s_[at_]);
    int length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
    // Leads 0xF5 to 0xFF got length 3 from the lead >= 0xE0 test, so they have to be turned away
    // here.
    if (!length || lead > 0xF4 || s_.size() - at_ < size_t(length)) return false;
    for (int i = 1; i < length; ++i)
      if ((uint8_t(s_[at_ + i]) & 0xC0) != 0x80) return false;
    at_ += size_t(length);
    return true;
  }
  bool number() {
    size_t start = at_;
    take('-');
    if (take('0')) {
    } else if (!digits()) {
      return false;
    }
    if (take('.') && !digits()) return false;
    // The || true makes the sign optional, but digits must follow: 1e5 and 1e+5 pass, 1e fails.
    if ((take('e') || take('E')) && (take('+') || take('-') || true) && !digits()) return false;
    return at_ > start;
  }
  bool digits() {
    size_t start = at_;
    while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
    return at_ > start;
  }
  bool word(const char* w) {
    size_t n = std::strlen(w);
    if (s_.substr(at_, n) != w) return false;
    at_ += n;
    return true;
  }
  bool take(char c) {
    if (at_ < s_.size() && s_[at_] == c) return ++at_, true;
    return false;
  }
  // strchr also finds the zero that ends its set, so the last test keeps a NUL byte from counting
  // as blank.
  void space() {
    while (at_ < s_.size() && std::strchr(" \t\r\n", s_[at_]) && s_[at_]) ++at_;
  }

  std::string_view s_;
  size_t at_ = 0;
};

}  // namespace

bool IsValidJson(std::string_view text) { return Checker(text).document(); }

}  // namespace tessaly::testing
