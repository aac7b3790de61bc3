#include "tools/galley_pieces.h"

#include <gtest/gtest.h>

#include "platform/base/code_page.h"

namespace tessaly {
namespace {

using Pieces = std::vector<std::string>;

TEST(GalleyPieces, TabsAndLineEndsSeparateEveryPieceIncludingTheLastEmptyOne) {
  EXPECT_TRUE(NeedsGalley("x\ty\r\nz\r\n"));
  EXPECT_EQ(SplitGalleyPieces("x\ty\r\nz\r\n"), (Pieces{"x", "y", "z", ""}));
}

TEST(GalleyPieces, SplitTable) {
  struct Case {
    std::string text;
    bool galley;
    Pieces pieces;
  };
  const Case cases[] = {
      {"plain", false, {"plain"}},
      {"", false, {""}},
      {"\t\t", true, {"", "", ""}},
      {"a\rb\nc", false, {"a\rb\nc"}},            // lone CR and LF stay
      {"a\r\r\nb", true, {"a\r", "b"}},
      {"a\n\r\nb\r", true, {"a\n", "b\r"}},
      {"one\ttwo", true, {"one", "two"}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(NeedsGalley(k.text), k.galley) << k.text;
    EXPECT_EQ(SplitGalleyPieces(k.text), k.pieces) << k.text;
  }
}

// In a double-byte code page the second byte of a two-byte character is
// never a separator, even when it has the value of a tab.
TEST(GalleyPieces, TheSecondByteOfATwoByteCharacterIsSkipped) {
  ASSERT_TRUE(SetAnsiCodePage(932));
  const std::string text{char(0x81), '\t', 'a'};
  EXPECT_FALSE(NeedsGalley(text));
  EXPECT_EQ(SplitGalleyPieces(text), (Pieces{text}));
  const std::string split{char(0x81), 'x', '\t', 'a'};
  EXPECT_EQ(SplitGalleyPieces(split), (Pieces{std::string{char(0x81), 'x'}, "a"}));
  SetAnsiCodePage(1252);
}

// In the Western code page an accented letter is one byte, and the tab
// after it separates.
TEST(GalleyPieces, AWesternAccentedLetterIsOneCharacter) {
  ASSERT_EQ(AnsiCodePage(), 1252);
  const std::string text{'c', 'a', 'f', char(0xE9), '\t', 'x'};
  EXPECT_TRUE(NeedsGalley(text));
  EXPECT_EQ(SplitGalleyPieces(text), (Pieces{std::string{'c', 'a', 'f', char(0xE9)}, "x"}));
}

}  // namespace
}  // namespace tessaly
