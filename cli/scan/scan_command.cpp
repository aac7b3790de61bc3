// tessaly-cli scan OUT [--source NAME] [--option NAME=VALUE]...: one page
// from a scanner, through the program's own source manager and transfer,
// the source enabled without its dialog. OUT.TSM is a new form with its
// page image beside it, OUT.FIM the page image alone. --list: every source,
// its device name first.
#include "cli/scan/scan_command.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "cli/page_output.h"
#include "cli/page_source.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/form_file_writer.h"
#include "document/pcx_writer.h"
#include "platform/base/long_operation.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/show_message.h"
#include "platform/base/twain.h"
#include "platform/scan/source_access.h"
#include "platform/scan/source_events.h"
#include "platform/scan/source_manager.h"
#include "scan/process_source_event.h"
#include "scan/twain_session.h"
#include "scan/twain_state.h"

namespace tessaly::cli {
namespace {

constexpr uint16_t kSaveFormText = 51;        // "Save form..."
constexpr uint16_t kAccessFailedString = 702;  // "Error Accessing DS.  "
constexpr uint16_t kEnableFailedString = 705;  // "Error Enabling DS.  "
constexpr int kEventWaitMs = 200;

enum class Output { kForm, kPageImage };

// What Parse accepted. With list set the other members are unused; otherwise out ends in .TSM or
// .FIM and output agrees with it. Without source, no device was named.
struct ScanRequest {
  bool list = false;
  std::string out;
  Output output = Output::kPageImage;
  std::optional<std::string> source;
  std::vector<std::pair<std::string, std::string>> options;
};

int Usage() {
  std::fprintf(stderr, "usage: tessaly-cli scan OUT.TSM|OUT.FIM [--source NAME] [--option NAME=VALUE]...\n"
                       "       tessaly-cli scan --list\n");
  return 2;
}

// Folds the ASCII letters of text alone, so ending must be given in capitals: "form.tsm" ends with
// ".TSM".
bool EndsWithIgnoringCase(const std::string& text, const char* ending) {
  const size_t n = std::strlen(ending);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = text[text.size() - n + i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != ending[i]) return false;
  }
  return true;
}

// Gives nothing for arguments that do not fit, and RunScan then prints the usage. An option that
// lacks its value, an unknown option and a second output name all fall through to the last branch.
std::optional<ScanRequest> Parse(const Args& args) {
  ScanRequest request;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--list") {
      request.list = true;
    } else if (arg == "--source" && i + 1 < args.size()) {
      request.source = args[++i];
    } else if (arg == "--option" && i + 1 < args.size()) {
      const std::string& setting = args[++i];
      const size_t equals = setting.find('=');
      // Splits at the first equals sign: "a=b=c" is the name "a" with the value "b=c". An empty
      // value passes, an empty name does not.
      if (equals == std::string::npos || equals == 0) return std::nullopt;
      request.options.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
    } else if (arg.rfind("--", 0) != 0 && request.out.empty()) {
      request.out = arg;
    } else {
      return std::nullopt;
    }
  }
  // --list must stand alone; together with an output, a source or an option it is a usage error.
  if (request.list) return request.out.empty() && !request.source && request.options.empty() ? std::optional(request)
                                                                                             : std::nullopt;
  // With no output given the text is empty, matches neither ending and is refused here.
  if (EndsWithIgnoringCase(request.out, ".TSM")) {
    request.output = Output::kForm;
  } else if (!EndsWithIgnoringCase(request.out, ".FIM")) {
    return std::nullopt;
  }
  return request;
}

void Tell(const std::string& text) { ShowPlainMessage(text, "Tessaly", MB_ICONEXCLAMATION); }

// The identities of every source, in the manager's order.
std::vector<TW_IDENTITY> Sources() {
  std::vector<TW_IDENTITY> sources;
  TW_IDENTITY identity{};
  // The first call asks for the first source and later ones for the next. Anything but
  // TWRC_SUCCESS ends the loop, so the end of the list and a failed call look the same, and no
  // sources gives an empty vector.
  for (TW_UINT16 msg = MSG_GETFIRST;
       CallSourceManager(DG_CONTROL, DAT_IDENTITY, msg, &identity) == TWRC_SUCCESS; msg = MSG_GETNEXT)
    sources.push_back(identity);
  return sources;
}

int List() {
  for (const TW_IDENTITY& source : Sources()) {
    // The device name comes before the tab because it is the text ChooseSource compares with
    // --source. Vendor and model follow, with a space between them if both are present, then the
    // type in brackets.
    std::string line = SourceDeviceName(source.Id);
    const std::string vendor = source.Manufacturer, model = source.ProductFamily, type = source.Version.Info;
    line += "\t" + vendor + (vendor.empty() || model.empty() ? "" : " ") + model;
    if (!type.empty()) line += " (" + type + ")";
    std::printf("%s\n", line.c_str());
  }
  return 0;
}

bool ChooseSource(const std::optional<std::string>& name) {
  TW_IDENTITY& chosen = Twain().sourceIdentity;
  // Cleared first, so nothing of an earlier choice remains. Without a name it stays zeroed, which
  // is how TWAIN asks for the default source.
  chosen = TW_IDENTITY{};
  if (!name) return true;
  for (const TW_IDENTITY& source : Sources()) {
    if (SourceDeviceName(source.Id) != *name) continue;
    chosen = source;
    return true;
  }
  ShowMessage(kAccessFailedString, nullptr, MB_ICONEXCLAMATION);
  Tell("No scanner '" + *name + "' was found.");
  return false;
}

// Opens the source, then sets its options, which need the Id of the open source. The first option
// refused ends the scan; the source is then still open, and RunScan shuts it down.
bool OpenChosenSource(const ScanRequest& request) {
  if (!ChooseSource(request.source)) return false;
  if (!OpenSource()) {
    ShowMessage(kAccessFailedString, nullptr, MB_ICONEXCLAMATION);
    Tell(SourceManagerFailureText());
    return false;
  }
  // A blank form is scanned in line art, as the scanner dialog starts; the
  // options given change that or anything else.
  PreferSourceLineArt(Twain().sourceIdentity.Id);
  for (const auto& [name, value] : request.options) {
    const OptionOutcome outcome = SetSourceOption(Twain().sourceIdentity.Id, name, value);
    if (outcome.status == OptionStatus::kOk) continue;
    Tell(outcome.text);
    return false;
  }
  return true;
}

// Runs the source's events until its image came (installed or refused) or
// it asked to be closed.
void RunSourceEvents() {
  // ProcessSourceEvent expects a window message, so one is made up on each turn after the wait.
  // The loop ends when the source is no longer open or when the last message was MSG_XFERREADY;
  // whether a page really arrived is for the caller to find out.
  while (Twain().sourceOpen) {
    WaitForSourceEvent(kEventWaitMs);
    MSG message{};
    message.message = kSourceEventMessage;
    ProcessSourceEvent(&message);
    if (Twain().lastSourceMessage == MSG_XFERREADY) return;
  }
}

// WriteFormFile gets the target path itself. A page image alone goes through a temporary, so a
// failed write leaves no partial file under the target's name.
SaveResult WriteScan(const ScanRequest& request) {
  if (request.output == Output::kForm) {
    LongOperation progress(kSaveFormText);
    return WriteFormFile(request.out);
  }
  return WriteThroughTemporary(request.out, [](const std::string& path) {
    LongOperation progress(kSaveFormText);
    return WritePageImageFile(path);
  });
}

// Scans one page into the shared document and writes it out. The page arrives through the
// installPage hook while RunSourceEvents runs, and installed tells a delivered page from a refused
// one or a source that closed.
int Scan(const ScanRequest& request) {
  EmptyDocument();
  bool installed = false;
  // Set before the source is enabled, so that it is in place when the page comes. The document
  // takes over the page handle, and EmptyDocument frees it after writing.
  ScanShell().installPage = [&installed](HGLOBAL page, int16_t width, int16_t height, int16_t stride) {
    FormDocument& doc = Doc();
    doc.pageImage = page;
    doc.imageInfo = ImageInfo{kImageTiff, stride, width, height, 1, 1, 0, 0};
    doc.imageChanged = true;
    doc.documentOpen = true;
    installed = true;
  };
  if (!OpenChosenSource(request)) return 1;
  // EnableSource is not tried if the memory transfer was refused; both failures give the same
  // message.
  if (!RequestMemoryTransfer() || !EnableSource(false)) {
    ShowMessage(kEnableFailedString, nullptr, MB_ICONEXCLAMATION);
    return 1;
  }
  RunSourceEvents();
  if (!installed) {
    // Noted before ShutDownSource, after which sourceOpen could no longer tell who closed the
    // source.
    const bool closedBySource = !Twain().sourceOpen;
    ShutDownSource();
    if (closedBySource && !SourceManagerFailureText().empty()) Tell(SourceManagerFailureText());
    return 1;
  }
  const SaveResult written = WriteScan(request);
  // The page has been written by now, and the result is a local, so its message can still be shown
  // after the document is emptied.
  EmptyDocument();
  ShowMessage(written.message);
  return written.ok() ? 0 : 1;
}

}  // namespace

Command ScanCommandEntry() {
  return {"scan",
          "scan OUT.TSM|OUT.FIM [--source NAME] [--option NAME=VALUE]...\n"
          "                          a page from a scanner, in its line art unless the SANE options (by their\n"
          "                          SANE names) say otherwise, as a new form with its page image, or the page\n"
          "                          image alone; scan --list: every source",
          RunScan};
}

// Arguments are checked before the source manager is touched. The manager's module and the
// program's identity are set up before it is opened, and listing and scanning both need it open.
int RunScan(const Args& args) {
  const std::optional<ScanRequest> request = Parse(args);
  if (!request) return Usage();
  RegisterSourceManagerModule();
  SetTwainIdentity(ProgramTwainIdentity(), HWND{});
  if (!OpenSourceManager()) {
    ShowMessage(kAccessFailedString, nullptr, MB_ICONEXCLAMATION);
    return 1;
  }
  const int status = request->list ? List() : Scan(*request);
  // Also reached after Scan has shut the source down itself because no page came, so
  // ShutDownSource must bear a second call.
  ShutDownSource();
  return status;
}

}  // namespace tessaly::cli
