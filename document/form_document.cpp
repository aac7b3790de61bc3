/*
 * Owns the one open form and returns it to its defaults, either without a field table or with a
 * fresh one.
 */
#include "document/form_document.h"

#include "document/field_table.h"
#include "document/process_globals.h"
#include "platform/base/global_memory.h"
#include "platform/base/state_reset.h"

namespace tessaly {

FormDocument& Doc() {
  static FormDocument instance;
  return instance;
}

void ReleaseFormDocument() {
  // Fields go first: the assignment below clears the table handle through which their text blocks
  // are found.
  ReleaseFields();
  FormDocument& doc = Doc();
  if (doc.pageImage) GlobalFree(doc.pageImage);
  doc = FormDocument{};
  doc.xDpi = doc.yDpi = Process().referenceDpi;
}

void ResetFormDocument() {
  ReleaseFormDocument();
  ResetDocument();
}

namespace {

const StateReset kReset{"form document", ResetStage::Subsystems, ReleaseFormDocument};

}  // namespace

}  // namespace tessaly
