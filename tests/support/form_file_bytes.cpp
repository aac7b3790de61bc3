/*
 * Lays out form files and white one-bit PCX pages byte by byte in memory, so that a test can hand
 * them to a reader. MakeStoredField fills a record and keeps its text beside it;
 * BuildFormFileBytes takes a list of such pairs and writes header, records, text offsets and texts
 * into one buffer sized beforehand. BuildWhitePcx works on its own. Nothing here touches the disk.
 */
#include "tests/support/form_file_bytes.h"

#include "document/form_header.h"
#include "platform/base/byte_io.h"

namespace tessaly::testing {

std::vector<uint8_t> BuildFormFileBytes(const std::string& imageName, const std::vector<StoredField>& fields,
                                        int16_t version, int16_t width, int16_t height) {
  size_t texts = 0;
  for (const auto& f : fields) texts += f.text.size();
  const size_t n = fields.size();
  // The fixed part takes 321 bytes, a record 245, the text total 4 and an offset 4: two fields
  // with 10 text bytes give 325 + 498 + 10 = 833.
  std::vector<uint8_t> file(325 + 249 * n + texts);
  FormHeader header;
  header.version = version;
  header.pageRect[2] = width;      // page rectangle 0, 0, width, height
  header.pageRect[3] = height;
  header.saveYear = 126;           // 22 December 2026
  header.saveMonth = 11;
  header.saveDay = 22;
  header.imageNameCount = 1;
  header.imageNameOffset = 193;
  header.fieldCount = int16_t(n);
  header.fieldOffset = 321;
  header.textOffset = int32_t(321 + 245 * n);
  EncodeFormHeader(header, file);
  ByteWriter out(file, 193);
  // At most 127 of the 128 bytes from 193 to 320 are filled, so a zero byte ends even a longer
  // name.
  out.bytes(imageName.data(), std::min<size_t>(imageName.size(), 127));
  for (size_t i = 0; i < n; ++i)
    EncodeFieldRecord(fields[i].record, std::span<uint8_t>(file).subspan(321 + 245 * i));
  out.seek(321 + 245 * n);
  out.i32(int32_t(texts));
  int32_t running = 0;
  for (const auto& f : fields) {
    // Texts "AB", "" and "C" get the offsets 0, -1 and 2, counted from the start of the text area.
    out.i32(f.text.empty() ? -1 : running);
    running += int32_t(f.text.size());
  }
  for (const auto& f : fields) out.bytes(f.text.data(), f.text.size());
  return file;
}

StoredField MakeStoredField(const std::string& text, const std::string& name, RECT rect) {
  StoredField field;
  FieldRecord& r = field.record;
  r.kind = 'A';
  r.reserved1 = 1;
  r.textLength = int16_t(text.size());
  SetFieldName(r, name);
  r.font.lfHeight = 50;
  r.font.lfWeight = 400;
  SetFaceName(r.font, "Arial");
  r.rect = rect;
  r.dataHandle = 0x1234;  // meaningless in a file
  field.text = text;
  return field;
}

std::vector<uint8_t> BuildWhitePcx(int16_t width, int16_t height, int16_t dpi) {
  // Rounds up to whole 16-bit words: width 17 gives 32 / 16 * 2 = 4 bytes.
  int16_t bytesPerLine = int16_t((width + 15) / 16 * 2);
  std::vector<uint8_t> file(128);
  ByteWriter h(file);
  h.u8(0x0A);                     // manufacturer
  h.u8(2);                        // version
  h.u8(1);                        // run-length encoded
  h.u8(1);                        // bits per pixel
  h.i16(0);                       // xmin
  h.i16(0);                       // ymin
  h.i16(int16_t(width - 1));      // xmax
  h.i16(int16_t(height - 1));     // ymax
  h.i16(dpi);                     // horizontal dpi
  h.i16(dpi);                     // vertical dpi
  h.zeros(48);                    // palette
  h.u8(0);                        // reserved
  h.u8(1);                        // planes
  h.i16(bytesPerLine);            // bytes per line
  h.i16(1);                       // palette information
  for (int i = 0; i < height * bytesPerLine; ++i) {
    // 0xFF has its two top bits set and would itself be read as a run count, so it needs the
    // prefix.
    file.push_back(0xC1);         // a run of one white byte
    file.push_back(0xFF);
  }
  return file;
}

}  // namespace tessaly::testing
