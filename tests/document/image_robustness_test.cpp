// Hostile and damaged files through the sniffer and loader: every outcome is
// one of the documented codes or messages, never a crash, an access outside
// the file or the block (run under AddressSanitizer) or a leaked block.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "document/image_sniffer.h"
#include "document/page_image_loader.h"
#include "platform/base/global_memory.h"
#include "tests/support/image_fixtures.h"

namespace tessaly {
namespace {

using imagetest::ImageFixture;

class DamagedFiles : public ImageFixture {
protected:
  // Sniffs and loads `bytes`; checks the outcome is a documented one.
  // The page image bytes, empty when nothing loaded.
  std::vector<uint8_t> tryLoad(const std::vector<uint8_t>& bytes, bool* cutShort = nullptr) {
    std::string path = folder + "damaged";
    imagetest::Spit(path, bytes);
    messages.clear();
    size_t blocks = GlobalBlockCount();
    ImageInfo info;
    int16_t sniffed = imagetest::SniffAndShow(path, info);
    EXPECT_TRUE(sniffed == 0 || sniffed == 1 || sniffed == 802) << sniffed;
    HGLOBAL page = 0;
    if (sniffed == 0 && info.kind != kImageForm) {
      const PageLoad load = LoadPageImage(path, info);
      ShowMessage(load.result.message);
      page = load.page;
      if (cutShort) *cutShort = !load.result.cutShort.empty();
      if (page) {
        EXPECT_TRUE(load.result.cutShort.empty() || load.result.cutShort == path);
      }
    }
    std::set<std::string> allowed = {"Can not open " + path + " File!", "Not enough memory!",
                                     "Scan lineart image only, set Scan Mode = 'LineArt' and scan again!"};
    EXPECT_LE(messages.size(), 1u);
    for (const auto& text : messageTexts()) EXPECT_TRUE(allowed.count(text)) << text;
    std::vector<uint8_t> bits;
    if (page) {
      const uint8_t* p = LockAs<uint8_t>(page);
      bits.assign(p, p + GlobalSize(page));
      GlobalUnlock(page);
      GlobalFree(page);
    }
    EXPECT_EQ(GlobalBlockCount(), blocks);
    return bits;
  }
};

std::vector<std::vector<uint8_t>> ValidFiles(const std::string& folder) {
  MonoPage page = imagetest::TestPage(70, 23);
  std::vector<std::vector<uint8_t>> files = {imagetest::SimpleTiff(page), imagetest::SimplePcx(page),
                                             imagetest::SimpleBmp(page)};
  imagetest::TiffOptions packBits{32773, 5, 0};
  imagetest::WriteTiffWithLibtiff(folder + "pb.tif", page, packBits);
  files.push_back(imagetest::Slurp(folder + "pb.tif"));
  imagetest::TiffOptions strips{1, 4, 1};
  imagetest::WriteTiffWithLibtiff(folder + "st.tif", page, strips);
  files.push_back(imagetest::Slurp(folder + "st.tif"));
  return files;
}

// Row `row` of `got` is the start of the same row of `whole` followed by
// paper: what a file cut inside (or before) that row leaves.
bool HeldThenPaper(const std::vector<uint8_t>& got, const std::vector<uint8_t>& whole, size_t row, size_t stride) {
  size_t i = row * stride;
  const size_t end = i + stride;
  while (i < end && got[i] == whole[i]) ++i;
  while (i < end && got[i] == 0xFF) ++i;
  return i == end;
}

// A file cut short loads what it holds, the rest of the page paper, and says
// it was cut; it fails only when what is gone is a header the page cannot do
// without. PCX and BMP keep their headers in front: every cut after them
// loads.
TEST_F(DamagedFiles, EveryTruncationLoadsWhatTheFileHoldsOrFails) {
  constexpr size_t kWidth = 70, kHeight = 23, kStride = (kWidth + 15) / 16 * 2;
  for (const auto& file : ValidFiles(folder)) {
    std::vector<uint8_t> whole = tryLoad(file);
    ASSERT_EQ(whole.size(), kStride * kHeight);
    const size_t headers = file[0] == 0x0A ? 128 : file[0] == 'B' ? 62 : file.size();
    for (size_t length = 0; length < file.size(); ++length) {
      std::vector<uint8_t> cut(file.begin(), file.begin() + length);
      bool cutShort = false;
      std::vector<uint8_t> got = tryLoad(cut, &cutShort);
      if (length >= headers) {
        EXPECT_FALSE(got.empty()) << "kind " << int(file[0]) << " cut at " << length;
      }
      if (got.empty()) continue;
      EXPECT_TRUE(cutShort || got == whole) << "kind " << int(file[0]) << " cut at " << length;
      for (size_t row = 0; row < kHeight; ++row)
        EXPECT_TRUE(HeldThenPaper(got, whole, row, kStride)) << "kind " << int(file[0]) << " cut at " << length
                                                             << " row " << row;
    }
  }
}

// Pages wide and tall enough for the readers' fast paths (whole blocks of
// codes, rows repeating the row before, reads straight into the page), cut
// anywhere in their pixel data: every row is what the file held of it, then
// paper, and the longer the file, the more whole rows.
TEST_F(DamagedFiles, WidePagesCutShortKeepWhatTheFileHolds) {
  struct Case {
    int32_t width, height;
  } sizes[] = {{2550, 150}, {5100, 40}};
  for (const auto& size : sizes) {
    MonoPage page = imagetest::TestPage(size.width, size.height);
    Speckle(page, 9, size.width * size.height / 40);
    imagetest::TiffOptions packBits{32773, 64, 1};
    ASSERT_TRUE(imagetest::WriteTiffWithLibtiff(folder + "wide.tif", page, packBits));
    const std::vector<std::vector<uint8_t>> files = {imagetest::SimplePcx(page), imagetest::Slurp(folder + "wide.tif"),
                                                     imagetest::SimpleTiff(page), imagetest::SimpleBmp(page)};
    const size_t stride = size_t(page.stride);
    for (const auto& file : files) {
      const std::vector<uint8_t> whole = tryLoad(file);
      ASSERT_EQ(whole, page.bits) << "kind " << int(file[0]) << ", width " << size.width;
      size_t lastWholeRows = 0;
      for (int step = 1; step < 24; ++step) {
        const size_t length = 128 + (file.size() - 128) * size_t(step) / 24;
        bool cutShort = false;
        const std::vector<uint8_t> got = tryLoad(std::vector<uint8_t>(file.begin(), file.begin() + ptrdiff_t(length)), &cutShort);
        if (got.empty()) continue;  // a TIFF whose directory was cut off
        EXPECT_TRUE(cutShort) << "kind " << int(file[0]) << " cut at " << length;
        size_t wholeRows = 0;
        for (size_t row = 0; row < size_t(size.height); ++row) {
          ASSERT_TRUE(HeldThenPaper(got, whole, row, stride))
              << "kind " << int(file[0]) << ", width " << size.width << ", cut at " << length << ", row " << row;
          wholeRows += std::equal(got.begin() + ptrdiff_t(row * stride), got.begin() + ptrdiff_t((row + 1) * stride),
                                  whole.begin() + ptrdiff_t(row * stride));
        }
        EXPECT_GE(wholeRows, lastWholeRows) << "kind " << int(file[0]) << " cut at " << length;
        lastWholeRows = wholeRows;
      }
    }
  }
}

// What a cut file holds is kept: cut halfway through its pixel data, a PCX
// keeps its top rows and a bottom-up BMP its bottom rows, the rest paper.
TEST_F(DamagedFiles, HalfAFileGivesHalfAPage) {
  MonoPage page = imagetest::TestPage(64, 40);
  std::vector<uint8_t> pcx = imagetest::SimplePcx(page), bmp = imagetest::SimpleBmp(page);
  const std::vector<uint8_t> whole = tryLoad(pcx);
  ASSERT_EQ(tryLoad(bmp), whole);
  const size_t stride = 8, half = 20 * stride;
  bool cut = false;
  std::vector<uint8_t> top = tryLoad(std::vector<uint8_t>(pcx.begin(), pcx.begin() + 128 + (pcx.size() - 128) / 2), &cut);
  ASSERT_EQ(top.size(), whole.size());
  EXPECT_TRUE(cut);
  EXPECT_TRUE(std::equal(top.begin(), top.begin() + 8 * stride, whole.begin()));  // encoded rows are at most twice as long
  EXPECT_EQ(top.back(), 0xFF);
  std::vector<uint8_t> bottom = tryLoad(std::vector<uint8_t>(bmp.begin(), bmp.end() - int(half)), &cut);
  EXPECT_TRUE(cut);
  EXPECT_TRUE(std::equal(bottom.begin() + half, bottom.end(), whole.begin() + half));
  EXPECT_TRUE(std::all_of(bottom.begin(), bottom.begin() + half, [](uint8_t b) { return b == 0xFF; }));
  EXPECT_TRUE(messages.empty());  // the warning is the caller's, after the page is shown
}

TEST_F(DamagedFiles, RandomBytesBehindEachMagic) {
  std::mt19937 random(11);
  const std::vector<uint8_t> magics[] = {{'I', 'I', 42, 0}, {0x0A}, {'B', 'M'}, {'I', 'I', 42, 0, 8, 0, 0, 0}};
  for (const auto& magic : magics) {
    for (int round = 0; round < 300; ++round) {
      std::vector<uint8_t> bytes = magic;
      size_t length = random() % 700;
      for (size_t i = 0; i < length; ++i) bytes.push_back(uint8_t(random()));
      tryLoad(bytes);
    }
  }
}

TEST_F(DamagedFiles, FlippedBytesInValidFiles) {
  std::mt19937 random(3);
  for (const auto& file : ValidFiles(folder)) {
    for (int round = 0; round < 400; ++round) {
      std::vector<uint8_t> bytes = file;
      for (int flips = 1 + int(random() % 4); flips > 0; --flips) bytes[random() % bytes.size()] = uint8_t(random());
      tryLoad(bytes);
    }
  }
}

}  // namespace
}  // namespace tessaly
