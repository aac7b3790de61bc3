// tessaly-cli rotate IN OUT --turn 90|180|270: the page image of IN turned
// as the Edit menu's Rotate commands turn it (90 a quarter turn
// counter-clockwise, 270 clockwise, 180 a half turn) and written to OUT as
// the PCX image file the program keeps beside its forms.
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/page_output.h"
#include "cli/page_source.h"
#include "document/form_document.h"
#include "document/pcx_writer.h"
#include "platform/base/long_operation.h"
#include "platform/base/show_message.h"
#include "resources/program_resources.h"
#include "resources/string_ids.h"
#include "tools/page_rotation.h"

namespace tessaly::cli {
namespace {

constexpr uint16_t kSaveFormText = 51;

using Turn = bool (*)(RotationWork&);

Turn TurnNamed(const std::string& degrees) {
  if (degrees == "90") return RotateQuarterLeft;
  if (degrees == "180") return RotateHalf;
  if (degrees == "270") return RotateQuarterRight;
  return nullptr;
}

// Turns the document's page; the message of a failed turn on stderr.
bool TurnPage(Turn turn) {
  FormDocument& doc = Doc();
  RotationWork work{doc.pageImage, doc.imageInfo};
  if (!turn(work)) {
    ShowMessage(kStringNotEnoughMemory, nullptr, MB_ICONSTOP);
    return false;
  }
  doc.pageImage = work.image;
  doc.imageInfo = work.info;
  return true;
}

}  // namespace

int RunRotate(const Args& args) {
  const Turn turn = args.size() == 4 && args[2] == "--turn" ? TurnNamed(args[3]) : nullptr;
  if (!turn) {
    std::fprintf(stderr, "usage: tessaly-cli rotate IN OUT --turn 90|180|270\n");
    return 2;
  }
  RegisterProgramRcData();  // the half turn's bit-reversal table
  if (LoadPageSource(args[0]) != 0) return 1;
  if (!TurnPage(turn)) {
    EmptyDocument();
    return 1;
  }
  const SaveResult written = WriteThroughTemporary(args[1], [](const std::string& path) {
    LongOperation progress(kSaveFormText);
    return WritePageImageFile(path);
  });
  EmptyDocument();
  ShowMessage(written.message);
  return written.ok() ? 0 : 1;
}

}  // namespace tessaly::cli
