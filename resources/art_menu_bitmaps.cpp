// The pictures shown beside the alignment and rotation commands of the Edit
// menu (as their checked-state images): monochrome, 16 x 16.
#include "platform/base/resource_registry.h"
#include "resources/art_canvas.h"
#include "resources/artwork_parts.h"
#include "resources/resource_ids.h"

namespace tessaly {

namespace {

constexpr int kSize = 16;
constexpr COLORREF kInk = vga::kBlack;
constexpr COLORREF kPaper = vga::kWhite;

// Three bars (fields of different lengths) lined up against a guide.
enum class Edge { Left, Centre, Right, Top, Middle, Bottom };

BitmapResource AlignmentPicture(Edge edge) {
  ArtCanvas c(kSize, kSize, kPaper);
  constexpr int kLengths[] = {9, 5, 11};
  bool horizontal = edge == Edge::Left || edge == Edge::Centre || edge == Edge::Right;
  for (int i = 0; i < 3; ++i) {
    int length = kLengths[i];
    int across = 3 + i * 4;  // where the bar sits, 2 pixels thick
    int start = 0;
    switch (edge) {
      case Edge::Left: case Edge::Top: start = 3; break;
      case Edge::Centre: case Edge::Middle: start = (kSize - length) / 2; break;
      case Edge::Right: case Edge::Bottom: start = kSize - 3 - length; break;
    }
    if (horizontal) c.fillRect(start, across, start + length, across + 2, kInk);
    else c.fillRect(across, start, across + 2, start + length, kInk);
  }
  // The guide the bars are aligned to; dotted through the middle.
  int guide = edge == Edge::Left || edge == Edge::Top ? 1
              : edge == Edge::Right || edge == Edge::Bottom ? kSize - 2 : kSize / 2;
  for (int t = 0; t < kSize; ++t) {
    bool dotted = edge == Edge::Centre || edge == Edge::Middle;
    if (dotted && t % 2 == 1) continue;
    if (horizontal) c.set(guide, t, kInk);
    else c.set(t, guide, kInk);
  }
  return ToMonoBitmap(c);
}

// The turns: an arrow along a quarter circle to the left, along a half
// circle, and along a quarter circle to the right (the first mirrored).
ArtCanvas LeftQuarterTurn() {
  ArtCanvas c(kSize, kSize, kPaper);
  c.paint(0, 1,
          {"....#...........",
           "...##...........",
           "..###...........",
           ".#########......",
           "..###....##.....",
           "...##......#....",
           "....#.......#...",
           ".............#..",
           ".............#..",
           "..............#.",
           "..............#.",
           "..............#.",
           "..............#.",
           "..............#."},
          {{'#', kInk}});
  return c;
}

ArtCanvas Mirrored(const ArtCanvas& picture) {
  ArtCanvas c(kSize, kSize, kPaper);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) c.set(kSize - 1 - x, y, picture.at(x, y));
  }
  return c;
}

ArtCanvas HalfTurn() {
  ArtCanvas c(kSize, kSize, kPaper);
  c.paint(0, 2,
          {".......####.....",
           ".....##....##...",
           "....#........#..",
           "...#..........#.",
           "..#...........#.",
           "..#............#",
           "..#............#",
           "..#............#",
           "#####...........",
           ".###............",
           "..#............."},
          {{'#', kInk}});
  return c;
}

}  // namespace

void RegisterMenuArtwork() {
  constexpr Edge kEdges[] = {Edge::Left, Edge::Centre, Edge::Right,
                             Edge::Top,  Edge::Middle, Edge::Bottom};
  for (int i = 0; i < 6; ++i) {
    RegisterBitmapResource(IDB_ALIGN_FIRST + i, AlignmentPicture(kEdges[i]));
  }
  RegisterBitmapResource(IDB_ROTATE_FIRST + 0, ToMonoBitmap(LeftQuarterTurn()));
  RegisterBitmapResource(IDB_ROTATE_FIRST + 1, ToMonoBitmap(HalfTurn()));
  RegisterBitmapResource(IDB_ROTATE_FIRST + 2, ToMonoBitmap(Mirrored(LeftQuarterTurn())));
}

}  // namespace tessaly
