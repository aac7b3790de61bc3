// The status bar driven as the program drives it: created in a main window,
// told by messages, long-operation calls and pointer input, judged by its
// pixels.
#include "panes/gui/status_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <vector>

#include "document/form_document.h"
#include "panes/gui/ui_font.h"
#include "panes/status_bar_layout.h"
#include "platform/base/global_memory.h"
#include "platform/base/long_operation.h"
#include "platform/base/resource_registry.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/menu/menu.h"
#include "platform/window/cursor.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_qt.h"
#include "platform/window/window_state.h"
#include "resources/program_resources.h"
#include "tests/platform/support/menu_testing.h"
#include "tests/platform/support/qt_app.h"
#include "tests/platform/support/qt_input.h"
#include "view/view_state.h"

// Readable failures: colours as rgb(), pictures by size.
inline void PrintTo(const QColor& c, std::ostream* os) {
  *os << "rgb(" << c.red() << ", " << c.green() << ", " << c.blue() << ")";
}
// Found by argument-dependent lookup, so it has to stand in the global namespace, where QImage
// lives. Two equal sizes in a failure mean that the pixels differ.
inline void PrintTo(const QImage& image, std::ostream* os) {
  *os << "image " << image.width() << " x " << image.height();
}

namespace tessaly {
namespace {

// The main window is a popup without a border, so the size it is created with is also its client
// size.
constexpr int kMainWidth = 420;   // main client area
constexpr int kMainHeight = 120;
const QColor kLightGrey(192, 192, 192);
const QColor kBlue(0, 0, 255);
const QColor kScribble(255, 0, 0);  // a colour the bar never draws

// Serves both the main window and the reference window; neither needs behaviour of its own.
LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Records the calls a sink gets, to see the bar take and give back the role.
struct RecordingSink : LongOperationSink {
  std::vector<int> calls;  // text ids of begin, percentages, -1 for end
  void begin(uint16_t textId) override { calls.push_back(textId); }
  void progress(int percent) override { calls.push_back(percent); }
  void end() override { calls.push_back(-1); }
};

// Each test creates a bar in `main_`, works out where its panes must lie with the layout
// functions, and compares its pixels with the same text drawn on `reference_`. The window system,
// menus, resources and document are global, so they are reset on both sides of a test.
class StatusBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureQtApp();
    ResetWindowSystem();
    ResetMenus();
    ResetGdiState();
    ResetResources();
    ResetStatusBar();
    SetLongOperationSink(nullptr);
    ResetFormDocument();
    ResetViewState();
    // Has to follow ResetResources, which would drop the font, bitmap and menu again.
    RegisterProgramResources();
    WNDCLASS wc;
    wc.lpfnWndProc = &HostProc;
    wc.hbrBackground = FromGdiObject<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "StatusHost";
    ASSERT_TRUE(RegisterClass(wc));
    ASSERT_TRUE(RegisterStatusBarClass(1));
    main_ = CreateWindow("StatusHost", "main", WS_POPUP | WS_VISIBLE, 30, 40, kMainWidth,
                         kMainHeight, HWND{}, HMENU{}, 1, nullptr);
    ASSERT_FALSE(IsNull(main_));
  }

  void TearDown() override {
    // The hooks capture locals of the test body by reference, and those are gone by now.
    SetMenuOpenedHook(nullptr);
    CloseMenus();
    ResetWindowSystem();
    ResetStatusBar();
    // A test may leave its own local sink registered, which no longer exists here.
    SetLongOperationSink(nullptr);
    ResetFormDocument();
    ResetMenus();
    ResetResources();
    ResetGdiState();
  }

  // The first paint arrives as a message, so the bar is pumped before its pixels are read.
  HWND MakeBar() {
    HWND bar = CreateStatusBar(main_, 1, kMainWidth, kMainHeight);
    EXPECT_FALSE(IsNull(bar));
    Pump();
    return bar;
  }

  static void Pump() {
    MSG msg;
    // PeekMessage returns at once on an empty queue, where GetMessage would wait. The further
    // rounds pick up messages that turn up after the queue has run empty.
    for (int round = 0; round < 3; ++round) {
      while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
  }

  // Reads what the window last painted, from its backing store, without causing a repaint.
  static QColor Pixel(HWND hwnd, int x, int y) { return QColor(BackingStoreOf(hwnd)->pixel(x, y)); }
  // Changes the picture behind the bar's back: the pixel survives until the bar paints over it,
  // which shows whether a call redrew anything.
  static void Scribble(HWND hwnd, int x, int y) { BackingStoreOf(hwnd)->setPixel(x, y, kScribble.rgb()); }

  static const StatusBarPanes& Panes() { return panes_; }
  // Works from the present client area, so it has to be called again after each resize. "888%" is
  // the sample whose width reserves room for the zoom text.
  void TakePanes(HWND bar) {
    RECT client;
    GetClientRect(bar, &client);
    panes_ = ComputeStatusBarPanes(client, UiFontAverageWidth(bar), UiFontWidth(bar, "888%"));
  }

  // Average character width of the "SHOWFONT" font on a context of `hwnd`.
  static int UiFontAverageWidth(HWND hwnd) {
    LOGFONT logfont;
    EXPECT_TRUE(LoadUiFont(1, &logfont));
    HFONT font = CreateFontIndirect(&logfont);
    HDC dc = GetDC(hwnd);
    SelectObject(dc, font);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    // The context goes first, so the font is no longer in use when it is deleted.
    ReleaseDC(hwnd, dc);
    DeleteObject(font);
    return metrics.tmAveCharWidth;
  }

  // Width of `text` in the "SHOWFONT" font (its digits are all as wide).
  static int UiFontWidth(HWND hwnd, const char* text) {
    LOGFONT logfont;
    EXPECT_TRUE(LoadUiFont(1, &logfont));
    HFONT font = CreateFontIndirect(&logfont);
    HDC dc = GetDC(hwnd);
    SelectObject(dc, font);
    // GetTextExtent packs the width into the low word and the height into the high word.
    const int width = LOWORD(GetTextExtent(dc, text, static_cast<int>(std::strlen(text))));
    ReleaseDC(hwnd, dc);
    DeleteObject(font);
    return width;
  }

  // `text` as the bar should show it in `area`: light grey, the ui font,
  // black, on one line, vertically centred; drawn on a window of the bar's
  // size so the two can be compared pixel by pixel.
  QImage Expected(const char* text, RECT area, UINT align) {
    // Created on first use and kept for the rest of the test. Its height comes from the bar, so a
    // bar must exist. It is as wide as the main window, so areas of narrower bars fit at the same
    // coordinates.
    if (IsNull(reference_)) {
      RECT client;
      GetClientRect(StatusBarWindow(), &client);
      reference_ = CreateWindow("StatusHost", "reference", WS_POPUP | WS_VISIBLE, 500, 400,
                                kMainWidth, client.bottom, HWND{}, HMENU{}, 1, nullptr);
    }
    LOGFONT logfont;
    EXPECT_TRUE(LoadUiFont(1, &logfont));
    HFONT font = CreateFontIndirect(&logfont);
    HDC dc = GetDC(reference_);
    SelectObject(dc, font);
    // The area is filled before each drawing, which also wipes the text of an earlier call.
    FillRect(dc, &area, FromGdiObject<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text, -1, &area, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ReleaseDC(reference_, dc);
    DeleteObject(font);
    return Area(reference_, area);
  }

  // Right and bottom are exclusive, as in GDI, so their differences are the size.
  static QImage Area(HWND hwnd, RECT r) {
    return BackingStoreOf(hwnd)->copy(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  static int CountColour(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) n += QColor(image.pixel(x, y)) == colour;
    }
    return n;
  }
  // Text is smoothed: count the pixels nearer the text colour than the ground.
  static int CountLight(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) n += QColor(image.pixel(x, y)).red() > 128;
    }
    return n;
  }
  // Meant for black text on light grey, whose red of 192 stays out. Pure blue has a red of 0 and
  // would count as dark.
  static int CountDark(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) n += QColor(image.pixel(x, y)).red() < 96;
    }
    return n;
  }
  // Blue, white, or a blend of the two.
  static bool AllBlueOrWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c(image.pixel(x, y));
        // Mixing blue with white leaves blue at 255 and raises red and green equally. Light grey
        // fails, because its blue is 192.
        if (c.blue() != 255 || c.red() != c.green()) return false;
      }
    }
    return true;
  }
  static bool AllOneColour(const QImage& image, const QColor& colour) {
    return CountColour(image, colour) == image.width() * image.height();
  }

  // The zoom popup needs both a page image and an open document. The 16 bytes only make the handle
  // non-null.
  void LoadPage() {
    Doc().pageImage = GlobalAlloc(0, 16);
    Doc().documentOpen = true;
  }

  static std::string ScratchPath(const char* name) {
    const char* dir = std::getenv("TESSALY_TEST_TMP");
    // An unset variable falls back to the system's temporary directory; a directory that exists
    // already is no error.
    std::filesystem::path base = dir ? dir : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(base);
    return (base / name).string();
  }

  HWND main_{};
  HWND reference_{};
  // Static, so it outlives a test: a test has to compute the panes before it reads them.
  static StatusBarPanes panes_;
};

StatusBarPanes StatusBarTest::panes_;

TEST_F(StatusBarTest, ClassAndPlace) {
  WNDCLASS wc;
  ASSERT_TRUE(GetClassInfo(1, "IMC_STAT20", &wc));
  EXPECT_EQ(wc.style, CS_DBLCLKS);
  EXPECT_EQ(wc.hCursor, LoadCursor(0, IDC_ARROW));
  EXPECT_EQ(wc.hbrBackground, FromGdiObject<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  HWND bar = MakeBar();
  EXPECT_EQ(StatusBarWindow(), bar);
  EXPECT_EQ(GetParent(bar), main_);
  RECT window;
  GetWindowRect(bar, &window);
  POINT origin{0, 0};
  // GetWindowRect gives screen coordinates, so the main window's client origin is taken off below.
  ClientToScreen(main_, &origin);
  EXPECT_EQ(window.left - origin.x, 0);
  EXPECT_EQ(window.top - origin.y, kMainHeight - 20);
  // 420 - 84 = 336 pixels; the bar leaves the right end of the main window's bottom strip free.
  EXPECT_EQ(window.right - window.left, kMainWidth - 84);  // no border
  EXPECT_EQ(window.bottom - window.top, 20);
}

TEST_F(StatusBarTest, PanesUseTheUiFontAndFollowEveryResize) {
  HWND bar = MakeBar();
  TakePanes(bar);
  // The system font is wider: the panes must come from the bar's own font.
  HDC dc = GetDC(bar);
  TEXTMETRIC system;
  GetTextMetrics(dc, &system);
  ReleaseDC(bar, dc);
  // Were both widths equal, the checks below could not tell which font the panes were computed
  // from.
  ASSERT_NE(system.tmAveCharWidth, UiFontAverageWidth(bar));
  // The scale counts inversely: 10000 / 400 gives 25%.
  View().zoomScale = 400;
  SendMessage(bar, WM_COMMAND, kCmdZoomChanged, 0);
  EXPECT_EQ(Area(bar, ZoomTextArea(Panes().zoom)), Expected("25%", ZoomTextArea(Panes().zoom), DT_LEFT));
  // A narrower bar (a smaller main window) or a wider one: the zoom box moves
  // with the bar's right edge instead of vanishing beyond it.
  for (int width : {200, 280, kMainWidth - 40}) {
    MoveWindow(bar, 0, kMainHeight - 20, width, 20, true);
    Pump();
    // The old rectangles no longer hold for the new width; at 200 the zoom pane must now end at
    // 195.
    TakePanes(bar);
    ASSERT_EQ(Panes().zoom.right, width - 5) << width;
    const RECT zoomArea = ZoomTextArea(Panes().zoom);
    EXPECT_EQ(Area(bar, zoomArea), Expected("25%", zoomArea, DT_LEFT)) << width;
    // `right` is exclusive, so this is the first column outside the pane, where its white frame
    // line runs.
    EXPECT_EQ(Pixel(bar, Panes().zoom.right, (Panes().zoom.top + Panes().zoom.bottom) / 2), QColor(Qt::white))
        << width;
    EXPECT_EQ(Panes().help.right, Panes().zoom.left - 10) << width;
  }
}

// The percentage fits its box whatever its number of digits: nothing of it
// is cut at the box's right edge.
TEST_F(StatusBarTest, ZoomTextFitsItsBox) {
  HWND bar = MakeBar();
  for (auto [scale, text] : {std::pair<int16_t, const char*>{100, "100%"}, {24, "416%"}, {3, "3333%"}}) {
    View().zoomScale = scale;
    SendMessage(bar, WM_COMMAND, kCmdZoomChanged, 0);
    Pump();
    TakePanes(bar);
    RECT client;
    GetClientRect(bar, &client);
    // A text wider than "888%", such as "3333%", widens the zoom pane, so the layout from
    // TakePanes is replaced by one that uses the larger width.
    panes_ = ComputeStatusBarPanes(client, UiFontAverageWidth(bar),
                                   std::max(UiFontWidth(bar, "888%"), UiFontWidth(bar, text)));
    const RECT area = ZoomTextArea(Panes().zoom);
    EXPECT_GE(area.right - area.left, UiFontWidth(bar, text) + 2) << text;
    EXPECT_EQ(Area(bar, area), Expected(text, area, DT_LEFT)) << text;
    // The last two columns of the text area hold no ink of the text.
    const RECT edge{static_cast<int16_t>(area.right - 2), area.top, area.right, area.bottom};
    EXPECT_EQ(CountDark(Area(bar, edge)), 0) << text;
  }
}

TEST_F(StatusBarTest, PaintsEdgeLinesAndSunkenFrames) {
  HWND bar = MakeBar();
  TakePanes(bar);
  RECT client;
  GetClientRect(bar, &client);
  for (int x : {0, client.right / 2, client.right - 1}) {
    EXPECT_EQ(Pixel(bar, x, 0), QColor(Qt::black)) << x;
    EXPECT_EQ(Pixel(bar, x, 1), QColor(Qt::white)) << x;
  }
  const QColor dark(128, 128, 128);
  // Dark lines above and to the left with white ones below and to the right make a pane look
  // sunken. They lie just outside the pane's rectangle.
  for (const RECT& p : {Panes().help, Panes().zoom}) {
    const int midX = (p.left + p.right) / 2;
    const int midY = (p.top + p.bottom) / 2;
    EXPECT_EQ(Pixel(bar, midX, p.top - 1), dark);
    EXPECT_EQ(Pixel(bar, p.left - 1, midY), dark);
    EXPECT_EQ(Pixel(bar, midX, p.bottom), QColor(Qt::white));
    EXPECT_EQ(Pixel(bar, p.right, midY), QColor(Qt::white));
    EXPECT_EQ(Pixel(bar, p.left, midY), kLightGrey);  // the pane itself stays grey
  }
  // The magnifier sits 4 pixels into the zoom pane and is not plain grey.
  const RECT magnifier{static_cast<int16_t>(Panes().zoom.left + 4), Panes().zoom.top,
                       static_cast<int16_t>(Panes().zoom.left + 17), Panes().zoom.bottom};
  EXPECT_GT(CountColour(Area(bar, magnifier), QColor(Qt::black)), 10);
  // No scale has been set since the view state was reset, so this is the starting value.
  EXPECT_EQ(Area(bar, ZoomTextArea(Panes().zoom)), Expected("100%", ZoomTextArea(Panes().zoom), DT_LEFT));
}

TEST_F(StatusBarTest, ZoomBoxShowsTheTruncatedPercentage) {
  HWND bar = MakeBar();
  TakePanes(bar);
  const RECT area = ZoomTextArea(Panes().zoom);
  // 10000 / 226 is 44.2 and 10000 / 133 is 75.2; the fraction is dropped.
  const std::pair<int16_t, const char*> cases[] = {{400, "25%"}, {226, "44%"}, {133, "75%"}};
  for (auto [scale, text] : cases) {
    View().zoomScale = scale;
    SendMessage(bar, WM_COMMAND, kCmdZoomChanged, 0);
    EXPECT_EQ(Area(bar, area), Expected(text, area, DT_LEFT)) << scale;
  }
  // A different number has to give a different picture, or the matches above would prove nothing.
  EXPECT_NE(Area(bar, area), Expected("45%", area, DT_LEFT));
}

TEST_F(StatusBarTest, ZoomBoxDrawsNothingWithoutAScale) {
  HWND bar = MakeBar();
  TakePanes(bar);
  // A scale of 0 has no percentage, as 10000 cannot be divided by it.
  View().zoomScale = 0;
  // 25 pixels in is to the right of the magnifier, which ends at 17. The mark survives only if not
  // even the background is filled.
  const int x = Panes().zoom.left + 25, y = Panes().zoom.top + 2;
  Scribble(bar, x, y);
  SendMessage(bar, WM_COMMAND, kCmdZoomChanged, 0);
  EXPECT_EQ(Pixel(bar, x, y), kScribble);
}

TEST_F(StatusBarTest, SameHelpIdTwiceRedrawsNothing) {
  HWND bar = MakeBar();
  TakePanes(bar);
  const RECT area = HelpTextArea(Panes().help);
  ShowStatusHelp(1068);
  EXPECT_EQ(StatusBarHelpId(), 1068);
  EXPECT_EQ(Area(bar, area), Expected("On line help", area, DT_LEFT));
  // Near the right end of the line, away from the text, so a redraw would fill this pixel with
  // grey.
  const int x = area.right - 2, y = area.top + 1;
  Scribble(bar, x, y);
  ShowStatusHelp(1068);
  EXPECT_EQ(Pixel(bar, x, y), kScribble);
  // A new id must redraw, which also wipes the mark: the comparison covers the whole area.
  ShowStatusHelp(1064);
  EXPECT_EQ(Area(bar, area), Expected("Click at a desired position to create a new field", area, DT_LEFT));
  // An id without a string empties the line.
  ShowStatusHelp(9999);
  EXPECT_TRUE(AllOneColour(Area(bar, area), kLightGrey));
}

TEST_F(StatusBarTest, HelpIgnoredWhilePrintingDialogIsVisible) {
  HWND bar = MakeBar();
  TakePanes(bar);
  const RECT area = HelpTextArea(Panes().help);
  bool printing = false;
  // The query reads `printing` by reference, so the test opens and closes the dialog just by
  // setting the flag.
  SetPrintingDialogVisibleQuery([&] { return printing; });
  ShowStatusHelp(52);
  printing = true;
  const QImage shown = Area(bar, area);
  ShowStatusHelp(1068);
  ShowStatusHelp(kHelpNone);
  // The refused ids must not be stored either. If 1068 were, the call after the dialog closes
  // would count as a repeat and draw nothing.
  EXPECT_EQ(StatusBarHelpId(), 52);
  EXPECT_EQ(Area(bar, area), shown);
  printing = false;
  ShowStatusHelp(1068);
  EXPECT_EQ(Area(bar, area), Expected("On line help", area, DT_LEFT));
}

TEST_F(StatusBarTest, LongOperationShowsWaitCursorProgressAndEnds) {
  HWND bar = MakeBar();
  TakePanes(bar);
  const HCURSOR before = LoadCursor(0, IDC_ARROW);
  // A known cursor is set first, so that its return at the end can be checked.
  SetCursor(before);
  BeginLongOperation(51);
  EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_WAIT));
  const RECT area = HelpTextArea(Panes().help);
  EXPECT_EQ(Area(bar, area), Expected("Save form...", area, DT_LEFT));

  ShowProgress(40);
  EXPECT_EQ(StatusBarPercent(), 40);
  ASSERT_TRUE(SaveWindowImage(bar, ScratchPath("status_bar_progress.png")));
  HDC dc = GetDC(bar);
  LOGFONT logfont;
  LoadUiFont(1, &logfont);
  HFONT font = CreateFontIndirect(&logfont);
  SelectObject(dc, font);
  // The percentage box is sized for "100%", so it keeps its width while the number grows.
  const int boxText = LOWORD(GetTextExtent(dc, "100%", 4));
  ReleaseDC(bar, dc);
  DeleteObject(font);
  const ProgressLayout layout = ComputeProgressLayout(Panes().help, boxText, 40);
  // Two-digit values get a leading blank, which shifts the centred text.
  EXPECT_EQ(Area(bar, layout.box), Expected(" 40%", layout.box, DT_CENTER));
  for (int y = layout.box.top; y < layout.box.bottom; ++y) {
    EXPECT_EQ(Pixel(bar, layout.edgeX, y), QColor(Qt::white)) << y;
  }
  // Done share: blue with the operation's name in white; the rest light grey.
  const QImage done = Area(bar, layout.done);
  const QImage rest = Area(bar, layout.rest);
  EXPECT_GT(CountLight(done), 20);
  EXPECT_TRUE(AllBlueOrWhite(done));
  // Opposite corners of the done part are plain blue, so the fill reaches its edges and the text
  // stays clear of them.
  EXPECT_EQ(Pixel(bar, layout.done.left, layout.done.top), kBlue);
  EXPECT_EQ(Pixel(bar, layout.done.right - 1, layout.done.bottom - 1), kBlue);
  EXPECT_EQ(Pixel(bar, layout.rest.left, layout.rest.top), kLightGrey);
  EXPECT_TRUE(AllOneColour(rest, kLightGrey));  // the name ends before 40 % of the pane

  EndLongOperation();
  EXPECT_EQ(GetCursor(), before);
  // Ending also clears the stored help id, and the cursor from before the operation comes back.
  EXPECT_EQ(StatusBarHelpId(), kHelpNone);
  EXPECT_TRUE(AllOneColour(Area(bar, area), kLightGrey));
  EXPECT_EQ(StatusBarPercent(), 40);  // the last percentage stays
}

TEST_F(StatusBarTest, NameRunsAcrossTheSplitInBothColours) {
  HWND bar = MakeBar();
  TakePanes(bar);
  BeginLongOperation(52);
  ShowProgress(10);  // the split falls inside "Printing..."
  HDC dc = GetDC(bar);
  LOGFONT logfont;
  LoadUiFont(1, &logfont);
  HFONT font = CreateFontIndirect(&logfont);
  SelectObject(dc, font);
  const int boxText = LOWORD(GetTextExtent(dc, "100%", 4));
  const int nameWidth = LOWORD(GetTextExtent(dc, "Printing...", 11));
  ReleaseDC(bar, dc);
  DeleteObject(font);
  const ProgressLayout layout = ComputeProgressLayout(Panes().help, boxText, 10);
  // The name starts 2 pixels into the done part and has to run past its end; otherwise the dark
  // text expected in the rest could not be there.
  ASSERT_LT(layout.done.right, layout.done.left + 2 + nameWidth);
  EXPECT_GT(CountLight(Area(bar, layout.done)), 0);
  EXPECT_TRUE(AllBlueOrWhite(Area(bar, layout.done)));
  EXPECT_GT(CountDark(Area(bar, layout.rest)), 0);
  EndLongOperation();
}

TEST_F(StatusBarTest, RepeatedLastPercentageDoesNotRedrawUntilItChanges) {
  HWND bar = MakeBar();
  TakePanes(bar);
  const RECT area = HelpTextArea(Panes().help);
  BeginLongOperation(50);
  // Ending the operation keeps this 100, so the next operation's first report of 100 counts as a
  // repeat.
  ShowProgress(100);
  EndLongOperation();
  BeginLongOperation(52);
  const QImage named = Area(bar, area);
  ShowProgress(100);
  EXPECT_EQ(Area(bar, area), named);
  // No blue means that the name is still shown as plain text and no progress picture has replaced
  // it.
  EXPECT_EQ(CountColour(Area(bar, area), kBlue), 0);
  ShowProgress(30);
  EXPECT_GT(CountColour(Area(bar, area), kBlue), 0);
  EXPECT_EQ(StatusBarPercent(), 30);
  EndLongOperation();
}

TEST_F(StatusBarTest, EndEmptiesTheLineEvenAfterProgressWithoutBegin) {
  HWND bar = MakeBar();
  TakePanes(bar);
  const RECT area = HelpTextArea(Panes().help);
  // The stored id is already kHelpNone, so an end that only showed kHelpNone again would be
  // skipped as a repeat and leave the blue part standing.
  ShowStatusHelp(kHelpNone);
  ShowProgress(60);  // the writer reports without Begin
  EXPECT_GT(CountColour(Area(bar, area), kBlue), 0);
  EndLongOperation();
  EXPECT_TRUE(AllOneColour(Area(bar, area), kLightGrey));
}

TEST_F(StatusBarTest, PointerOverThePanesShowsTheirHelp) {
  HWND bar = MakeBar();
  TakePanes(bar);
  EXPECT_EQ(HelpContext().helpStringId, 0);
  test::MoveMouse(bar, Panes().help.left + 10, 10);
  Pump();
  EXPECT_EQ(StatusBarHelpId(), kHelpOverHelpPane);
  // The id goes to the shared help context as well as to the bar, and both must agree.
  EXPECT_EQ(HelpContext().helpStringId, kHelpOverHelpPane);
  test::MoveMouse(bar, Panes().zoom.left + 10, 10);
  Pump();
  EXPECT_EQ(StatusBarHelpId(), kHelpOverZoomPane);
  EXPECT_EQ(HelpContext().helpStringId, kHelpOverZoomPane);
  // Column 1 lies outside both panes, so the last help stays instead of being cleared.
  test::MoveMouse(bar, 1, 10);  // between the frames: no change
  Pump();
  EXPECT_EQ(StatusBarHelpId(), kHelpOverZoomPane);
  EXPECT_EQ(HelpContext().helpStringId, kHelpOverZoomPane);
}

TEST_F(StatusBarTest, ZoomBoxClickWithoutPageDoesNothing) {
  HWND bar = MakeBar();
  TakePanes(bar);
  int opened = 0;
  // Counts a popup that should not open and closes it at once, so the test would fail instead of
  // waiting for a choice.
  SetMenuOpenedHook([&](HMENU) {
    ++opened;
    CloseMenus();
  });
  std::vector<uint16_t> chosen;
  SetStatusBarZoomSetter([&](uint16_t command) { chosen.push_back(command); });
  test::PressMouse(bar, Panes().zoom.left + 10, 10);
  test::ReleaseMouse(bar, Panes().zoom.left + 10, 10);
  Pump();
  EXPECT_EQ(opened, 0);
  // A page but no open form: still nothing.
  Doc().pageImage = GlobalAlloc(0, 16);
  test::PressMouse(bar, Panes().zoom.left + 10, 10);
  Pump();
  EXPECT_EQ(opened, 0);
  // Scale commands without a page are dropped.
  GlobalFree(Doc().pageImage);
  // The bar goes by the handle, so it is zeroed after the memory is freed.
  Doc().pageImage = 0;
  SendMessage(bar, WM_COMMAND, 195, 0);
  EXPECT_TRUE(chosen.empty());
}

TEST_F(StatusBarTest, ZoomBoxClickOpensThePopupAndPassesTheChoice) {
  HWND bar = MakeBar();
  TakePanes(bar);
  LoadPage();
  std::vector<uint16_t> chosen;
  SetStatusBarZoomSetter([&](uint16_t command) { chosen.push_back(command); });
  int opened = 0;
  QPoint shownAt;
  // Runs while the popup is open. The choice has to be made here, as it is what ends the menu and
  // lets Pump go on.
  SetMenuOpenedHook([&](HMENU popup) {
    ++opened;
    ASSERT_EQ(GetMenuItemCount(popup), 8);
    char text[32];
    GetMenuString(popup, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "25%  View");
    // Without a popup widget `shownAt` keeps its null position and the comparison with the pane's
    // corner fails.
    if (QWidget* menu = QApplication::activePopupWidget()) shownAt = menu->pos();
    EXPECT_TRUE(ChooseMenuItem(popup, 1));
  });
  test::PressMouse(bar, Panes().zoom.left + 10, 10);
  Pump();
  EXPECT_EQ(opened, 1);
  // The popup's top left corner belongs on the zoom pane's, in screen coordinates.
  POINT corner{Panes().zoom.left, Panes().zoom.top};
  ClientToScreen(bar, &corner);
  EXPECT_EQ(shownAt, QPoint(corner.x, corner.y));
  EXPECT_EQ(chosen, std::vector<uint16_t>{192});
  // Commands other than the scales are not the setter's.
  SendMessage(bar, WM_COMMAND, 198, 0);
  SendMessage(bar, WM_COMMAND, 190, 0);
  // 198 has left no trace, while 190 was passed on although it came as a plain message and not
  // from the popup.
  EXPECT_EQ(chosen, (std::vector<uint16_t>{192, 190}));
}

TEST_F(StatusBarTest, WithoutItsResourcesTheBarFallsBackQuietly) {
  // SetUp has registered the resources, so they are dropped again before the bar is created and
  // looks for them.
  ResetResources();  // no SHOWFONT, no magnifier, no VIEWMENU
  HWND bar = MakeBar();
  RECT client;
  GetClientRect(bar, &client);
  HDC dc = GetDC(bar);
  TEXTMETRIC system;
  GetTextMetrics(dc, &system);
  ReleaseDC(bar, dc);
  // TakePanes will not do here: it loads the missing font and would report a failure.
  panes_ = ComputeStatusBarPanes(client, system.tmAveCharWidth);  // the context's own font
  const RECT magnifier{static_cast<int16_t>(Panes().zoom.left + 4), Panes().zoom.top,
                       static_cast<int16_t>(Panes().zoom.left + 17), Panes().zoom.bottom};
  EXPECT_TRUE(AllOneColour(Area(bar, magnifier), kLightGrey));
  ShowStatusHelp(1068);
  // The help text is still drawn, now in the context's own font.
  EXPECT_GT(CountDark(Area(bar, HelpTextArea(Panes().help))), 0);
  LoadPage();
  int opened = 0;
  SetMenuOpenedHook([&](HMENU) { ++opened; CloseMenus(); });
  test::PressMouse(bar, Panes().zoom.left + 10, 10);
  Pump();
  // The page is loaded, so only the missing menu keeps the popup from opening.
  EXPECT_EQ(opened, 0);
}

TEST_F(StatusBarTest, BarIsTheSinkWhileItExists) {
  RecordingSink recorder;
  // Set before the bar is created, so that the bar has an earlier sink to give the role back to.
  SetLongOperationSink(&recorder);
  HWND bar = MakeBar();
  BeginLongOperation(56);
  EXPECT_EQ(StatusBarHelpId(), 56);
  EndLongOperation();
  // The bar replaces the earlier sink and does not pass the calls on to it.
  EXPECT_TRUE(recorder.calls.empty());
  DestroyWindow(bar);
  EXPECT_TRUE(IsNull(StatusBarWindow()));
  BeginLongOperation(50);
  // Destroying the bar has put the recorder back, and it sees just the call made since.
  EXPECT_EQ(recorder.calls, std::vector<int>{50});
  ShowStatusHelp(1068);  // no bar: nothing happens
  // -1 stands for no bar, and the call above has not changed it.
  EXPECT_EQ(StatusBarHelpId(), -1);
}

}  // namespace
}  // namespace tessaly
