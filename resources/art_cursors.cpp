// The cursors, drawn as black shapes with white insides; ToCursor rims each
// shape in white, so every cursor shows on paper and on ink alike.
#include "platform/base/resource_registry.h"
#include "resources/art_canvas.h"
#include "resources/artwork_parts.h"
#include "resources/resource_ids.h"

namespace tessaly {

namespace {

constexpr int kSize = 32;
constexpr COLORREF kClear = vga::kWhite;   // transparent, or outline when next to the shape
constexpr COLORREF kInk = vga::kBlack;
constexpr COLORREF kFill = vga::kSilver;   // white inside a shape

ArtCanvas Blank() { return ArtCanvas(kSize, kSize, kClear); }

// The pointer arrow with its tip at (1, 1).
void Arrow(ArtCanvas& c) {
  c.paint(1, 1,
          {"#",
           "##",
           "#o#",
           "#oo#",
           "#ooo#",
           "#oooo#",
           "#ooooo#",
           "#oooooo#",
           "#ooooooo#",
           "#oooooooo#",
           "#ooooo#####",
           "#oo#oo#",
           "#o# #oo#",
           "##  #oo#",
           "#    #oo#",
           "     #oo#",
           "      #oo#",
           "      #oo#",
           "       ##"},
          {{'#', kInk}, {'o', kFill}});
}

// An arrowhead pointing along (dx, dy) with its tip at (x, y), 4 pixels long.
void Head(ArtCanvas& c, int x, int y, int dx, int dy) {
  for (int i = 0; i < 4; ++i) {
    int bx = x - dx * i, by = y - dy * i;
    c.line(bx - dy * i, by - dx * i, bx + dy * i, by + dx * i, kInk);
  }
}

ArtCanvas InputDataShape() {
  ArtCanvas c = Blank();
  c.line(15, 8, 15, 23, kInk);                                  // the stem
  c.line(12, 7, 14, 7, kInk);  c.line(16, 7, 18, 7, kInk);      // top serifs
  c.line(12, 24, 14, 24, kInk); c.line(16, 24, 18, 24, kInk);   // bottom serifs
  c.line(13, 15, 17, 15, kInk);                                 // the cross bar
  return c;
}

ArtCanvas SelectFieldShape() {
  ArtCanvas c = Blank();
  Arrow(c);
  c.fillRect(14, 20, 29, 29, kFill);
  c.dottedFrame(14, 20, 29, 29, kInk);
  c.line(17, 24, 25, 24, kInk);  // a line of text in the field
  return c;
}

ArtCanvas SelectImageShape() {
  ArtCanvas c = Blank();
  c.line(15, 4, 15, 12, kInk);
  c.line(15, 18, 15, 26, kInk);
  c.line(4, 15, 12, 15, kInk);
  c.line(18, 15, 26, 15, kInk);
  c.set(15, 15, kInk);
  return c;
}

ArtCanvas DragShape() {
  ArtCanvas c = Blank();
  c.line(15, 5, 15, 25, kInk);
  c.line(5, 15, 25, 15, kInk);
  Head(c, 15, 4, 0, -1);
  Head(c, 15, 26, 0, 1);
  Head(c, 4, 15, -1, 0);
  Head(c, 26, 15, 1, 0);
  return c;
}

// The guide cursors: the double line of the guide and arrows across it.
ArtCanvas VerticalGuideShape() {
  ArtCanvas c = Blank();
  c.line(14, 6, 14, 24, kInk);
  c.line(16, 6, 16, 24, kInk);
  c.line(6, 15, 12, 15, kInk);
  c.line(18, 15, 24, 15, kInk);
  Head(c, 5, 15, -1, 0);
  Head(c, 25, 15, 1, 0);
  return c;
}

ArtCanvas HorizontalGuideShape() {
  ArtCanvas c = Blank();
  c.line(6, 14, 24, 14, kInk);
  c.line(6, 16, 24, 16, kInk);
  c.line(15, 6, 15, 12, kInk);
  c.line(15, 18, 15, 24, kInk);
  Head(c, 15, 5, 0, -1);
  Head(c, 15, 25, 0, 1);
  return c;
}

// Galley: the arrow carries a piece of text to drop.
ArtCanvas GalleyDropShape() {
  ArtCanvas c = Blank();
  Arrow(c);
  c.fillRect(15, 18, 28, 30, kFill);
  c.frameRect(15, 18, 28, 30, kInk);
  c.line(17, 21, 25, 21, kInk);
  c.line(17, 24, 25, 24, kInk);
  c.line(17, 27, 22, 27, kInk);
  return c;
}

// Galley without a chosen piece: nothing to drop.
ArtCanvas GalleyNoPieceShape() {
  ArtCanvas c = Blank();
  Arrow(c);
  c.fillEllipse(15, 17, 29, 31, kFill);
  c.ellipse(15, 17, 29, 31, kInk);
  c.ellipse(16, 18, 28, 30, kInk);
  c.line(18, 20, 26, 28, kInk);
  c.line(19, 20, 26, 27, kInk);
  return c;
}

// Galley over the page overview: a click centres the view frame there.
ArtCanvas GalleyOverviewShape() {
  ArtCanvas c = Blank();
  c.frameRect(7, 9, 24, 22, kInk);
  c.line(15, 3, 15, 12, kInk);
  c.line(15, 19, 15, 27, kInk);
  c.line(2, 15, 12, 15, kInk);
  c.line(19, 15, 29, 15, kInk);
  return c;
}

}  // namespace

void RegisterCursorArtwork() {
  RegisterCursorResource(IDC_INPUT_DATA_TOOL, ToCursor(InputDataShape(), 15, 15));
  RegisterCursorResource(IDC_SELECT_FIELD_TOOL, ToCursor(SelectFieldShape(), 1, 1));
  RegisterCursorResource(IDC_SELECT_IMAGE_TOOL, ToCursor(SelectImageShape(), 15, 15));
  RegisterCursorResource(IDC_DRAG, ToCursor(DragShape(), 15, 15));
  RegisterCursorResource(IDC_VERTICAL_GUIDE, ToCursor(VerticalGuideShape(), 15, 15));
  RegisterCursorResource(IDC_HORIZONTAL_GUIDE, ToCursor(HorizontalGuideShape(), 15, 15));
  RegisterCursorResource(IDC_GALLEY_DROP, ToCursor(GalleyDropShape(), 1, 1));
  RegisterCursorResource(IDC_GALLEY_NO_PIECE, ToCursor(GalleyNoPieceShape(), 1, 1));
  RegisterCursorResource(IDC_GALLEY_OVERVIEW, ToCursor(GalleyOverviewShape(), 15, 15));
}

}  // namespace tessaly
