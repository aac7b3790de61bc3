// The real program started headless: the whole platform and every
// subsystem's state reset, a scratch WIN.INI and folder, modal UI answered
// from the platform's queues (a message box or dialog without an answer
// fails the test instead of waiting).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly::test {

class ShellTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // WIN.INI text for section [Tessaly] (the logo is always off).
  void WriteSettings(const std::string& keys);
  // Starts the program; false when start-up failed.
  bool Start(const std::string& commandLine = "");

  HWND Main() const;
  std::string Title() const;
  // A pane's window rectangle in the main window's client pixels.
  RECT PlaceOf(HWND pane) const;
  // Resizes the main window so that its client area is width x height.
  void SetMainClientSize(int width, int height);
  void Command(uint16_t command);
  // Takes and dispatches every message waiting (no accelerators), a few
  // rounds, so the paints that follow are done too.
  void Pump();
  // The MessageBox calls so far: their texts.
  std::vector<std::string> Messages() const;
  bool PopupEnabled(int position) const;

  std::string dir_;  // scratch folder, removed afterwards
};

// Page-image files of `width` x `height` with a frame of ink, written in
// each format the program reads.
void WriteTiff(const std::string& path, int width, int height);
void WriteBmp(const std::string& path, int width, int height);
// The sample form (sample.TSM with the sample.FIM it names) copied to
// `folder`; the form's path.
std::string CopySampleForm(const std::string& folder);

}  // namespace tessaly::test
