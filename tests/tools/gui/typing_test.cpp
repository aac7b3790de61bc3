// Typing into fields: the edit panel's commit after every keystroke.
#include <gtest/gtest.h>

#include "document/form_document.h"
#include "tests/tools/gui/filling_fixture.h"
#include "document/editing_state.h"

namespace tessaly::test {
namespace {

class TypingTest : public FillingTest {};

TEST_F(TypingTest, OneLetterAtABarCreatesOneFieldFittedToIt) {
  ASSERT_TRUE(StartOnPage(MakeBlankPage(1200, 1600)));
  ClickPage(300, 400);
  ASSERT_NE(Editing().inputMark.bottom, -1);
  Type(u"W");
  EXPECT_EQ(EditText(), "W");
  EXPECT_EQ(LiveFields(), 1);
}

}  // namespace
}  // namespace tessaly::test
