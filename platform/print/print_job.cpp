// Printer device contexts and their escapes: a job draws into a monochrome
// band (or the whole page) through the ordinary GDI; finished pages go to the
// driver's sink.
#include <QRegion>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/mono_rows.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/print/print_devices.h"
#include "platform/print/print_driver_qt.h"
#include "platform/print/print_escapes.h"
#include "platform/print/print_state_qt.h"

namespace tessaly {
namespace {

// Runs print jobs: CreatePrinterContext builds a job with its own monochrome bitmap, puts a
// context on it and files the job under the context's handle, where Escape finds it. STARTDOC
// opens the sink, NEXTBAND and NEWFRAME hand it finished pages, and ENDDOC or ABORTDOC closes it.
// Without banding the bitmap is the whole page; with banding each band is drawn in it and copied
// into `page` before the next one replaces it. The map owns the jobs, and deleting a context
// erases its job, which aborts a document still open.
struct PrintJob {
  HDC dc{};
  DeviceGeometry geometry;
  std::string device;
  std::string port;
  std::string extension;
  std::unique_ptr<PageSink> sink;
  ABORTPROC abortProc = nullptr;
  bool documentOpen = false;
  int pagesDone = 0;
  HBITMAP surface{};           // the band (banding) or the page
  int surfaceWidth = 0;
  int surfaceHeight = 0;
  int surfaceStride = 0;
  std::vector<uint8_t> white;  // one white surface, to clear it
  std::vector<uint8_t> bandBits;  // banding: the band's pixels, read back
  std::vector<uint8_t> page;   // banding: the page the bands fill
  int pageStride = 0;
  int band = -1;               // the band being drawn, -1 = none (between pages)
  std::vector<SurfaceTextRun> texts;
  ~PrintJob() {
    if (documentOpen && sink) sink->abort();
    if (surface != HBITMAP{}) DeleteObject(surface);
  }
  bool banding() const { return geometry.bandHeight > 0; }
  // Rounds up, so 3300 rows in bands of 256 make 3555 / 256 = 13 bands, the last with 228 rows.
  // Only for banding jobs, as a band height of 0 would divide by zero.
  int bandCount() const {
    const int length = geometry.landscape ? geometry.horzRes : geometry.vertRes;
    return (length + geometry.bandHeight - 1) / geometry.bandHeight;
  }
  QRect bandRect(int index) const {
    const int h = geometry.bandHeight;
    if (geometry.landscape) {
      return QRect(QPoint(index * h, 0), QPoint(std::min(geometry.horzRes, (index + 1) * h) - 1, geometry.vertRes - 1));
    }
    return QRect(QPoint(0, index * h), QPoint(geometry.horzRes - 1, std::min(geometry.vertRes, (index + 1) * h) - 1));
  }
};

std::map<uint16_t, std::unique_ptr<PrintJob>>& Jobs() {
  static std::map<uint16_t, std::unique_ptr<PrintJob>> jobs;
  return jobs;
}

PrintJob* JobOf(HDC dc) {
  auto it = Jobs().find(static_cast<uint16_t>(dc));
  return it == Jobs().end() ? nullptr : it->second.get();
}

// RECT excludes its right and bottom edges while QRect's right() and bottom() are the last pixels
// inside, so 1 is added to both.
RECT ToRect(const QRect& r) {
  RECT out;
  out.left = static_cast<int16_t>(r.left());
  out.top = static_cast<int16_t>(r.top());
  out.right = static_cast<int16_t>(r.right() + 1);
  out.bottom = static_cast<int16_t>(r.bottom() + 1);
  return out;
}

void ClearSurface(PrintJob& job) {
  SetBitmapBits(job.surface, static_cast<uint32_t>(job.white.size()), job.white.data());
}

// Shows band `index` (banding) through the context and clears it.
void EnterBand(PrintJob& job, int index) {
  const QRect r = job.bandRect(index);
  // The origin is shifted so that callers keep drawing in page coordinates: with bands of 256
  // rows, page row 300 lands on row 44 of band 1. The clip has the band's own size, which is
  // smaller for a short last band.
  SetSurfaceArea(job.dc, QPoint(-r.left(), -r.top()), QRegion(QRect(0, 0, r.width(), r.height())));
  ClearSurface(job);
  job.band = index;
}

// Copies the current band's pixels into the page.
void CommitBand(PrintJob& job) {
  const QRect r = job.bandRect(job.band);
  std::vector<uint8_t>& bits = job.bandBits;
  bits.resize(job.white.size());
  GetBitmapBits(job.surface, static_cast<uint32_t>(bits.size()), bits.data());
  for (int y = 0; y < r.height(); ++y) {
    const uint8_t* from = bits.data() + static_cast<size_t>(y) * job.surfaceStride;
    uint8_t* to = job.page.data() + static_cast<size_t>(r.top() + y) * job.pageStride;
    if (r.left() % 8 == 0) {
      // The copy may carry a few spare bits past the band's right edge; bands go left to right, so
      // the next one overwrites them. In landscape, bands of 100 columns put band 1 at column 100,
      // inside a byte, so it is copied bit by bit.
      std::memcpy(to + r.left() / 8, from, static_cast<size_t>((r.width() + 7) / 8));
    } else {
      for (int x = 0; x < r.width(); ++x) SetMonoBit(to, r.left() + x, MonoBit(from, x));
    }
  }
}

void ClearPage(PrintJob& job) {
  if (job.banding()) std::fill(job.page.begin(), job.page.end(), uint8_t{0xFF});
  else ClearSurface(job);
  job.texts.clear();
}

// Hands the finished page to the sink and starts a clean one.
int EmitPage(PrintJob& job) {
  PrintedPage p;
  p.geometry = &job.geometry;
  p.width = job.geometry.horzRes;
  p.height = job.geometry.vertRes;
  p.texts = &job.texts;
  p.number = job.pagesDone + 1;
  std::vector<uint8_t> pixels;
  if (job.banding()) {
    p.stride = job.pageStride;
    p.bits = job.page.data();
  } else {
    pixels.resize(job.white.size());
    GetBitmapBits(job.surface, static_cast<uint32_t>(pixels.size()), pixels.data());
    p.stride = job.surfaceStride;
    p.bits = pixels.data();
  }
  // `p` points into the job and into `pixels`, so the sink has to finish with it before page()
  // returns; the page is wiped next, even after a failure. A failed page is not counted, and the
  // next one gets the same number.
  const int result = job.sink->page(p);
  ClearPage(job);
  job.band = -1;
  if (result > 0) ++job.pagesDone;
  return result;
}

void CloseDocument(PrintJob& job, bool write, int* result) {
  if (!job.documentOpen) return;
  job.documentOpen = false;
  if (write) *result = job.sink->end();
  else job.sink->abort();
}

// Asks the abort procedure whether to go on; on "stop" the job is dropped.
bool GoOn(HDC dc) {
  PrintJob* job = JobOf(dc);
  if (!job || !job->abortProc) return true;
  ABORTPROC proc = job->abortProc;
  const bool goOn = proc(dc, 0) != 0;
  // Looked up again because the procedure may have deleted the context and its job. The result is
  // then false even if it said to go on, and NextBand and NewFrame return at once without touching
  // their job reference.
  job = JobOf(dc);  // the procedure pumps messages
  if (!goOn && job) {
    int ignored = 0;
    CloseDocument(*job, false, &ignored);
    ClearPage(*job);
    job->band = -1;
  }
  return goOn && job;
}

int StartDoc(PrintJob& job, int inCount, const void* in) {
  if (job.documentOpen) return SP_ERROR;
  std::string name;
  if (in) {
    const char* text = static_cast<const char*>(in);
    // A count is an upper limit: 3 with "Report" gives "Rep", and an earlier NUL ends the name
    // sooner.
    name = inCount >= 0 ? std::string(text, strnlen(text, static_cast<size_t>(inCount))) : std::string(text);
  }
  std::string path = job.port;
  if (path == kFilePort) {
    if (job.extension.empty() || !AskPrintFile(job.device, job.extension, path)) return SP_USERABORT;
  }
  // The job's state changes only once the sink has opened, so a failure leaves no document open.
  const int result = job.sink->begin(name, path);
  if (result <= 0) return result;
  job.documentOpen = true;
  job.pagesDone = 0;
  ClearPage(job);
  if (job.banding()) EnterBand(job, 0);  // drawing before the first band goes nowhere
  job.band = -1;
  return 1;
}

int NextBand(HDC dc, PrintJob& job, void* out) {
  if (!job.documentOpen) return SP_ERROR;
  if (!GoOn(dc)) return SP_APPABORT;
  RECT none;
  if (!job.banding()) {
    // Nothing is cleared here, so what was drawn since STARTDOC or the last page stays on the
    // page.
    if (job.band < 0) {
      job.band = 0;
      if (out) *static_cast<RECT*>(out) = ToRect(QRect(0, 0, job.geometry.horzRes, job.geometry.vertRes));
      return 1;
    }
    const int result = EmitPage(job);
    if (out) *static_cast<RECT*>(out) = none;
    return result > 0 ? 1 : result;
  }
  if (job.band < 0) {
    EnterBand(job, 0);
  } else {
    // Must come before EnterBand, which clears the surface. With three bands, calls 1 to 3 give
    // bands 0, 1 and 2; call 4 saves band 2, sends the page and gives the empty rectangle.
    CommitBand(job);
    if (job.band + 1 >= job.bandCount()) {
      const int result = EmitPage(job);
      EnterBand(job, 0);
      job.band = -1;
      if (out) *static_cast<RECT*>(out) = none;
      return result > 0 ? 1 : result;
    }
    EnterBand(job, job.band + 1);
  }
  if (out) *static_cast<RECT*>(out) = ToRect(job.bandRect(job.band));
  return 1;
}

int NewFrame(HDC dc, PrintJob& job) {
  if (!job.documentOpen) return SP_ERROR;
  if (!GoOn(dc)) return SP_APPABORT;
  if (job.banding()) {
    if (job.band < 0) EnterBand(job, 0);
    CommitBand(job);
  }
  const int result = EmitPage(job);
  // EmitPage clears the page buffer but not the band bitmap, so band 0 is entered again for a
  // clean surface and origin; -1 then marks that no band is under way.
  if (job.banding()) {
    EnterBand(job, 0);
    job.band = -1;
  }
  return result;
}

int BandInfo(const PrintJob& job, void* out) {
  if (!out) return 1;
  BANDINFOSTRUCT* info = static_cast<BANDINFOSTRUCT*>(out);
  info->fGraphics = 1;
  info->fText = 1;
  const QRect r = job.banding() && job.band >= 0 ? job.bandRect(job.band)
                                                  : QRect(0, 0, job.geometry.horzRes, job.geometry.vertRes);
  info->rcGraphics = ToRect(r);
  return 1;
}

// Has to agree with the switch in Escape: a new escape goes into both.
bool Supported(int escape) {
  switch (escape) {
    case NEWFRAME: case ABORTDOC: case NEXTBAND: case QUERYESCSUPPORT: case SETABORTPROC:
    case STARTDOC: case ENDDOC: case GETPRINTINGOFFSET: case BANDINFO:
      return true;
    default:
      return false;
  }
}

}  // namespace

HDC CreatePrinterContext(const PrintDriver& driver, const std::string& device, const std::string& port,
                         const void* devMode) {
  const DeviceMode mode = EffectiveDeviceMode(driver, device, port, devMode);
  auto job = std::make_unique<PrintJob>();
  if (!driver.geometry(device, port, mode, job->geometry)) return HDC{};
  job->device = device;
  job->port = port;
  job->extension = driver.fileExtension ? driver.fileExtension(port, mode) : std::string();
  job->sink = driver.sink(device, port, mode);
  if (!job->sink) return HDC{};
  const DeviceGeometry& g = job->geometry;
  const QRect area = job->banding() ? job->bandRect(0) : QRect(0, 0, g.horzRes, g.vertRes);
  // A landscape band is a strip of columns: 3300 x 2550 with a band height of 256 needs a surface
  // 256 wide and 2550 high.
  job->surfaceWidth = job->banding() && g.landscape ? g.bandHeight : g.horzRes;
  job->surfaceHeight = job->banding() && !g.landscape ? g.bandHeight : g.vertRes;
  job->surfaceStride = MonoStride(job->surfaceWidth);
  const auto bytes = MonoBitmapBytes(job->surfaceWidth, job->surfaceHeight);
  if (!bytes) return HDC{};
  job->white.assign(*bytes, 0xFF);
  job->surface = CreateBitmap(job->surfaceWidth, job->surfaceHeight, 1, 1, job->white.data());
  if (job->surface == HBITMAP{}) return HDC{};
  if (job->banding()) {
    job->pageStride = MonoStride(g.horzRes);
    job->page.assign(static_cast<size_t>(job->pageStride) * g.vertRes, 0xFF);
  }
  HDC dc = CreateMonoSurfaceDC(job->surface, QPoint(-area.left(), -area.top()),
                               QRegion(QRect(0, 0, area.width(), area.height())));
  if (IsNull(dc)) return HDC{};
  SetSurfaceDeviceCaps(dc, CapsOf(g));
  job->dc = dc;
  if (job->sink->keepsText()) {
    PrintJob* raw = job.get();
    // The raw pointer stays good across the move into the map below, since moving a unique_ptr
    // leaves the job where it is.
    SetSurfaceTextSink(dc, [raw](const SurfaceTextRun& run) { raw->texts.push_back(run); });
  }
  SetSurfaceDeleteHook(dc, [dc] { Jobs().erase(static_cast<uint16_t>(dc)); });
  Jobs()[static_cast<uint16_t>(dc)] = std::move(job);
  return dc;
}

void DropPrintJobs() { Jobs().clear(); }

int Escape(HDC dc, int escape, int inCount, const void* in, void* out) {
  PrintJob* job = JobOf(dc);
  if (!job) return 0;
  int result = 1;
  switch (escape) {
    case QUERYESCSUPPORT:
      return in && Supported(*static_cast<const int16_t*>(in)) ? 1 : 0;
    case SETABORTPROC:
      // A null `in` removes the procedure, and GoOn then lets the job run on.
      job->abortProc = reinterpret_cast<ABORTPROC>(const_cast<void*>(in));
      return 1;
    case STARTDOC:
      return StartDoc(*job, inCount, in);
    case NEWFRAME:
      return NewFrame(dc, *job);
    case NEXTBAND:
      return NextBand(dc, *job, out);
    case BANDINFO:
      return BandInfo(*job, out);
    case ENDDOC:
      if (!job->documentOpen) return SP_ERROR;
      // A page not yet ended by NEXTBAND or NEWFRAME is not sent.
      CloseDocument(*job, true, &result);
      return result;
    case ABORTDOC:
      CloseDocument(*job, false, &result);
      ClearPage(*job);
      job->band = -1;
      return 1;
    case GETPRINTINGOFFSET:
      if (out) {
        POINT* p = static_cast<POINT*>(out);
        p->x = static_cast<int16_t>(job->geometry.offsetX);
        p->y = static_cast<int16_t>(job->geometry.offsetY);
      }
      return 1;
    default:
      return 0;
  }
}

}  // namespace tessaly
