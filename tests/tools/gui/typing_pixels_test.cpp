// What typing shows: the field's text in red at its place, the input mark
// in blue around it, and nothing left behind when the text is erased.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "document/editing_state.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"
#include "resources/command_ids.h"
#include "tests/tools/gui/filling_fixture.h"
#include "view/paint_state.h"

namespace tessaly::test {
namespace {

class TypingPixelsTest : public FillingTest {
protected:
  void SetUp() override {
    FillingTest::SetUp();
    ASSERT_TRUE(StartOnPage(MakeBlankPage(1200, 1600)));
    Command(IDM_ACTUAL_SIZE);
    Pump();
  }
  static int Count(const QImage& image, const RECT& r, bool (*keep)(QRgb)) {
    int n = 0;
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, image.height()); ++y)
      for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, image.width()); ++x) n += keep(image.pixel(x, y));
    return n;
  }
  static bool Red(QRgb p) { return qRed(p) > 150 && qGreen(p) < 120 && qBlue(p) < 120; }
  static bool Blue(QRgb p) { return qBlue(p) > 150 && qRed(p) < 120 && qGreen(p) < 120; }
};

TEST_F(TypingPixelsTest, TypedTextShowsInRedInsideTheBlueFrameAndGoesWhenErased) {
  ClickView(200, 300);
  Type(u"HH");
  const RECT frame = Editing().inputMark;  // client pixels at actual size
  QImage shot = ViewShot();
  ASSERT_FALSE(shot.isNull());
  EXPECT_GT(Count(shot, frame, Red), 50);
  EXPECT_TRUE(Blue(shot.pixel(frame.left, frame.top)));
  EXPECT_TRUE(Blue(shot.pixel(frame.right, frame.bottom)));
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  shot = ViewShot();
  const RECT around{int16_t(frame.left - 1), int16_t(frame.top - 1), int16_t(frame.right + 16), int16_t(frame.bottom + 2)};
  EXPECT_EQ(Count(shot, around, Red), 0);
}

}  // namespace
}  // namespace tessaly::test
