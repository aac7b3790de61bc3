// The closed-box finder: a rectangle enclosed by four ruled lines around the
// point. It measures the distance to a stretch of line in each direction,
// follows the four sides from there, and accepts the box when the sides meet
// at the top-left corner and enclose enough paper.
#include <algorithm>

#include "tools/box_detection.h"

namespace tessaly {
namespace {

// Distances from the point to a short stretch of line across the path.
// Vertical distances need four ink pixels in a row (x, x-1, x-2, x+1);
// horizontal ones four in a column. Only the first looks of up and down are
// limited to 200 rows.
constexpr DistanceSpec kDown{Travel::kDown, 1, 0, 200, {0, -1, -2, 1}};
constexpr DistanceSpec kUp{Travel::kUp, 1, 1, 200, {0, -1, -2, 1}};
constexpr DistanceSpec kLeft{Travel::kLeft, 0, 1, 0, {0, -1, 1, 2}};
constexpr DistanceSpec kDownFromClickRow{Travel::kDown, 0, 1, 0, {0, -1, -2, 1}};
constexpr DistanceSpec kRight{Travel::kRight, 0, 1, 0, {0, 1, 2, -1}};

// The side traces. The cross offset counts away from the point (left lines
// to the left, top lines up, ...); candidates give its change in test order.
constexpr TraceSpec kLeftLineUp{Travel::kUp, -1, 8, WindowOrder::kAcrossFirst, TraceBound::kBelow, 3, {0, -1, 1}};
constexpr TraceSpec kTopLineLeft{Travel::kLeft, -1, 8, WindowOrder::kAcrossFirst, TraceBound::kBelow, 3, {0, -1, 1}};
constexpr TraceSpec kRightLineDown{Travel::kDown, 1, 8, WindowOrder::kAcrossFirst, TraceBound::kAtMost, 3, {0, -1, 1}};
constexpr TraceSpec kBottomLineRight{
    Travel::kRight, 1, 8, WindowOrder::kAcrossFirst, TraceBound::kAtMost, 5, {0, -1, 1, 2, 3}};
// Large boxes only: the left line downward (short window) and the right line upward.
constexpr TraceSpec kLeftLineDown{Travel::kDown, -1, 3, WindowOrder::kAcrossFirst, TraceBound::kBelow, 3, {0, 1, -1}};
constexpr TraceSpec kRightLineUp{Travel::kUp, 1, 8, WindowOrder::kAcrossFirst, TraceBound::kBelow, 3, {0, -1, 1}};

// The two side lines of the top-left corner must meet within this many pixels.
constexpr int kCornerSlack = 8;
// Paper inside the lines must exceed this, across and down.
constexpr int kSmallestSpan = 15;
// In a large box the two sides must agree within this many pixels.
constexpr int kSideSlack = 7;

bool Apart(int16_t a, int16_t b, int slack) {
  const int16_t difference = I16(a - b);
  return difference > slack || difference < -slack;
}

}  // namespace

int16_t FindClosedBox(const PageView& page, int16_t heightLimit, POINT point, RECT& result) {
  const PixelProbe probe(page, ActiveSearchBounds());
  const int16_t X = point.x, Y = point.y;
  const int16_t rowBits = I16(page.stride * 8);

  if (Distance<kDown>(probe, point, heightLimit) >= 200) return 0;
  const int16_t up = Distance<kUp>(probe, point, 0);
  if (up >= 200) return 0;
  int16_t left = Distance<kLeft>(probe, point, 0);

  TraceState leftLine{1, left};
  Trace<kLeftLineUp>(probe, point, leftLine, up);
  const int16_t leftUp = leftLine.advance;
  TraceState topLine{0, up};
  Trace<kTopLineLeft>(probe, point, topLine, left);
  const int16_t topLeft = topLine.advance;
  int16_t topRow = topLine.cross;
  if (Apart(left, topLeft, kCornerSlack) || Apart(up, leftUp, kCornerSlack)) return 0;

  int16_t down = Distance<kDownFromClickRow>(probe, point, heightLimit);
  int16_t right = Distance<kRight>(probe, point, rowBits);
  TraceState rightLine{0, right};
  Trace<kRightLineDown>(probe, point, rightLine, down);
  const int16_t rightDown = rightLine.advance;
  TraceState bottomLine{0, down};
  Trace<kBottomLineRight>(probe, point, bottomLine, rightLine.cross);
  const int16_t bottomRight = bottomLine.advance;

  if (bottomRight == 0 || I16(topLeft + bottomRight) <= kSmallestSpan || I16(leftUp + rightDown) <= kSmallestSpan)
    return 0;

  // A box reaching over a third of the page is checked on both sides, and its
  // bottom taken from how far both side lines reach down.
  if (I16(leftUp + rightDown) > I16(page.height) / 3 || I16(topLeft + bottomRight) > I16(page.width) / 3) {
    TraceState leftDown{0, left};
    Trace<kLeftLineDown>(probe, point, leftDown, rightDown);
    left = leftDown.cross;
    down = leftDown.advance;
    if (Apart(down, rightDown, kSideSlack)) return 0;
    TraceState rightUp{0, right};
    Trace<kRightLineUp>(probe, point, rightUp, leftUp);
    right = rightUp.cross;
    topRow = rightUp.advance;
    if (Apart(topRow, leftUp, kSideSlack)) return 0;
  }

  result.left = I16(X - std::min(topLeft, left) + 1);
  result.top = I16(Y - std::min(topRow, leftUp) + 1);
  result.right = I16(X + std::min(right, bottomRight) - 1);
  result.bottom = I16(Y + std::min(rightDown, down) - 1);
  return result.bottom;
}

}  // namespace tessaly
