// Template items as a resource script writes them; the builders live in
// platform/base (headless) so core code can build templates too.
#pragma once

#include "platform/base/dialog_builders.h"
