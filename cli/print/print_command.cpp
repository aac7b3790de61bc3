/*
 * Prints a form, or one page per CSV row, without a display. The options are parsed first, then
 * the window system is started, and Print takes over: it loads the form into the shared document,
 * checks the merge data against it, picks the device, opens a device context and hands that to the
 * printing code. Settings for the job travel through process-wide state, not arguments, so they
 * are set before the job begins. RunPrint empties the document once Print is done, however it
 * ended.
 */
#include "cli/print/print_command.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "cli/page_source.h"
#include "cli/print/print_options.h"
#include "document/process_globals.h"
#include "output/csv_table.h"
#include "output/data_merge.h"
#include "output/device_list.h"
#include "output/gui/merge_print.h"
#include "output/gui/print_job.h"
#include "output/gui/print_page.h"
#include "output/gui/printer_setup.h"
#include "output/print_settings.h"
#include "output/printer_spec.h"
#include "output/printer_state.h"
#include "platform/base/file_io.h"
#include "platform/base/show_message.h"
#include "platform/control/controls.h"
#include "platform/gdi/device_context.h"
#include "platform/print/device_mode.h"
#include "platform/print/print_devices.h"
#include "platform/window/application.h"
#include "resources/program_resources.h"

namespace tessaly::cli {
namespace {

constexpr uint16_t kCannotCreateDc = 19;  // "Can not create printer DC!"
constexpr const char* kCommand = "tessaly-cli print";

int Fail(const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", kCommand, text.c_str());
  return 1;
}

// The window system without a display: the printing code makes its
// "Printing" dialog and draws through the same GDI as the program.
void StartHeadless() {
  // Qt needs argc and argv to stay valid as long as its application object lives, so they are
  // static and not locals of this call.
  static int argc = 1;
  static char name[] = "tessaly-cli";
  static char* argv[] = {name, nullptr};
  // The last argument 0 keeps a platform already set in the environment; offscreen is the default.
  // It has to be set before the window system starts, as Qt reads it then.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  StartWindowSystem(argc, argv);
  RegisterProgramResources();
  RegisterControlClasses();
  InstallPrintDevices();
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  File file;
  if (!file.openForRead(path)) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const size_t got = file.read(chunk, sizeof chunk);
    bytes.append(chunk, got);
    // A read shorter than the buffer ends the loop. A file of 70000 bytes comes as 65536 and 4464;
    // one of exactly 65536 takes a second read that gives 0.
    if (got < sizeof chunk) break;
  }
  return bytes;
}

// The data rows, checked against the form's placeholders before anything
// is printed.
std::optional<CsvTable> ReadMergeData(const std::string& path, int& status) {
  // Failure is preset, so the early returns need not set it; the last step alone turns it to 0.
  status = 1;
  const auto bytes = ReadWholeFile(path);
  if (!bytes) {
    ShowMessage(6, path.c_str(), MB_ICONEXCLAMATION);  // "Can not open $ File!"
    return std::nullopt;
  }
  CsvReadResult result = ReadCsv(*bytes);
  if (!result.table) {
    Fail(path + ":" + std::to_string(result.error.line) + ": " + result.error.text);
    return std::nullopt;
  }
  // Compares against the texts of the loaded document, so the form must be loaded before this is
  // called.
  if (const auto error = CheckMergeColumns(*result.table, DocumentFieldTexts())) {
    Fail(path + ":" + std::to_string(error->line) + ": " + error->text);
    return std::nullopt;
  }
  if (result.table->rows.empty()) {
    Fail(path + ": the file has a header but no data rows, so there is nothing to print");
    return std::nullopt;
  }
  status = 0;
  return result.table;
}

// Where the pages go: driver, device, port and the device-mode record.
struct Target {
  std::string driver;
  std::string device;
  std::string port;
  std::vector<uint8_t> record;  // empty: the driver's defaults
};

// Gives the device to print on, or nothing after a message. The PNG case fills in the record
// itself, because the resolution and file format travel in it; the PDF and printer cases leave it
// empty, and the step after the switch asks the driver for its settings.
std::optional<Target> ChooseTarget(const PrintOptions& options) {
  Target target;
  switch (options.target) {
    case PrintTarget::Pdf:
      target = Target{kPdfDriver, kPdfDevice, options.output, {}};
      break;
    case PrintTarget::Png: {
      target = Target{kRasterDriver, kRasterDevice, options.output, {}};
      DeviceMode mode;
      // Starts from the driver's own settings, so that just the name, resolution and format are
      // replaced below.
      ReadDeviceMode(DriverSettings(kRasterDriver, kRasterDevice, options.output.c_str()), mode);
      mode.deviceName = kRasterDevice;
      mode.xResolution = mode.yResolution = int16_t(options.dpi);
      mode.rasterFormat = kRasterPng;
      target.record.resize(kDeviceModeSize);
      WriteDeviceMode(mode, target.record);
      break;
    }
    case PrintTarget::Printer: {
      const auto entry = ReadDeviceEntry(options.output);
      if (!entry) {
        Fail("no printer named \"" + options.output + "\" (tessaly-cli print --printer takes a name of WIN.INI [devices] or a CUPS queue)");
        return std::nullopt;
      }
      // Of several ports the first is taken: "LPT1:,LPT2:" gives "LPT1:". Without a comma, find
      // returns npos and substr keeps the whole text.
      const size_t comma = entry->ports.find(',');
      target = Target{entry->driver, options.output, entry->ports.substr(0, comma), {}};
      break;
    }
  }
  if (target.record.empty())
    target.record = DriverSettings(target.driver.c_str(), target.device.c_str(), target.port.c_str());
  return target;
}

// CreateDC reads a null record as the driver's defaults. The test is needed because data() of an
// empty vector is not sure to be null.
const void* RecordOf(const Target& target) { return target.record.empty() ? nullptr : target.record.data(); }

// The device stands in as the reference device: its own resolution for all
// scaling, its orientation and blit rule, as the fax command does.
void TakeDevice(HDC dc, const Target& target, const PrintOptions& options) {
  // Asked of the open device context, so this can run no earlier than CreateDC; Print calls it
  // before BeginPrintJob.
  Process().referenceDpi = static_cast<int16_t>(GetDeviceCaps(dc, LOGPIXELSX));
  PrinterState& printer = Printer();
  printer.mergeCopyPrinter = IsMergeCopyPrinter(target.device.c_str());
  printer.printerLandscape = DevModeOrientation(target.record) == kOrientationLandscape;
  PrintSettings& settings = CurrentPrintSettings();
  settings.mode = options.mode;
  settings.printOffsetX = options.offsetX;
  settings.printOffsetY = options.offsetY;
}

// Form, data and target are settled before a device context is made, so a bad CSV file or an
// unknown printer ends the command with no job begun.
int Print(const PrintOptions& options) {
  if (LoadPageSource(options.form) != 0) return 1;
  std::optional<CsvTable> table;
  if (!options.dataFile.empty()) {
    int status = 0;
    table = ReadMergeData(options.dataFile, status);
    if (!table) return status;
  }
  const auto target = ChooseTarget(options);
  if (!target) return 1;
  const HDC dc = CreateDC(target->driver.c_str(), target->device.c_str(), target->port.c_str(), RecordOf(*target));
  if (IsNull(dc)) {
    ShowMessage(kCannotCreateDc, nullptr, MB_ICONSTOP);
    return 1;
  }
  TakeDevice(dc, *target, options);
  if (!BeginPrintJob(dc)) {
    ShowMessage(kCannotCreateDc, nullptr, MB_ICONSTOP);
    DeleteDC(dc);
    return 1;
  }
  const PrintMode mode = PrintModeOf(options.mode);
  PrintOutcome outcome;
  if (table) {
    // An information context for the same device: it answers questions about the device but cannot
    // be drawn on. It is passed on even if it could not be made, and deleted here if it was.
    const HDC measure = CreateIC(target->driver.c_str(), target->device.c_str(), target->port.c_str(), RecordOf(*target));
    outcome = PrintMergedPages(dc, measure, mode, *table);
    if (!IsNull(measure)) DeleteDC(measure);
  } else {
    outcome = PrintPage(dc, mode);
  }
  switch (outcome) {
    case PrintOutcome::Printed: return 0;
    case PrintOutcome::Cancelled: return Fail("the job was cancelled; nothing was printed");
    case PrintOutcome::Failed: ShowPrintFailure(); return 1;
  }
  return 1;
}

}  // namespace

int RunPrint(const Args& args) {
  const auto options = ParsePrintOptions(args);
  // ParsePrintOptions has already printed the problem and the usage; the window system is not
  // started for bad arguments.
  if (!options) return 2;
  StartHeadless();
  const int status = Print(*options);
  EmptyDocument();
  return status;
}

Command PrintCommandEntry() {
  return Command{"print",
                 "print FORM [--mode form+text|form|text] [--offset X,Y] [--data FILE.csv] "
                 "(--printer NAME | --pdf OUT.pdf | --png OUT.png --dpi N)   the form as the program prints it; "
                 "--data: a page per CSV row",
                 RunPrint};
}

}  // namespace tessaly::cli
