// tessaly-cli export-pbm IN OUT.pbm: the page image of IN as a raw PBM (P4)
// file, for comparing pixels with other tools.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/page_output.h"
#include "cli/page_source.h"
#include "document/form_document.h"
#include "document/locked_block.h"
#include "document/page_geometry.h"
#include "platform/base/file_io.h"
#include "platform/base/show_message.h"

namespace tessaly::cli {
namespace {

// PBM 1 is black, ours is white: every byte inverted; the bits past the
// width in the last byte of a row are written as 0.
void PbmRow(const uint8_t* row, int32_t width, uint8_t* out) {
  int32_t bytes = RowBytes(width);
  for (int32_t i = 0; i < bytes; ++i) out[i] = uint8_t(~row[i]);
  if (int32_t spare = bytes * 8 - width) out[bytes - 1] &= uint8_t(0xFF << spare);
}

SaveResult WritePbm(const std::string& path) {
  const FormDocument& doc = Doc();
  const ImageInfo& info = doc.imageInfo;
  LockedBlock bits(doc.pageImage);
  File file;
  if (!bits || !PageBlockHolds(doc.pageImage, info) || !file.create(path)) return SaveCannotCreate(path);
  std::string head = "P4\n" + std::to_string(info.width) + " " + std::to_string(info.height) + "\n";
  bool ok = file.write(head.data(), head.size()) == head.size();
  std::vector<uint8_t> row(size_t(RowBytes(info.width)));
  for (int32_t y = 0; ok && y < info.height; ++y) {
    PbmRow(bits.data() + size_t(y) * size_t(info.stride), info.width, row.data());
    ok = file.write(row.data(), row.size()) == row.size();
  }
  return ok ? SaveResult{} : SaveDiskError();
}

}  // namespace

int RunExportPbm(const Args& args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: tessaly-cli export-pbm IN OUT.pbm\n");
    return 2;
  }
  if (LoadPageSource(args[0]) != 0) return 1;
  const SaveResult written = WriteThroughTemporary(args[1], WritePbm);
  EmptyDocument();
  ShowMessage(written.message);
  return written.ok() ? 0 : 1;
}

}  // namespace tessaly::cli
