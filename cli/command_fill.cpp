// tessaly-cli fill FORM [--set INDEX=TEXT]... [-o OUT.TSM]: new texts for
// existing fields, saved through the program's own form writer.
//
// INDEX is a record's number as `info` lists it (#INDEX, its place in the
// file). A field keeps its rectangle: fitting it to the new text needs the
// reference printer's font metrics, which only the program has, and the
// program fits it again as soon as the field is typed into. TEXT is UTF-8
// and is stored in the program's code page; bytes that are not UTF-8 and a
// character the code page cannot hold are refused. An empty TEXT deletes
// the field, as erasing its last character does; a TEXT longer than the 254
// bytes a typed field can hold (counted in the code page) is refused rather
// than cut. Later --set options for one INDEX win.
//
// Without -o the form is saved in place, as the program's Save does; with -o
// it is saved as OUT together with OUT's own image, as Save As does. Exit 0
// when saved, 1 when the form could not be opened or saved (the program's
// message on stderr, the old files untouched), 2 for a usage error.
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/page_source.h"
#include "cli/record_slots.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/form_file_contents.h"
#include "document/form_file_writer.h"
#include "document/image_sniffer.h"
#include "platform/base/global_memory.h"
#include "platform/base/long_operation.h"
#include "platform/base/show_message.h"
#include "platform/base/utf8_text.h"
#include "resources/string_ids.h"

namespace tessaly::cli {
namespace {

constexpr size_t kMaxTypedText = 254;        // what a commit of typing keeps
constexpr int kUsage = 2;

struct FillRequest {
  std::string form;
  std::string output;                  // "" = save in place
  std::map<size_t, std::string> texts;  // by record index
};

int Usage() {
  std::fprintf(stderr, "usage: tessaly-cli fill FORM [--set INDEX=TEXT]... [-o OUT.TSM]\n");
  return kUsage;
}

std::optional<FillRequest> Refuse(const char* why, const std::string& detail) {
  std::fprintf(stderr, "tessaly-cli fill: %s%s\n", why, detail.c_str());
  Usage();
  return std::nullopt;
}

std::optional<size_t> ParseIndex(std::string_view digits) {
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  size_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + size_t(c - '0');
  }
  return value;
}

// The request, or none after a usage message.
std::optional<FillRequest> ParseArgs(const Args& args) {
  FillRequest request;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takesValue = arg == "--set" || arg == "-o";
    if (takesValue && i + 1 == args.size()) return Refuse("missing value after ", arg);
    if (arg == "--set") {
      const std::string& setting = args[++i];
      size_t equals = setting.find('=');
      std::optional<size_t> index = equals == std::string::npos ? std::nullopt : ParseIndex(setting.substr(0, equals));
      if (!index) return Refuse("--set wants INDEX=TEXT, not ", setting);
      // The command line's UTF-8, kept in the code page the program reads.
      CodePageText text = Utf8ToCodePage(setting.substr(equals + 1));
      if (!text.bytes) return Refuse("", "#" + setting.substr(0, equals) + ": " + text.problem);
      if (text.bytes->size() > kMaxTypedText)
        return Refuse("a field holds at most 254 bytes: #", setting.substr(0, equals));
      request.texts[*index] = *text.bytes;
    } else if (arg == "-o" && request.output.empty() && !args[i + 1].empty()) {
      request.output = args[++i];
    } else if (request.form.empty() && !arg.empty() && arg[0] != '-') {
      request.form = arg;
    } else {
      return Refuse("unexpected argument ", arg);
    }
  }
  if (request.form.empty()) {
    Usage();
    return std::nullopt;
  }
  return request;
}

// Typing's way of changing a field: the text replaces the block's contents;
// no text deletes the field.
void ReplaceFieldText(int16_t slot, const std::string& text) {
  FormDocument& doc = Doc();
  if (text.empty()) {
    uint8_t deleted = kSlotDeleted;
    SetFieldAttr(slot, FieldAttr::Flags, &deleted);
    doc.liveCount -= 1;
    doc.deletedPresent = true;
    return;
  }
  HGLOBAL block = 0;
  GetFieldAttr(slot, FieldAttr::DataHandle, &block);  // the reader gave every field one of 256 bytes
  auto* bytes = LockAs<char>(block);
  std::memset(bytes, 0, GlobalSize(block));
  std::memcpy(bytes, text.data(), text.size());
  GlobalUnlock(block);
  int16_t length = int16_t(text.size());
  SetFieldAttr(slot, FieldAttr::TextLength, &length);
}

// Applies the texts; the exit status of a usage error, or 0.
int ApplyTexts(const FillRequest& request) {
  FormFileContents contents;
  if (ReadFormFileContents(request.form, contents) != 0) return 1;  // it read a moment ago
  std::vector<int> slots = SlotsOnLoading(contents);
  for (const auto& [index, text] : request.texts) {
    if (index >= slots.size() || slots[index] < 0) {
      std::fprintf(stderr, "tessaly-cli fill: the form has no field #%zu (see tessaly-cli info)\n", index);
      return kUsage;
    }
  }
  for (const auto& [index, text] : request.texts) ReplaceFieldText(int16_t(slots[index]), text);
  return 0;
}

SaveResult Save(const FillRequest& request) {
  FormDocument& doc = Doc();
  LongOperation progress(kStringSaveFormProgress);
  if (request.output.empty()) return WriteFormFile(request.form);
  doc.imageChanged = true;  // a form saved under a new name always gets its own image file
  doc.imagePath.clear();
  doc.formPath = request.output;
  return WriteFormFile(request.output);
}

}  // namespace

int RunFill(const Args& args) {
  std::optional<FillRequest> request = ParseArgs(args);
  if (!request) return kUsage;
  ImageInfo sniffed;
  if (SniffImageFile(request->form, sniffed) == 0 && sniffed.kind != kImageForm) {
    ShowMessage(kStringInvalidFormat, nullptr, MB_ICONEXCLAMATION);  // an image has no fields
    return 1;
  }
  if (LoadPageSource(request->form) != 0) return 1;
  int status = ApplyTexts(*request);
  if (status == 0) {
    const SaveResult saved = Save(*request);  // the progress line is gone before the message
    ShowMessage(saved.message);
    status = saved.ok() ? 0 : 1;
  }
  EmptyDocument();
  return status;
}

}  // namespace tessaly::cli
