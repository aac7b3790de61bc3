// The seam between the window layer and drawing: a device context that draws
// straight into a 32-bit image (a window's backing store, a printer page).
// Only platform .cpp files include this header.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QRegion>
#include <functional>
#include <string>

#include "platform/base/handles.h"
#include "platform/gdi/device_caps.h"

namespace tessaly {

// A context drawing into `target` (Format_RGB32 or ARGB32; not owned, must
// outlive the context), with device (0, 0) at target pixel `origin`, clipped
// to `clip` (target coordinates; also to the image). After every drawing call
// that touched pixels, `onDrawn` (may be empty) gets the touched target area.
// Device capabilities are the display's unless SetSurfaceDeviceCaps is used.
// `scale` target pixels stand for one device pixel each way (a window's
// backing store at a device pixel ratio of 2): a mapped blit, a fill and text
// are drawn at the target's own resolution, lines with pens `scale` pixels
// wide; origin and clip are target pixels.
HDC CreateSurfaceDC(QImage* target, QPoint origin, const QRegion& clip,
                    std::function<void(const QRect&)> onDrawn, int scale = 1);
// A context drawing into the monochrome bitmap `target` (not owned, must
// outlive the context; its rows as gdi_objects.h describes them), with device
// (0, 0) at bitmap pixel `origin`, clipped to `clip` (bitmap coordinates).
// Drawing goes through 32-bit copies of the touched areas, as on monochrome
// memory bitmaps. Such a context is no blit source.
HDC CreateMonoSurfaceDC(HBITMAP target, QPoint origin, const QRegion& clip);
// Moves a surface context's device origin and clip over its target (a
// printer's next band). The drawing state stays.
void SetSurfaceArea(HDC dc, QPoint origin, const QRegion& clip);

// Text drawn on a context with a text sink: the glyphs of one TextOut or
// ExtTextOut, positioned in device pixels, for a device that keeps text as
// text (PDF). Background fills still go to the pixels; underlines and
// strike-outs come as `lines` (filled device rectangles). `glyphs`/`positions` (baseline points) use `rawFont` (already at the
// device size); characters the font has no glyph for come as `fallbackChars`
// at `fallbackPositions` in `fallbackFont` (its pixel size set).
struct SurfaceTextRun {
  QRawFont rawFont;
  QList<quint32> glyphs;
  QList<QPointF> positions;
  std::u16string chars;  // the whole text, for searching
  QFont fallbackFont;
  std::u16string fallbackChars;
  QList<QPointF> fallbackPositions;
  QList<QRect> lines;    // underline and strike-out bars
  QColor colour;
  QRegion clip;          // device pixels the text may touch
};
void SetSurfaceTextSink(HDC dc, std::function<void(const SurfaceTextRun&)> sink);

// Releases the context (selected objects are let go, stock objects stay).
void DeleteSurfaceDC(HDC dc);
// Printers: their own resolution and page size. With 1 bit per pixel, memory
// contexts made compatible with it make monochrome bitmaps.
void SetSurfaceDeviceCaps(HDC dc, const DeviceCaps& caps);
// Called once when the context goes (DeleteSurfaceDC, or DeleteDC of a
// context a driver made for CreateDC), e.g. to finish a printer page.
void SetSurfaceDeleteHook(HDC dc, std::function<void()> onDelete);
// The image a surface context draws into (nullptr for other contexts).
QImage* SurfaceTarget(HDC dc);

}  // namespace tessaly
