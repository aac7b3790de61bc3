// The seam between the window layer and drawing: a device context that draws
// straight into a 32-bit image (a window's backing store, a printer page).
// Only platform .cpp files include this header.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <functional>

#include "platform/base/handles.h"
#include "platform/gdi/device_caps.h"

namespace tessaly {

// A context drawing into `target` (Format_RGB32 or ARGB32; not owned, must
// outlive the context), with device (0, 0) at target pixel `origin`, clipped
// to `clip` (target coordinates; also to the image). After every drawing call
// that touched pixels, `onDrawn` (may be empty) gets the touched target area.
// Device capabilities are the display's unless SetSurfaceDeviceCaps is used.
HDC CreateSurfaceDC(QImage* target, QPoint origin, const QRegion& clip,
                    std::function<void(const QRect&)> onDrawn);
// Releases the context (selected objects are let go, stock objects stay).
void DeleteSurfaceDC(HDC dc);
// Printers: their own resolution and page size.
void SetSurfaceDeviceCaps(HDC dc, const DeviceCaps& caps);
// Called once when the context goes (DeleteSurfaceDC, or DeleteDC of a
// context a driver made for CreateDC), e.g. to finish a printer page.
void SetSurfaceDeleteHook(HDC dc, std::function<void()> onDelete);
// The image a surface context draws into (nullptr for other contexts).
QImage* SurfaceTarget(HDC dc);

}  // namespace tessaly
