/*
 * Plays the user of the printer's settings dialog: each call takes the oldest queued answer and
 * writes its choices into the caller's DeviceMode. The queue is shared by the hook and the
 * functions that tests call.
 */
#include "tests/platform/support/print_answers.h"

#include <deque>

#include "platform/base/message_box_codes.h"
#include "platform/base/state_reset.h"
#include "platform/print/print_devices.h"

namespace tessaly {
namespace {

std::deque<DeviceModeAnswer>& Answers() {
  static std::deque<DeviceModeAnswer> answers;
  return answers;
}

int Answer(DeviceMode& mode) {
  // With nothing queued, the mode stays as it was and the result is 0.
  if (Answers().empty()) return 0;
  const DeviceModeAnswer a = Answers().front();
  Answers().pop_front();
  // Any other result leaves the mode untouched, even if the answer carries values.
  if (a.result != IDOK) return a.result;
  // Only the fields that are set replace the caller's. One resolution serves both axes.
  if (a.orientation) mode.orientation = *a.orientation;
  if (a.paperSize) mode.paperSize = *a.paperSize;
  if (a.resolution) mode.xResolution = mode.yResolution = *a.resolution;
  if (a.copies) mode.copies = *a.copies;
  if (a.bandHeight) mode.bandHeight = *a.bandHeight;
  if (a.rasterFormat) mode.rasterFormat = *a.rasterFormat;
  return IDOK;
}

void InstallHook() { SetDeviceModeHook(Answer); }

[[maybe_unused]] const bool kInstalled = (InstallHook(), true);
const StateReset kReset{"device mode answers", ResetStage::Drivers, ResetDeviceModeAnswers};

}  // namespace

void QueueDeviceModeAnswer(const DeviceModeAnswer& answer) {
  InstallHook();
  Answers().push_back(answer);
}

int PendingDeviceModeAnswers() { return static_cast<int>(Answers().size()); }

void ResetDeviceModeAnswers() {
  Answers().clear();
  InstallHook();
}

}  // namespace tessaly
