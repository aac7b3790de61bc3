/*
 * Holds the window layer's two hooks in one static built on first use; setting a hook replaces the
 * one before, and an empty function removes it.
 */
#include "platform/scan/source_ui.h"

namespace tessaly {
namespace {

struct UiHooks {
  SourceSelectionUi selection;
  ScannerDialogFactory dialog;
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

}  // namespace tessaly
