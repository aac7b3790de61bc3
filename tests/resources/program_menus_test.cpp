// The menu resources and the accelerator table, checked as the main window,
// the status bar and the rulers use them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/resource_registry.h"
#include "platform/base/virtual_keys.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace tessaly {
namespace {

// The registry is reset on both sides of a test, so what one test registers is not carried into
// the next.
class ProgramMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetResources();
    RegisterProgramResources();
    menu_ = FindMenuResource(kMainMenuName);
    accel_ = FindAcceleratorResource(kAcceleratorName);
    // A fatal failure in SetUp makes googletest skip the test body, so the tests may dereference
    // both pointers unchecked.
    ASSERT_NE(menu_, nullptr);
    ASSERT_NE(accel_, nullptr);
  }
  void TearDown() override { ResetResources(); }

  // Matches on the text without its mnemonic mark and returns a reference into the registered
  // menu. An unknown label records a failure and yields an item with no children, so a caller must
  // check the size before indexing, as the Edit test does.
  const MenuItemTemplate& BarPopup(const std::string& label) const {
    for (const auto& item : menu_->items) {
      if (StripMnemonics(item.text) == label) return item;
    }
    ADD_FAILURE() << "no popup " << label;
    // Static, because the caller gets a reference that has to outlive this call.
    static MenuItemTemplate none;
    return none;
  }

  const MenuTemplate* menu_ = nullptr;
  const AccelTemplate* accel_ = nullptr;
};

// Walks depth first in menu order. A popup is entered but not itself visited, and separators are
// skipped, so the visitor sees just the items that carry a command.
void ForEachCommand(const std::vector<MenuItemTemplate>& items,
                    const std::function<void(const MenuItemTemplate&)>& visit) {
  for (const auto& item : items) {
    if (item.flags & MF_POPUP) ForEachCommand(item.items, visit);
    else if (!(item.flags & MF_SEPARATOR)) visit(item);
  }
}

// Both ends of a range count: 113 is routed, 114 is not, 120 is again. The table is the test's own
// list, to be kept in step by hand when commands are added.
bool RoutedByMainWindow(uint16_t id) {
  struct Range { uint16_t first, last; };
  constexpr Range kRanges[] = {{100, 113}, {300, 302}, {120, 136}, {140, 142},
                               {160, 169}, {180, 186}, {190, 201}};
  for (const Range& r : kRanges) {
    if (id >= r.first && id <= r.last) return true;
  }
  return false;
}

TEST_F(ProgramMenus, BarHoldsTheSevenPopupsInRoutingOrder) {
  std::vector<std::string> labels;
  for (const auto& item : menu_->items) {
    EXPECT_TRUE(item.flags & MF_POPUP) << item.text;
    labels.push_back(StripMnemonics(item.text));
  }
  // Comparing whole vectors checks number, order and spelling at once.
  EXPECT_EQ(labels, (std::vector<std::string>{"File", "Edit", "View", "Tools", "Character",
                                              "Field", "Help"}));
}

// Works in both directions: the walk rejects ids outside the ranges and duplicates, then the loop
// finds routed ids that lack an item.
TEST_F(ProgramMenus, EveryCommandIsUniqueAndRoutedByTheMainWindow) {
  std::set<uint16_t> seen;
  ForEachCommand(menu_->items, [&](const MenuItemTemplate& item) {
    EXPECT_TRUE(RoutedByMainWindow(item.id)) << item.id << " " << item.text;
    EXPECT_TRUE(seen.insert(item.id).second) << "duplicate " << item.id;
  });
  // 104, 110, 135 and 136 have no items; everything else the window routes does.
  for (uint16_t id = 100; id <= 302; ++id) {
    // The ranges cover 66 ids. Five are expected to have no item, 161 among them, which leaves 61
    // commands in the menu.
    bool expected = RoutedByMainWindow(id) && id != 104 && id != 110 && id != 135 &&
                    id != 136 && id != 161;
    EXPECT_EQ(seen.count(id) == 1, expected) << id;
  }
}

// Every item of the main menu and the zoom popup has its help line, under
// its command number; the texts given for 100 and 141 stay as they are.
TEST_F(ProgramMenus, EveryItemHasAHelpLine) {
  const MenuTemplate* zoom = FindMenuResource(kZoomMenuName);
  ASSERT_NE(zoom, nullptr);
  std::set<std::string> texts;
  for (const MenuTemplate* menu : {menu_, zoom}) {
    ForEachCommand(menu->items, [&](const MenuItemTemplate& item) {
      const char* help = StringText(item.id);
      // ASSERT_NE returns from the lambda, not from the test, so the walk goes on with the next
      // item after a missing line.
      ASSERT_NE(help, nullptr) << item.id << " " << item.text;
      EXPECT_GT(std::strlen(help), 8u) << item.id;
      EXPECT_LT(std::strlen(help), 80u) << item.id;  // one line of the help pane
      texts.insert(help);
    });
  }
  EXPECT_STREQ(StringText(100), "Create a new form");
  EXPECT_STREQ(StringText(141), "Set tool as select field tool");
  // 110 has no menu item, so the walk above does not reach its text.
  EXPECT_STREQ(StringText(110), "Calibrate scanner and printer");
  // The zoom popup repeats ids of the main menu and adds no texts, so the 61 commands must give at
  // least 51 different lines.
  EXPECT_GT(texts.size(), 50u);  // each says its own thing
}

TEST_F(ProgramMenus, MnemonicsAreUniqueWithinEachMenu) {
  // A std::function rather than auto, because the lambda has to call itself by name for nested
  // popups.
  std::function<void(const std::vector<MenuItemTemplate>&, const std::string&)> check =
      [&](const std::vector<MenuItemTemplate>& items, const std::string& where) {
        // A new map for each menu level: the same letter may serve in two different popups, but
        // not twice in one.
        std::map<char, std::string> used;
        for (const auto& item : items) {
          if (item.flags & MF_SEPARATOR) continue;
          char key = MenuMnemonic(SplitMenuText(item.text).label);
          // Zero stands for an item without a mnemonic; several of those in one menu do not clash.
          if (key != 0) {
            // When the key is taken, emplace leaves the earlier entry in place, so used[key] names
            // the first item in the message.
            EXPECT_TRUE(used.emplace(key, item.text).second)
                << where << ": '" << key << "' in " << item.text << " and " << used[key];
          }
          if (item.flags & MF_POPUP) check(item.items, item.text);
        }
      };
  check(menu_->items, "bar");
}

// The main window enables the Alignment popup by its position in Edit (7),
// together with the separator after it (8).
TEST_F(ProgramMenus, EditKeepsAlignmentAtPositionSevenAndItsPicturesChecked) {
  const MenuItemTemplate& edit = BarPopup("Edit");
  // Fatal, because positions 7 and 8 are read next.
  ASSERT_GT(edit.items.size(), 8u);
  const MenuItemTemplate& alignment = edit.items[7];
  EXPECT_TRUE(alignment.flags & MF_POPUP);
  EXPECT_EQ(StripMnemonics(alignment.text), "Alignment");
  EXPECT_TRUE(edit.items[8].flags & MF_SEPARATOR);

  const MenuItemTemplate* rotate = nullptr;
  for (const auto& item : edit.items) {
    if ((item.flags & MF_POPUP) && StripMnemonics(item.text) == "Rotate") rotate = &item;
  }
  ASSERT_NE(rotate, nullptr);
  // Returns a value, so it can use EXPECT but not ASSERT, which needs a function returning void.
  auto ids = [](const MenuItemTemplate& popup) {
    std::vector<uint16_t> out;
    for (const auto& item : popup.items) {
      EXPECT_TRUE(item.flags & MF_CHECKED) << item.text;  // so the picture always shows
      out.push_back(item.id);
    }
    return out;
  };
  EXPECT_EQ(ids(alignment), (std::vector<uint16_t>{125, 126, 127, 128, 129, 130}));
  EXPECT_EQ(ids(*rotate), (std::vector<uint16_t>{132, 133, 134}));
}

TEST_F(ProgramMenus, StartStateChecksTheInputToolAndFitWidthOnly) {
  std::set<uint16_t> checked;
  ForEachCommand(menu_->items, [&](const MenuItemTemplate& item) {
    // Alignment and Rotate items carry the check mark for their pictures, not as a state, so ids
    // 125 to 134 are left out.
    if ((item.flags & MF_CHECKED) && !(item.id >= 125 && item.id <= 134)) checked.insert(item.id);
    EXPECT_FALSE(item.flags & (MF_GRAYED | MF_DISABLED)) << item.text;
  });
  EXPECT_EQ(checked, (std::set<uint16_t>{140, 191}));
}

TEST_F(ProgramMenus, ExactTextsOfOftenUsedItems) {
  std::map<uint16_t, std::string> text;
  // Indexing the map with an id that has no item gives an empty string, so a lost item shows up as
  // a failed comparison.
  ForEachCommand(menu_->items, [&](const MenuItemTemplate& item) { text[item.id] = item.text; });
  EXPECT_EQ(text[100], "&New...\tCtrl+N");
  EXPECT_EQ(text[103], "Save &As...\tF2");
  EXPECT_EQ(text[126], "Ce&nter\tCtrl+Alt+(-)");
  EXPECT_EQ(text[134], "9&0 degrees");
  EXPECT_EQ(text[186], "Field Sorting(&Right-to-left)\tCtrl+F9");
  EXPECT_EQ(text[191], "&Fit Window width \tCtrl+Home");
  EXPECT_EQ(text[302], "&About Tessaly...");
}

// Decodes a shortcut text ("Ctrl+Alt+Left", "Ctrl+(+)") into accelerator
// flags and a virtual key; false for keys the main window handles itself.
bool ParseShortcut(std::string text, uint8_t& flags, uint16_t& key) {
  // Done before splitting, because '+' is also the separator: "Ctrl+(+)" would otherwise fall
  // apart into "Ctrl", "(" and ")".
  for (auto [from, to] : {std::pair<std::string, std::string>{"(+)", "PadPlus"}, {"(-)", "PadMinus"}}) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  static const std::map<std::string, uint16_t> kKeys = {
      {"Home", VK_HOME}, {"Left", VK_LEFT}, {"Up", VK_UP}, {"Right", VK_RIGHT},
      {"Down", VK_DOWN}, {"PadPlus", VK_ADD}, {"PadMinus", VK_SUBTRACT}};
  // The base flag of a virtual-key entry. "Ctrl+Alt+(-)" ends as FVIRTKEY, FCONTROL and FALT with
  // VK_SUBTRACT.
  flags = FVIRTKEY;
  key = 0;
  size_t start = 0;
  // With <=, a text ending in '+' still yields a last, empty part, which is reported as an unknown
  // key.
  while (start <= text.size()) {
    size_t plus = text.find('+', start);
    std::string part = text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    // One character is its own virtual key, as the codes of digits and capital letters equal their
    // ASCII values. That test precedes the 'F' test, so "F" is the letter while "F2" becomes VK_F1
    // + 2 - 1.
    if (part == "Ctrl") flags |= FCONTROL;
    else if (part == "Alt") flags |= FALT;
    else if (part == "Shift") flags |= FSHIFT;
    else if (part == "Tab") return false;
    else if (part.size() == 1) key = static_cast<uint16_t>(part[0]);
    else if (part[0] == 'F') key = static_cast<uint16_t>(VK_F1 + std::stoi(part.substr(1)) - 1);
    else if (kKeys.count(part)) key = kKeys.at(part);
    else ADD_FAILURE() << "unknown key " << part;
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  return key != 0;
}

// Ignores FNOINVERT but wants the other flags to match exactly, so Ctrl+Home does not find an
// entry for Ctrl+Alt+Home. Null means the key is not bound.
const AccelEntry* FindAccel(const AccelTemplate& table, uint8_t flags, uint16_t key) {
  for (const auto& entry : table.entries) {
    if ((entry.flags & ~FNOINVERT) == flags && entry.key == key) return &entry;
  }
  return nullptr;
}

TEST_F(ProgramMenus, EveryShownShortcutIsAnAcceleratorOfItsItem) {
  int shortcuts = 0;
  ForEachCommand(menu_->items, [&](const MenuItemTemplate& item) {
    std::string shortcut = SplitMenuText(item.text).shortcut;
    uint8_t flags;
    uint16_t key;
    // Leaves this item only. The flags and key are read further down only if ParseShortcut
    // returned true and so has set both.
    if (shortcut.empty() || !ParseShortcut(shortcut, flags, key)) return;
    ++shortcuts;
    const AccelEntry* entry = FindAccel(*accel_, flags, key);
    ASSERT_NE(entry, nullptr) << item.text;
    EXPECT_EQ(entry->command, item.id) << item.text;
  });
  // Keeps the test from passing emptily should the parser start to turn shortcuts away.
  EXPECT_GT(shortcuts, 30);
}

TEST_F(ProgramMenus, AcceleratorsAreDistinctAndNameMenuCommands) {
  std::set<uint16_t> commands;
  ForEachCommand(menu_->items, [&](const MenuItemTemplate& item) { commands.insert(item.id); });
  // The flags are part of the key, so one key may be bound both plain and with Ctrl.
  std::set<std::pair<uint8_t, uint16_t>> keys;
  for (const auto& entry : accel_->entries) {
    EXPECT_TRUE(commands.count(entry.command)) << entry.command;
    EXPECT_TRUE(entry.flags & FVIRTKEY) << entry.command;
    EXPECT_TRUE(keys.insert({entry.flags, entry.key}).second)
        << "key " << entry.key << " bound twice";
  }
  // The second keys of the clipboard commands, which no menu text shows.
  EXPECT_EQ(FindAccel(*accel_, FVIRTKEY | FSHIFT, VK_DELETE)->command, 121);
  EXPECT_EQ(FindAccel(*accel_, FVIRTKEY | FCONTROL, VK_INSERT)->command, 122);
  EXPECT_EQ(FindAccel(*accel_, FVIRTKEY | FSHIFT, VK_INSERT)->command, 123);
  EXPECT_EQ(FindAccel(*accel_, FVIRTKEY | FCONTROL, VK_DELETE)->command, 124);
  // Tab is the next-field key, never Ctrl+I.
  EXPECT_EQ(FindAccel(*accel_, FVIRTKEY, VK_TAB), nullptr);
}

TEST_F(ProgramMenus, ZoomPopupOffersTheScalesInItsOwnOrder) {
  const MenuTemplate* zoom = FindMenuResource(kZoomMenuName);
  ASSERT_NE(zoom, nullptr);
  // The entries sit one level down, inside a single popup item; the size check guards the index 0
  // used below.
  ASSERT_EQ(zoom->items.size(), 1u);
  ASSERT_TRUE(zoom->items[0].flags & MF_POPUP);
  std::vector<uint16_t> ids;
  std::vector<std::string> texts;
  for (const auto& item : zoom->items[0].items) {
    ids.push_back(item.id);
    texts.push_back(item.text);
  }
  EXPECT_EQ(ids, (std::vector<uint16_t>{191, 192, 193, 194, 195, 196, 197, 190}));
  EXPECT_EQ(texts[1], "25%  View");
  EXPECT_EQ(texts[7], "&Full page Size");
}

// These ids lie outside the ranges of RoutedByMainWindow.
TEST_F(ProgramMenus, RulerUnitPopupIsCmInchHide) {
  const MenuTemplate* unit = FindMenuResource(kRulerUnitMenuName);
  ASSERT_NE(unit, nullptr);
  ASSERT_EQ(unit->items.size(), 1u);
  std::vector<std::pair<uint16_t, std::string>> items;
  for (const auto& item : unit->items[0].items) items.emplace_back(item.id, item.text);
  EXPECT_EQ(items, (std::vector<std::pair<uint16_t, std::string>>{
                       {42, "Cm"}, {43, "Inch"}, {44, "Hide"}}));
}

}  // namespace
}  // namespace tessaly
