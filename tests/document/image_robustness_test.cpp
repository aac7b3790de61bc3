// Hostile and damaged files through the sniffer and loader: every outcome is
// one of the documented codes or messages, never a crash, an access outside
// the file or the block (run under AddressSanitizer) or a leaked block.
#include <gtest/gtest.h>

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
  std::vector<uint8_t> tryLoad(const std::vector<uint8_t>& bytes) {
    std::string path = folder + "damaged";
    imagetest::Spit(path, bytes);
    messages.clear();
    size_t blocks = GlobalBlockCount();
    ImageInfo info;
    int16_t sniffed = SniffImageFile(path, info);
    EXPECT_TRUE(sniffed == 0 || sniffed == 1 || sniffed == 802) << sniffed;
    HGLOBAL page = 0;
    if (sniffed == 0 && info.kind != kImageForm) page = LoadPageImage(path, info);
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

// A file cut short fails, unless all it lost was bytes no reader needs
// (a trailing pad byte): then it gives the whole page.
TEST_F(DamagedFiles, EveryTruncationFailsOrGivesTheWholePage) {
  for (const auto& file : ValidFiles(folder)) {
    std::vector<uint8_t> whole = tryLoad(file);
    ASSERT_FALSE(whole.empty());
    int loaded = 0;
    for (size_t length = 0; length < file.size(); ++length) {
      std::vector<uint8_t> cut(file.begin(), file.begin() + length);
      std::vector<uint8_t> got = tryLoad(cut);
      if (got.empty()) continue;
      ++loaded;
      EXPECT_EQ(got, whole) << "kind " << int(file[0]) << " cut at " << length;
    }
    EXPECT_LE(loaded, 1) << "kind " << int(file[0]);
  }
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
