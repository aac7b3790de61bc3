// tessaly-cli info FILE [--json]: what a page image or a form file holds.
#include <cstdio>
#include <string>

#include "app/load_error.h"
#include "cli/commands.h"
#include "cli/record_slots.h"
#include "cli/text_escape.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/form_file_contents.h"
#include "document/form_file_names.h"
#include "document/image_sniffer.h"
#include "platform/base/file_io.h"
#include "platform/base/file_replacement.h"
#include "platform/base/show_message.h"

namespace tessaly::cli {
namespace {

// Lists the contents of one file on stdout, as plain text or JSON. RunInfo sniffs the file first
// and branches on its kind: an image is listed from the sniffed sizes alone, while a form is read
// in full, paired with its image file and listed field by field. Sniffing leaves the resolution in
// the shared document, which Sniff resets on each call, so the values are copied into its result.
// A file that cannot be sniffed or read is reported with status 1, and a usage error gives 2.
const char* KindName(uint8_t kind) {
  switch (kind) {
    case kImageTiff: return "tiff";
    case kImagePcx: return "pcx";
    case kImageBmp: return "bmp";
    case kImageForm: return "form";
    default: return "unknown";
  }
}

// What File Open shows for a failed load: the failing routine's own message,
// else the one for its code ("Read data error!" for the reader codes it
// has no message of its own for).
void ReportFailure(const LoadResult& result, const std::string& path) {
  ShowResultMessage(result);
  if (result.message) return;
  const bool mapped = result.code == kFileMissing || result.code == kCannotOpen || result.code == kWrongFormat;
  ShowLoadError(mapped ? result.code : kReadError, path);
}

// info is printed only after result was found ok. The dpi values are kept apart from it because
// they come from the document and not from ImageInfo.
struct SniffedImage {
  LoadResult result;
  ImageInfo info;
  int16_t xDpi = 0;
  int16_t yDpi = 0;
};

// Without the reset, a paired image that states no resolution would be listed with the one left by
// the form sniffed before it.
SniffedImage Sniff(const std::string& path) {
  ResetFormDocument();  // the resolution in force: the reference dpi
  SniffedImage image;
  image.result = SniffImageFile(path, image.info);
  image.xDpi = Doc().xDpi;
  image.yDpi = Doc().yDpi;
  return image;
}

// Test found before image: when nothing was found, image still has its default values and says
// nothing about a file.
struct PairedImage {
  std::string path;
  bool found = false;
  SniffedImage image;
};

// path is set even when no file was found, so that the listing can name it as missing. The second
// Sniff resets the document again, which does no harm here, as the form's contents are held in
// `form`.
PairedImage FindPairedImage(const std::string& formPath, const FormFileContents& form) {
  PairedImage paired;
  LocatedImage located = LocateImageOfForm(formPath, form.imageName);
  paired.path = located.path;
  paired.found = located.found;
  if (paired.found) paired.image = Sniff(located.path);
  return paired;
}

std::string ReservedHex(const FormHeader& h) {
  return HexBytes(std::string_view(reinterpret_cast<const char*>(h.reserved14.data()), h.reserved14.size()));
}

// Lets the plain listing say "zeros" in place of a long run of digits; the JSON gives the hex in
// either case.
bool AllZero(const FormHeader& h) {
  for (uint8_t b : h.reserved14)
    if (b) return false;
  return true;
}

// ---- plain text ----

void PrintImageText(const SniffedImage& s) {
  const ImageInfo& i = s.info;
  std::printf("kind: %s\nwidth: %d\nheight: %d\nstride: %d\nplanes: %d\nbits per pixel: %d\nx dpi: %d\ny dpi: %d\n",
              KindName(i.kind), i.width, i.height, i.stride, i.planes, i.bitsPerPixel, s.xDpi, s.yDpi);
}

// index is the record's place in the file, the number that `fill --set` takes; slot is its entry
// from SlotsOnLoading. A negative slot marks a record that `fill` refuses as no field.
void PrintFieldText(size_t index, int slot, const FieldRecord& r, const std::string& text, int32_t offset) {
  // The c_str() pointers belong to temporaries that live until this statement ends, so the calls
  // must stay inside it.
  std::printf("  #%zu slot %d name %s kind %s rect %d %d %d %d face %s height %d weight %d italic %d underline %d "
              "strike-out %d line spacing %d char spacing %d vertical %d length %d offset %d text %s\n",
              index, slot, QuotedBytes(FieldName(r)).c_str(), QuotedBytes(std::string(1, char(r.kind))).c_str(),
              r.rect.left, r.rect.top, r.rect.right, r.rect.bottom, QuotedBytes(FaceName(r.font)).c_str(),
              r.font.lfHeight, r.font.lfWeight, r.font.lfItalic, r.font.lfUnderline, r.font.lfStrikeOut,
              r.lineSpacing, r.charSpacing, r.vertical, r.textLength, offset, QuotedBytes(text).c_str());
}

void PrintFormText(const FormFileContents& form, const PairedImage& paired) {
  const FormHeader& h = form.header;
  // The year is stored from 1900 and the month from 0: a stored 95 prints as 1995 and a stored
  // month 0 as 01. The stored numbers follow unchanged.
  std::printf("kind: form\nversion: %d\nsave date: %04d-%02d-%02d (stored %d %d %d)\nword 4: %d\n", h.version,
              h.saveYear + 1900, h.saveMonth + 1, h.saveDay, h.saveYear, h.saveMonth, h.saveDay, h.one);
  std::printf("page rectangle: %d %d %d %d\n", h.pageRect[0], h.pageRect[1], h.pageRect[2], h.pageRect[3]);
  std::printf("image-name records: %d at %d\nfield records: %d at %d\ntext block at: %d\n", h.imageNameCount,
              h.imageNameOffset, h.fieldCount, h.fieldOffset, h.textOffset);
  std::printf("reserved 183: %d\nreserved 189: %d\nreserved 191: %d\n", h.reserved183, h.reserved189, h.reserved191);
  std::printf("reserved 14-164: %s\n", AllZero(h) ? "zeros" : ReservedHex(h).c_str());
  // The line is left open here, and whichever of the three branches below runs ends it.
  std::printf("image name: %s\nimage file: %s", QuotedBytes(form.imageName).c_str(), QuotedBytes(paired.path).c_str());
  if (!paired.found) std::printf(" (missing)\n");
  else if (!paired.image.result.ok()) std::printf(" (not a page image)\n");
  else
    std::printf(" (%s %d x %d, %d x %d dpi)\n", KindName(paired.image.info.kind), paired.image.info.width,
                paired.image.info.height, paired.image.xDpi, paired.image.yDpi);
  std::printf("text total: %d\nfields: %zu\n", form.textTotal, form.records.size());
  // slots, records, texts and textOffsets run in parallel: entry i of each belongs to the same
  // record.
  std::vector<int> slots = SlotsOnLoading(form);
  for (size_t i = 0; i < form.records.size(); ++i)
    PrintFieldText(i, slots[i], form.records[i], form.texts[i], form.textOffsets[i]);
}

// ---- JSON ----

void PrintImageJsonMembers(const SniffedImage& s) {
  // Prints bare members without braces, so that they fit both the object of an image file and the
  // "image_file" object inside a form's.
  const ImageInfo& i = s.info;
  std::printf("\"kind\": \"%s\", \"width\": %d, \"height\": %d, \"stride\": %d, \"planes\": %d, "
              "\"bits_per_pixel\": %d, \"x_dpi\": %d, \"y_dpi\": %d",
              KindName(i.kind), i.width, i.height, i.stride, i.planes, i.bitsPerPixel, s.xDpi, s.yDpi);
}

// Writes one object with no comma or line end after it; PrintFormJson puts the separators in. The
// text appears twice, as a JSON string and as the hex of its bytes.
void PrintFieldJson(size_t index, int slot, const FieldRecord& r, const std::string& text, int32_t offset) {
  std::string name(FieldName(r)), face(FaceName(r.font));
  std::printf("    {\"index\": %zu, \"slot\": %d, \"name\": %s, \"kind\": %s, \"kind_code\": %d, "
              "\"rect\": [%d, %d, %d, %d], \"face\": %s, \"height\": %d, \"weight\": %d, \"italic\": %d, "
              "\"underline\": %d, \"strike_out\": %d, \"line_spacing\": %d, \"char_spacing\": %d, "
              "\"vertical\": %d, \"text_length\": %d, \"text_offset\": %d, \"text\": %s, \"text_hex\": \"%s\"}",
              index, slot, JsonString(name).c_str(), JsonString(std::string(1, char(r.kind))).c_str(), r.kind,
              r.rect.left, r.rect.top, r.rect.right, r.rect.bottom, JsonString(face).c_str(), r.font.lfHeight,
              r.font.lfWeight, r.font.lfItalic, r.font.lfUnderline, r.font.lfStrikeOut, r.lineSpacing, r.charSpacing,
              r.vertical, r.textLength, offset, JsonString(text).c_str(), HexBytes(text).c_str());
}

void PrintFormJson(const std::string& path, const FormFileContents& form, const PairedImage& paired) {
  const FormHeader& h = form.header;
  std::printf("{\"file\": %s, \"kind\": \"form\",\n", JsonString(path).c_str());
  std::printf("  \"header\": {\"magic\": \"UF\", \"version\": %d, \"word4\": %d, \"page_rect\": [%d, %d, %d, %d], "
              "\"save_date\": {\"year\": %d, \"month\": %d, \"day\": %d, \"stored\": [%d, %d, %d]}, ",
              h.version, h.one, h.pageRect[0], h.pageRect[1], h.pageRect[2], h.pageRect[3], h.saveYear + 1900,
              h.saveMonth + 1, h.saveDay, h.saveYear, h.saveMonth, h.saveDay);
  std::printf("\"image_name_count\": %d, \"image_name_offset\": %d, \"field_count\": %d, \"field_offset\": %d, "
              "\"reserved183\": %d, \"text_offset\": %d, \"reserved189\": %d, \"reserved191\": %d, "
              "\"reserved14_hex\": \"%s\"},\n",
              h.imageNameCount, h.imageNameOffset, h.fieldCount, h.fieldOffset, h.reserved183, h.textOffset,
              h.reserved189, h.reserved191, ReservedHex(h).c_str());
  std::printf("  \"image_name\": %s,\n  \"image_file\": {\"path\": %s, \"found\": %s", JsonString(form.imageName).c_str(),
              JsonString(paired.path).c_str(), paired.found ? "true" : "false");
  // A missing file adds nothing after "found", an image adds its members, and a file that is no
  // image adds the kind "unknown" with the failure code. The brace that closes "image_file"
  // follows in all three cases.
  if (paired.found && paired.image.result.ok()) {
    std::printf(", ");
    PrintImageJsonMembers(paired.image);
  } else if (paired.found) {
    std::printf(", \"kind\": \"unknown\", \"code\": %d", paired.image.result.code);
  }
  std::printf("},\n  \"text_total\": %d,\n  \"fields\": [", form.textTotal);
  std::vector<int> slots = SlotsOnLoading(form);
  for (size_t i = 0; i < form.records.size(); ++i) {
    // The separator goes before each record, so three records get one line break and then two
    // commas, with none left over at the end.
    std::printf(i ? ",\n" : "\n");
    PrintFieldJson(i, slots[i], form.records[i], form.texts[i], form.textOffsets[i]);
  }
  // With no records the array closes on the same line, as []. Both strings serve as printf formats
  // and must stay free of per cent signs.
  std::printf(form.records.empty() ? "]}\n" : "\n  ]}\n");
}

int Usage() {
  std::fprintf(stderr, "usage: tessaly-cli info FILE [--json]\n");
  return 2;
}

}  // namespace

int RunInfo(const Args& args) {
  std::string path;
  bool json = false;
  for (const std::string& arg : args) {
    // A second path or an empty argument is a usage error, not ignored.
    if (arg == "--json") json = true;
    else if (path.empty() && !arg.empty()) path = arg;
    else return Usage();
  }
  if (path.empty()) return Usage();
  SniffedImage sniffed = Sniff(path);
  if (!sniffed.result.ok()) {
    ReportFailure(sniffed.result, path);
    return 1;
  }
  if (sniffed.info.kind != kImageForm) {
    if (json) {
      std::printf("{\"file\": %s, ", JsonString(path).c_str());
      PrintImageJsonMembers(sniffed);
      std::printf("}\n");
    } else {
      std::printf("file: %s\n", QuotedBytes(path).c_str());
      PrintImageText(sniffed);
    }
    return 0;
  }
  FormFileContents form;
  // This has to come before the form is read and its image is looked for, since both belong to the
  // pair. The path is made absolute first because a bare file name has no folder part.
  TidyFolder(FolderPart(AbsolutePath(path)));  // a killed save's pair is whole again first
  const LoadResult read = ReadFormFileContents(path, form);
  if (!read.ok()) {
    ReportFailure(read, path);
    return 1;
  }
  PairedImage paired = FindPairedImage(path, form);
  if (json) {
    PrintFormJson(path, form, paired);
  } else {
    std::printf("file: %s\n", QuotedBytes(path).c_str());
    PrintFormText(form, paired);
  }
  // read is ok at this point, so a form that was cut short is still listed and ends with status 0.
  ShowCutShortWarning(read);  // on stderr; the listing holds what the file holds
  return 0;
}

}  // namespace tessaly::cli
