// PDF output: each page a PDF page of the paper's size, the page image one
// lossless 1-bit image at the printable area's corner, the texts real text.
#include <QGlyphRun>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <cstring>
#include <memory>
#include <string>

#include "platform/print/print_driver_qt.h"
#include "platform/print/print_escapes.h"

namespace tessaly {
namespace {

QPageSize::PageSizeId PageSizeIdOf(int16_t paper) {
  switch (paper) {
    case DMPAPER_LEGAL: return QPageSize::Legal;
    case DMPAPER_A4: return QPageSize::A4;
    default: return QPageSize::Letter;
  }
}

// Qt's PDF writer keeps a monochrome image as 1 bit per pixel only when its
// colour table is exactly black, white.
QImage MonoImage(const PrintedPage& page) {
  QImage image(page.width, page.height, QImage::Format_Mono);
  if (image.isNull()) return image;
  image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  // Only the bytes holding pixels are copied, because the row paddings differ: QImage pads to 4
  // bytes, the page by its own stride. At width 10, 2 bytes are copied into a 4-byte row.
  const size_t rowBytes = static_cast<size_t>((page.width + 7) / 8);
  for (int y = 0; y < page.height; ++y) {
    std::memcpy(image.scanLine(y), page.bits + static_cast<size_t>(y) * page.stride, rowBytes);
  }
  return image;
}

// Draws one run on top of the page image, in the page's pixel coordinates. Save and restore keep
// the run's clip, pen and font from reaching the next one.
void DrawText(QPainter& p, const SurfaceTextRun& run) {
  p.save();
  p.setClipRegion(run.clip);
  p.setPen(run.colour);
  if (!run.glyphs.isEmpty()) {
    QGlyphRun glyphs;
    glyphs.setRawFont(run.rawFont);
    glyphs.setGlyphIndexes(run.glyphs);
    glyphs.setPositions(run.positions);
    // The origin is zero because the glyph positions already hold the full offsets.
    p.drawGlyphRun(QPointF(0, 0), glyphs);
  }
  if (!run.fallbackChars.empty()) {
    p.setFont(run.fallbackFont);
    // Characters without a glyph in the run are drawn one by one, each at its own position, so the
    // fallback font's widths cannot shift the text.
    for (size_t i = 0; i < run.fallbackChars.size(); ++i) {
      p.drawText(run.fallbackPositions[static_cast<qsizetype>(i)], QString(QChar(run.fallbackChars[i])));
    }
  }
  for (const QRect& bar : run.lines) p.fillRect(bar, run.colour);
  p.restore();
}

}  // namespace

// Writes the pages into one PDF through a chain: the painter draws on the writer, which writes to
// the save file. The chain is built from file to painter and must be taken down the other way.
// begin opens the file; writer and painter wait for the first page, whose geometry gives the
// resolution.
class PdfFileSink : public PageSink {
public:
  PdfFileSink(const DeviceMode& mode) : mode_(mode) {}
  bool keepsText() const override { return true; }

  int begin(const std::string& documentName, const std::string& path) override {
    if (path.empty()) return SP_ERROR;
    // QSaveFile collects the output in a temporary file and replaces the target on commit, so a
    // failed or aborted job leaves an existing file at path as it was.
    file_ = std::make_unique<QSaveFile>(QString::fromStdString(path));
    if (!file_->open(QIODevice::WriteOnly)) {
      file_.reset();
      return SP_ERROR;
    }
    title_ = QString::fromStdString(documentName);
    pages_ = 0;
    return 1;
  }

  int page(const PrintedPage& page) override {
    const DeviceGeometry& g = *page.geometry;
    // Zero margins put the painter's origin at the paper's corner, from which the geometry's
    // offsets are then applied.
    const QPageLayout layout(QPageSize(PageSizeIdOf(mode_.paperSize)),
                             g.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    if (!writer_) {
      writer_ = std::make_unique<QPdfWriter>(file_.get());
      writer_->setCreator("Tessaly");
      writer_->setTitle(title_);
      // At the device's own resolution, one painter unit is one page pixel, so image and texts
      // need no scaling.
      writer_->setResolution(g.xDpi);
      writer_->setPageLayout(layout);
      if (!painter_.begin(writer_.get())) return SP_ERROR;
    } else {
      // The layout has to be set before newPage, since it applies to the pages started after it.
      writer_->setPageLayout(layout);
      if (!writer_->newPage()) return SP_ERROR;
    }
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.save();
    painter_.translate(g.offsetX, g.offsetY);
    // A page without ink gets no image; its texts are still drawn.
    if (page.inked()) {
      const QImage image = MonoImage(page);
      if (image.isNull()) return SP_OUTOFMEMORY;
      painter_.drawImage(QRect(0, 0, page.width, page.height), image);
    }
    for (const SurfaceTextRun& run : *page.texts) DrawText(painter_, run);
    painter_.restore();
    ++pages_;
    return 1;
  }

  int end() override {
    if (!file_) return SP_ERROR;
    // Ending the painter completes the document. Only then may the writer go, and only after that
    // the file be committed, or the end of the PDF would be missing.
    if (painter_.isActive()) painter_.end();
    writer_.reset();
    // The && keeps commit from running for a job without pages. Such a job is cancelled below and
    // returns 1 with no file written.
    const bool written = pages_ > 0 && file_->commit();
    if (pages_ == 0) file_->cancelWriting();
    file_.reset();
    return pages_ == 0 || written ? 1 : SP_OUTOFDISK;
  }

  void abort() override {
    if (painter_.isActive()) painter_.end();
    writer_.reset();
    if (file_) file_->cancelWriting();
    file_.reset();
  }

private:
  DeviceMode mode_;
  QString title_;
  std::unique_ptr<QSaveFile> file_;
  std::unique_ptr<QPdfWriter> writer_;
  // Declared after writer_ and file_, so it is destroyed before the devices it draws on.
  QPainter painter_;
  int pages_ = 0;
};

std::unique_ptr<PageSink> MakePdfFileSink(const DeviceMode& mode) { return std::make_unique<PdfFileSink>(mode); }

}  // namespace tessaly
