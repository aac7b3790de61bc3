// CUPS queues as print devices: the page as a PDF sent through libcups, the
// printable area from the queue's media margins, Qt's print dialog for setup.
#include <QDir>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/message_box_codes.h"
#include "platform/msgbox/modal_dialog_qt.h"
#include "platform/print/cups_queues.h"
#include "platform/print/print_devices.h"
#include "platform/print/print_driver_qt.h"
#include "platform/print/print_escapes.h"

namespace tessaly {
namespace {

// Gives the PWG name CUPS knows a paper by. Any paper other than Legal and A4 is sent as Letter,
// matching the fallback in PaperOfMedia.
const char* PwgMediaOf(int16_t paper) {
  switch (paper) {
    case DMPAPER_LEGAL: return "na_legal_8.5x14in";
    case DMPAPER_A4: return "iso_a4_210x297mm";
    default: return "na_letter_8.5x11in";
  }
}

// Dots per inch of a new queue mode, set for both directions in factoryMode.
constexpr int kPdfResolution = 300;

// The queue's job: the PDF of its pages in a temporary file, sent at the end.
class CupsSink : public PageSink {
public:
  CupsSink(std::string queue, const DeviceMode& mode) : queue_(std::move(queue)), mode_(mode), pdf_(MakePdfFileSink(mode)) {}
  bool keepsText() const override { return true; }

  int begin(const std::string& documentName, const std::string&) override {
    // Opening creates the file and fixes its unique name; it is closed again at once so that the
    // PDF sink can write to it by path. The QTemporaryFile object must live until the job is sent,
    // because destroying it deletes the file.
    file_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/tessaly-job-XXXXXX.pdf");
    if (!file_->open()) return SP_ERROR;
    file_->close();
    title_ = documentName;
    return pdf_->begin(documentName, file_->fileName().toStdString());
  }
  int page(const PrintedPage& page) override {
    // Counted before the page is drawn, so end() can tell a document without pages from a real
    // one.
    ++pages_;
    return pdf_->page(page);
  }
  int end() override {
    // The PDF has to be finished before it is submitted. A failed or pageless document returns
    // here and no job reaches the queue.
    const int written = pdf_->end();
    if (written <= 0 || pages_ == 0) return written;
    std::string error;
    // The options override the queue's own defaults: "none" keeps the page from being scaled to
    // fit, and "one-sided" turns off duplex. Copies are left to CUPS, so a mode with 3 copies
    // sends copies=3 along with the file.
    const std::vector<std::pair<std::string, std::string>> options = {
        {"copies", std::to_string(mode_.copies)},
        {"media", PwgMediaOf(mode_.paperSize)},
        {"print-scaling", "none"},
        {"sides", "one-sided"},
    };
    const int job = SubmitCupsJob(queue_, file_->fileName().toStdString(), title_.empty() ? "Tessaly" : title_,
                                  options, error);
    // Deletes the temporary file, whether or not the job was accepted; cupsPrintFile2 has finished
    // reading it by then.
    file_.reset();
    return job > 0 ? 1 : SP_ERROR;
  }
  void abort() override {
    pdf_->abort();
    file_.reset();
  }

private:
  std::string queue_;
  DeviceMode mode_;
  std::unique_ptr<PageSink> pdf_;
  std::unique_ptr<QTemporaryFile> file_;
  std::string title_;
  int pages_ = 0;
};

// Looks for a fragment of the media name: "iso_a4_210x297mm" gives A4, "na_legal_8.5x14in" Legal,
// and anything else, such as "iso_a5_148x210mm", Letter.
int16_t PaperOfMedia(const CupsMedia& media) {
  if (media.name.find("a4") != std::string::npos) return DMPAPER_A4;
  if (media.name.find("legal") != std::string::npos) return DMPAPER_LEGAL;
  return DMPAPER_LETTER;
}

// The QPrinter only carries settings into and out of Qt's dialog; nothing is printed through it.
// The mode is written back only after the dialog is accepted, so Cancel leaves it as it was.
int PromptQueue(HWND owner, const std::string& queue, DeviceMode& mode) {
  // A nonzero answer from the hook stands in for the dialog, and no QPrinter is made.
  if (const int answered = HookedDeviceModeAnswer(mode)) return answered;
  QPrinter printer(QPrinterInfo::printerInfo(QString::fromStdString(queue)), QPrinter::HighResolution);
  printer.setPageOrientation(mode.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setPageSize(QPageSize(mode.paperSize == DMPAPER_A4      ? QPageSize::A4
                                : mode.paperSize == DMPAPER_LEGAL ? QPageSize::Legal
                                                                  : QPageSize::Letter));
  printer.setCopyCount(mode.copies);
  QPrintDialog dialog(&printer);
  dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
  if (RunModalQtDialog(owner, &dialog) != QDialog::Accepted) return IDCANCEL;
  mode.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  switch (printer.pageLayout().pageSize().id()) {
    case QPageSize::A4: mode.paperSize = DMPAPER_A4; break;
    case QPageSize::Legal: mode.paperSize = DMPAPER_LEGAL; break;
    default: mode.paperSize = DMPAPER_LETTER; break;
  }
  // The upper bound also keeps the value within int16_t: 1200 copies become 999.
  mode.copies = static_cast<int16_t>(std::clamp(printer.copyCount(), 1, 999));
  return IDOK;
}

PrintDriver QueueDriver(const char* module) {
  PrintDriver d;
  d.module = module;
  d.factoryMode = [](const std::string& device, const std::string&) {
    DeviceMode m;
    m.xResolution = m.yResolution = kPdfResolution;
    // An empty media name asks for the queue's default paper. If CUPS cannot tell, DeviceMode's
    // own paper stays.
    if (const auto media = QueueMedia(device, "")) m.paperSize = PaperOfMedia(*media);
    return m;
  };
  d.geometry = [](const std::string& device, const std::string&, const DeviceMode& mode, DeviceGeometry& g) {
    // A queue that has gone reports failure here instead of a made-up page.
    if (!FindSystemQueue(device)) return false;
    // Stays at its defaults when CUPS does not know the paper, so the geometry still succeeds.
    PaperMargins margins;
    if (const auto media = QueueMedia(device, PwgMediaOf(mode.paperSize))) {
      margins = {media->left, media->top, media->right, media->bottom};
    }
    g = PaperGeometry(mode, mode.xResolution, mode.xResolution, margins);
    return true;
  };
  d.sink = [](const std::string& device, const std::string&, const DeviceMode& mode) {
    return std::unique_ptr<PageSink>(std::make_unique<CupsSink>(device, mode));
  };
  d.prompt = [](HWND owner, const std::string& device, const std::string&, DeviceMode& mode) {
    return PromptQueue(owner, device, mode);
  };
  return d;
}

}  // namespace

// Both modules behave alike and differ only in the name they are registered under.
std::vector<PrintDriver> CupsPrintDrivers() { return {QueueDriver(kCupsDriver), QueueDriver(kCupsFaxDriver)}; }

}  // namespace tessaly
