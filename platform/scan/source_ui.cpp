#include "platform/scan/source_ui.h"

namespace tessaly {
namespace {

struct UiHooks {
  SourceSelectionUi selection;
  ScannerDialogFactory dialog;
  std::deque<std::optional<std::string>> answers;
};

UiHooks& Hooks() {
  static UiHooks hooks;
  return hooks;
}

}  // namespace

void SetSourceSelectionUi(SourceSelectionUi ui) { Hooks().selection = std::move(ui); }
void SetScannerDialogFactory(ScannerDialogFactory factory) { Hooks().dialog = std::move(factory); }
const SourceSelectionUi& SelectionUi() { return Hooks().selection; }
const ScannerDialogFactory& DialogFactory() { return Hooks().dialog; }

void QueueSourceSelection(std::optional<std::string> deviceName) { Hooks().answers.push_back(std::move(deviceName)); }
std::deque<std::optional<std::string>>& QueuedSourceSelections() { return Hooks().answers; }

}  // namespace tessaly
