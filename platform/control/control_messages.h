// The standard controls' messages, notification codes and styles; they live
// in platform/base (headless) so core code can use them too.
#pragma once

#include "platform/base/control_messages.h"
