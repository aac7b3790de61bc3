// Printing for real on the print layer's built-in devices, headless: the
// program's state reset, a scratch WIN.INI and folder, messages captured,
// dialogs answered from the queues, and helpers to read the pages back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/show_message.h"
#include "platform/base/win_types.h"
#include "resources/samples/mono_page.h"
#include "tests/dialogs/gui/program_dialog_fixture.h"

namespace tessaly::test {

// Over the program's dialog fixture: its owner window stands in as the
// main window.
class PrintFixture : public ProgramDialogTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Replaces the settings file.
  void WriteIni(const std::string& text);
  // [windows] device = "device,driver,port".
  void SetDefaultPrinter(const std::string& device, const std::string& driver, const std::string& port);
  // The raster printer writing PBM pages to `path` at `dpi`, in bands of
  // `bandHeight` (0: the whole page at once).
  HDC RasterDC(const std::string& path, int dpi, int bandHeight, bool landscape = false);
  static std::vector<uint8_t> RasterRecord(int dpi, int bandHeight, bool landscape = false);

  std::string dir_;  // scratch folder, ending in '/'
};

// A PBM (P4) read back: ink = black pixels. Width 0 when unreadable.
MonoPage ReadPbm(const std::string& path);

// The bounding box of the ink of `page` within `area` (inclusive corners),
// right < left when there is none.
struct InkBox {
  int32_t left = 0, top = 0, right = -1, bottom = -1;
  bool empty() const { return right < left; }
};
InkBox InkBounds(const MonoPage& page, RECT area);
InkBox InkBounds(const MonoPage& page);
int64_t InkCount(const MonoPage& page);

// A text field in Arial of `height` page pixels at `rect`, fitted as typing
// would on the information context `ic`; the field's index.
int16_t AddPrintField(const std::string& text, RECT rect, int height, HDC ic);

}  // namespace tessaly::test
