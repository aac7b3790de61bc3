/*
 * Exercises the Windows-style clipboard calls on top of Qt's desktop clipboard. Tests hand data
 * over with Place() and fetch it with Read(), each a full open and close, and use
 * QGuiApplication::clipboard() to play the other program. Text is converted between the ANSI code
 * page and Unicode, and images to and from 1-bit bitmaps. A block that SetClipboardData() accepts
 * belongs to the clipboard from then on, so the tests do not free it.
 */
#include "platform/clipboard/clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/code_page.h"
#include "platform/base/global_memory.h"
#include "platform/gdi/gdi_objects.h"
#include "tests/platform/support/qt_app.h"

namespace tessaly {
namespace {

constexpr HWND kMain = static_cast<HWND>(1);
constexpr HWND kOther = static_cast<HWND>(2);

// A size of 0 means just the text and its terminator. A larger block is zero after the text
// because GHND clears it; a given size must be at least text.size() + 1, since that much is
// copied.
HGLOBAL TextBlock(const std::string& text, uint32_t size = 0) {
  HGLOBAL block = GlobalAlloc(GHND, size ? size : uint32_t(text.size() + 1));
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  return block;
}

// Reads up to the first zero byte but not past the block's size, so a block without a terminator
// is handled too. A block that cannot be locked gives an empty string.
std::string TextOf(HANDLE block) {
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  std::string text = bytes ? std::string(bytes, strnlen(bytes, GlobalSize(block))) : std::string();
  GlobalUnlock(block);
  return text;
}

// Places data the way the program does: open, empty, set, close.
void Place(UINT format, HANDLE data) {
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_TRUE(OpenClipboard(kMain));
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_EQ(SetClipboardData(format, data), data);
  ASSERT_TRUE(CloseClipboard());
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. The handle still
// belongs to the clipboard, so callers read it but do not free it.
HANDLE Read(UINT format) {
  EXPECT_TRUE(OpenClipboard(kMain));
  HANDLE data = GetClipboardData(format);
  EXPECT_TRUE(CloseClipboard());
  return data;
}

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come first, since the Qt clipboard used below needs the application object.
    test::EnsureQtApp();
    ResetClipboard();
    QGuiApplication::clipboard()->clear();
    SetAnsiCodePage(1252);
  }
  void TearDown() override {
    ResetClipboard();
    ResetGdiState();
    ResetGlobalMemory();
    // The code page is process-wide, so it is put back for whatever runs next.
    SetAnsiCodePage(1252);
  }
};

TEST_F(ClipboardTest, OpeningFailsWhileAnotherWindowHasItOpen) {
  ASSERT_TRUE(OpenClipboard(kMain));
  EXPECT_FALSE(OpenClipboard(kOther));
  EXPECT_FALSE(OpenClipboard(HWND{}));
  EXPECT_TRUE(OpenClipboard(kMain));  // the same window may open it again
  EXPECT_TRUE(CloseClipboard());
  // The second open by the same window did not add a level: one close was enough, and this one
  // finds nothing open.
  EXPECT_FALSE(CloseClipboard());
  ASSERT_TRUE(OpenClipboard(HWND{}));
  // An open without a window cannot be repeated, unlike the one by kMain above.
  EXPECT_FALSE(OpenClipboard(HWND{}));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_TRUE(OpenClipboard(kOther));
  EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, DataCallsNeedTheClipboardOpenAndTakeNothingOtherwise) {
  HGLOBAL block = TextBlock("text");
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), 0);
  EXPECT_EQ(GetClipboardData(CF_TEXT), 0);
  ASSERT_TRUE(OpenClipboard(kMain));
  EXPECT_EQ(SetClipboardData(CF_TEXT, 999), 0);   // names no block
  EXPECT_EQ(SetClipboardData(7, block), 0);       // not a format we have
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(TextOf(block), "text");               // still the caller's
  // GlobalFree() returns 0 on success, so the refused calls neither took nor freed the block.
  EXPECT_EQ(GlobalFree(block), 0);
}

TEST_F(ClipboardTest, TextGoesToTheDesktopAndComesBackAsTheSameBlock) {
  // The text is much shorter than its 256-byte block; only the part before the first zero reaches
  // the desktop. The byte E9 is é in code page 1252 and C3 A9 in UTF-8.
  HGLOBAL block = TextBlock("Name\tcaf\xE9\r\nline", 256);
  Place(CF_TEXT, block);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Name\tcaf\xC3\xA9\nline"));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  // The very same handle comes back, not a copy converted from the desktop's text.
  EXPECT_EQ(Read(CF_TEXT), block);
}

TEST_F(ClipboardTest, DesktopTextArrivesInTheCodePageWithCrLfLines) {
  QGuiApplication::clipboard()->setText(QString::fromUtf8("x\ty\nz\r\n\xC3\xA9"));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  HANDLE text = Read(CF_TEXT);
  ASSERT_NE(text, 0);
  // The lone line feed gains a carriage return, while the existing CR LF pair is not doubled.
  EXPECT_EQ(TextOf(text), "x\ty\r\nz\r\n\xE9");
  EXPECT_EQ(Read(CF_BITMAP), 0);
}

TEST_F(ClipboardTest, ReplacingAndEmptyingFreeWhatTheClipboardHeld) {
  size_t before = GlobalBlockCount();
  Place(CF_TEXT, TextBlock("first"));
  Place(CF_TEXT, TextBlock("second"));
  // Two blocks were placed but only one remains: the EmptyClipboard() inside the second Place()
  // freed the first.
  EXPECT_EQ(GlobalBlockCount(), before + 1);
  EXPECT_EQ(TextOf(Read(CF_TEXT)), "second");
  ASSERT_TRUE(OpenClipboard(kMain));
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(GlobalBlockCount(), before);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

// Rows padded to 16 bits, most significant bit leftmost, 1 = white.
TEST_F(ClipboardTest, MonochromeBitmapGoesOutAsAnImage) {
  const int width = 20, height = 3;
  // 20 pixels need 3 bytes, padded to 4 per row; filling with FF makes every pixel white.
  std::vector<uint8_t> bits(4 * height, 0xFF);
  bits[0] = 0x7F;   // (0, 0) black
  bits[4 + 2] = 0xBF;  // (17, 1) black: byte 2 of row 1, second bit
  HBITMAP bitmap = CreateBitmap(width, height, 1, 1, bits.data());
  ASSERT_FALSE(IsNull(bitmap));
  Place(CF_BITMAP, static_cast<HANDLE>(bitmap));
  // Converted to a fixed format so that the pixel comparison does not depend on the one the
  // clipboard holds.
  QImage image = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(image.size(), QSize(width, height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool black = (x == 0 && y == 0) || (x == 17 && y == 1);
      EXPECT_EQ(image.pixel(x, y), black ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x << "," << y;
    }
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(Read(CF_BITMAP), static_cast<HANDLE>(bitmap));
}

TEST_F(ClipboardTest, DesktopImageArrivesAsAMonochromeBitmap) {
  QImage picture(17, 2, QImage::Format_ARGB32);
  picture.fill(qRgb(255, 255, 255));
  picture.setPixel(0, 0, qRgb(0, 0, 0));          // black
  picture.setPixel(16, 0, qRgb(100, 100, 100));   // dark grey: black
  picture.setPixel(5, 1, qRgb(200, 200, 200));    // light grey: white
  // Same colour values as the next pixel, so only the alpha decides between white and black.
  picture.setPixel(6, 1, qRgba(0, 0, 0, 0));      // transparent: white
  picture.setPixel(7, 1, qRgba(0, 0, 0, 255));    // opaque black
  QGuiApplication::clipboard()->setImage(picture);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  HBITMAP bitmap = static_cast<HBITMAP>(Read(CF_BITMAP));
  ASSERT_FALSE(IsNull(bitmap));
  BITMAP info;
  ASSERT_GT(GetObject(ToGdiObject(bitmap), sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 17);
  EXPECT_EQ(info.bmHeight, 2);
  EXPECT_EQ(info.bmPlanes * info.bmBitsPixel, 1);
  // 17 pixels need 3 bytes, rounded up to 4 for 16-bit rows, so the two rows make the 8 bytes read
  // below.
  ASSERT_EQ(info.bmWidthBytes, 4);
  std::vector<uint8_t> bits(8);
  ASSERT_EQ(GetBitmapBits(bitmap, 8, bits.data()), 8);
  // A clear bit is black. For (16, 0) this tests byte 2 with mask 0x80, the first pixel beyond two
  // full bytes.
  auto black = [&](int x, int y) { return (bits[size_t(y) * 4 + size_t(x) / 8] & (0x80 >> (x % 8))) == 0; };
  EXPECT_TRUE(black(0, 0));
  EXPECT_TRUE(black(16, 0));
  EXPECT_FALSE(black(5, 1));
  EXPECT_FALSE(black(6, 1));
  EXPECT_TRUE(black(7, 1));
  EXPECT_FALSE(black(8, 0));
}

TEST_F(ClipboardTest, AnotherProgramsCopyReplacesOurs) {
  size_t before = GlobalBlockCount();
  Place(CF_TEXT, TextBlock("ours"));
  QGuiApplication::clipboard()->setText("theirs");
  // This read also creates the converted block that the count below includes.
  EXPECT_EQ(TextOf(Read(CF_TEXT)), "theirs");
  // Our block went when their text came; only the converted copy is held.
  EXPECT_EQ(GlobalBlockCount(), before + 1);
  // Setting only a bitmap afterwards does not bring back either text.
  Place(CF_BITMAP, static_cast<HANDLE>(CreateBitmap(8, 8, 1, 1, nullptr)));
  // Place() emptied the clipboard before setting the bitmap, so the desktop's text is gone as
  // well.
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
}

}  // namespace
}  // namespace tessaly
