#include "view/field_into_view.h"

#include <gtest/gtest.h>

#include "view/view_geometry.h"

namespace tessaly {
namespace {

constexpr SIZE kLetterPage{2550, 3300};
constexpr SIZE kClient{600, 400};

// 50 % (fit width choice), scrolled well down the page.
constexpr ViewState kHalfScrolled{200, kZoomFitWidth, 0, 1000};

TEST(FieldIntoView, AFieldThirtyPixelsFromThePageTopScrollsToZeroNotMinusTen) {
  FieldIntoViewPlan plan = PlanFieldIntoView(kHalfScrolled, kLetterPage, kClient, RECT{300, 30, 500, 80}, true);
  EXPECT_TRUE(plan.outsideView);
  EXPECT_EQ(plan.view.scrollY, 0);
  EXPECT_EQ(plan.view.scrollX, 280);
  EXPECT_TRUE(plan.repaint);
  EXPECT_EQ(plan.repaintArea, (RECT{0, 0, 600, 400}));
  EXPECT_FALSE(plan.scrollContents);
  // The rectangle handed back is the field at the new origin.
  EXPECT_EQ(plan.clientRect, (RECT{10, 15, 110, 40}));
}

TEST(FieldIntoView, TheNewOriginLeavesFortyPixelsAboveAndTwentyLeftWithinThePage) {
  struct Case {
    RECT field;
    int16_t scrollX, scrollY;
  };
  // maxX = 2550 - 601 x 200 / 100 = 1348; maxY = 3300 - 401 x 2 = 2498.
  for (Case c : {Case{{900, 1800, 1000, 1850}, 880, 1760}, Case{{2400, 3200, 2500, 3250}, 1348, 2498},
                 Case{{10, 2500, 60, 2550}, 0, 2460}}) {
    FieldIntoViewPlan plan = PlanFieldIntoView(kHalfScrolled, kLetterPage, kClient, c.field, true);
    EXPECT_EQ(plan.view.scrollX, c.scrollX) << c.field.left;
    EXPECT_EQ(plan.view.scrollY, c.scrollY) << c.field.top;
    EXPECT_EQ(plan.view.zoomScale, 200);
    EXPECT_EQ(plan.clientRect, FieldClientRect(plan.view, kClient, c.field));
  }
}

TEST(FieldIntoView, APageShorterThanTheViewGivesANegativeOrigin) {
  // maxY = 300 - 401 = -101.
  ViewState actual{100, kZoomActualSize, 0, 0};
  FieldIntoViewPlan plan = PlanFieldIntoView(actual, SIZE{2550, 300}, kClient, RECT{900, 250, 1000, 280}, true);
  EXPECT_EQ(plan.view.scrollY, -101);
  EXPECT_EQ(plan.view.scrollX, 880);  // within maxX = 2550 - 601
}

TEST(FieldIntoView, AFieldAlreadyInsideOrNoScrollAskedOnlyMapsIt) {
  RECT inside{100, 1100, 300, 1200};  // client (50, 50)-(150, 100)
  FieldIntoViewPlan plan = PlanFieldIntoView(kHalfScrolled, kLetterPage, kClient, inside, true);
  EXPECT_FALSE(plan.outsideView);
  EXPECT_FALSE(plan.repaint);
  EXPECT_EQ(plan.view, kHalfScrolled);
  EXPECT_EQ(plan.clientRect, (RECT{50, 50, 150, 100}));

  FieldIntoViewPlan unasked = PlanFieldIntoView(kHalfScrolled, kLetterPage, kClient, RECT{300, 30, 500, 80}, false);
  EXPECT_FALSE(unasked.outsideView);
  EXPECT_EQ(unasked.view, kHalfScrolled);
  EXPECT_EQ(unasked.clientRect, (RECT{150, -485, 250, -460}));
}

TEST(FieldIntoView, AFieldWhoseTopCentreIsVisibleStaysWhereItIs) {
  // Client (250, 350)-(350, 450): its lower half is cut off, its top centre is in view.
  FieldIntoViewPlan plan = PlanFieldIntoView(kHalfScrolled, kLetterPage, kClient, RECT{500, 1700, 700, 1900}, true);
  EXPECT_TRUE(plan.outsideView);
  EXPECT_EQ(plan.view, kHalfScrolled);
  EXPECT_FALSE(plan.repaint);
  EXPECT_FALSE(plan.scrollContents);
  EXPECT_EQ(plan.clientRect, (RECT{250, 350, 350, 450}));
}

TEST(FieldIntoView, AnEmptyFieldIsWidenedToOnePixel) {
  EXPECT_EQ(FieldClientRect(kHalfScrolled, kClient, RECT{100, 1100, 100, 1100}), (RECT{50, 50, 51, 51}));
  EXPECT_EQ(FieldClientRect(kHalfScrolled, kClient, RECT{100, 1100, 101, 1101}), (RECT{50, 50, 51, 51}));
}

TEST(FieldIntoView, FullPageKeepsScrollXAndScrollsTheContentsUpward) {
  // Full page at 341 of a page shorter than the view: maxY = 1000 - 401 x 341 / 100 = -367.
  ViewState full{341, kZoomFullPage, 5, 100};
  const SIZE page{1200, 1000};
  FieldIntoViewPlan plan = PlanFieldIntoView(full, page, kClient, RECT{600, 20, 700, 60}, true);
  EXPECT_TRUE(plan.outsideView);
  EXPECT_EQ(plan.view.scrollX, 5);
  EXPECT_EQ(plan.view.scrollY, -367);
  ASSERT_TRUE(plan.scrollContents);
  EXPECT_EQ(plan.scrollBy, (100 + 367) * 100 / 341);  // 136 client pixels down
  EXPECT_EQ(plan.repaintArea, (RECT{0, 0, 600, 136}));
  EXPECT_EQ(plan.clientRect, FieldClientRect(plan.view, kClient, RECT{600, 20, 700, 60}));
}

TEST(FieldIntoView, FullPageScrollingFurtherDownRepaintsTheWholeView) {
  // A full page of a long page; the new origin is below the old one.
  ViewState full{150, kZoomFullPage, 0, 0};
  FieldIntoViewPlan plan = PlanFieldIntoView(full, SIZE{900, 3000}, kClient, RECT{100, 1500, 200, 1550}, true);
  EXPECT_EQ(plan.view.scrollY, 1460);
  EXPECT_EQ(plan.view.scrollX, 0);
  EXPECT_FALSE(plan.scrollContents);
  EXPECT_TRUE(plan.repaint);
  EXPECT_EQ(plan.repaintArea, (RECT{0, 0, 600, 400}));
}

TEST(FieldIntoView, FullPageWhereTheFieldsTopCentreWouldBeRepaintedKeepsTheOrigin) {
  // Scrolling from 100 to -367 would move the contents 136 pixels down and
  // repaint the strip above them. This field (page rows 200..2000) starts at
  // client row 29, inside that strip, and runs past the view's bottom: it
  // stays, and nothing is moved.
  ViewState full{341, kZoomFullPage, 5, 100};
  const SIZE page{1200, 1000};
  FieldIntoViewPlan plan = PlanFieldIntoView(full, page, kClient, RECT{600, 200, 700, 2000}, true);
  EXPECT_TRUE(plan.outsideView);
  EXPECT_EQ(plan.view, full);
  EXPECT_FALSE(plan.scrollContents);
  EXPECT_FALSE(plan.repaint);
}

}  // namespace
}  // namespace tessaly
