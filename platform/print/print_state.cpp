#include <deque>
#include <vector>

#include "platform/base/message_box_codes.h"
#include "platform/gdi/device_caps.h"
#include "platform/print/print_answers.h"
#include "platform/print/print_devices.h"
#include "platform/print/print_state_qt.h"

namespace tessaly {
namespace {

PRINTFILEPROC g_printFileProc = nullptr;

std::deque<DeviceModeAnswer>& Answers() {
  static std::deque<DeviceModeAnswer> answers;
  return answers;
}

}  // namespace

void SetPrintFileProc(PRINTFILEPROC proc) { g_printFileProc = proc; }

bool AskPrintFile(const std::string& device, const std::string& extension, std::string& path) {
  if (!g_printFileProc) return false;
  std::vector<char> buffer(1024, '\0');
  if (!g_printFileProc(device.c_str(), extension.c_str(), buffer.data(), static_cast<int>(buffer.size()))) {
    return false;
  }
  buffer.back() = '\0';
  path = buffer.data();
  return !path.empty();
}

void QueueDeviceModeAnswer(const DeviceModeAnswer& answer) { Answers().push_back(answer); }
int PendingDeviceModeAnswers() { return static_cast<int>(Answers().size()); }
void DropDeviceModeAnswers() { Answers().clear(); }

int TakeQueuedDeviceModeAnswer(DeviceMode& mode) {
  if (Answers().empty()) return 0;
  const DeviceModeAnswer a = Answers().front();
  Answers().pop_front();
  if (a.result != IDOK) return a.result;
  if (a.orientation) mode.orientation = *a.orientation;
  if (a.paperSize) mode.paperSize = *a.paperSize;
  if (a.resolution) mode.xResolution = mode.yResolution = *a.resolution;
  if (a.copies) mode.copies = *a.copies;
  if (a.bandHeight) mode.bandHeight = *a.bandHeight;
  if (a.rasterFormat) mode.rasterFormat = *a.rasterFormat;
  return IDOK;
}

void ResetPrintDevices() {
  DropPrintJobs();
  DropDriverModules();
  DropDeviceModeAnswers();
  DropSystemPrinters();
  g_printFileProc = nullptr;
}

}  // namespace tessaly
