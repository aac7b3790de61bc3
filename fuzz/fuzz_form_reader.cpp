// Form files of any bytes read beside a valid small page image: the reader
// must return a code or a form, never read or write outside its blocks, and
// leave nothing behind once the document is emptied.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "document/form_document.h"
#include "document/form_file_reader.h"
#include "platform/base/byte_io.h"
#include "platform/base/file_io.h"
#include "platform/base/posted_commands.h"
#include "platform/base/show_message.h"

namespace {

using namespace tessaly;

// A 40 x 8 white PCX page: header, then every byte as a run of one.
std::vector<uint8_t> SmallPcx() {
  constexpr int16_t kWidth = 40, kHeight = 8, kBytesPerLine = 6;
  std::vector<uint8_t> file(128);
  ByteWriter h(file);
  h.u8(0x0A);
  h.u8(2);
  h.u8(1);
  h.u8(1);
  h.i16(0);
  h.i16(0);
  h.i16(kWidth - 1);
  h.i16(kHeight - 1);
  h.i16(300);
  h.i16(300);
  h.zeros(49);
  h.u8(1);
  h.i16(kBytesPerLine);
  h.i16(1);
  for (int i = 0; i < kHeight * kBytesPerLine; ++i) {
    file.push_back(0xC1);
    file.push_back(0xFF);
  }
  return file;
}

bool Put(const std::string& path, const uint8_t* data, size_t size) {
  File file;
  return file.create(path) && file.write(data, size) == size;
}

const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/fuzz-form-XXXXXX";
    std::string made = mkdtemp(pattern) ? std::string(pattern) + "/" : std::string("/tmp/");
    std::vector<uint8_t> page = SmallPcx();
    Put(made + "PAGE.FIM", page.data(), page.size());
    SetMessageSink([](const MessageRequest&) { return IDOK; });
    return made;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = Folder() + "FORM.TSM";
  if (!Put(path, data, size)) return 0;
  ResetFormDocument();
  ReadFormFile(path);
  ResetFormDocument();
  ResetRecordedMainCommands();
  return 0;
}
