// A form filled in the running program (boxes, a rule, check boxes, accented
// letters), saved with Save As, closed and opened again: every field comes
// back with its text, rectangle and font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/field_table.h"
#include "document/form_document.h"
#include "platform/base/profile.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "tests/platform/support/commdlg_answers.h"
#include "tests/platform/support/dialog_testing.h"
#include "tests/platform/support/process_reset.h"
#include "tests/tools/gui/filling_fixture.h"

namespace tessaly::test {
namespace {

struct Entry {
  POINT page;              // where it is clicked
  std::u16string typed;    // empty for a check box (filled with the check text)
};

struct SavedField {
  std::string text;
  RECT rect;
  LOGFONT font;
  friend bool operator==(const SavedField&, const SavedField&) = default;
};

class RoundTripTest : public FillingTest {
protected:
  std::vector<SavedField> Fields() {
    std::vector<SavedField> fields;
    ForEachLiveField([&](int16_t i) { fields.push_back(SavedField{TextOf(i), Record(i).rect, Record(i).font}); });
    return fields;
  }
};

TEST_F(RoundTripTest, AFormFilledInTheProgramComesBackAsItWasSaved) {
  MonoPage page = MakeBlankPage(2550, 3300);
  // Rows of boxes as a form prints them, a rule with a label stroke, check boxes.
  for (int row = 0; row < 4; ++row) {
    Frame(page, 100, 200 + row * 150, 1300, 200 + row * 150 + 150);
    Frame(page, 1300, 200 + row * 150, 2400, 200 + row * 150 + 150);
  }
  HorizontalLine(page, 400, 1600, 1100, 2);
  for (int i = 0; i < 3; ++i) Frame(page, 200 + i * 400, 1300, 240 + i * 400, 1340);
  ASSERT_TRUE(StartOnPage(page, 300, "CheckChar=X\n"));
  const std::vector<Entry> entries = {
      {{300, 260}, u"M\u00FCller, J\u00FCrgen"},  {{1500, 260}, u"12.03.1980"},
      {{300, 410}, u"Stra\u00DFe 7"},             {{1500, 410}, u"Caf\u00E9 \u00C9toile"},
      {{300, 560}, u"5 \u20AC"},                  {{1500, 560}, u"Z\u00FCrich"},
      {{300, 710}, u"line eight"},                {{1500, 710}, u"ninth"},
      {{900, 1080}, u"on the rule"},              {{220, 1320}, u""},
      {{1020, 1320}, u""},
  };
  for (const Entry& entry : entries) {
    ClickPage(entry.page.x, entry.page.y);
    if (!entry.typed.empty()) Type(entry.typed);
    Pump();
  }
  ASSERT_EQ(LiveFields(), 11);
  // Each boxed entry lies inside the box it was typed into, 8 pixels in from
  // the box's left (the paper inside starts one pixel right of the line).
  for (int e = 0; e < 8; ++e) {
    const int column = e % 2, row = e / 2;
    const RECT inside{int16_t(column ? 1301 : 101), int16_t(201 + row * 150), int16_t(column ? 2399 : 1299),
                      int16_t(349 + row * 150)};
    int16_t found = -1;
    ForEachLiveField([&](int16_t i) {
      const RECT r = Record(i).rect;
      if (r.left >= inside.left && r.right <= inside.right && r.top >= inside.top && r.bottom <= inside.bottom) found = i;
    });
    ASSERT_GE(found, 0) << e;
    EXPECT_EQ(Record(found).rect.left, inside.left + 8) << e;
  }
  const std::vector<SavedField> filled = Fields();
  EXPECT_EQ(filled[0].text, "M\xFCller, J\xFCrgen");
  int checks = 0;
  for (const SavedField& f : filled) checks += f.text == "X";
  EXPECT_EQ(checks, 2);

  const std::string form = dir_ + "/filled.TSM";
  QueueFileDialogAnswer(form);
  Command(IDM_SAVE_AS);
  Pump();
  ASSERT_FALSE(Doc().modified);
  SendMessage(Main(), WM_CLOSE, 0, 0);
  ASSERT_FALSE(IsWindow(Main()));

  ResetProcessState();
  RequireDialogAnswers(true);
  setenv("TESSALY_WIN_INI", (dir_ + "/win.ini").c_str(), 1);
  ResetProfile();
  ASSERT_TRUE(Start(form));
  Pump();
  ASSERT_TRUE(Doc().documentOpen);
  EXPECT_EQ(Fields(), filled);
}

}  // namespace
}  // namespace tessaly::test
