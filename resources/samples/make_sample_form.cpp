// make_sample_form [FORM.TSM]: writes the bundled blank form — the
// letter-size sample page at 300 dpi with no fields — as a form file and its
// PCX image beside it (default resources/samples/sample.TSM + sample.FIM).
#include <cstdio>
#include <cstring>
#include <string>

#include "document/current_attributes.h"
#include "document/form_document.h"
#include "document/form_file_writer.h"
#include "document/process_globals.h"
#include "platform/base/global_memory.h"
#include "platform/base/show_message.h"
#include "resources/samples/mono_page.h"

namespace {

constexpr int16_t kSampleDpi = 300;

// Makes `page` the open document's page, as New does with a blank page.
bool InstallPage(const tessaly::MonoPage& page) {
  using namespace tessaly;
  FormDocument& doc = Doc();
  doc.pageImage = GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD, uint32_t(page.bits.size()));
  if (!doc.pageImage) return false;
  std::memcpy(GlobalLock(doc.pageImage), page.bits.data(), page.bits.size());
  GlobalUnlock(doc.pageImage);
  doc.imageInfo = ImageInfo{};
  doc.imageInfo.stride = int16_t(page.stride);
  doc.imageInfo.width = int16_t(page.width);
  doc.imageInfo.height = int16_t(page.height);
  doc.imageInfo.planes = 1;
  doc.imageInfo.bitsPerPixel = 1;
  doc.xDpi = doc.yDpi = kSampleDpi;
  doc.imageChanged = true;
  doc.documentOpen = true;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string path = argc > 1 ? argv[1] : "resources/samples/sample.TSM";
  tessaly::ResetProcessGlobals();
  tessaly::ResetCurrentAttributes();
  tessaly::ResetFormDocument();
  if (!InstallPage(tessaly::MakeSampleForm(kSampleDpi))) {
    std::fprintf(stderr, "make_sample_form: no memory for the page\n");
    return 1;
  }
  const tessaly::SaveResult saved = tessaly::WriteFormFile(path);
  tessaly::ShowMessage(saved.message);
  tessaly::ResetFormDocument();
  return saved.ok() ? 0 : 1;
}
