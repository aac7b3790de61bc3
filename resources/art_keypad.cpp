// The faces of the edit panel's keys (bitmaps 160 + key index), 12 pixels
// high and as wide as the key less its frame, on the button face grey.
#include <string_view>

#include "platform/base/resource_registry.h"
#include "resources/art_canvas.h"
#include "resources/artwork_parts.h"
#include "resources/resource_ids.h"

namespace tessaly {

namespace {

// Draws one small canvas per key index, either a centred label or hand-placed pixel art, and
// registers each as a 4-bit bitmap under consecutive ids. KeyFace picks the drawing by index, and
// its helpers each return a finished canvas. The registration loop is the only entry point, so an
// index's position in the switch decides which id its picture gets.
constexpr COLORREF kFace = vga::kSilver;
constexpr COLORREF kInk = vga::kBlack;
constexpr int kHeight = 12;
// Each width is the key's less 6 pixels of frame: 30 - 6 = 24, 18 - 6 = 12, 46 - 6 = 40.
constexpr int kWide = 24;    // keys 30 pixels wide
constexpr int kNarrow = 12;  // keys 18 pixels wide
constexpr int kEnter = 40;   // the 46-pixel Enter key

// The + 1 puts an odd spare pixel on the left: a 17-pixel label on a 24-pixel face starts at (7 +
// 1) / 2 = 4, leaving 3 on the right. Capitals fill rows 2 to 8 and descenders reach row 10,
// inside the 12.
ArtCanvas Labelled(int width, std::string_view label) {
  ArtCanvas c(width, kHeight, kFace);
  c.text((width - PixelTextWidth(label) + 1) / 2, 2, label, kInk);
  return c;
}

// Rows start at the top-left corner, so leading "" rows move a drawing down and leading dots move
// it right; dots are not in the palette and leave the face grey.
ArtCanvas Symbol(ArtRows rows) {
  ArtCanvas c(kNarrow, kHeight, kFace);
  c.paint(0, 0, rows, {{'#', kInk}, {'w', vga::kWhite}, {'g', vga::kGray}});
  return c;
}

ArtCanvas EnterKey() {
  ArtCanvas c(kEnter, kHeight, kFace);
  c.text(2, 2, "Enter", kInk);
  // The 11-pixel arrow covers columns 27 to 37, keeping the label's 2-pixel margin at the right,
  // and its seven rows match the capitals' height.
  c.paint(27, 2,
          {"..........#",
           "..........#",
           "..#.......#",
           ".##.......#",
           "###########",
           ".##........",
           "..#........"},
          {{'#', kInk}});
  return c;
}

ArtCanvas KeyFace(int index) {
  switch (index) {
    case 0: return Labelled(kWide, "Shift");
    case 1: return Labelled(kWide, "Ctrl");
    case 2: return Symbol({"", "", "", ".......#", "......##", ".....###", "....####",
                           ".....###", "......##", ".......#"});
    case 3: return Symbol({"", "", "", "", ".....##", "....####", "...######", "..########"});
    case 4: return Symbol({"", "", "", "", "..########", "...######", "....####", ".....##"});
    case 5: return Symbol({"", "", "", "....#", "....##", "....###", "....####", "....###",
                           "....##", "....#"});
    case 6: return EnterKey();
    case 7: return Labelled(kWide, "PgUp");
    case 8: return Labelled(kWide, "PgDn");
    case 9: return Labelled(kWide, "F8");
    case 10: return Labelled(kWide, "Undo");
    case 11: return Labelled(kWide, "Clear");
    // First, previous, next and last field.
    case 12: return Symbol({"", "", "", "...#....#", "...#...##", "...#..###", "...#.####",
                            "...#..###", "...#...##", "...#....#"});
    case 13: return Symbol({"", "", "", ".......#", "......##", ".....###", "....####",
                            ".....###", "......##", ".......#"});
    case 14: return Symbol({"", "", "", "....#", "....##", "....###", "....####", "....###",
                            "....##", "....#"});
    case 15: return Symbol({"", "", "", "...#....#", "...##...#", "...###..#", "...####.#",
                            "...###..#", "...##...#", "...#....#"});
    // Scissors, copy and paste.
    case 16: return Symbol({"..#....#", "..#....#", "...#..#", "...#..#", "....##", "....##",
                            "...#..#", ".###..###", "#..#..#..#", "#..#..#..#", ".##....##"});
    case 17: return Symbol({"#####", "#www#", "#w######", "#w#wwww#", "#w#w##w#", "###wwww#",
                            "..#w##w#", "..#wwww#", "..#w##w#", "..#wwww#", "..######"});
    // Also catches every index without a case of its own. These twelve rows use the full face
    // height; a thirteenth would be clipped.
    default: return Symbol({"...##", ".##ww##", "#gg##gg#", "#g####g#", "#g#wwww#",
                            "#g#w##w#", "#g#wwww#", "#g#w##w#", "#g#wwww#", "#g#wwww#",
                            "###wwww#", "..######"});
  }
}

}  // namespace

void RegisterKeypadArtwork() {
  for (int i = 0; i < kKeypadKeyCount; ++i) {
    // Four bits are enough because the faces use only colours from the vga palette.
    RegisterBitmapResource(IDB_KEYPAD_FIRST + i, ToColourBitmap(KeyFace(i), 4));
  }
}

}  // namespace tessaly
