#include "document/form_document.h"

#include "document/field_table.h"
#include "document/process_globals.h"
#include "platform/base/global_memory.h"

namespace tessaly {

FormDocument& Doc() {
  static FormDocument instance;
  return instance;
}

void ResetFormDocument() {
  ReleaseFields();
  FormDocument& doc = Doc();
  if (doc.pageImage) GlobalFree(doc.pageImage);
  doc = FormDocument{};
  doc.xDpi = doc.yDpi = Process().referenceDpi;
  ResetDocument();
}

}  // namespace tessaly
