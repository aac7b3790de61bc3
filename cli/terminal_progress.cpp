/*
 * Draws a long operation's progress as a single text line on stderr, redrawn in place at each
 * update and erased at the end.
 */
#include "cli/terminal_progress.h"

#include <unistd.h>

#include <cstdio>

#include "platform/base/long_operation.h"
#include "platform/base/string_resources.h"

namespace tessaly::cli {
namespace {

class TerminalProgress final : public LongOperationSink {
public:
  void begin(uint16_t textId) override {
    const char* text = StringText(textId);
    label_ = text ? text : "";
    progress(0);
  }
  void progress(int percent) override {
    constexpr int kWidth = 30;
    // Rounds down: 50 percent fills 15 of the 30 cells and 99 percent fills 29, so the bar is full
    // only from 100.
    int filled = percent * kWidth / 100;
    std::fprintf(stderr, "\r%s [", label_);
    for (int i = 0; i < kWidth; ++i) std::fputc(i < filled ? '#' : '.', stderr);
    std::fprintf(stderr, "] %3d%%", percent);
    std::fflush(stderr);
  }
  void end() override { std::fprintf(stderr, "\r\033[K"); }

private:
  const char* label_ = "";
};

}  // namespace

void InstallTerminalProgress() {
  static TerminalProgress bar;
  if (isatty(STDERR_FILENO)) SetLongOperationSink(&bar);
}

}  // namespace tessaly::cli
