// The toolbox's button pictures and the status bar's magnifier: 16-colour
// artwork on the light grey of the button faces they are copied onto.
#include "platform/base/resource_registry.h"
#include "resources/art_canvas.h"
#include "resources/artwork_parts.h"
#include "resources/resource_ids.h"

namespace tessaly {

namespace {

constexpr COLORREF kFace = vga::kSilver;
constexpr uint8_t kDepth = 4;

BitmapResource Picture(const ArtCanvas& c) { return ToColourBitmap(c, kDepth); }

// Tool buttons, 18 x 18. The active tool's picture is in colour, the others
// in greys, so the pressed button also reads as "on" by its colour.
struct ToolInks {
  COLORREF ink;
  COLORREF accent;
  COLORREF light;
};
ToolInks InksFor(bool active) {
  return active ? ToolInks{vga::kBlack, vga::kBlue, vga::kYellow}
                : ToolInks{vga::kBlack, vga::kGray, vga::kWhite};
}

ArtCanvas InputDataTool(bool active) {
  ToolInks k = InksFor(active);
  ArtCanvas c(18, 18, kFace);
  c.paint(0, 0,
          {"..................",
           "............##....",
           "...........#rr#...",
           "..........#rrrr#..",
           ".........#yrrr#...",
           "........#yyy##....",
           ".......#yyyy#.....",
           "......#yyyy#......",
           ".....#yyyy#.......",
           "....#yyyy#........",
           "...#wyyy#.........",
           "...#wwy#..........",
           "..#www#...........",
           "..##w#............",
           "..###.............",
           "..................",
           ".aaaaaaaaaaaaaaaa.",
           ".................."},
          {{'#', k.ink}, {'y', k.light}, {'r', active ? vga::kRed : vga::kGray},
           {'w', vga::kWhite}, {'a', k.accent}});
  return c;
}

ArtCanvas SelectFieldTool(bool active) {
  ToolInks k = InksFor(active);
  ArtCanvas c(18, 18, kFace);
  c.fillRect(6, 8, 17, 17, vga::kWhite);
  c.dottedFrame(6, 8, 17, 17, k.ink);
  c.line(8, 13, 14, 13, active ? vga::kRed : vga::kGray);
  c.paint(1, 0,
          {"#",
           "##",
           "#w#",
           "#ww#",
           "#www#",
           "#wwww#",
           "#wwwww#",
           "#ww####",
           "#w#",
           "##"},
          {{'#', k.ink}, {'w', active ? vga::kWhite : vga::kSilver}});
  return c;
}

ArtCanvas SelectImageTool(bool active) {
  ToolInks k = InksFor(active);
  ArtCanvas c(18, 18, kFace);
  c.fillRect(2, 2, 16, 16, vga::kWhite);
  c.fillEllipse(10, 4, 14, 8, active ? vga::kYellow : vga::kSilver);  // the sun
  c.paint(3, 7,
          {"....#.......",
           "...###......",
           "..#####..#..",
           ".#######.##.",
           "############"},
          {{'#', active ? vga::kGreen : vga::kGray}});
  c.dottedFrame(1, 1, 17, 17, k.ink);
  return c;
}

// The face and size boxes' drop button: an arrow over a bar, 11 x 14.
ArtCanvas DropButton() {
  ArtCanvas c(11, 14, kFace);
  c.paint(1, 4,
          {"#########",
           ".#######.",
           "..#####..",
           "...###...",
           "....#....",
           ".........",
           "#########"},
          {{'#', vga::kBlack}});
  return c;
}

// Bold, italic and underline: the letters B, I and U, 16 x 14.
ArtCanvas StyleLetter(char which) {
  ArtCanvas c(16, 14, kFace);
  switch (which) {
    case 'B':
      c.paint(3, 1,
              {"#######.",
               ".##...##",
               ".##...##",
               ".##...##",
               ".######.",
               ".##...##",
               ".##...##",
               ".##...##",
               ".##...##",
               "#######."},
              {{'#', vga::kBlack}});
      break;
    case 'I':
      c.paint(4, 1,
              {"....####",
               ".....##.",
               ".....##.",
               "....##..",
               "....##..",
               "...##...",
               "...##...",
               "..##....",
               "..##....",
               "####...."},
              {{'#', vga::kBlack}});
      break;
    default:
      c.paint(3, 1,
              {"###..###",
               ".#....#.",
               ".#....#.",
               ".#....#.",
               ".#....#.",
               ".#....#.",
               ".#....#.",
               "..####..",
               "........",
               "########"},
              {{'#', vga::kBlack}});
      break;
  }
  return c;
}

// Character spacing: two letters with a double arrow between them, 22 x 18.
ArtCanvas CharSpacingIcon() {
  ArtCanvas c(22, 18, kFace);
  c.paint(1, 1,
          {"..#.............####.",
           ".#.#............#...#",
           "#...#...........#...#",
           "#...#...........####.",
           "#####...........#...#",
           "#...#...........#...#",
           "#...#...........####."},
          {{'#', vga::kBlack}});
  c.paint(2, 10,
          {"..#..............#..",
           ".##..............##.",
           "####################",
           ".##..............##.",
           "..#..............#.."},
          {{'#', vga::kNavy}});
  return c;
}

// Line spacing: three lines of text with a double arrow beside them, 22 x 18.
ArtCanvas LineSpacingIcon() {
  ArtCanvas c(22, 18, kFace);
  c.paint(1, 1,
          {"..#..",
           ".###.",
           "#####",
           "..#..",
           "..#..",
           "..#..",
           "..#..",
           "..#..",
           "..#..",
           "..#..",
           "..#..",
           "..#..",
           "..#..",
           "#####",
           ".###.",
           "..#.."},
          {{'#', vga::kNavy}});
  for (int row : {2, 8, 14}) c.fillRect(8, row, 21, row + 2, vga::kBlack);
  return c;
}

// The spacing spinners: an up arrow over a down arrow, 12 x 16; the toolbox
// takes a press above its middle as up and below as down.
ArtCanvas SpinButton() {
  ArtCanvas c(12, 16, kFace);
  c.paint(2, 1,
          {"....#...",
           "...###..",
           "..#####.",
           ".#######"},
          {{'#', vga::kBlack}});
  c.paint(2, 11,
          {".#######",
           "..#####.",
           "...###..",
           "....#..."},
          {{'#', vga::kBlack}});
  return c;
}

// The zoom box's magnifier, 13 x 13.
ArtCanvas Magnifier() {
  ArtCanvas c(13, 13, kFace);
  c.fillEllipse(0, 0, 9, 9, vga::kWhite);
  c.fillEllipse(2, 2, 5, 5, vga::kAqua);   // a glint on the glass
  c.ellipse(0, 0, 9, 9, vga::kBlack);
  for (int i = 0; i < 5; ++i) {
    c.fillRect(7 + i, 7 + i, 9 + i, 9 + i, i == 0 ? vga::kBlack : vga::kMaroon);
  }
  return c;
}

}  // namespace

void RegisterPaneArtwork() {
  ArtCanvas (*const tools[])(bool) = {InputDataTool, SelectFieldTool, SelectImageTool};
  for (int i = 0; i < 3; ++i) {
    RegisterBitmapResource(IDB_TOOL_FIRST + i, Picture(tools[i](false)));
    RegisterBitmapResource(IDB_TOOL_ACTIVE_FIRST + i, Picture(tools[i](true)));
  }
  RegisterBitmapResource(IDB_DROP_BUTTON, Picture(DropButton()));
  RegisterBitmapResource(IDB_BOLD, Picture(StyleLetter('B')));
  RegisterBitmapResource(IDB_ITALIC, Picture(StyleLetter('I')));
  RegisterBitmapResource(IDB_UNDERLINE, Picture(StyleLetter('U')));
  RegisterBitmapResource(IDB_CHAR_SPACING, Picture(CharSpacingIcon()));
  RegisterBitmapResource(IDB_LINE_SPACING, Picture(LineSpacingIcon()));
  RegisterBitmapResource(IDB_SPIN, Picture(SpinButton()));
  RegisterBitmapResource(IDB_MAGNIFIER, Picture(Magnifier()));
}

}  // namespace tessaly
