// What the layer that talks to the user does with a result that carries a
// message (a save, a font list build): shows it at once. For tests that
// check the message a failure gives the user.
#pragma once

#include "platform/base/show_message.h"

namespace tessaly::testing {

template <typename Result>
Result Shown(Result result) {
  ShowMessage(result.message);
  return result;
}

}  // namespace tessaly::testing
