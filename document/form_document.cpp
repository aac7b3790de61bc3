#include "document/form_document.h"

namespace tessaly {

FormDocument& Doc() {
  static FormDocument instance;
  return instance;
}

}  // namespace tessaly
