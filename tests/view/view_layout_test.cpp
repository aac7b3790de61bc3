#include "view/view_layout.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

constexpr SIZE kMainClient{1000, 700};

TEST(LayOutFormView, PanesDecideWhereTheViewStartsAndHowBigItIs) {
  struct Case {
    bool toolbox;
    bool rulers;
    int16_t x, y, width, height;
  };
  // Width W + 1 - R, height H + 1 - T - R - 20 - 64.
  for (Case c : {Case{false, false, 0, 0, 1001, 617}, Case{true, false, 0, 27, 1001, 590},
                 Case{false, true, 23, 23, 978, 594}, Case{true, true, 23, 50, 978, 567}}) {
    FormViewLayout layout = LayOutFormView(ViewState{}, kMainClient, c.toolbox, c.rulers, std::nullopt);
    EXPECT_EQ(layout.x, c.x);
    EXPECT_EQ(layout.y, c.y);
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.height, c.height);
  }
}

TEST(LayOutFormView, ASmallerScaledPageShrinksTheViewAndResetsThatAxisScroll) {
  const ViewState scrolled{200, 4, 30, 40};
  struct Case {
    SIZE page;
    int16_t width, height;  // expected view size
    int16_t scrollX, scrollY;
  };
  // At 50 % the page shows page x 100 / 200 pixels; the free space is 1001 x 617.
  for (Case c : {Case{{1000, 1000}, 502, 502, 0, 0},      // both axes fit
                 Case{{3000, 1000}, 1001, 502, 30, 0},    // only the height fits
                 Case{{1000, 3000}, 502, 617, 0, 40},     // only the width fits
                 Case{{2002, 1234}, 1001, 617, 30, 40},   // exactly as large: nothing fits "narrower"
                 Case{{2000, 1232}, 1002, 618, 0, 0}}) {  // one pixel narrower: scaled + 2
    FormViewLayout layout = LayOutFormView(scrolled, kMainClient, false, false, c.page);
    EXPECT_EQ(layout.width, c.width) << c.page.cx;
    EXPECT_EQ(layout.height, c.height) << c.page.cy;
    EXPECT_EQ(layout.view, (ViewState{200, 4, c.scrollX, c.scrollY})) << c.page.cx << "x" << c.page.cy;
  }
}

TEST(LayOutFormView, WithoutAPageTheScrollOriginIsKept) {
  const ViewState scrolled{200, 4, 30, 40};
  EXPECT_EQ(LayOutFormView(scrolled, kMainClient, true, true, std::nullopt).view, scrolled);
}

}  // namespace
}  // namespace tessaly
