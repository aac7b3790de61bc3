// Shared body of the image reader fuzz targets: the input, with the magic
// bytes of one kind laid over its start, goes to a file that is sniffed and
// loaded as File Open would; whatever loads is released again.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/image_sniffer.h"
#include "document/page_image_loader.h"
#include "platform/base/file_io.h"
#include "platform/base/global_memory.h"
#include "platform/base/show_message.h"

namespace tessaly::fuzz {

inline const std::string& ScratchPath() {
  static const std::string path = [] {
    char name[] = "/tmp/tessaly-fuzz-XXXXXX";
    int fd = ::mkstemp(name);
    if (fd >= 0) ::close(fd);
    SetMessageSink([](const MessageRequest&) { return IDOK; });
    return std::string(name);
  }();
  return path;
}

inline int SniffAndLoadBytes(const uint8_t* data, size_t size, const std::vector<uint8_t>& magic) {
  std::vector<uint8_t> bytes(data, data + size);
  for (size_t i = 0; i < magic.size() && i < bytes.size(); ++i) bytes[i] = magic[i];
  File file;
  if (!file.create(ScratchPath())) std::abort();
  file.write(bytes.data(), bytes.size());
  file.close();
  ImageInfo info;
  if (SniffImageFile(ScratchPath(), info) == 0) {
    if (HGLOBAL page = LoadPageImage(ScratchPath(), info).page) GlobalFree(page);
  }
  if (GlobalBlockCount() != 0) std::abort();  // a reader left a block behind
  return 0;
}

}  // namespace tessaly::fuzz
