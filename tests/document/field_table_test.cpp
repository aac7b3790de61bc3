/*
 * Exercises the table that holds a form's fields: adding, growing, compacting, clearing, and
 * reading or writing one attribute at a time through a selector. A field takes the next slot and
 * is linked into a list by previous and next indices, so list order can differ from slot order,
 * and walks skip cleared slots. A successful add marks the document modified and posts a sort
 * command. The tests work on the process-wide document, and the fixture collects messages instead
 * of showing them.
 */
#include "document/field_table.h"

#include <gtest/gtest.h>

#include <ctime>

#include "document/current_attributes.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "platform/base/global_memory.h"
#include "platform/base/posted_commands.h"
#include "tests/support/form_fixture.h"

namespace tessaly {
namespace {

using testing::AddTextField;
using testing::ClearField;
using testing::FieldText;
using testing::LiveOrder;
using testing::MakeTextRecord;

class FieldTableTest : public testing::FormFixture {};

std::string NameOf(int16_t index) {
  // The read is bounded by the buffer, so a name that filled it without a NUL would still end.
  char name[kFieldNameSize] = {};
  GetFieldAttr(index, FieldAttr::Name, name);
  return std::string(name, strnlen(name, sizeof name));
}

TEST_F(FieldTableTest, ResetGivesAnEmptyTableAndAFreshHeader) {
  const FormDocument& doc = Doc();
  EXPECT_NE(doc.fieldTable, 0);
  EXPECT_EQ(GlobalSize(doc.fieldTable), 5000u);
  EXPECT_EQ(doc.capacity, 20);
  EXPECT_EQ(doc.slotCount, 0);
  EXPECT_EQ(doc.head, -1);
  EXPECT_EQ(doc.tail, -1);
  EXPECT_EQ(doc.liveCount, 0);
  EXPECT_EQ(doc.header.magic[0], 'U');
  EXPECT_EQ(doc.header.magic[1], 'F');
  EXPECT_EQ(doc.header.version, 102);
  EXPECT_EQ(doc.header.one, 1);
  EXPECT_EQ(doc.header.imageNameCount, 1);
  EXPECT_EQ(doc.header.fieldOffset, 0);
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The date is kept as gmtime gives it, in UTC with years counted from 1900 and months from 0:
  // December 2026 is 126 and 11.
  EXPECT_EQ(doc.header.saveYear, utc.tm_year);
  EXPECT_EQ(doc.header.saveMonth, utc.tm_mon);
  EXPECT_EQ(doc.header.saveDay, utc.tm_mday);
}

// Growth happens right after the add that fills the table.
TEST_F(FieldTableTest, CapacityGrowsInStepsOfTwenty) {
  struct Step {
    int adds;
    uint16_t capacity;
  };
  // The add that makes slotCount equal to capacity grows the block at once: after 19 adds there
  // are still 20 slots, after the 20th there are 40. A free slot is therefore left after every
  // step here.
  const Step steps[] = {{1, 20}, {19, 20}, {20, 40}, {39, 40}, {40, 60}, {259, 260}, {260, 280}, {262, 280}};
  int done = 0;
  for (const Step& step : steps) {
    for (; done < step.adds; ++done) ASSERT_EQ(AddTextField("x"), done);
    EXPECT_EQ(Doc().capacity, step.capacity) << "after " << step.adds << " adds";
    // A slot takes 250 bytes, so 40 slots need 10,000.
    EXPECT_EQ(GlobalSize(Doc().fieldTable), step.capacity * 250u);
    EXPECT_LT(Doc().slotCount, Doc().capacity);
  }
}

TEST_F(FieldTableTest, The263rdFieldFailsWhenNothingWasCleared) {
  for (int i = 0; i < 262; ++i) ASSERT_EQ(AddTextField("t" + std::to_string(i)), i);
  ResetRecordedMainCommands();
  Doc().modified = false;
  FieldRecord record = MakeTextRecord("late");
  EXPECT_EQ(AddField(record), -1);
  // A refused add does not take over the text block, so it is still the caller's to free.
  GlobalFree(record.dataHandle);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Field alloc fail!");
  EXPECT_EQ(messages[0].caption, "Error");
  EXPECT_EQ(messages[0].style, MB_OK);
  // The refusal leaves no trace: the counts stay, the document is not marked modified and no sort
  // command is posted.
  EXPECT_EQ(Doc().slotCount, 262);
  EXPECT_EQ(Doc().liveCount, 262);
  EXPECT_FALSE(Doc().modified);
  EXPECT_TRUE(RecordedMainCommands().empty());
}

TEST_F(FieldTableTest, AFullTableWithClearedFieldsIsCompactedOnAdd) {
  for (int i = 0; i < 262; ++i) ASSERT_EQ(AddTextField("t" + std::to_string(i)), i);
  for (int16_t cleared : {0, 5, 261}) ClearField(cleared);
  Doc().header.version = 99;  // compaction starts the header afresh
  // The commands of the first 262 adds are dropped, so the count below covers compaction and the
  // last add alone.
  ResetRecordedMainCommands();
  // 262 slots less 3 cleared leave 259 fields, renumbered 0 to 258, so the new one gets 259.
  int16_t index = AddTextField("late");
  EXPECT_EQ(index, 259);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Doc().slotCount, 260);
  EXPECT_EQ(Doc().liveCount, 260);
  EXPECT_FALSE(Doc().deletedPresent);
  EXPECT_EQ(Doc().header.version, 102);
  // 259 re-added fields and the new one: one sort command each.
  EXPECT_EQ(RecordedMainCommands().size(), 260u);
  std::vector<int16_t> order = LiveOrder();
  ASSERT_EQ(order.size(), 260u);
  for (int16_t i = 0; i < 260; ++i) EXPECT_EQ(order[i], i);
  // Old slots 1, 2, 3, 4 and 6 become 0 to 4, so t6 is now in slot 4. Past old slot 5 the shift is
  // two, which puts t260 in 258.
  EXPECT_EQ(FieldText(0), "t1");
  EXPECT_EQ(FieldText(4), "t6");
  EXPECT_EQ(NameOf(4), "FIELD7");  // names travel with their records
  EXPECT_EQ(FieldText(258), "t260");
  EXPECT_EQ(FieldText(259), "late");
}

TEST_F(FieldTableTest, CompactionKeepsListOrderAndRenumbers) {
  for (const char* text : {"a", "b", "c", "d"}) AddTextField(text);
  // Reorder the list to d, b, a, c as the field sorting would.
  const int16_t order[] = {3, 1, 0, 2};
  // Slot 3 gets previous -1 and next 1, slot 1 gets 3 and 0, slot 0 gets 1 and 2, and slot 2 gets
  // 0 and -1.
  for (int i = 0; i < 4; ++i)
    WriteSlotLinks(order[i], FieldSlotLinks{0, i ? order[i - 1] : int16_t(-1), i < 3 ? order[i + 1] : int16_t(-1)});
  // The two ends are kept in the document, not in the slots, and have to match the links just
  // written.
  Doc().head = 3;
  Doc().tail = 2;
  ClearField(1);
  ASSERT_TRUE(CompactFieldTable());
  // Without b the list reads d, a, c. Compaction copies in that order, so slot order and list
  // order agree again.
  EXPECT_EQ(Doc().slotCount, 3);
  EXPECT_EQ(LiveOrder(), (std::vector<int16_t>{0, 1, 2}));
  EXPECT_EQ(FieldText(0), "d");
  EXPECT_EQ(FieldText(1), "a");
  EXPECT_EQ(FieldText(2), "c");
  EXPECT_EQ(Doc().head, 0);
  EXPECT_EQ(Doc().tail, 2);
}

TEST_F(FieldTableTest, EveryAddPostsOneSortCommandOfTheCurrentMode) {
  AddTextField("a");
  Process().fieldSortMode = 1;
  AddTextField("b");
  Process().fieldSortMode = 2;
  AddTextField("c");
  // Mode 1 posts 186, while mode 2 posts the same 185 as the mode the fixture starts with.
  EXPECT_EQ(RecordedMainCommands(), (std::vector<uint16_t>{185, 186, 185}));
  EXPECT_TRUE(Doc().orderDirty);
  EXPECT_TRUE(Doc().modified);
}

TEST_F(FieldTableTest, ARecordWithoutTextIsRefusedSilently) {
  FieldRecord record;
  // A fresh template has text length 0 and no data block, and that is what AddField turns down.
  InitNewFieldTemplate(record);
  EXPECT_EQ(AddField(record), -1);
  EXPECT_EQ(Doc().slotCount, 0);
  EXPECT_FALSE(Doc().modified);
  EXPECT_TRUE(RecordedMainCommands().empty());
  EXPECT_TRUE(messages.empty());
}

TEST_F(FieldTableTest, TemplateTakesTheCurrentAttributesAndTheNextName) {
  for (int i = 0; i < 5; ++i) AddTextField("x");
  CurrentAttrs().currentLineSpacing = 30;
  CurrentAttrs().currentCharSpacing = 7;
  CurrentAttrs().currentFont.lfHeight = 42;
  FieldRecord record;
  record.reserved81.fill(0x5A);  // left alone
  // Stale values that the template has to overwrite, unlike the reserved area above.
  record.vertical = 1;
  record.rect = RECT{1, 2, 3, 4};
  InitNewFieldTemplate(record);
  // Five fields are in the table, so the next name is number six.
  EXPECT_EQ(FieldName(record), "FIELD6");
  EXPECT_EQ(record.kind, 'A');
  EXPECT_EQ(record.reserved1, 1);
  EXPECT_EQ(record.textLength, 0);
  EXPECT_EQ(record.lineSpacing, 30);
  EXPECT_EQ(record.charSpacing, 7);
  EXPECT_EQ(record.font, CurrentAttrs().currentFont);
  EXPECT_EQ(record.vertical, 0);
  EXPECT_EQ(record.rect, RECT{});
  EXPECT_EQ(record.dataHandle, 0);
  EXPECT_EQ(record.reserved81[0], 0x5A);
  EXPECT_EQ(record.reserved81[161], 0x5A);
}

TEST_F(FieldTableTest, BoldReadsAndWritesTheWeight) {
  int16_t index = AddTextField("x");
  LOGFONT font;
  GetFieldAttr(index, FieldAttr::Font, &font);
  // 600 is neither of the weights that Bold itself writes, yet it has to read as bold.
  font.lfWeight = 600;
  SetFieldAttr(index, FieldAttr::Font, &font);
  uint8_t bold = 9;
  GetFieldAttr(index, FieldAttr::Bold, &bold);
  EXPECT_EQ(bold, 1);
  struct Case {
    uint8_t set;
    int16_t weight;
    uint8_t get;
  };
  // Zero writes weight 400 and the two other bytes write 700. The byte itself is not kept: 0x80
  // reads back as 1.
  for (Case c : {Case{0, 400, 0}, Case{1, 700, 1}, Case{0x80, 700, 1}}) {
    SetFieldAttr(index, FieldAttr::Bold, &c.set);
    GetFieldAttr(index, FieldAttr::Font, &font);
    EXPECT_EQ(font.lfWeight, c.weight);
    GetFieldAttr(index, FieldAttr::Bold, &bold);
    EXPECT_EQ(bold, c.get);
  }
}

TEST_F(FieldTableTest, ByteAndWordSelectorsReachTheirRecordBytes) {
  int16_t index = AddTextField("x");
  struct Case {
    FieldAttr selector;
    int width;  // 1 or 2 bytes
    size_t offset;
  };
  const Case cases[] = {
      {FieldAttr::TextLength, 2, kRecordTextLength}, {FieldAttr::Kind, 1, kRecordKind},
      {FieldAttr::Reserved9, 1, kRecordReserved72},  {FieldAttr::Vertical, 1, kRecordVertical},
      {FieldAttr::LineSpacing, 2, kRecordLineSpacing}, {FieldAttr::CharSpacing, 2, kRecordCharSpacing},
      {FieldAttr::Italic, 1, kRecordFont + 10},      {FieldAttr::Underline, 1, kRecordFont + 11},
      {FieldAttr::StrikeOut, 1, kRecordFont + 12},
  };
  for (const Case& c : cases) {
    // A word takes both bytes, low one first, as 0x1234. For a one-byte selector just the 0x34 is
    // checked.
    uint8_t in[2] = {0x34, 0x12};
    ASSERT_TRUE(SetFieldAttr(index, c.selector, in));
    uint8_t out[2] = {0, 0};
    ASSERT_TRUE(GetFieldAttr(index, c.selector, out));
    EXPECT_EQ(out[0], 0x34);
    if (c.width == 2) {
      EXPECT_EQ(out[1], 0x12);
    }
    // Encoding the whole record shows where the value landed. A get alone could not, since a
    // getter and setter that share a wrong offset still agree.
    FieldRecord after;
    GetFieldAttr(index, FieldAttr::Record, &after);
    std::array<uint8_t, kFieldRecordSize> bytes{};
    EncodeFieldRecord(after, bytes);
    EXPECT_EQ(bytes[c.offset], 0x34) << int(c.selector);
    if (c.width == 2) {
      EXPECT_EQ(bytes[c.offset + 1], 0x12);
    }
  }
}

TEST_F(FieldTableTest, Reserved13WidensAndStoresTheLowByte) {
  int16_t index = AddTextField("x");
  int16_t value = 0;
  GetFieldAttr(index, FieldAttr::Reserved13, &value);
  EXPECT_EQ(value, 1);
  // The high byte is lost and F3 stays. Widened as a signed byte it would read as -13 instead of
  // 243.
  int16_t in = 0x01F3;
  SetFieldAttr(index, FieldAttr::Reserved13, &in);
  GetFieldAttr(index, FieldAttr::Reserved13, &value);
  EXPECT_EQ(value, 0xF3);  // unsigned byte, widened
}

TEST_F(FieldTableTest, NameSetIsBoundedToTheRecord) {
  int16_t index = AddTextField("x");
  SetFieldAttr(index, FieldAttr::Name, "A_VERY_LONG_FIELD_NAME");
  // Twelve characters and a NUL fill the 13 bytes that the name has in the record.
  EXPECT_EQ(NameOf(index), "A_VERY_LONG_");
  // A shorter name must not leave the tail of the longer one behind it.
  SetFieldAttr(index, FieldAttr::Name, "AMOUNT");
  EXPECT_EQ(NameOf(index), "AMOUNT");
}

TEST_F(FieldTableTest, IndicesOutsideTheUsedSlotsFailWithoutEffect) {
  AddTextField("a");
  AddTextField("b");
  Doc().modified = false;
  RECT rect{1, 2, 3, 4};
  // Two of 20 slots are used. Indices 2 and 19 lie inside the block and still fail, so the bound
  // is slotCount and not capacity; 20 is the first index past the block.
  for (int16_t index : {int16_t(-1), int16_t(2), int16_t(19), int16_t(20), int16_t(-32768)}) {
    EXPECT_FALSE(GetFieldAttr(index, FieldAttr::Rect, &rect)) << index;
    EXPECT_FALSE(SetFieldAttr(index, FieldAttr::Rect, &rect)) << index;
  }
  EXPECT_FALSE(Doc().modified);
}

TEST_F(FieldTableTest, UnknownSelectorsSucceedAndChangeNothing) {
  int16_t index = AddTextField("a");
  FieldRecord before;
  GetFieldAttr(index, FieldAttr::Record, &before);
  int32_t junk = 0x7777;
  // A valid index is enough for success; a selector with no meaning leaves both the caller's
  // buffer and the record alone.
  for (int selector : {0, 19, 21, -3, 1000}) {
    EXPECT_TRUE(GetFieldAttr(index, selector, &junk));
    EXPECT_TRUE(SetFieldAttr(index, selector, &junk));
  }
  EXPECT_EQ(junk, 0x7777);
  int16_t previous = 5;
  EXPECT_TRUE(SetFieldAttr(index, FieldAttr::PrevLive, &previous));  // ignored
  FieldRecord after;
  GetFieldAttr(index, FieldAttr::Record, &after);
  EXPECT_EQ(before, after);
  // The lone field has no predecessor, so reading -1 shows that the 5 was not stored.
  GetFieldAttr(index, FieldAttr::PrevLive, &previous);
  EXPECT_EQ(previous, -1);
}

TEST_F(FieldTableTest, ClearedSlotsStayButWalksSkipThem) {
  for (const char* text : {"a", "b", "c", "d", "e"}) AddTextField(text);
  ClearField(1);
  ClearField(2);
  ClearField(4);
  EXPECT_EQ(Doc().slotCount, 5);
  EXPECT_EQ(Doc().liveCount, 2);
  EXPECT_EQ(LiveOrder(), (std::vector<int16_t>{0, 3}));
  // Slots 1 and 2 lie between them but are cleared, so 0 and 3 are each other's live neighbours,
  // with -1 at both ends.
  int16_t at = 0;
  GetFieldAttr(3, FieldAttr::PrevLive, &at);
  EXPECT_EQ(at, 0);
  GetFieldAttr(0, FieldAttr::NextLive, &at);
  EXPECT_EQ(at, 3);
  GetFieldAttr(3, FieldAttr::NextLive, &at);
  EXPECT_EQ(at, -1);
  GetFieldAttr(0, FieldAttr::PrevLive, &at);
  EXPECT_EQ(at, -1);
  ClearField(0);
  EXPECT_EQ(FirstLiveField(), 3);
}

TEST_F(FieldTableTest, ReleaseFieldsFreesEveryBlock) {
  size_t before = GlobalBlockCount();
  for (const char* text : {"a", "b", "c"}) AddTextField(text);
  ClearField(1);
  // The first count already includes the table block. Three texts less the cleared one add two
  // blocks.
  EXPECT_EQ(GlobalBlockCount(), before + 2);
  ReleaseFields();
  EXPECT_EQ(Doc().fieldTable, 0);
  EXPECT_EQ(GlobalBlockCount(), before - 1);  // the table went too
  RECT rect;
  EXPECT_FALSE(GetFieldAttr(0, FieldAttr::Rect, &rect));
  EXPECT_EQ(AddTextField("x"), -1);  // no table until the next reset
}

// A failed growth leaves a usable table; the next add tries again.
TEST_F(FieldTableTest, FailedGrowthKeepsTheTableUsable) {
  for (int i = 0; i < 19; ++i) ASSERT_EQ(AddTextField("x"), i);
  SetGlobalAllocLimit(5000);  // the 40-slot block (10,000 bytes) cannot be had
  // Slot 19 was still free, so this add succeeds. The growth that follows it fails without a
  // message.
  EXPECT_EQ(AddTextField("y"), 19);
  EXPECT_EQ(Doc().capacity, 20);
  // Now no slot is free and the growth has to come first. It fails again, and this time the add is
  // refused with a message.
  EXPECT_EQ(AddTextField("z"), -1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Not enough memory!");
  EXPECT_EQ(Doc().slotCount, 20);
  // A limit of 0 means none. The retry grows the table to 40 slots and takes slot 20, with the
  // earlier fields intact.
  SetGlobalAllocLimit(0);
  EXPECT_EQ(AddTextField("z"), 20);
  EXPECT_EQ(Doc().capacity, 40);
  EXPECT_EQ(FieldText(19), "y");
  EXPECT_EQ(FieldText(20), "z");
}

TEST_F(FieldTableTest, ForEachLiveFieldEndsOnABrokenLink) {
  AddTextField("a");
  AddTextField("b");
  // Slot 1 is the last one, so its next link should be -1. With 0 there, a walk that trusted the
  // links alone would never end.
  WriteSlotLinks(1, FieldSlotLinks{0, 0, 0});  // a cycle back to slot 0
  EXPECT_EQ(LiveOrder().size(), 2u);
}

}  // namespace
}  // namespace tessaly
