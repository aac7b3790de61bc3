// The picture of an icon for platform code that shows one (window class
// icons, STATIC icon controls).
#pragma once

#include <QImage>

#include "platform/base/handles.h"

namespace tessaly {

// The icon as Format_ARGB32 with its mask as transparency; a null image for
// a handle that names no icon.
QImage IconImage(HICON icon);

}  // namespace tessaly
