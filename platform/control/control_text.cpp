/*
 * Converts between code-page bytes and QString, and maps positions from one way of counting to the
 * other. Both conversions view the UTF-16 code units in place, since QChar and char16_t share a
 * layout. Positions are found by encoding one QChar at a time and adding up the widths, so a
 * lookup walks the text from its start.
 */
#include "platform/control/control_text_qt.h"

#include <algorithm>
#include <cstring>

#include "platform/base/code_page.h"
#include "platform/base/param_pointer.h"

namespace tessaly::control {

QString ToQString(std::string_view bytes) {
  std::u16string wide = DecodeAnsi(bytes);
  return QString(reinterpret_cast<const QChar*>(wide.data()), static_cast<qsizetype>(wide.size()));
}

std::string ToBytes(const QString& text) {
  return EncodeAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                        static_cast<size_t>(text.size())));
}

namespace {

int BytesOfChar(QChar c) {
  char16_t unit = c.unicode();
  return static_cast<int>(EncodeAnsi(std::u16string_view(&unit, 1)).size());
}

}  // namespace

int ByteOffsetOf(const QString& text, int charIndex) {
  int bytes = 0;
  int end = std::min<int>(charIndex, static_cast<int>(text.size()));
  for (int i = 0; i < end; ++i) bytes += BytesOfChar(text[i]);
  return bytes;
}

int CharIndexOfByte(const QString& text, int byteOffset, bool roundUp) {
  int bytes = 0;
  for (int i = 0; i < text.size(); ++i) {
    if (bytes >= byteOffset) return i;
    int next = bytes + BytesOfChar(text[i]);
    // With widths 1, 2, 1, byte offset 2 lies inside the second character: bytes is 1 and next is
    // 3, so the answer is 1, or 2 when rounding up.
    if (next > byteOffset) return roundUp ? i + 1 : i;
    bytes = next;
  }
  return static_cast<int>(text.size());
}

std::string_view WholeCharPrefix(std::string_view bytes, size_t maxBytes) {
  size_t count = 0;
  while (count < bytes.size()) {
    size_t width = IsDBCSLeadByte(static_cast<uint8_t>(bytes[count])) ? 2 : 1;
    if (count + width > bytes.size() || count + width > maxBytes) break;
    count += width;
  }
  return bytes.substr(0, count);
}

int CopyOut(std::string_view bytes, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // One byte is held back for the NUL: with size 4, two double-byte characters give 2 bytes, not
  // 3.
  std::string_view copied = WholeCharPrefix(bytes, static_cast<size_t>(size - 1));
  std::memcpy(buffer, copied.data(), copied.size());
  buffer[copied.size()] = '\0';
  return static_cast<int>(copied.size());
}

std::string_view StringParam(LPARAM token) {
  const char* text = ParamPointer<const char>(token);
  return text ? std::string_view(text) : std::string_view();
}

}  // namespace tessaly::control
