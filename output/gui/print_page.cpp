/*
 * Draws the form page on a printer device context and runs the Print command around it.
 * PrintCommand creates the context, begins the job and calls PrintPage, which renders and then
 * ends the job. RenderPage looks at the device's RC_BANDING capability: RenderStrips lets a scaled
 * mapping enlarge the image, while RenderBands stretches a piece of it in memory for each
 * rectangle the device names. PrintJob().rowsDone carries the position from band to band, and
 * PrintJob().isBanding later tells the job's end whether NEWFRAME is needed.
 */
#include "output/gui/print_page.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "app/app_globals.h"
#include "document/form_document.h"
#include "document/new_form_state.h"
#include "document/process_globals.h"
#include "output/gui/field_print.h"
#include "output/gui/printer_setup.h"
#include "output/print_bands.h"
#include "output/print_job.h"
#include "output/print_scaling.h"
#include "output/print_strips.h"
#include "output/printer_state.h"
#include "platform/base/global_memory.h"
#include "platform/base/long_operation.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/show_message.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/print/print_escapes.h"

namespace tessaly {
namespace {

constexpr uint16_t kPrintingText = 52;      // "Printing..."
constexpr uint16_t kCannotCreateDc = 19;    // "Can not create printer DC!"
constexpr uint16_t kDiskError = 15;         // "Not enough disk space or disk error!"
constexpr uint16_t kPrintFailed = 20;       // "The page could not be printed!"
constexpr int kDone = 100;

// The page image while a page is rendered: locked, its height held within
// its block.
class LockedPage {
public:
  LockedPage() : block_(Doc().pageImage) {
    const ImageInfo& info = Doc().imageInfo;
    rows_ = static_cast<const uint8_t*>(GlobalLock(block_));
    // A failed lock leaves the sizes at zero, so usable() is false and the destructor does not
    // unlock.
    if (!rows_) return;
    width_ = info.width;
    stride_ = info.stride;
    // The stated height is cut to the whole rows the block really holds: 10000 bytes at a stride
    // of 100 allow at most 100 rows, even if the image information says 120. This keeps row()
    // inside the block for any y below height().
    height_ = stride_ > 0 ? std::min<int32_t>(info.height, int32_t(GlobalSize(block_) / uint32_t(stride_))) : 0;
  }
  ~LockedPage() {
    if (rows_) GlobalUnlock(block_);
  }
  LockedPage(const LockedPage&) = delete;
  LockedPage& operator=(const LockedPage&) = delete;

  // The image has one bit per pixel, so a row needs at least width_ bits; a stride of 12 bytes is
  // too short for 100 pixels, 13 is enough.
  bool usable() const { return rows_ && width_ > 0 && height_ > 0 && stride_ * 8 >= width_; }
  const uint8_t* row(int32_t y) const { return rows_ + size_t(y) * size_t(stride_); }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  int32_t stride() const { return stride_; }

private:
  HGLOBAL block_;
  const uint8_t* rows_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t stride_ = 0;
};

// `count` image rows from `top` as a monochrome bitmap `width` pixels wide.
HBITMAP RowsBitmap(const LockedPage& page, int32_t top, int32_t count) {
  // CreateBitmap expects rows padded to 16 bits: 100 pixels give (100 + 15) / 16 * 2 = 14 bytes.
  // Only a page with that same stride can be passed on directly; others are repacked row by row
  // below.
  const int32_t bitmapStride = (page.width() + 15) / 16 * 2;
  if (bitmapStride == page.stride()) return CreateBitmap(page.width(), count, 1, 1, page.row(top));
  // A page row of 13 bytes leaves the fourteenth at 0xFF, which lies beyond the 100 visible
  // pixels. A longer page row is cut to the bitmap's stride.
  std::vector<uint8_t> rows(size_t(bitmapStride) * size_t(count), 0xFF);
  for (int32_t r = 0; r < count; ++r)
    std::memcpy(&rows[size_t(r) * size_t(bitmapStride)], page.row(top + r), size_t(std::min(bitmapStride, page.stride())));
  return CreateBitmap(page.width(), count, 1, 1, rows.data());
}

// A monochrome bitmap selected into its own memory context for one band.
class BandCanvas {
public:
  // Takes ownership of the bitmap, even when no memory context can be made for it; ready() must be
  // checked before drawing.
  explicit BandCanvas(HBITMAP bitmap) : bitmap_(bitmap) {
    if (IsNull(bitmap_)) return;
    dc_ = CreateCompatibleDC(HDC{});
    if (!IsNull(dc_)) previous_ = SelectObject(dc_, bitmap_);
  }
  ~BandCanvas() {
    if (!IsNull(dc_)) {
      // GDI does not delete a bitmap that is still selected into a context, so the previous one
      // goes back first.
      SelectObject(dc_, previous_);
      DeleteDC(dc_);
    }
    if (!IsNull(bitmap_)) DeleteObject(bitmap_);
  }
  BandCanvas(const BandCanvas&) = delete;
  BandCanvas& operator=(const BandCanvas&) = delete;
  bool ready() const { return !IsNull(bitmap_) && !IsNull(dc_); }
  HDC dc() const { return dc_; }

private:
  HBITMAP bitmap_;
  HDC dc_{};
  HBITMAP previous_{};
};

// The values fixed for one page. prnRes is the program's reference resolution, not one asked of
// dc, whereas horzRes and vertRes are the device's own page size in pixels.
struct RenderContext {
  HDC dc;
  PrintMode mode;
  uint32_t rop;
  int32_t imgRes;
  int32_t prnRes;
  int32_t horzRes;
  int32_t vertRes;
};

void ShowPercent(int percent) {
  ShowPrintPercent(percent);
  ShowProgress(percent);
}

// Strips: one logical unit of the mapping is one page-image pixel, drawn as
// prnRes / imgRes printer pixels (the resolutions are the extents, so the
// scale is exact); the viewport origin puts the image's corner at the
// offsets, which are printer pixels.
void RenderStrips(const RenderContext& rc, const LockedPage* page) {
  const PrintSettings& settings = CurrentPrintSettings();
  const int32_t width = Doc().imageInfo.width;
  const int32_t height = page ? page->height() : Doc().imageInfo.height;
  const int saved = SaveDC(rc.dc);
  // The extents set below take effect only in a mapping mode that lets them be changed; MM_TEXT
  // would ignore them.
  SetMapMode(rc.dc, MM_ANISOTROPIC);
  SetWindowOrg(rc.dc, 0, 0);
  SetViewportOrg(rc.dc, settings.printOffsetX, settings.printOffsetY);
  // With a reference resolution of 600 and an image of 200, one image pixel becomes 600 / 200 = 3
  // printer pixels.
  SetViewportExt(rc.dc, rc.prnRes, rc.prnRes);
  SetWindowExt(rc.dc, rc.imgRes, rc.imgRes);

  bool cancelled = false;
  if (page) {
    HDC memory = CreateCompatibleDC(rc.dc);
    const std::vector<PrintStrip> strips = PrintStrips(page->stride(), page->height());
    // Strips of full height only; it is zero when the page is shorter than one strip, which is why
    // the division further down is guarded.
    const size_t fullStrips = size_t(page->height() / StripRows(page->stride()));
    for (size_t i = 0; i < strips.size(); ++i) {
      const PrintStrip& strip = strips[i];
      HBITMAP bitmap = IsNull(memory) ? HBITMAP{} : RowsBitmap(*page, strip.top, strip.rows);
      if (!IsNull(bitmap)) {
        HBITMAP previous = SelectObject(memory, bitmap);
        // The size is in logical units, so the printer's mapping enlarges the strip while the
        // memory context is read pixel for pixel.
        BitBlt(rc.dc, 0, strip.top, page->width(), strip.rows, memory, 0, 0, rc.rop);
        SelectObject(memory, previous);
        DeleteObject(bitmap);
      }
      ShowPrintPercent((strip.top + strip.rows) * kDone / page->height());
      if (PollAbort(rc.dc)) {
        cancelled = true;
        break;
      }
      // With three full strips and a shorter fourth, this shows 0, 33, 66 and 100.
      if (fullStrips != 0) ShowProgress(int(std::min(i * kDone / fullStrips, size_t(kDone))));
    }
    if (!IsNull(memory)) DeleteDC(memory);
  }
  // The texts go over the finished image. The mapping is still in force and already contains the
  // offsets, so zeros are passed for them; RECT holds 16-bit values, hence the cap at 32767.
  if (!cancelled && DrawsTexts(rc.mode))
    DrawFieldTexts(rc.dc, RECT{0, 0, int16_t(std::min(width, 32767)), int16_t(std::min(height, 32767))}, 0, 0, 0);
  RestoreDC(rc.dc, saved);
}

BandPage PageForBands(const RenderContext& rc, const LockedPage& page) {
  const PrintSettings& s = CurrentPrintSettings();
  return BandPage{page.width(), page.height(), page.stride(), rc.imgRes, rc.prnRes,
                  s.printOffsetX, s.printOffsetY, rc.horzRes};
}

// Portrait band: the planned image rows are enlarged in a second memory bitmap, and the printer
// receives only an unscaled copy of the part the plan selects.
void RowBand(const RenderContext& rc, const LockedPage& page, const RECT& band) {
  PrintJobState& job = PrintJob();
  const BandPage geometry = PageForBands(rc, page);
  const RowBandPlan plan = PlanRowBand(geometry, band, job.rowsDone);
  if (plan.rows <= 0) return;
  if (plan.draw) {
    BandCanvas source(RowsBitmap(page, plan.sourceRow, plan.rows));
    BandCanvas stretched(CreateBitmap(plan.stretchWidth, plan.stretchHeight, 1, 1, nullptr));
    if (source.ready() && stretched.ready()) {
      StretchBlt(stretched.dc(), 0, 0, plan.stretchWidth, plan.stretchHeight, source.dc(), 0, 0, page.width(),
                 plan.rows, rc.rop);
      BitBlt(rc.dc, plan.destX, plan.destY, plan.blitWidth, plan.blitHeight, stretched.dc(), plan.sourceX, 0,
             rc.rop);
    }
  }
  // The position moves on even when the plan draws nothing, so that the next band continues from
  // the right image row.
  job.rowsDone = plan.rowsDone;
  ShowPercent(RowBandProgress(geometry, job.rowsDone));
}

// Landscape band: bands advance across the image's columns, so here job.rowsDone counts columns.
// The planned byte columns are cut out of each row, enlarged in memory and copied into the clip
// rectangle.
void ColumnBand(const RenderContext& rc, const LockedPage& page, const RECT& band) {
  PrintJobState& job = PrintJob();
  const BandPage geometry = PageForBands(rc, page);
  const ColumnBandPlan plan = PlanColumnBand(geometry, band, job.rowsDone);
  if (plan.draw) {
    // The band's byte columns, packed `bytes` apart.
    std::vector<uint8_t> buffer(size_t(plan.bytes) * size_t(plan.rows) + 1, 0);
    for (int32_t r = 0; r < plan.rows; ++r)
      std::memcpy(&buffer[size_t(r) * size_t(plan.bytes)], page.row(plan.sourceRow + r) + plan.copyColumn,
                  size_t(plan.bytes));
    const int clipWidth = plan.clip.right - plan.clip.left;
    const int clipHeight = plan.clip.bottom - plan.clip.top;
    // The rows lie plan.bytes apart without padding, which fits CreateBitmap's 16-bit row
    // alignment only when plan.bytes is even.
    BandCanvas source(CreateBitmap(plan.bytes * 8, plan.rows, 1, 1, buffer.data()));
    BandCanvas stretched(CreateBitmap(plan.stretchWidth, clipHeight, 1, 1, nullptr));
    if (source.ready() && stretched.ready()) {
      StretchBlt(stretched.dc(), 0, 0, plan.stretchWidth, clipHeight, source.dc(), 0, 0, plan.bytes * 8, plan.rows,
                 rc.rop);
      // The copied columns start at a whole byte, so leftPad skips the enlarged pixels that lie
      // left of the clip rectangle.
      BitBlt(rc.dc, plan.clip.left, plan.clip.top, clipWidth, clipHeight, stretched.dc(), plan.leftPad, 0, rc.rop);
    }
    job.rowsDone = plan.columnsDone;
  }
  ShowPercent(ColumnBandProgress(geometry, band));
}

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// The SP_ error codes are negative and run from SP_OUTOFMEMORY up to SP_ERROR. Zero is not an
// error here, unlike for the escapes that start and end the job.
bool BandFailed(int result) { return result >= SP_OUTOFMEMORY && result <= SP_ERROR; }

// Asks the device for its next band; false (and the job failed) on an error.
bool NextBand(HDC dc, RECT& band) {
  // Cleared first, so a device that leaves the rectangle untouched yields an empty band, which
  // ends the page.
  band = RECT{};
  const int result = Escape(dc, NEXTBAND, 0, nullptr, &band);
  if (!BandFailed(result)) return true;
  PrintJobState& job = PrintJob();
  if (!job.jobFailed) job.failure = result;
  job.jobFailed = true;
  return false;
}

void RenderBands(const RenderContext& rc, const LockedPage* page) {
  PrintJobState& job = PrintJob();
  const PrintSettings& settings = CurrentPrintSettings();
  const bool landscape = Printer().printerLandscape;
  RECT band;
  const bool first = NextBand(rc.dc, band);
  BANDINFOSTRUCT hint;
  hint.fGraphics = 1;
  hint.fText = 1;
  hint.rcGraphics = RECT{0, 0, int16_t(rc.horzRes), int16_t(rc.vertRes)};
  BANDINFOSTRUCT answer;
  Escape(rc.dc, BANDINFO, sizeof hint, &hint, &answer);
  if (!first) return;
  // A first band covering the whole page is a text pass of the driver; the
  // image starts again from its first row in the bands after it.
  bool firstBandWasPage = landscape ? band.right - band.left >= rc.horzRes : band.bottom - band.top >= rc.vertRes;
  job.rowsDone = 0;
  for (;;) {
    // An empty rectangle is the device's sign that the page has no more bands.
    if (job.printAborted || IsEmpty(band)) {
      ShowPercent(kDone);
      return;
    }
    if (page) {
      if (landscape)
        ColumnBand(rc, *page, band);
      else
        RowBand(rc, *page, band);
    }
    // Bands are in printer pixels with no mapping set, so the offsets and the resolution are
    // handed over here.
    if (DrawsTexts(rc.mode)) DrawFieldTexts(rc.dc, band, settings.printOffsetX, settings.printOffsetY, rc.prnRes);
    if (!NextBand(rc.dc, band)) return;
    const bool startsAtOrigin = landscape ? band.left == 0 : band.top == 0;
    // For a page 3000 high with bands 0-3000, 0-500 and 500-1000, the second resets the count and
    // the third carries on from it. Without the reset the full-page pass would count the image as
    // already drawn.
    if ((!IsEmpty(band) && firstBandWasPage) || startsAtOrigin) {
      job.rowsDone = 0;
      firstBandWasPage = false;
      continue;
    }
    if (PollAbort(rc.dc)) return;
  }
}

}  // namespace

void RenderPage(HDC dc, PrintMode mode) {
  RenderContext rc{dc, mode, Printer().mergeCopyPrinter ? MERGECOPY : SRCCOPY,
                   ImageResolution(Doc().xDpi, Doc().yDpi), Process().referenceDpi,
                   GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
  // Both values serve as mapping extents and as the scale of the bands, so zero or less cannot be
  // used.
  if (rc.imgRes <= 0 || rc.prnRes <= 0) return;
  // Text only never touches the page image.
  std::optional<LockedPage> page;
  if (DrawsImage(mode)) {
    page.emplace();
    // An unusable image is dropped, but the field texts are still drawn if the mode includes them.
    if (!page->usable()) page.reset();
  }
  LongOperation progress(kPrintingText);
  PrintJob().isBanding = (GetDeviceCaps(dc, RASTERCAPS) & RC_BANDING) != 0;
  if (PrintJob().isBanding)
    RenderBands(rc, page ? &*page : nullptr);
  else
    RenderStrips(rc, page ? &*page : nullptr);
}

PrintOutcome PrintPage(HDC dc, PrintMode mode) {
  NewFormState& sizes = NewForm();
  sizes.newPageWidth = GetDeviceCaps(dc, HORZRES);
  sizes.newPageHeight = GetDeviceCaps(dc, VERTRES);
  RenderPage(dc, mode);
  // The context is deleted in this call, so the caller must not use dc afterwards.
  return EndPrintJob(dc);
}

void ShowPrintFailure() {
  const uint16_t text = PrintJob().failure == SP_OUTOFDISK ? kDiskError : kPrintFailed;
  ShowMessage(text, nullptr, MB_ICONSTOP);
}

void PrintCommand() {
  const HDC dc = CreatePrinterDC();
  // CreatePrinterDC has already told the user about the failure.
  if (IsNull(dc)) return;
  if (!BeginPrintJob(dc)) {
    ShowMessage(kCannotCreateDc, nullptr, MB_ICONEXCLAMATION);
    // Only when the job never began does the context have to be deleted here; otherwise
    // EndPrintJob does it.
    DeleteDC(dc);
    return;
  }
  if (PrintPage(dc, PrintModeOf(CurrentPrintSettings().mode)) == PrintOutcome::Failed) ShowPrintFailure();
}

}  // namespace tessaly
