// Long operations: begin with a text number, progress in percent, end.
//
// Readers, writers, saving, printing and rotating report through these calls.
// The GUI routes them to the status bar (wait cursor, progress bar in the help
// line); headless, tessaly-cli draws a bar on a terminal's stderr. With no
// sink installed the calls do nothing. ShowProgress repeats of the last value
// are not passed on, so a sink sees each percentage once per change.
#pragma once

#include <cstdint>

namespace tessaly {

struct LongOperationSink {
  virtual ~LongOperationSink() = default;
  virtual void begin(uint16_t textId) = 0;
  virtual void progress(int percent) = 0;
  virtual void end() = 0;
};

void BeginLongOperation(uint16_t textId);
void ShowProgress(int percent);
void EndLongOperation();

// The sink is not owned; nullptr removes it. Returns the previous sink.
LongOperationSink* SetLongOperationSink(LongOperationSink* sink);

// Begins on construction, ends on destruction, so every return path ends.
class LongOperation {
public:
  explicit LongOperation(uint16_t textId) { BeginLongOperation(textId); }
  ~LongOperation() { EndLongOperation(); }
  LongOperation(const LongOperation&) = delete;
  LongOperation& operator=(const LongOperation&) = delete;
};

}  // namespace tessaly
