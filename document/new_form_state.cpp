#include "document/new_form_state.h"

namespace tessaly {

namespace {
NewFormState state;
}

NewFormState& NewForm() { return state; }

void ResetNewFormState() { state = NewFormState{}; }

}  // namespace tessaly
