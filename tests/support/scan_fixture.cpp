/*
 * Drives a scan from a clean state to the pages it installs, without windows. SetUp() points SANE
 * at the test backend, catches messages and calls Restart(), which resets the global scanning
 * state and hooks page installation. A test then calls Start() and RunEvents() and looks at pages,
 * messages and failure.
 */
#include "tests/support/scan_fixture.h"

#include <chrono>
#include <cstdio>

#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "platform/base/library_modules.h"
#include "platform/base/profile.h"
#include "platform/scan/source_access.h"
#include "platform/scan/source_events.h"
#include "platform/scan/source_manager.h"
#include "scan/process_source_event.h"
#include "scan/twain_session.h"
#include "scan/twain_state.h"
#include "tests/support/sane_test_config.h"
#include "tests/support/source_manager_log.h"

namespace tessaly::test {
namespace {

constexpr auto kEventLimit = std::chrono::seconds(60);

void ResetScanning() {
  ResetSourceManager();
  ResetTwainState();
  ResetModules();
  ResetFormDocument();
}

}  // namespace

void ScanFixture::SetUp() {
  UseSaneTestBackend();
  // Each message is answered with IDOK at once, so no test waits for a user. The sink holds this,
  // which is why TearDown() takes it out again.
  SetMessageSink([this](const MessageRequest& request) {
    messages.push_back(request);
    return IDOK;
  });
  Restart();
}

// Leaves the message sink and the backend's configuration alone, so a test.conf written by
// UseTestConf() stays in force for the next scan.
void ScanFixture::Restart() {
  ResetScanning();
  ResetProfile();
  pages.clear();
  messages.clear();
  failure.clear();
  RegisterLoggedSourceManager();
  SetTwainIdentity(ProgramTwainIdentity(), HWND{});
  ScanShell().installPage = [this](HGLOBAL page, int16_t width, int16_t height, int16_t stride) {
    InstalledPage installed{width, height, stride, Doc().xDpi, Doc().yDpi, {}};
    const auto* bits = LockAs<const uint8_t>(page);
    // The bits are copied before the handle is freed, since this callback owns the page it is
    // given.
    installed.bits.assign(bits, bits + size_t(stride) * size_t(height));
    GlobalUnlock(page);
    GlobalFree(page);
    pages.push_back(std::move(installed));
  };
}

void ScanFixture::TearDown() {
  ResetScanning();
  SetMessageSink(nullptr);
}

void ScanFixture::UseTestConf(const std::string& testConf) { UseSaneTestBackend(testConf); }

bool ScanFixture::Start(const std::optional<std::string>& name,
                        const std::vector<std::pair<std::string, std::string>>& options) {
  if (!OpenSourceManager()) return (failure = "manager"), false;
  TW_IDENTITY& source = Twain().sourceIdentity;
  // Blanked first, so without a name ProductName stays empty.
  source = TW_IDENTITY{};
  if (name) std::snprintf(source.ProductName, sizeof(source.ProductName), "%s", name->c_str());
  if (!OpenSource()) return (failure = SourceManagerFailureText()), false;
  for (const auto& [option, value] : options) {
    // source refers to the shared identity, so Id is read as it stands after OpenSource().
    const OptionOutcome outcome = SetSourceOption(source.Id, option, value);
    if (outcome.status != OptionStatus::kOk) return (failure = outcome.text), false;
  }
  if (!RequestMemoryTransfer()) return (failure = "memory transfer"), false;
  if (!EnableSource(false)) return (failure = "enable"), false;
  return true;
}

void ScanFixture::RunEvents() {
  // Running out of time returns just as quietly as an image or a closed source, so the caller has
  // to check which one happened.
  const auto limit = std::chrono::steady_clock::now() + kEventLimit;
  while (Twain().sourceOpen && std::chrono::steady_clock::now() < limit) {
    WaitForSourceEvent(100);
    MSG message{};
    message.message = kSourceEventMessage;
    ProcessSourceEvent(&message);
    if (Twain().lastSourceMessage == MSG_XFERREADY) return;
  }
}

std::vector<std::pair<std::string, std::string>> LetterLineArt(const std::string& picture) {
  // 215.95 mm at 300 dpi is 2,550.6 dots and 279.45 mm is 3,300.6, just over the whole letter
  // page.
  return {{"mode", "Gray"},      {"depth", "1"},        {"resolution", "300"},
          {"br-x", "215.95"},    {"br-y", "279.45"},     {"test-picture", picture}};
}

}  // namespace tessaly::test
