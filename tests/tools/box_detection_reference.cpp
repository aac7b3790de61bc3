#include "tests/tools/box_detection_reference.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace tessaly::reference {
namespace {

// Every coordinate and counter is a 16-bit signed value; these make the
// wrap-around explicit so that the arithmetic never leaves 16 bits.
int16_t S(int32_t v) { return static_cast<int16_t>(v); }
uint16_t U(int32_t v) { return static_cast<uint16_t>(v); }

struct Page {
  const PageView& view;
  int16_t rowBits;      // stride x 8: the exclusive right bound
  int16_t heightLimit;  // the exclusive bottom bound

  bool ink(int16_t x, int16_t y) const {
    if (x < 1 || y < 1 || x >= rowBits || y >= heightLimit) return false;
    if (y >= view.height) return false;  // only when heightLimit exceeds the page
    const int32_t bit = int32_t(x) + int32_t(y) * int32_t(rowBits);
    return ((view.bits[bit / 8] >> (7 - bit % 8)) & 1) == 0;
  }
  bool inkRun4(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3) const {
    return ink(x0, y0) && ink(x1, y1) && ink(x2, y2) && ink(x3, y3);
  }
};

// One line trace. `advance` and `cross` are updated in place. inkAt(position,
// cross value) tests the pixel a candidate stands for.
struct TraceRule {
  int window = 8;
  int crossSteps[5] = {};  // candidate cross offsets, in test order
  int stepCount = 0;
  bool limited = false;
  int16_t limit = 0;  // a step starts only while advance < limit
  bool guarded = false;
  int16_t guardMax = 0;  // candidates count only while advance <= guardMax
};

template <typename InkAt>
void Trace(const TraceRule& rule, int16_t& advance, int16_t& cross, InkAt inkAt) {
  for (;;) {
    if (rule.limited && !(advance < rule.limit)) return;
    const bool guardHolds = !rule.guarded || advance <= rule.guardMax;
    bool found = false;
    for (int k = 0; k < rule.window && !found; ++k) {
      const int16_t position = S(advance + k);
      for (int i = 0; i < rule.stepCount; ++i) {
        const int16_t candidate = S(cross + rule.crossSteps[i]);
        if (guardHolds && inkAt(position, candidate)) {
          cross = candidate;
          advance = S(position + 1);
          found = true;
          break;
        }
      }
    }
    if (!found) return;
  }
}

int Abs16(int16_t v) { return std::abs(int32_t(v)); }

// The end search of the underline trace: rows row, row-1, row+1 in turn, each
// over the eight columns base + sign x k; the first ink pixel wins.
bool FindEnd(const Page& p, int16_t base, int sign, int16_t row, int16_t& k, int16_t& newRow) {
  for (int16_t candidateRow : {row, S(row - 1), S(row + 1)}) {
    for (int16_t i = 0; i < 8; ++i) {
      if (p.ink(S(base + sign * i), candidateRow)) {
        k = i;
        newRow = candidateRow;
        return true;
      }
    }
  }
  return false;
}

int16_t ClosedBox(const Page& p, POINT pt, RECT& result) {
  const int16_t X = pt.x, Y = pt.y, H = p.heightLimit;
  auto rowOfFour = [&](int16_t y) { return p.inkRun4(X, y, S(X - 1), y, S(X - 2), y, S(X + 1), y); };

  int16_t j = 1;  // distance down
  for (;;) {
    if (rowOfFour(S(Y + j))) break;
    if (S(Y + j) >= H || j >= 200) break;
    j = S(j + 1);
  }
  if (j >= 200) return 0;

  int16_t U_ = 1;  // distance up
  for (;;) {
    if (rowOfFour(S(Y - U_))) break;
    if (S(Y - U_ - 1) <= 0 || U_ >= 200) break;
    U_ = S(U_ + 1);
  }
  if (U_ >= 200) return 0;

  int16_t Lf = 0;  // distance left
  for (;;) {
    const int16_t x = S(X - Lf);
    if (p.inkRun4(x, Y, x, S(Y - 1), x, S(Y + 1), x, S(Y + 2))) break;
    if (S(X - (Lf + 1)) <= 0) break;
    Lf = S(Lf + 1);
  }

  // Left line upward.
  int16_t Lu = 1, h = Lf;
  {
    TraceRule rule{8, {0, -1, +1}, 3, true, U_, false, 0};
    Trace(rule, Lu, h, [&](int16_t pos, int16_t c) { return p.ink(S(X - c), S(Y - pos)); });
  }
  // Top line leftward.
  int16_t Tl = 0, n = U_;
  {
    TraceRule rule{8, {0, -1, +1}, 3, true, Lf, false, 0};
    Trace(rule, Tl, n, [&](int16_t pos, int16_t c) { return p.ink(S(X - pos), S(Y - c)); });
  }
  if (Abs16(S(Lf - Tl)) > 8 || Abs16(S(U_ - Lu)) > 8) return 0;

  int16_t Dp = 0;  // distance down again, from the click row
  for (;;) {
    if (rowOfFour(S(Y + Dp))) break;
    if (S(Y + Dp + 1) >= H) break;
    Dp = S(Dp + 1);
  }

  int16_t R = 0;  // distance right
  for (;;) {
    const int16_t x = S(X + R);
    if (p.inkRun4(x, Y, x, S(Y + 1), x, S(Y + 2), x, S(Y - 1))) break;
    if (S(X + R + 1) >= p.rowBits) break;
    R = S(R + 1);
  }

  // Right line downward.
  int16_t Rd = 0, c3 = R;
  {
    TraceRule rule{8, {0, -1, +1}, 3, false, 0, true, Dp};
    Trace(rule, Rd, c3, [&](int16_t pos, int16_t c) { return p.ink(S(X + c), S(Y + pos)); });
  }
  // Bottom line rightward.
  int16_t Br = 0, e = Dp;
  {
    TraceRule rule{8, {0, -1, +1, +2, +3}, 5, false, 0, true, c3};
    Trace(rule, Br, e, [&](int16_t pos, int16_t c) { return p.ink(S(X + pos), S(Y + c)); });
  }

  if (Br == 0 || S(Tl + Br) <= 15 || S(Lu + Rd) <= 15) return 0;

  const int16_t imageWidth = S(p.view.width), imageHeight = S(p.view.height);
  if (S(Lu + Rd) > imageHeight / 3 || S(Tl + Br) > imageWidth / 3) {
    // Left line downward, in windows of three rows.
    int16_t o = 0, c = Lf;
    {
      TraceRule rule{3, {0, +1, -1}, 3, true, Rd, false, 0};
      Trace(rule, o, c, [&](int16_t pos, int16_t cc) { return p.ink(S(X - cc), S(Y + pos)); });
    }
    Lf = c;
    Dp = o;
    if (Abs16(S(Dp - Rd)) > 7) return 0;
    // Right line upward.
    int16_t up = 0, c2 = R;
    {
      TraceRule rule{8, {0, -1, +1}, 3, true, Lu, false, 0};
      Trace(rule, up, c2, [&](int16_t pos, int16_t cc) { return p.ink(S(X + cc), S(Y - pos)); });
    }
    R = c2;
    n = up;
    if (Abs16(S(n - Lu)) > 7) return 0;
  }

  const int16_t bottom = S(Y + std::min(Rd, Dp) - 1);
  if (bottom == 0) return 0;
  result.left = S(X - std::min(Tl, Lf) + 1);
  result.top = S(Y - std::min(n, Lu) + 1);
  result.right = S(X + std::min(R, Br) - 1);
  result.bottom = bottom;
  return bottom;
}

bool Underline(const Page& p, POINT pt, RECT& result) {
  const int16_t X = pt.x, Y = pt.y, H = p.heightLimit;
  const uint16_t uH = U(H), uRowBits = U(p.rowBits);

  // Stage 1: a rule at or below the click.
  int16_t r = 0, s = 0, p3 = 1, p4 = 1, d = 0, e = 0;
  for (;;) {
    s = 0;
    p3 = 1;
    p4 = 1;
    d = S(Y + r);
    e = S(Y + r);
    bool deadStop = false;
    for (;;) {
      if (U(s) > 50) break;
      if (U(d + 1) >= uH || U(d - 1) <= 1 || U(X + p4 + 4) >= uRowBits || U(X - p3 - 4) <= 1) break;
      int16_t k = 0, row = 0;
      if (FindEnd(p, S(X + p4), +1, d, k, row)) {
        s = S(s + k + 1);
        p4 = S(p4 + k + 1);
        d = row;
      } else if (FindEnd(p, S(X - p3), -1, e, k, row)) {
        s = S(s + k + 1);
        p3 = S(p3 + k + 1);
        e = row;
      } else {
        deadStop = true;
        break;
      }
    }
    if (U(s) > 50) break;
    r = S(r + 1);
    if (!(deadStop && r < 100 && U(Y + r) < uH && U(X + p4) < uRowBits)) break;
  }
  if (r >= 100 || U(s) <= 50) return false;

  // Stage 2: the left end, without a length limit.
  d = S(d + 1);
  e = S(e + 1);
  for (;;) {
    if (S(X - p3) < 1 || U(e) <= 1 || U(e) > uH) break;
    int16_t k = 0, row = 0;
    if (!FindEnd(p, S(X - p3), -1, e, k, row)) break;
    s = S(s + k + 1);
    p3 = S(p3 + k + 1);
    e = row;
  }

  // Stage 3: base row, slant and the band 10 rows off the rule.
  const int16_t b = U(e) > U(d) ? d : e;
  const uint16_t L = U(p3 + p4);
  if (!(double(Abs16(S(e - d))) < double(L) * 0.0556)) return false;
  int32_t band = 0;
  for (uint16_t i = 0; i < L; ++i) {
    const int16_t x = S(X - p3 + i);
    const bool hit =
        e > d ? (p.ink(x, S(d - 10)) || p.ink(x, S(e + 10))) : (p.ink(x, S(e - (d - e) - 10)) || p.ink(x, S(e + 10)));
    if (hit) ++band;
  }
  if (std::abs(band - int32_t(L)) > 16 && band > int32_t(L / 5)) return false;
  if (S(X - p3) < 1 || S(X + p4) > p.rowBits) return false;

  // Stage 4: a label left of the rule sets the height.
  auto labelInk = [&](int16_t x, int want) {  // want: 1 any, 3 all
    const bool a = p.ink(x, S(b - 10)), c = p.ink(x, S(b - 12)), f = p.ink(x, S(b - 13));
    return want == 1 ? (a || c || f) : (a && c && f);
  };
  int16_t q = 16;
  {
    int16_t l = 1;
    bool met = false;
    for (;;) {
      const int16_t x = S(X - p3 - l);
      if (labelInk(x, 1)) {
        met = true;
        break;
      }
      if (U(x) <= 1) break;
      l = S(l + 1);
    }
    if (met) {
      int16_t count = 0;
      for (;;) {
        l = S(l + 1);
        const int16_t x = S(X - p3 - l);
        if (labelInk(x, 3)) {
          count = 0;
        } else {
          count = S(count + 1);
        }
        if (count >= 80 || U(x) <= 1) break;
      }
      const int16_t x0 = S(X - p3 - (l - count));
      for (q = 26;; q = S(q + 1)) {
        bool clear = true;
        for (int i = 0; i < 5 && clear; ++i) clear = !p.ink(S(x0 + i), S(b - q));
        if (clear) break;
      }
    }
  }

  // Stage 5: clearance above and the rectangle.
  int16_t o = 17;
  const int16_t colHalf = S(int32_t(L / 2) + X - p3 + 10);
  const int16_t colThreeQuarters = S(int32_t(U(3 * L) / 4) + X - p3 + 10);
  for (;;) {
    if (p.ink(colHalf, S(b - o)) || p.ink(colThreeQuarters, S(b - o)) || U(b - o) <= 1) break;
    o = S(o + 1);
  }
  o = S(o - 10);
  if (U(o) > 100) o = 100;
  if (L < 16) return false;
  const uint16_t B = std::min<uint16_t>(U(o), std::max<uint16_t>(U(q), 50));
  int16_t left = S(X - p3);
  const int16_t top = S(b - B), right = S(X + p4), bottom = b;

  // Stage 6: text standing on the rule moves the left edge.
  int16_t w = 5;
  int32_t g = 0;
  for (;;) {
    g = 0;
    for (uint16_t i = 0; i < L; ++i) g += p.ink(S(left + i), S(b - w)) ? 1 : 0;
    if (w < 50 && S(b - w) != 0 && g < int32_t(L / 20)) {
      w = S(w + 5);
    } else {
      break;
    }
  }
  int16_t C = 0;
  if (g > int32_t(L / 10) && w >= 45) {
    C = S(b - w + 5);
  } else if (w >= 50) {
    C = S(b - 5);
  } else {
    C = S(b - w - 5);
  }
  {
    int16_t blockLeft = left;
    bool firstBlock = true, firstClear = false;
    int32_t inkCount = 0;
    do {
      blockLeft = S(blockLeft + 32);
      inkCount = 0;
      for (int i = 0; i < 32; ++i) inkCount += p.ink(S(blockLeft + i), C) ? 1 : 0;
      if (firstBlock) firstClear = inkCount == 0;
      firstBlock = false;
    } while (blockLeft < right && inkCount != 0);
    if (!firstClear) left = blockLeft;
  }
  if (right <= left) return false;

  // Stage 7: no vertical stroke rising from the rule through a third of the field.
  const int16_t h = S(bottom - top);
  for (int16_t x = left; x < right; x = S(x + 1)) {
    if (!p.ink(x, bottom)) continue;
    int16_t m = 1;
    for (int16_t n = 0; n < h && p.ink(x, S(bottom - n)); n = S(n + 1)) {
      m = S(m + 1);
      if (m >= h / 3) return false;
    }
  }

  result = RECT{left, top, right, bottom};
  return true;
}

Page MakePage(const PageView& page, int16_t heightLimit) { return Page{page, S(page.stride * 8), heightLimit}; }

}  // namespace

bool IsInk(const PageView& page, int16_t heightLimit, int16_t x, int16_t y) {
  return MakePage(page, heightLimit).ink(x, y);
}

int16_t FindClosedBox(const PageView& page, int16_t heightLimit, POINT point, RECT& result) {
  return ClosedBox(MakePage(page, heightLimit), point, result);
}

bool FindUnderlineField(const PageView& page, int16_t heightLimit, POINT point, RECT& result) {
  return Underline(MakePage(page, heightLimit), point, result);
}

int DetectFieldBox(const PageView& page, int16_t heightLimit, POINT point, RECT& result) {
  const Page p = MakePage(page, heightLimit);
  if (ClosedBox(p, point, result) != 0) return 2;
  if (Underline(p, point, result)) return 1;
  return 0;
}

}  // namespace tessaly::reference
