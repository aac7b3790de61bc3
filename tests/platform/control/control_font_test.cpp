// A control shows its WM_SETFONT font as TextOut on a window shows it: the
// same substituted face and the same em, so a dialog's controls and text
// drawn in the same font look alike.
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QWidget>
#include <cmath>
#include <string>

#include "platform/base/logfont.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/window/paint.h"
#include "platform/window/window_qt.h"
#include "tests/platform/control/control_test_support.h"

namespace tessaly::test {
namespace {

struct FontCase {
  const char* name;
  const char* face;
  int16_t height;  // lfHeight: negative = em, positive = cell
  int16_t weight;
};

class ControlFontTest : public ControlTest, public ::testing::WithParamInterface<FontCase> {
 protected:
  // The text metrics and face of `font` on a window context of the parent.
  void GdiView(HFONT font, TEXTMETRIC* tm, std::string* face) {
    HDC dc = GetDC(parent_);
    HGDIOBJ old = SelectObject(dc, ToGdiObject(font));
    ASSERT_TRUE(GetTextMetrics(dc, tm));
    char name[64] = {};
    GetTextFace(dc, sizeof name, name);
    *face = name;
    SelectObject(dc, old);
    ReleaseDC(parent_, dc);
  }
};

TEST_P(ControlFontTest, ControlFontIsTheFontTextOutDrawsWith) {
  const FontCase& c = GetParam();
  HFONT font = CreateFont(c.height, 0, 0, 0, c.weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, c.face);
  ASSERT_FALSE(IsNull(font));
  TEXTMETRIC tm;
  std::string face;
  GdiView(font, &tm, &face);
  EXPECT_EQ(face, c.face);  // the drawing layer reports the face asked for

  HWND edit = MakeControl("EDIT", WS_BORDER, 10, 10, 150, 24, 5);
  HWND combo = MakeControl("COMBOBOX", CBS_DROPDOWNLIST, 10, 40, 150, 100, 6);
  SendMessage(edit, WM_SETFONT, static_cast<WPARAM>(font), 0);
  SendMessage(combo, WM_SETFONT, static_cast<WPARAM>(font), 0);
  QComboBox* field = WidgetOf(combo)->findChild<QComboBox*>();
  ASSERT_NE(field, nullptr);
  for (QWidget* shown : {WidgetOf(edit), static_cast<QWidget*>(field)}) {
    SCOPED_TRACE(shown->metaObject()->className());
    QFont qt = shown->font();
    QFontInfo info(qt);
    // The face the drawing layer substitutes (metric-compatible), not the
    // font system's own pick for a Windows face name.
    EXPECT_EQ(info.family().toStdString(), c.face[0] == 'C' ? "Liberation Mono"
                                          : c.face[0] == 'T' ? "Liberation Serif"
                                                             : "Liberation Sans");
    EXPECT_EQ(info.bold(), c.weight >= 700);
    // Same em: the character height (cell less internal leading) and the
    // cell agree with the drawing layer's metrics to the rounding.
    QFontMetricsF metrics(qt);
    EXPECT_NEAR(info.pixelSize(), tm.tmHeight - tm.tmInternalLeading, 1.0);
    EXPECT_NEAR(metrics.ascent(), tm.tmAscent, 1.0);
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), tm.tmHeight, 1.0);
    if (c.height < 0) {
      EXPECT_EQ(info.pixelSize(), -c.height);
    }
  }
  DestroyWindow(edit);
  DestroyWindow(combo);
  DeleteObject(ToGdiObject(font));
}

INSTANTIATE_TEST_SUITE_P(
    Faces, ControlFontTest,
    ::testing::Values(FontCase{"Arial13", "Arial", -13, 400},
                      FontCase{"DialogFont", "MS Sans Serif", -11, 700},
                      FontCase{"TimesCell16", "Times New Roman", 16, 400},
                      FontCase{"Courier13", "Courier New", -13, 400}),
    [](const ::testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

using ControlFontHandleTest = ControlTest;

TEST_F(ControlFontHandleTest, NoFontHandleShowsTheApplicationFontAgain) {
  HWND edit = MakeControl("EDIT", WS_BORDER, 10, 10, 150, 24, 5);
  LOGFONT lf;
  lf.lfHeight = -30;
  HFONT font = CreateFontIndirect(&lf);
  SendMessage(edit, WM_SETFONT, static_cast<WPARAM>(font), 0);
  EXPECT_EQ(QFontInfo(WidgetOf(edit)->font()).pixelSize(), 30);
  SendMessage(edit, WM_SETFONT, 0, 0);
  EXPECT_NE(QFontInfo(WidgetOf(edit)->font()).pixelSize(), 30);
  DeleteObject(ToGdiObject(font));
}

}  // namespace
}  // namespace tessaly::test
