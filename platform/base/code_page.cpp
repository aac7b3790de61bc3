/*
 * Converts between bytes of the selected code page and UTF-16 text by means of iconv. A
 * process-wide pointer into a fixed table says which page is in force; SetAnsiCodePage moves it,
 * and the lead-byte test and both conversions read it. Bytes therefore have to be decoded under
 * the page they were encoded with.
 */
#include "platform/base/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace tessaly {
namespace {

struct CodePageInfo {
  uint16_t number;
  const char* iconvName;
  uint8_t leadFirst, leadLast;  // lead byte range of a double-byte page; 0, 0 for single-byte
  uint8_t leadFirst2, leadLast2;
};

constexpr CodePageInfo kCodePages[] = {
    {1252, "CP1252", 0, 0, 0, 0},
    {932, "CP932", 0x81, 0x9F, 0xE0, 0xFC},
    {936, "CP936", 0x81, 0xFE, 0, 0},
    {949, "CP949", 0x81, 0xFE, 0, 0},
    {950, "CP950", 0x81, 0xFE, 0, 0},
};

const CodePageInfo* current = &kCodePages[0];

// Converts with iconv, replacing what cannot be converted; `step` is the
// number of input bytes skipped per bad sequence.
std::string Convert(const char* from, const char* to, std::string_view input, size_t step,
                    std::string_view replacement) {
  iconv_t cd = iconv_open(to, from);
  if (cd == iconv_t(-1)) return std::string();
  std::string output;
  // The extra 16 bytes give even a very short input room for a whole character.
  std::vector<char> buffer(input.size() * 4 + 16);
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  while (inLeft > 0) {
    char* out = buffer.data();
    size_t outLeft = buffer.size();
    size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
    output.append(buffer.data(), size_t(out - buffer.data()));
    // Output made before the stop is already appended. A full buffer (E2BIG) is no error: the loop
    // goes round again with the buffer emptied.
    if (result == size_t(-1) && errno != E2BIG) {
      size_t skip = std::min(step, inLeft);
      in += skip;
      inLeft -= skip;
      // Appended as it is, so the replacement must already be in the target encoding.
      output.append(replacement);
      // Puts the converter back in its initial state, so the bad sequence does not affect what
      // follows.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return output;
}

}  // namespace

bool SetAnsiCodePage(uint16_t codePage) {
  for (const auto& page : kCodePages) {
    if (page.number == codePage) {
      current = &page;
      return true;
    }
  }
  return false;
}

uint16_t AnsiCodePage() { return current->number; }

bool IsDBCSLeadByte(uint8_t byte) {
  // The check for a nonzero first byte keeps byte 0 from matching the unused 0 to 0 ranges.
  return (byte >= current->leadFirst && byte <= current->leadLast && current->leadFirst) ||
         (byte >= current->leadFirst2 && byte <= current->leadLast2 && current->leadFirst2);
}

std::u16string DecodeAnsi(std::string_view bytes) {
  static const char16_t kReplacement[] = u"\uFFFD";
  std::string_view replacement(reinterpret_cast<const char*>(kReplacement), 2);
  std::string utf16 = Convert(current->iconvName, "UTF-16LE", bytes, 1, replacement);
  std::u16string text(utf16.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = char16_t(uint8_t(utf16[2 * i]) | (uint8_t(utf16[2 * i + 1]) << 8));
  return text;
}

std::string EncodeAnsi(std::u16string_view text) {
  std::string utf16(text.size() * 2, '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    utf16[2 * i] = char(text[i] & 0xFF);
    utf16[2 * i + 1] = char(text[i] >> 8);
  }
  // A step of two bytes keeps the input aligned on UTF-16 units after a skip.
  return Convert("UTF-16LE", current->iconvName, utf16, 2, "?");
}

// A character replaced by '?' comes back different, while a genuine '?' survives the round trip.
bool AnsiCanHold(std::u16string_view text) { return DecodeAnsi(EncodeAnsi(text)) == text; }

}  // namespace tessaly
