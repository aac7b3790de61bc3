// The fax device's output: the pages scaled to 196 dpi vertically, one
// CCITT Group 4 TIFF in the outbox, then the user's send command.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <tiffio.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/mono_rows.h"
#include "platform/base/profile.h"
#include "platform/print/fax_page.h"
#include "platform/print/print_driver_qt.h"
#include "platform/print/print_escapes.h"

namespace tessaly {
namespace {

// A missing key reads as an empty string, which the callers take as "not set". Values longer than
// the buffer are cut.
std::string ProfileValue(const char* key) {
  std::vector<char> buffer(1024);
  GetProfileString("Tessaly", key, "", buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}

std::string DefaultOutbox() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // Only an absolute path is taken from XDG_DATA_HOME; a relative one counts as unset.
  if (data && *data == '/') return std::string(data) + "/tessaly/fax-outbox";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/tessaly/fax-outbox";
}

// Lets unique_ptr close the TIFF, which also closes the descriptor given to TIFFFdOpen.
struct TiffCloser {
  void operator()(TIFF* t) const { TIFFClose(t); }
};

// "fax-YYYYMMDD-HHMMSS.tif", then "-2", "-3", ... for a name already taken.
std::string OutboxName(const std::filesystem::path& folder, int attempt) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "fax-%Y%m%d-%H%M%S", &local);
  std::string name = stamp;
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return (folder / (name + ".tif")).string();
}

// Writes the job to a hidden temporary file in the outbox and gives it its final name only in
// end(), so whoever watches the folder does not meet a half-written fax under a fax name. The
// order is begin, page for each page, then end or abort.
class FaxSink : public PageSink {
public:
  int begin(const std::string&, const std::string&) override {
    std::string outbox = ProfileValue("FaxOutbox");
    folder_ = outbox.empty() ? DefaultOutbox() : outbox;
    std::error_code error;
    // A failure here is not tested; if the folder is missing, mkstemp below fails and reports it.
    std::filesystem::create_directories(folder_, error);
    // The temporary file lies in the outbox itself because end() publishes it with a hard link,
    // which cannot cross file systems.
    std::string pattern = (folder_ / ".fax-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return SP_ERROR;
    // mkstemp has replaced the X's in pattern with the name it really created.
    temporary_ = pattern;
    tiff_.reset(TIFFFdOpen(fd, temporary_.c_str(), "w"));
    if (!tiff_) {
      // The descriptor passes to the TIFF only when the open succeeds, so here it must be closed
      // by hand.
      close(fd);
      std::filesystem::remove(temporary_, error);
      return SP_ERROR;
    }
    pages_ = 0;
    return 1;
  }

  int page(const PrintedPage& page) override {
    const FaxPage fax = ScaleToFaxRows(page.bits, page.width, page.height, page.stride, page.geometry->yDpi);
    // The count goes up only after a successful write, so it is also the index of the next
    // directory.
    return WriteFaxPage(tiff_.get(), fax, pages_) ? (++pages_, 1) : SP_OUTOFDISK;
  }

  int end() override {
    if (!tiff_) return SP_ERROR;
    // This must come before the link and the send command, so that both see a finished file.
    tiff_.reset();  // closes the file
    std::error_code error;
    // A job without pages leaves no fax and starts no command, yet counts as a success.
    if (pages_ == 0) {
      std::filesystem::remove(temporary_, error);
      return 1;
    }
    std::string target;
    for (int attempt = 1; attempt < 1000 && target.empty(); ++attempt) {
      const std::string name = OutboxName(folder_, attempt);
      // link fails when the name exists, so testing and claiming the name are one step, even with
      // two jobs in the same second. The second one then tries the name ending in "-2".
      if (link(temporary_.c_str(), name.c_str()) == 0) target = name;  // never over another fax
    }
    // Removes only the temporary name; after a successful link the data lives on under target.
    // After a failed one, nothing is left behind.
    std::filesystem::remove(temporary_, error);
    if (target.empty()) return SP_ERROR;
    const std::string command = ProfileValue("FaxSend");
    if (command.empty()) return 1;
    // The program gets the file as its one argument; no shell sees either.
    return QProcess::startDetached(QString::fromStdString(command), {QString::fromStdString(target)}) ? 1 : SP_ERROR;
  }

  void abort() override {
    tiff_.reset();
    std::error_code error;
    // The name is empty if begin never created a file. The error_code overload keeps a file that
    // is already gone from throwing.
    if (!temporary_.empty()) std::filesystem::remove(temporary_, error);
  }

private:
  std::filesystem::path folder_;
  std::string temporary_;
  std::unique_ptr<TIFF, TiffCloser> tiff_;
  int pages_ = 0;
};

}  // namespace

std::unique_ptr<PageSink> MakeFaxSink() { return std::make_unique<FaxSink>(); }

}  // namespace tessaly
