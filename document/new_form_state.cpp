/*
 * Holds the one record behind NewForm() and ties its reset to the Subsystems stage.
 */
#include "document/new_form_state.h"

#include "platform/base/state_reset.h"

namespace tessaly {

namespace {
NewFormState state;
}

NewFormState& NewForm() { return state; }

// Assigns in place, so references obtained from NewForm() stay valid.
void ResetNewFormState() { state = NewFormState{}; }

namespace {

const StateReset kReset{"New form dialog state", ResetStage::Subsystems, ResetNewFormState};

}  // namespace

}  // namespace tessaly
