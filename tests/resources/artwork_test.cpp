// The program's artwork: sizes where the panes and dialogs depend on them,
// depth and palette, hot spots, and a PNG of every picture in the test
// scratch folder (artwork/) to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/base/resource_registry.h"
#include "resources/art_canvas.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "tests/resources/png_file.h"

namespace tessaly {
namespace {

struct BitmapCase {
  uint16_t id;
  const char* name;
  int maxWidth, maxHeight;  // the room its pane, button or dialog gives it
  uint8_t depth;
};

// Room: toolbox buttons are 22 x 22 (tools), 16 x 20 (drop, spin), 22 x 18
// (styles), 24 x 20 (spacing icons), each less a frame of 2 on every side
// where they are drawn as buttons; keypad keys are 18 high and 30, 18 or 46
// wide; the zoom pane gives 16 x 15 before its text.
const BitmapCase kBitmaps[] = {
    {100, "about_picture", 97, 82, 24},  {101, "logo", 320, 240, 4},
    {120, "drop_button", 12, 16, 4},     {122, "bold", 18, 14, 4},
    {123, "italic", 18, 14, 4},          {124, "underline", 18, 14, 4},
    {125, "align_left", 16, 16, 1},      {126, "align_center", 16, 16, 1},
    {127, "align_right", 16, 16, 1},     {128, "align_top", 16, 16, 1},
    {129, "align_middle", 16, 16, 1},    {130, "align_bottom", 16, 16, 1},
    {137, "char_spacing", 24, 20, 4},    {138, "spin", 12, 16, 4},
    {141, "line_spacing", 24, 20, 4},    {142, "rotate_90", 16, 16, 1},
    {143, "rotate_180", 16, 16, 1},      {144, "rotate_270", 16, 16, 1},
    {151, "magnifier", 16, 15, 4},       {180, "tool_input", 18, 18, 4},
    {181, "tool_field", 18, 18, 4},      {182, "tool_image", 18, 18, 4},
    {190, "tool_input_active", 18, 18, 4}, {191, "tool_field_active", 18, 18, 4},
    {192, "tool_image_active", 18, 18, 4},
};

// Keypad key widths by index; the face must fit inside the key's frame.
constexpr int kKeyWidths[kKeypadKeyCount] = {30, 30, 18, 18, 18, 18, 46, 30, 30, 30,
                                             30, 30, 18, 18, 18, 18, 18, 18, 18};

struct CursorCase {
  uint16_t id;
  const char* name;
  bool tipAtHotSpot;  // arrow cursors point with their tip
};
const CursorCase kCursors[] = {
    {1, "cursor_input_data", false}, {2, "cursor_select_field", true},
    {3, "cursor_select_image", false}, {10, "cursor_drag", false},
    {11, "cursor_vertical_guide", false}, {12, "cursor_horizontal_guide", false},
    {13, "cursor_galley_drop", true}, {14, "cursor_galley_no_piece", true},
    {15, "cursor_galley_overview", false},
};

std::filesystem::path ArtworkFolder() {
  const char* tmp = std::getenv("TESSALY_TEST_TMP");
  std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp") / "artwork";
  std::filesystem::create_directories(dir);
  return dir;
}

std::vector<COLORREF> Pixels(const BitmapResource& b) {
  if (b.bitsPerPixel != 1) return b.pixels;
  std::vector<COLORREF> out;
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      out.push_back(MonoBit(b.monoBits, b.width, b.height, x, y) ? vga::kWhite : vga::kBlack);
    }
  }
  return out;
}

// A cursor over a teal backdrop, so white, black and see-through all show.
std::vector<COLORREF> Pixels(const CursorResource& c) {
  constexpr COLORREF kBackdrop = RGB(0, 128, 128);
  std::vector<COLORREF> out;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      bool a = MonoBit(c.andMask, c.width, c.height, x, y);
      bool x0 = MonoBit(c.xorMask, c.width, c.height, x, y);
      out.push_back(a ? (x0 ? RGB(255, 127, 127) : kBackdrop) : (x0 ? vga::kWhite : vga::kBlack));
    }
  }
  return out;
}

std::vector<COLORREF> Pixels(const IconResource& icon) {
  std::vector<COLORREF> out = icon.pixels;
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      if (MonoBit(icon.andMask, icon.width, icon.height, x, y)) out[y * icon.width + x] = RGB(0, 128, 128);
    }
  }
  return out;
}

class ProgramArtwork : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetResources();
    RegisterProgramResources();
  }
  void TearDown() override { ResetResources(); }
};

TEST_F(ProgramArtwork, BitmapsFitTheirPlacesInTheirDepth) {
  for (const BitmapCase& c : kBitmaps) {
    const BitmapResource* b = FindBitmapResource(c.id);
    ASSERT_NE(b, nullptr) << c.name;
    EXPECT_TRUE(b->valid()) << c.name;
    EXPECT_LE(b->width, c.maxWidth) << c.name;
    EXPECT_LE(b->height, c.maxHeight) << c.name;
    EXPECT_EQ(b->bitsPerPixel, c.depth) << c.name;
    std::set<COLORREF> colours;
    for (COLORREF p : Pixels(*b)) colours.insert(p);
    EXPECT_GE(colours.size(), 2u) << c.name << " is blank";
    if (c.depth == 4) {
      EXPECT_LE(colours.size(), 16u) << c.name;
      for (COLORREF p : colours) EXPECT_TRUE(IsVgaColour(p)) << c.name << " " << std::hex << p;
    }
  }
  // The dialogs paint these two at exactly the sizes they are laid out for.
  EXPECT_EQ(FindBitmapResource(IDB_ABOUT_PICTURE)->width, 97);
  EXPECT_EQ(FindBitmapResource(IDB_ABOUT_PICTURE)->height, 82);
  EXPECT_EQ(FindBitmapResource(IDB_LOGO)->width, 320);
  EXPECT_EQ(FindBitmapResource(IDB_LOGO)->height, 240);
}

TEST_F(ProgramArtwork, KeypadFacesFitTheirKeys) {
  for (int i = 0; i < kKeypadKeyCount; ++i) {
    const BitmapResource* b = FindBitmapResource(IDB_KEYPAD_FIRST + i);
    ASSERT_NE(b, nullptr) << i;
    EXPECT_TRUE(b->valid()) << i;
    EXPECT_LE(b->width, kKeyWidths[i] - 4) << i;
    EXPECT_LE(b->height, 14) << i;
    for (COLORREF p : b->pixels) EXPECT_TRUE(IsVgaColour(p)) << i;
  }
}

TEST_F(ProgramArtwork, CursorsPointWithTheirHotSpot) {
  for (const CursorCase& c : kCursors) {
    const CursorResource* cursor = FindCursorResource(c.id);
    ASSERT_NE(cursor, nullptr) << c.name;
    EXPECT_TRUE(cursor->valid()) << c.name;
    EXPECT_EQ(cursor->width, 32);
    EXPECT_EQ(cursor->height, 32);
    if (c.tipAtHotSpot) {
      // The tip itself is black, with nothing drawn above or left of it.
      EXPECT_FALSE(MonoBit(cursor->andMask, 32, 32, cursor->hotX, cursor->hotY)) << c.name;
      EXPECT_FALSE(MonoBit(cursor->xorMask, 32, 32, cursor->hotX, cursor->hotY)) << c.name;
    } else {
      // Centred cursors: the shape reaches out equally around the hot spot.
      int left = 32, right = -1, top = 32, bottom = -1;
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
          if (MonoBit(cursor->andMask, 32, 32, x, y)) continue;
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
      }
      EXPECT_LE(std::abs((left + right) / 2 - cursor->hotX), 1) << c.name;
      EXPECT_LE(std::abs((top + bottom) / 2 - cursor->hotY), 1) << c.name;
    }
  }
}

TEST_F(ProgramArtwork, IconHasAShapeAndASeeThroughRim) {
  const IconResource* icon = FindIconResource(kMainIconName);
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->valid());
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
  int seeThrough = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) seeThrough += MonoBit(icon->andMask, 32, 32, x, y);
  }
  EXPECT_GT(seeThrough, 32);
  EXPECT_LT(seeThrough, 32 * 32 / 2);
  for (COLORREF p : icon->pixels) EXPECT_TRUE(IsVgaColour(p));
}

TEST_F(ProgramArtwork, EveryPictureRendersToAPng) {
  std::filesystem::path dir = ArtworkFolder();
  for (const BitmapCase& c : kBitmaps) {
    const BitmapResource* b = FindBitmapResource(c.id);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(WritePngFile(dir / (std::string(c.name) + ".png"), b->width, b->height, Pixels(*b)));
  }
  for (int i = 0; i < kKeypadKeyCount; ++i) {
    const BitmapResource* b = FindBitmapResource(IDB_KEYPAD_FIRST + i);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(WritePngFile(dir / ("key_" + std::to_string(i) + ".png"), b->width, b->height,
                             Pixels(*b)));
  }
  for (const CursorCase& c : kCursors) {
    const CursorResource* cursor = FindCursorResource(c.id);
    ASSERT_NE(cursor, nullptr);
    EXPECT_TRUE(WritePngFile(dir / (std::string(c.name) + ".png"), cursor->width,
                             cursor->height, Pixels(*cursor)));
  }
  const IconResource* icon = FindIconResource(kMainIconName);
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(WritePngFile(dir / "icon.png", icon->width, icon->height, Pixels(*icon)));
  EXPECT_TRUE(std::filesystem::file_size(dir / "logo.png") > 320u * 240u * 3u);
}

}  // namespace
}  // namespace tessaly
