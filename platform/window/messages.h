// Numbered messages, styles, virtual keys and the other constants of the
// window manager interface, all in one include for platform code. The
// constants themselves live in platform/base (headless), so core code can
// use them without the window layer.
#pragma once

#include "platform/base/virtual_keys.h"
#include "platform/base/window_indices.h"
#include "platform/base/window_messages.h"
#include "platform/base/window_styles.h"
