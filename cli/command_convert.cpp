// tessaly-cli convert IN OUT: the page image of IN (a TIFF, PCX or BMP file,
// or a form file's image) written to OUT as the PCX image file the program
// keeps beside its forms.
#include <cstdio>

#include "cli/commands.h"
#include "cli/page_output.h"
#include "cli/page_source.h"
#include "document/pcx_writer.h"
#include "platform/base/long_operation.h"
#include "platform/base/show_message.h"

namespace tessaly::cli {
namespace {

constexpr uint16_t kSaveFormText = 51;

}  // namespace

int RunConvert(const Args& args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: tessaly-cli convert IN OUT\n");
    return 2;
  }
  if (LoadPageSource(args[0]) != 0) return 1;
  const SaveResult written = WriteThroughTemporary(args[1], [](const std::string& path) {
    LongOperation progress(kSaveFormText);
    return WritePageImageFile(path);
  });
  EmptyDocument();
  ShowMessage(written.message);
  return written.ok() ? 0 : 1;
}

}  // namespace tessaly::cli
