// The raster printer's output: each page a 1-bit PNG or PBM file.
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QString>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/row_bits.h"
#include "platform/print/print_driver_qt.h"
#include "platform/print/print_escapes.h"

namespace tessaly {
namespace {

constexpr double kMetresPerInch = 0.0254;

// Only `s` is lowered before the comparison, so `suffix` must be given in lower case: "OUT.PBM"
// ends with ".pbm".
bool EndsWith(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  }
  return true;
}

// Page 1 at `path`, page n at "<base>-n.<ext>".
QString PagePath(const std::string& path, int number) {
  const QString p = QString::fromStdString(path);
  if (number == 1) return p;
  const QFileInfo info(p);
  // The dot is kept in the suffix so that cutting the suffix off also removes it: page 2 of
  // "out.png" goes to "out-2.png", and page 2 of "out" to "out-2".
  const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
  const QString base = suffix.isEmpty() ? p : p.left(p.size() - suffix.size());
  return base + "-" + QString::number(number) + suffix;
}

QByteArray PbmBytes(const PrintedPage& page) {
  QByteArray out = QByteArray("P4\n") + QByteArray::number(page.width) + " " + QByteArray::number(page.height) + "\n";
  // Rounded up to whole bytes: 10 pixels take 2. PBM rows follow each other at this width, while
  // the page's rows are `stride` bytes apart.
  const int rowBytes = (page.width + 7) / 8;
  const qsizetype header = out.size();
  out.resize(header + static_cast<qsizetype>(rowBytes) * page.height);
  uint8_t* to = reinterpret_cast<uint8_t*>(out.data()) + header;
  for (int y = 0; y < page.height; ++y) {
    const uint8_t* from = page.bits + static_cast<size_t>(y) * page.stride;
    CopyInverted(to, from, size_t(rowBytes));  // PBM: 1 = black
    // The inversion also flips the unused bits of the last byte, so they are cleared. At width 10
    // two bits are in use, and 0xFF00 >> 2 leaves 0xC0 in the low byte.
    if (page.width % 8) to[rowBytes - 1] &= static_cast<uint8_t>(0xFF00 >> (page.width % 8));
    to += rowBytes;
  }
  return out;
}

class RasterFileSink : public PageSink {
public:
  explicit RasterFileSink(const DeviceMode& mode) : pbmByDefault_(mode.rasterFormat == kRasterPbm) {}

  int begin(const std::string&, const std::string& path) override {
    if (path.empty()) return SP_ERROR;
    path_ = path;
    // An extension in the path wins over the device mode, which decides only for names ending in
    // neither ".pbm" nor ".png".
    pbm_ = EndsWith(path, ".pbm") || (pbmByDefault_ && !EndsWith(path, ".png"));
    return 1;
  }

  // QSaveFile puts the file under its final name only on commit, so a page that fails leaves no
  // half-written file there. A file that won't open is SP_ERROR; a failed write, encoding or
  // commit is SP_OUTOFDISK.
  int page(const PrintedPage& page) override {
    QSaveFile file(PagePath(path_, page.number));
    if (!file.open(QIODevice::WriteOnly)) return SP_ERROR;
    bool ok;
    if (pbm_) {
      const QByteArray bytes = PbmBytes(page);
      ok = file.write(bytes) == bytes.size();
    } else {
      ok = WritePng(page, file);
    }
    if (!ok || !file.commit()) {
      file.cancelWriting();
      return SP_OUTOFDISK;
    }
    return 1;
  }

  // Each page is already committed by page(), so nothing is pending here, and abort() leaves the
  // finished pages in place.
  int end() override { return 1; }
  void abort() override {}

private:
  static bool WritePng(const PrintedPage& page, QSaveFile& file) {
    QImage image(page.width, page.height, QImage::Format_Mono);
    if (image.isNull()) return false;
    // Entry 0 is black and entry 1 white, as in the page's own bits, so the rows are copied
    // without the inversion PBM needs.
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const int rowBytes = (page.width + 7) / 8;
    for (int y = 0; y < page.height; ++y) {
      // Copied row by row because QImage pads its scan lines to 4 bytes, which need not match the
      // page's stride.
      std::memcpy(image.scanLine(y), page.bits + static_cast<size_t>(y) * page.stride, static_cast<size_t>(rowBytes));
    }
    // PNG stores pixels per metre, rounded here to the nearest integer: 300 dpi is 300 / 0.0254 =
    // 11811.02, stored as 11811.
    image.setDotsPerMeterX(static_cast<int>(page.geometry->xDpi / kMetresPerInch + 0.5));
    image.setDotsPerMeterY(static_cast<int>(page.geometry->yDpi / kMetresPerInch + 0.5));
    QImageWriter writer(&file, "png");
    writer.setQuality(80);  // light compression: pages are large and mostly white
    return writer.write(image);
  }

  bool pbmByDefault_;
  bool pbm_ = false;
  std::string path_;
};

}  // namespace

std::unique_ptr<PageSink> MakeRasterFileSink(const DeviceMode& mode) { return std::make_unique<RasterFileSink>(mode); }

}  // namespace tessaly
