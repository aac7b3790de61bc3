// The underline finder: a horizontal rule at or below the point, with a field
// standing on it. It searches down for a rule long enough, follows its left
// end to the start, checks that it is straight and alone, measures the room
// above it (label height, clearance), keeps clear of text standing on it and
// of strokes crossing the field.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/box_detection.h"

namespace tessaly {
namespace {

// The two ends of the rule: each step looks ahead 8 columns in the end's own
// row, then the row above, then the row below. The cross offset is the row.
constexpr TraceSpec kRightEnd{Travel::kRight, 1, 8, WindowOrder::kAlongFirst, TraceBound::kNone, 3, {0, -1, 1}};
constexpr TraceSpec kLeftEnd{Travel::kLeft, 1, 8, WindowOrder::kAlongFirst, TraceBound::kNone, 3, {0, -1, 1}};

constexpr uint16_t kEnoughTraced = 50;  // a rule is more than this many pixels
constexpr int16_t kSearchRows = 100;    // rows searched down from the point
constexpr double kMostSlant = 0.0556;   // end rows may differ by this share of the length

// The rule as traced so far: pixels traced, extents left and right of the
// point (one past the last rule pixel), and the row each end is on.
struct Rule {
  int16_t traced = 0;
  int16_t left = 1;
  int16_t right = 1;
  int16_t rightRow = 0;
  int16_t leftRow = 0;
};

// Moves the left end on by one step; false when no ink lies ahead.
bool ExtendLeft(const PixelProbe& probe, POINT point, Rule& rule) {
  TraceState end{rule.left, rule.leftRow};
  if (!TraceStep<kLeftEnd>(probe, POINT{point.x, 0}, end)) return false;
  rule.traced = I16(rule.traced + end.advance - rule.left);
  rule.left = end.advance;
  rule.leftRow = end.cross;
  return true;
}

bool ExtendRight(const PixelProbe& probe, POINT point, Rule& rule) {
  TraceState end{rule.right, rule.rightRow};
  if (!TraceStep<kRightEnd>(probe, POINT{point.x, 0}, end)) return false;
  rule.traced = I16(rule.traced + end.advance - rule.right);
  rule.right = end.advance;
  rule.rightRow = end.cross;
  return true;
}

enum class TraceEnd { kEnough, kBounded, kDead };

// An end this close to the page's edge (or the rule's row to its top or
// bottom) stops the two-ended trace; the tests compare unsigned.
bool NearEdge(POINT point, int16_t heightLimit, int16_t rowBits, const Rule& rule) {
  return U16(rule.rightRow + 1) >= U16(heightLimit) || U16(rule.rightRow - 1) <= 1 ||
         U16(point.x + rule.right + 4) >= U16(rowBits) || U16(point.x - rule.left - 4) <= 1;
}

// Traces both ends from the point's column, the right end first, until more
// than enough is traced, an end nears the page edge, or neither end goes on.
TraceEnd TraceBothEnds(const PixelProbe& probe, POINT point, int16_t heightLimit, int16_t rowBits, Rule& rule) {
  for (;;) {
    if (U16(rule.traced) > kEnoughTraced) return TraceEnd::kEnough;
    if (NearEdge(point, heightLimit, rowBits, rule)) return TraceEnd::kBounded;
    if (!ExtendRight(probe, point, rule) && !ExtendLeft(probe, point, rule)) return TraceEnd::kDead;
  }
}

// Search down row by row for a rule; false when none is found. The
// first steps of each row's trace look at 8 columns either side of the point
// in that row and the rows above and below; where all of those are paper the
// trace is a dead stop at once, so each row's near pixels are read only once.
bool SearchRule(const PixelProbe& probe, POINT point, int16_t heightLimit, int16_t rowBits, Rule& rule) {
  const int32_t nearLeft = point.x - 8;
  constexpr uint64_t kPointColumn = 1ull << (63 - 8);
  auto nearInk = [&](int16_t row) { return (probe.inkWord(nearLeft, row, 17) & ~kPointColumn) != 0; };
  bool above = nearInk(I16(point.y - 1)), here = nearInk(point.y), below = nearInk(I16(point.y + 1));
  for (int16_t r = 0;;) {
    const int16_t row = I16(point.y + r);
    rule = Rule{0, 1, 1, row, row};
    TraceEnd end = TraceEnd::kDead;
    if (NearEdge(point, heightLimit, rowBits, rule))
      end = TraceEnd::kBounded;
    else if (above || here || below)
      end = TraceBothEnds(probe, point, heightLimit, rowBits, rule);
    if (end == TraceEnd::kEnough) return true;
    r = I16(r + 1);
    if (end != TraceEnd::kDead || r >= kSearchRows || U16(point.y + r) >= U16(heightLimit) ||
        U16(point.x + rule.right) >= U16(rowBits))
      return false;
    above = here;
    here = below;
    below = nearInk(I16(point.y + r + 1));
  }
}

// Follow the left end to the start of the rule, from one row lower.
// Where the rule runs straight on in the end's row, each pixel would be one
// step finding ink at once; such runs are taken in one go.
void FollowLeftEnd(const PixelProbe& probe, POINT point, int16_t heightLimit, Rule& rule) {
  rule.rightRow = I16(rule.rightRow + 1);
  rule.leftRow = I16(rule.leftRow + 1);
  for (;;) {
    const int16_t end = I16(point.x - rule.left);
    if (end < 1 || U16(rule.leftRow) <= 1 || U16(rule.leftRow) > U16(heightLimit)) return;
    const int32_t straight = probe.run(end, rule.leftRow, -1, true, std::min<int32_t>(end, INT16_MAX - rule.left));
    if (straight > 0) {
      rule.left = I16(rule.left + straight);
      rule.traced = I16(rule.traced + straight);
    } else if (!ExtendLeft(probe, point, rule)) {
      return;
    }
  }
}

// The rule is straight, has no other printing 10 rows above or below
// along part of its length, and lies inside the page.
bool StraightAndAlone(const PixelProbe& probe, POINT point, int16_t rowBits, const Rule& rule, uint16_t length) {
  const int16_t d = rule.rightRow, e = rule.leftRow;
  if (!(std::abs(I16(e - d)) < length * kMostSlant)) return false;
  const bool leftLower = U16(e) > U16(d);
  const int16_t above = leftLower ? I16(d - 10) : I16(e - (d - e) - 10);
  const int16_t below = I16(e + 10);
  const uint16_t marked = U16(probe.countEither(I16(point.x - rule.left), above, below, length));
  if (U16(length - marked) > 16 && marked > length / 5) return false;
  return !(I16(point.x - rule.left) < 1 || I16(point.x + rule.right) > rowBits);
}

// The height a label left of the rule asks for: 16 without one,
// else from 26 rows up to the first clear row above the label's end.
int16_t LabelHeight(const PixelProbe& probe, int16_t start, int16_t base) {
  auto allInk = [&](int16_t x) {
    return probe.ink(x, I16(base - 10)) && probe.ink(x, I16(base - 12)) && probe.ink(x, I16(base - 13));
  };
  // The first column l = 1, 2, ... left of the rule's start where one of the
  // three rows is ink, looking down to column 1 (column 0 is paper).
  const int16_t first = I16(start - 1);
  if (first < 1) return 16;
  auto paperRun = [&](int16_t row) { return probe.run(first, row, -1, false, first); };
  const int32_t gap = std::min({paperRun(I16(base - 10)), paperRun(I16(base - 12)), paperRun(I16(base - 13))});
  if (gap >= first) return 16;
  int16_t l = I16(1 + gap);
  // Walk on until 80 columns in a row are not ink in all three rows.
  int16_t clear = 0;
  for (;;) {
    l = I16(l + 1);
    const int16_t x = I16(start - l);
    clear = allInk(x) ? 0 : I16(clear + 1);
    if (clear >= 80 || U16(x) <= 1) break;
  }
  const int16_t x0 = I16(start - (l - clear));
  for (int16_t q = 26;; q = I16(q + 1)) {
    const int16_t y = I16(base - q);
    bool clearRow = true;
    for (int i = 0; i < 5 && clearRow; ++i) clearRow = !probe.ink(I16(x0 + i), y);
    if (clearRow) return q;
  }
}

// Rows of room above the rule, measured at half and three quarters
// of its length, less 10, at most 100.
uint16_t Clearance(const PixelProbe& probe, int16_t start, int16_t base, uint16_t length) {
  const int16_t half = I16(length / 2 + start + 10);
  const int16_t threeQuarters = I16(U16(3 * length) / 4 + start + 10);
  int16_t o = 17;
  for (;; o = I16(o + 1)) {
    const int16_t y = I16(base - o);
    if (probe.ink(half, y) || probe.ink(threeQuarters, y) || U16(base - o) <= 1) break;
  }
  o = I16(o - 10);
  return U16(o) > 100 ? 100 : U16(o);
}

// The row just above anything standing on the rule, then the left
// edge moved past the 32-column blocks of it that carry printing. False when
// nothing of the field is left.
bool SkipTextOnRule(const PixelProbe& probe, uint16_t length, RECT& field) {
  const int16_t base = field.bottom;
  int16_t w = 5;
  int32_t g = 0;
  for (;; w = I16(w + 5)) {
    g = probe.countInk(field.left, I16(base - w), length);
    if (!(w < 50 && I16(base - w) != 0 && g < length / 20)) break;
  }
  int16_t check;
  if (g > length / 10 && w >= 45)
    check = I16(base - w + 5);
  else if (w >= 50)
    check = I16(base - 5);
  else
    check = I16(base - w - 5);

  int16_t block = field.left;
  bool firstClear = true;
  for (bool first = true;; first = false) {
    block = I16(block + 32);
    const bool clear = probe.countInk(block, check, 32) == 0;
    if (first) firstClear = clear;
    if (!(block < field.right && !clear)) break;
  }
  if (!firstClear) field.left = block;
  return field.left < field.right;
}

// No column of the field carries a stroke standing on the rule a
// third of the field's height or taller.
bool NoStrokeAcross(const PixelProbe& probe, const RECT& field) {
  const int16_t h = I16(field.bottom - field.top);
  if (h <= 0) return true;
  // m reaches h/3 on a run of h/3 - 1 ink pixels (the rule pixel included),
  // and on the rule pixel alone when h/3 is 2 or less.
  const int need = std::max(h / 3 - 1, 1);
  for (int32_t x = field.left; x < field.right; x += 56) {
    const int n = int(std::min<int32_t>(56, field.right - x));
    uint64_t standing = probe.inkWord(x, field.bottom, n);
    for (int i = 1; i < need && standing; ++i) standing &= probe.inkWord(x, I16(field.bottom - i), n);
    if (standing) return false;
  }
  return true;
}

}  // namespace

bool FindUnderlineField(const PageView& page, int16_t heightLimit, POINT point, RECT& result) {
  const PixelProbe probe(page, ActiveSearchBounds());
  const int16_t rowBits = I16(page.stride * 8);
  Rule rule;
  if (!SearchRule(probe, point, heightLimit, rowBits, rule)) return false;
  FollowLeftEnd(probe, point, heightLimit, rule);

  const int16_t base = U16(rule.leftRow) > U16(rule.rightRow) ? rule.rightRow : rule.leftRow;
  const uint16_t length = U16(rule.left + rule.right);
  if (!StraightAndAlone(probe, point, rowBits, rule, length)) return false;

  const int16_t start = I16(point.x - rule.left);
  const uint16_t label = U16(LabelHeight(probe, start, base));
  const uint16_t clearance = Clearance(probe, start, base, length);
  if (length < 16) return false;
  const uint16_t height = std::min<uint16_t>(clearance, std::max<uint16_t>(label, 50));

  RECT field{start, I16(base - height), I16(point.x + rule.right), base};
  if (!SkipTextOnRule(probe, length, field) || !NoStrokeAcross(probe, field)) return false;
  result = field;
  return true;
}

}  // namespace tessaly
