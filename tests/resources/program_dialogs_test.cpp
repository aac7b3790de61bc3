// Dialog templates 505, 519, 520 and 521, the RCDATA blocks, and the texts of the
// string table users see most.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "platform/base/control_messages.h"
#include "platform/base/dialog_units.h"
#include "platform/base/logfont.h"
#include "platform/base/resource_registry.h"
#include "platform/base/window_styles.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace tessaly {
namespace {

constexpr uint32_t kButtonKind = 0x0F;  // the kind bits of a button's style

// The resource registry is shared by the whole test program, so each test empties it before
// registering the program's resources and empties it again afterwards, leaving nothing for later
// tests.
class ProgramDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetResources();
    RegisterProgramResources();
  }
  void TearDown() override { ResetResources(); }
};

// Answers the first control with this number, or null. The pointer leads into the template's own
// list, so it holds only as long as the template does.
const DialogItemTemplate* Control(const DialogTemplate& d, uint16_t id) {
  for (const auto& item : d.items) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

// For controls that have no number of their own. The whole text must match, with its ampersands
// and its blanks at the end.
const DialogItemTemplate* ControlWithText(const DialogTemplate& d, const std::string& text) {
  for (const auto& item : d.items) {
    if (item.text == text) return &item;
  }
  return nullptr;
}

TEST_F(ProgramDialogs, ControlsLieInsideTheirDialogAndNumberedOnesAreUnique) {
  for (uint16_t id : {IDD_NEW_FORM, IDD_ABOUT, IDD_PREFERENCE, IDD_LOGO}) {
    const DialogTemplate* d = FindDialogResource(id);
    ASSERT_NE(d, nullptr) << id;
    // A fresh set for each dialog: numbers such as 1 or 600 come back in several dialogs and need
    // be unique only within one.
    std::set<uint16_t> ids;
    for (const auto& item : d->items) {
      EXPECT_GE(item.x, 0) << id << " " << item.text;
      EXPECT_GE(item.y, 0) << id << " " << item.text;
      // x + cx is the first column past the control, so a control may end exactly on the dialog's
      // edge.
      EXPECT_LE(item.x + item.cx, d->cx) << id << " " << item.text;
      EXPECT_LE(item.y + item.cy, d->cy) << id << " " << item.text;
      // Controls numbered 0xFFFF are the ones nobody looks up by number, and several may share it.
      if (item.id != 0xFFFF) {
        EXPECT_TRUE(ids.insert(item.id).second) << id << " " << item.id;
      }
    }
  }
}

TEST_F(ProgramDialogs, PreferenceDialogHasTheControlsItsProcedureDrives) {
  const DialogTemplate* d = FindDialogResource(IDD_PREFERENCE);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->caption, "Preference");
  struct Expected {
    uint16_t id;
    const char* className;
    const char* text;
    uint32_t kind;  // button kind bits, or 0
  };
  // Only kinds other than 0 are compared further down. A plain push button has kind 0, the same
  // value that stands for no check, so Cancel's kind is not tested.
  for (const Expected& e : {Expected{669, "COMBOBOX", "", 0}, Expected{670, "EDIT", "", 0},
                            Expected{671, "EDIT", "", 0}, Expected{672, "BUTTON", "Show Ruler", BS_CHECKBOX},
                            Expected{673, "BUTTON", "Show ToolBox", BS_CHECKBOX},
                            Expected{600, "BUTTON", "Inch", BS_RADIOBUTTON}, Expected{601, "BUTTON", "Cm", BS_RADIOBUTTON},
                            Expected{674, "BUTTON", "Top-down", BS_RADIOBUTTON},
                            Expected{675, "BUTTON", "Right-to-left", BS_RADIOBUTTON},
                            Expected{1, "BUTTON", "&OK", BS_DEFPUSHBUTTON}, Expected{2, "BUTTON", "&Cancel", 0}}) {
    const DialogItemTemplate* item = Control(*d, e.id);
    ASSERT_NE(item, nullptr) << e.id;
    EXPECT_EQ(item->className, e.className) << e.id;
    EXPECT_EQ(item->text, e.text) << e.id;
    // The mask drops the other style bits, such as visibility and tab stop, which would otherwise
    // spoil the comparison.
    if (e.kind) EXPECT_EQ(item->style & kButtonKind, e.kind) << e.id;
  }
  // Group titles are found by their exact text; the blank at the end of the first one is part of
  // it.
  for (const char* group : {"Default font ", "Unit", "Field Sorting"}) EXPECT_NE(ControlWithText(*d, group), nullptr);
  EXPECT_NE(ControlWithText(*d, "Font Size:"), nullptr);
  EXPECT_NE(ControlWithText(*d, "Check Data:"), nullptr);
}

TEST_F(ProgramDialogs, NewFormDialogHasTheControlsItsProcedureDrives) {
  const DialogTemplate* d = FindDialogResource(IDD_NEW_FORM);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->caption, "Create New Form");
  struct Expected {
    uint16_t id;
    const char* className;
    const char* text;
  };
  for (const Expected& e : {Expected{400, "LISTBOX", ""}, Expected{401, "EDIT", ""},
                            Expected{402, "EDIT", ""}, Expected{600, "BUTTON", "Inch"},
                            Expected{601, "BUTTON", "Cm"}, Expected{602, "BUTTON", "Pixel"},
                            Expected{1, "BUTTON", "&OK"}, Expected{2, "BUTTON", "&Cancel"}}) {
    const DialogItemTemplate* item = Control(*d, e.id);
    ASSERT_NE(item, nullptr) << e.id;
    EXPECT_EQ(item->className, e.className) << e.id;
    EXPECT_EQ(item->text, e.text) << e.id;
  }
  // The dialog checks the unit buttons itself, so none may check itself.
  for (uint16_t radio : {600, 601, 602}) {
    // The loop above has already stopped the test if one of these buttons is missing, so the
    // result can be used without a null check. An automatic radio button has another kind and
    // would fail here.
    EXPECT_EQ(Control(*d, radio)->style & kButtonKind, BS_RADIOBUTTON) << radio;
  }
  EXPECT_EQ(Control(*d, 1)->style & kButtonKind, BS_DEFPUSHBUTTON);
  for (const char* label : {"Paper Style :", "Paper Size :", "X", "Paper Unit"}) {
    EXPECT_NE(ControlWithText(*d, label), nullptr) << label;
  }
}

TEST_F(ProgramDialogs, AboutBoxLeavesRoomForItsPicture) {
  const DialogTemplate* d = FindDialogResource(IDD_ABOUT);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->caption, "About Tessaly");
  // Dialog units, not pixels; the overlap check below converts each control for the font's base
  // units.
  EXPECT_EQ(d->cx, 191);
  EXPECT_EQ(d->cy, 130);
  EXPECT_EQ(d->pointSize, 8);
  EXPECT_EQ(d->faceName, "MS Sans Serif");
  EXPECT_EQ(Control(*d, 201)->text, "w");
  EXPECT_EQ(Control(*d, 202)->text, "h");
  EXPECT_EQ(Control(*d, 204)->text, "m");
  EXPECT_EQ(Control(*d, 119)->text, "Memory : ");
  EXPECT_EQ(Control(*d, 1)->text, "&OK");
  // An icon control has the name of its icon as its text, so this finds the control that shows the
  // main icon.
  ASSERT_NE(ControlWithText(*d, kMainIconName), nullptr);
  EXPECT_NE(ControlWithText(*d, "Tessaly for Windows"), nullptr);
  EXPECT_NE(ControlWithText(*d, "Version 2.10"), nullptr);
  for (const char* label : {"Width : ", "Height : "}) {
    EXPECT_NE(ControlWithText(*d, label), nullptr) << label;
  }

  // The picture is painted at client pixel (3, 60), 97 x 82; with the base
  // units of the 8-point font (6 x 13, or 6 x 12 for the usual substitute) no
  // control may cover it.
  RECT picture{3, 60, 3 + 97, 60 + 82};
  for (auto [baseX, baseY] : {std::pair{6, 13}, std::pair{6, 12}}) {
    for (const auto& item : d->items) {
      if (item.cy == 1) {
        EXPECT_EQ(item.cx, d->cx) << "the frame line spans the dialog";
      }
      int cx = item.cx, cy = item.cy;
      if (item.className == "STATIC" && item.text == kMainIconName) {
        // Adding 1 makes up for the division rounding down, so the icon is not taken for smaller
        // than it is. With base units 6 x 13 it is 128 / 6 + 1 = 22 wide and 256 / 13 + 1 = 20
        // high.
        cx = 32 * 4 / baseX + 1;  // an icon control takes the icon's 32 pixels
        cy = 32 * 8 / baseY + 1;
      }
      RECT units{item.x, item.y, static_cast<int16_t>(item.x + cx),
                 static_cast<int16_t>(item.y + cy)};
      RECT r = DialogUnitsToPixels(units, baseX, baseY);
      // Strict comparisons, because right and bottom lie just past a rectangle: a control that
      // starts at x = 100 or y = 142 only touches the picture and passes.
      bool overlaps = r.left < picture.right && picture.left < r.right &&
                      r.top < picture.bottom && picture.top < r.bottom;
      EXPECT_FALSE(overlaps) << item.text << " at base units " << baseX << " x " << baseY;
    }
  }
}

TEST_F(ProgramDialogs, LogoDialogIsABorderedPopupWithoutCaption) {
  const DialogTemplate* d = FindDialogResource(IDD_LOGO);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->cx, 160);
  EXPECT_EQ(d->cy, 160);
  EXPECT_TRUE(d->style & WS_POPUP);
  EXPECT_TRUE(d->style & WS_BORDER);
  // WS_CAPTION is made of two bits, one of them WS_BORDER. A simple test for any of its bits would
  // be true for this bordered dialog, so the full value is compared.
  EXPECT_NE(d->style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(d->caption.empty());
}

// Read the way start-up reads it: FindResource, LoadResource, LockResource.
std::vector<uint8_t> LoadRcData(const char* name) {
  HRSRC handle = FindResource(0, name, RT_RCDATA);
  // A missing block comes back as an empty vector, which the callers' size checks turn into a
  // failed test.
  if (handle == 0) return {};
  HGLOBAL block = LoadResource(0, handle);
  const auto* bytes = static_cast<const uint8_t*>(LockResource(block));
  // The bytes are copied while the block is still loaded, since the locked pointer must not be
  // used after FreeResource.
  std::vector<uint8_t> out(bytes, bytes + SizeofResource(0, handle));
  FreeResource(block);
  return out;
}

TEST_F(ProgramDialogs, ShowFontDecodesToTheStatusBarFont) {
  std::vector<uint8_t> bytes = LoadRcData(kUiFontName);
  // The 16-bit layout: five two-byte numbers and eight single bytes make 18, and the face name
  // takes the other 32.
  ASSERT_EQ(bytes.size(), 50u);
  LOGFONT font;
  ASSERT_TRUE(DecodeLogFont(bytes, font));
  EXPECT_EQ(font.lfHeight, 12);
  EXPECT_EQ(font.lfWidth, 0);
  EXPECT_EQ(font.lfEscapement, 0);
  EXPECT_EQ(font.lfOrientation, 0);
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfItalic, 0);
  EXPECT_EQ(font.lfUnderline, 0);
  EXPECT_EQ(font.lfStrikeOut, 0);
  EXPECT_EQ(font.lfCharSet, 0);
  EXPECT_EQ(font.lfOutPrecision, 4);
  EXPECT_EQ(font.lfClipPrecision, 2);
  EXPECT_EQ(font.lfQuality, 2);
  EXPECT_EQ(font.lfPitchAndFamily, 0x36);
  // The name has 13 letters and starts at byte 18, so the bytes from 31 to 49 are what the loop
  // below expects to be zero.
  EXPECT_EQ(FaceName(font), "MS Sans Serif");
  // Face bytes after the name are zero, as a stored LOGFONT has them.
  for (size_t i = 18 + 13; i < 50; ++i) EXPECT_EQ(bytes[i], 0) << i;
}

TEST_F(ProgramDialogs, FlipDataReversesTheBitsOfEveryByte) {
  std::vector<uint8_t> table = LoadRcData(kFlipTableName);
  ASSERT_EQ(table.size(), 512u);
  // These samples pin down the reversal itself. A table that maps each byte to itself would pass
  // the general checks in the loop but not these: B4 is 10110100, which reads backwards as
  // 00101101, or 2D.
  EXPECT_EQ(table[0x01], 0x80);
  EXPECT_EQ(table[0x02], 0x40);
  EXPECT_EQ(table[0x0F], 0xF0);
  EXPECT_EQ(table[0xB4], 0x2D);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(table[table[i]], i) << i;  // reversing twice gives the byte back
    EXPECT_EQ(__builtin_popcount(table[i]), __builtin_popcount(i)) << i;
    // Only the first 256 bytes hold the table; the second half of the block is expected to be
    // zero.
    EXPECT_EQ(table[256 + i], 0) << i;
  }
}

TEST(ProgramStrings, CaptionFitsItsBufferAndBarHelpLinesExist) {
  // Less than 20 and not equal to it, so that the closing zero still fits.
  EXPECT_LT(std::strlen(StringText(1)), 20u);  // loaded into a 20-byte caption buffer
  for (uint16_t id = 1010; id <= 1016; ++id) EXPECT_NE(StringText(id), nullptr) << id;
  for (uint16_t id = 1100; id <= 1118; ++id) EXPECT_NE(StringText(id), nullptr) << id;
  for (uint16_t id = 1050; id <= 1061; ++id) EXPECT_NE(StringText(id), nullptr) << id;
}

TEST(ProgramStrings, TextsUsersSeeMostAreExact) {
  struct Case {
    uint16_t id;
    const char* text;
  };
  // Texts are compared byte for byte, so doubled blanks and blanks at the end count. In string 55
  // each caption is followed by its pattern, and a bar closes every part, the last one too.
  for (const Case& c : {Case{25, "Save changed data ?"}, Case{6, "Can not open $ File!"},
                        Case{13, "File $ not found!"},
                        Case{41, "Scan lineart image only, set Scan Mode = 'LineArt' and scan again!"},
                        Case{63, "Invalid paper size!"}, Case{1000, "Tessaly"},
                        Case{1012, "View  Menu"}, Case{705, "Error Enabling DS.  "},
                        Case{1064, "Click at a desired position to create a new field"},
                        Case{1118, "Paste clipboard  contents into a document"},
                        Case{55, "Form file|*.TSM|TIFF file Format|*.TIF|PC Paintbrush PCX|*.PCX|"
                                 "MS Windows bitmap|*.BMP|"},
                        Case{71, " on "}}) {
    // StringText answers null for an absent string, so this stops the test with the number before
    // the texts are compared.
    ASSERT_NE(StringText(c.id), nullptr) << c.id;
    EXPECT_STREQ(StringText(c.id), c.text) << c.id;
  }
  // The end of a long operation shows string 44, which must stay absent so
  // the help line empties.
  EXPECT_EQ(StringText(44), nullptr);
}

}  // namespace
}  // namespace tessaly
