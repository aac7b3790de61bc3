// Fixtures for the image reader, writer and cli tests: a clean document and
// message capture, scratch folders, PBM files as the neutral pixel format,
// page images written by libtiff and by a hand-made TIFF builder for the
// malformed cases, and shell access to netpbm and ImageMagick.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/page_image.h"
#include "platform/base/show_message.h"
#include "resources/samples/mono_page.h"

namespace tessaly::imagetest {

class ImageFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  std::vector<MessageRequest> messages;
  std::vector<std::string> messageTexts() const;
  std::string folder;  // a fresh scratch folder, ending in '/'
};

struct Loaded {
  int16_t sniff = -1;  // SniffImageFile's result code
  ImageInfo info;
  std::vector<uint8_t> bytes;  // the page image block, empty when none
  std::string cutShort;        // the loader's: the file ended early
  bool ok() const { return sniff == 0 && !bytes.empty(); }
};
// SniffImageFile and LoadPageImage as their callers use them: the message
// the result carries is shown at once; the code, the block.
int16_t SniffAndShow(const std::string& path, ImageInfo& info);
HGLOBAL LoadAndShow(const std::string& path, const ImageInfo& info);

// Sniffs and loads `path` as File Open would (the messages the sniffer and
// the loader carry are shown as it shows them), frees the block again.
Loaded SniffAndLoad(const std::string& path);

std::string ScratchDir();
std::vector<uint8_t> Slurp(const std::string& path);
void Spit(const std::string& path, const std::vector<uint8_t>& bytes);
bool Exists(const std::string& path);
std::vector<std::string> FolderEntries(const std::string& folder);

// Runs a shell command; its exit status.
int Shell(const std::string& command);
// True when `tool` is on PATH.
bool HaveTool(const std::string& tool);

// Raw PBM (P4): 1 is black there, white in a MonoPage.
void WritePbm(const std::string& path, const MonoPage& page);
MonoPage ReadPbm(const std::string& path);  // width 0 when unreadable
// A PCX file as netpbm's pcxtoppm decodes it, thresholded to black and white.
MonoPage ReadPcxWithNetpbm(const std::string& path);

// The number of rows whose pixels (pad bits excluded) differ between the
// two; the page image `bits` has `stride` bytes a row.
int DifferingRows(const std::vector<uint8_t>& bits, int32_t stride, const MonoPage& expected);

// A page with boxes, lines, labels and dust, `width` x `height`.
MonoPage TestPage(int32_t width, int32_t height, uint32_t seed = 7);

struct TiffOptions {
  uint16_t compression = 1;     // COMPRESSION_NONE, 32773 PackBits, 5 LZW ...
  uint32_t rowsPerStrip = 0;    // 0: the whole image in one strip
  uint16_t photometric = 1;     // 1 BlackIsZero, 0 WhiteIsZero
  uint16_t resolutionUnit = 2;  // 2 inch, 3 centimetre, 0 = no resolution tags
  float xResolution = 300;
  float yResolution = 300;
};
// Writes `page` with libtiff; false when libtiff refuses.
bool WriteTiffWithLibtiff(const std::string& path, const MonoPage& page, const TiffOptions& options);
// The page libtiff itself decodes from `path` (1 = white), width 0 on failure.
MonoPage ReadTiffWithLibtiff(const std::string& path);
// Rewrites the LONG StripOffsets of a libtiff file as SHORT (inline when two).
bool MakeStripOffsetsShort(const std::string& path);

// A hand-made Intel-order TIFF: header, the entries given (sorted by tag on
// writing) and data blocks placed after the directory.
class TiffBuilder {
public:
  // Returns the file offset the bytes will have.
  uint32_t data(const std::vector<uint8_t>& bytes);
  void entry(uint16_t tag, uint16_t type, uint32_t count, uint32_t value);
  void shortEntry(uint16_t tag, uint16_t value) { entry(tag, 3, 1, value); }
  void longEntry(uint16_t tag, uint32_t value) { entry(tag, 4, 1, value); }
  std::vector<uint8_t> bytes() const;

private:
  struct Entry {
    uint16_t tag, type;
    uint32_t count, value;
  };
  static constexpr uint32_t kDirectoryAt = 8;
  static constexpr uint32_t kDataAt = 8 + 2 + 42 * 12 + 4;
  std::vector<Entry> entries_;
  std::vector<uint8_t> data_;
};

// A one-strip uncompressed 1-bit TIFF of `page` by the builder, BlackIsZero.
std::vector<uint8_t> SimpleTiff(const MonoPage& page);
// A 1-bit PCX of `page`, rows encoded by EncodePcxRow, bytes per line = stride.
std::vector<uint8_t> SimplePcx(const MonoPage& page);
// A bottom-up 1-bit BMP of `page` with a black-first palette.
std::vector<uint8_t> SimpleBmp(const MonoPage& page);

}  // namespace tessaly::imagetest
