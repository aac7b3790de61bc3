// The view's page-client conversion against a device context set up from the
// same numbers: what the GDI draws for a page rectangle is exactly the client
// rectangle the view computes, and both convert points alike.
#include <algorithm>
#include <vector>

#include "platform/gdi/drawing.h"
#include "tests/platform/gdi/gdi_test_support.h"
#include "view/view_geometry.h"
#include "view/view_scale.h"

namespace tessaly::test {
namespace {

struct ViewCase {
  int16_t zoom;
  int16_t scrollX;
  int16_t scrollY;
};

class ViewMappingOnContext : public SurfaceTest, public testing::WithParamInterface<ViewCase> {
protected:
  ViewState view() const { return ViewState{GetParam().zoom, 4, GetParam().scrollX, GetParam().scrollY}; }
  static constexpr SIZE kClient{kWidth, kHeight};

  // What a painter does with the view's numbers.
  void Apply(int useScroll) {
    ViewMapping m = PageClientMapping(view(), kClient, useScroll);
    SetMapMode(dc_, MM_ANISOTROPIC);
    SetWindowOrg(dc_, m.x.windowOrg, m.y.windowOrg);
    SetWindowExt(dc_, m.x.windowExt, m.y.windowExt);
    SetViewportOrg(dc_, m.x.viewportOrg, m.y.viewportOrg);
    SetViewportExt(dc_, m.x.viewportExt, m.y.viewportExt);
  }
};

TEST_P(ViewMappingOnContext, PointsConvertAsLPtoDPAndDPtoLPDo) {
  for (int useScroll : {1, 0}) {
    Apply(useScroll);
    for (int16_t v = -100; v < 1400; v += 11) {
      POINT gdi{v, int16_t(1300 - v)};
      POINT ours = gdi;
      ASSERT_TRUE(LPtoDP(dc_, &gdi, 1));
      MapPageClient(&ours, 1, kPageToClient, useScroll, kClient, view());
      EXPECT_EQ(ours, gdi) << "page " << v;
      POINT back = gdi;
      ASSERT_TRUE(DPtoLP(dc_, &back, 1));
      MapPageClient(&ours, 1, kClientToPage, useScroll, kClient, view());
      EXPECT_EQ(ours, back) << "client " << gdi.x << "," << gdi.y;
    }
  }
}

// Painting a field and converting its rectangle agree: every pixel of the
// converted rectangle is painted, and every painted pixel shows part of the
// field as the view's client -> page conversion sees it (so a click there
// hits the field). The painted pixels are exactly PageRectPaintedArea.
TEST_P(ViewMappingOnContext, APaintedFieldAndItsClientRectangleAgree) {
  Apply(1);
  const RECT field{int16_t(GetParam().scrollX + 37), int16_t(GetParam().scrollY + 29),
                   int16_t(GetParam().scrollX + 161), int16_t(GetParam().scrollY + 83)};
  FillRect(dc_, &field, FromGdiObject<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RECT client = field;
  MapRectPageClient(client, kPageToClient, 1, kClient, view());
  ASSERT_LT(client.left, client.right);
  ASSERT_LT(client.top, client.bottom);
  RECT area = PageRectPaintedArea(field, kClient, view());
  auto showsField = [&](int x, int y) {
    POINT first{int16_t(x), int16_t(y)}, next{int16_t(x + 1), int16_t(y + 1)};
    MapPageClient(&first, 1, kClientToPage, 1, kClient, view());
    MapPageClient(&next, 1, kClientToPage, 1, kClient, view());
    int endX = std::max(first.x + 1, int(next.x)), endY = std::max(first.y + 1, int(next.y));
    return first.x < field.right && endX > field.left && first.y < field.bottom && endY > field.top;
  };
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      bool inRect = x >= client.left && x < client.right && y >= client.top && y < client.bottom;
      if (inRect) {
        ASSERT_TRUE(Ink(x, y)) << "unpainted client pixel " << x << "," << y;
      }
      bool inArea = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
      ASSERT_EQ(Ink(x, y), inArea) << "client pixel " << x << "," << y;
      ASSERT_EQ(Ink(x, y), showsField(x, y)) << "client pixel " << x << "," << y;
    }
  }
}

std::vector<ViewCase> Cases() {
  std::vector<ViewCase> cases;
  for (int16_t index = 2; index <= kZoomActualSize; ++index) {
    cases.push_back({FixedZoomScale(index), 0, 0});
    cases.push_back({FixedZoomScale(index), 217, 405});
  }
  for (int16_t computed : {226, 57, 25}) cases.push_back({computed, -13, -40});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryScale, ViewMappingOnContext, testing::ValuesIn(Cases()));

}  // namespace
}  // namespace tessaly::test
