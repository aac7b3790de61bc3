/*
 * Checks menus end to end: handles and item states through the Windows-style calls, and the Qt
 * widgets that show them. Most tests make a main window with the menu "TESTMENU", act on it
 * through a menu call, a test helper or a Qt event, then read back both the item state and the
 * QAction. The message tests drive an open popup, pump the queue and compare what the window
 * procedure recorded. Hooks and the recorded list are static and shared with the fixture, so a
 * test clears the list just before the step it wants to measure.
 */
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "platform/gdi/gdi_objects.h"
#include "platform/menu/menu_view_qt.h"
#include "platform/window/window_qt.h"
#include "tests/platform/menu/menu_test_support.h"
#include "tests/platform/support/menu_testing.h"

namespace tessaly::test {
namespace {

// Gives null when the widget has no menu bar below it; the callers that go straight on to
// actions() rely on the window having one.
QMenuBar* BarOf(HWND hwnd) { return WidgetOf(hwnd)->findChild<QMenuBar*>(); }

// Both indexes count from 0 and separators take a place too, so (hwnd, 0, 3) is Exit in the File
// popup. The entry at `popup` must have a submenu, since menu() is used unchecked.
QAction* ActionOf(HWND hwnd, int popup, int item) {
  QMenu* menu = BarOf(hwnd)->actions().at(popup)->menu();
  return menu->actions().at(item);
}

// The name is given in lower case although it was registered as "TESTMENU", so this also holds the
// lookup to ignoring case. The bar is never given to a window, which is why the test destroys it
// itself.
TEST_F(MenuTest, LoadMenuBuildsTheTemplate) {
  HMENU bar = LoadMenu(1, "testmenu");
  ASSERT_FALSE(IsNull(bar));
  EXPECT_EQ(GetMenuItemCount(bar), 3);
  HMENU file = GetSubMenu(bar, 0);
  ASSERT_FALSE(IsNull(file));
  EXPECT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(GetMenuItemID(file, 1), 102);
  EXPECT_EQ(GetMenuItemID(bar, 0), 0xFFFF);  // a popup has no id
  // Item 0 of File is a plain command, so it has no popup to return.
  EXPECT_TRUE(IsNull(GetSubMenu(file, 0)));
  char text[40];
  // The length leaves out the closing null: "&Save" is 5, the tab 1 and "F3" 2, which makes 8.
  // Asking the bar finds an item of File because a search by command goes down into the popups.
  EXPECT_EQ(GetMenuString(bar, 102, text, sizeof text, MF_BYCOMMAND), 8);
  EXPECT_STREQ(text, "&Save\tF3");
  EXPECT_EQ(GetMenuState(bar, 199, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(GetMenuState(bar, 112, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), MF_SEPARATOR);
  // For a popup the high byte holds its item count and the low byte its flags. Edit has three
  // items (Undo, Cut, Alignment), hence 3 << 8.
  EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION), UINT(MF_POPUP | (3 << 8)));
  EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), kNoMenuItem);
  EXPECT_TRUE(IsNull(LoadMenu(1, "NOSUCHMENU")));
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(bar));
  EXPECT_FALSE(IsMenu(file));  // popups go with their menu
}

// A window procedure may already use its menu in WM_CREATE, so the menu has to be attached before
// that message is sent. The hook reads `window` because CreateWindow has not yet returned a handle
// at that time.
TEST_F(MenuTest, TheMenuIsTheWindowsBeforeItsCreateMessage) {
  HMENU menu = LoadMenu(1, "TESTMENU");
  HMENU atCreate{};
  hook = [&](UINT message, WPARAM, LPARAM) {
    if (message == WM_CREATE) atCreate = GetMenu(window);
  };
  // Without WS_VISIBLE the window stays hidden; the bar's entries must be built all the same.
  HWND hwnd = CreateWindow("MenuRecorder", "main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, HWND{},
                           menu, 1, nullptr);
  ASSERT_FALSE(IsNull(hwnd));
  EXPECT_EQ(atCreate, menu);
  EXPECT_EQ(GetMenu(hwnd), menu);
  ASSERT_NE(BarOf(hwnd), nullptr);
  EXPECT_EQ(BarOf(hwnd)->actions().size(), 3);
  EXPECT_EQ(BarOf(hwnd)->actions().at(1)->text(), QString("&Edit"));
}

// EnableMenuItem answers with the state before the call, so each expected result here is what the
// preceding step left behind.
TEST_F(MenuTest, EnableMenuItemByCommandAndByPosition) {
  HWND hwnd = MakeMainWindow();
  HMENU bar = GetMenu(hwnd);
  HMENU edit = GetSubMenu(bar, 1);
  // By command, found inside a nested popup.
  EXPECT_EQ(EnableMenuItem(bar, 127, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(GetMenuState(bar, 127, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(bar, 127, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  // By position: the Alignment popup of Edit, and a whole bar popup.
  EXPECT_EQ(EnableMenuItem(edit, 2, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
  // Masked because the state of a popup also carries MF_POPUP and its item count in the high byte.
  EXPECT_EQ(GetMenuState(edit, 2, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(bar, 1, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
  EXPECT_FALSE(BarOf(hwnd)->actions().at(1)->isEnabled());  // shown at once
  EXPECT_TRUE(BarOf(hwnd)->actions().at(0)->isEnabled());
  // Enabling gives back MF_GRAYED, the state set by position a few steps earlier.
  EXPECT_EQ(EnableMenuItem(bar, 1, MF_BYPOSITION | MF_ENABLED), MF_GRAYED);
  EXPECT_TRUE(BarOf(hwnd)->actions().at(1)->isEnabled());
  // Position counts in that menu only; missing items answer -1.
  EXPECT_EQ(EnableMenuItem(bar, 5, MF_BYPOSITION | MF_GRAYED), -1);
  // No item at any depth has the id 555, so the search by command fails as well.
  EXPECT_EQ(EnableMenuItem(bar, 555, MF_BYCOMMAND | MF_GRAYED), -1);
  EXPECT_EQ(EnableMenuItem(HMENU{}, 100, MF_GRAYED), -1);
}

// CheckMenuItem also returns the former state. Ruler 199 starts checked, so the first uncheck
// answers MF_CHECKED and the second, which changes nothing, answers MF_UNCHECKED.
TEST_F(MenuTest, CheckMenuItemKeepsAndShowsTheState) {
  HWND hwnd = MakeMainWindow();
  HMENU bar = GetMenu(hwnd);
  EXPECT_EQ(CheckMenuItem(bar, 199, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(CheckMenuItem(bar, 199, MF_BYCOMMAND | MF_UNCHECKED), MF_UNCHECKED);
  EXPECT_EQ(GetMenuState(bar, 199, MF_BYCOMMAND), MF_UNCHECKED);
  EXPECT_FALSE(ActionOf(hwnd, 2, 0)->isChecked());
  // Position 0 in File is New, so the change made by position must be visible below under its id
  // 100.
  EXPECT_EQ(CheckMenuItem(GetSubMenu(bar, 0), 0, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(GetMenuState(bar, 100, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_TRUE(ActionOf(hwnd, 0, 0)->isChecked());
  // Checking leaves the enabled state alone.
  EXPECT_EQ(CheckMenuItem(bar, 112, MF_CHECKED), MF_UNCHECKED);
  // Both flags are expected together: Fax was greyed by the template and the check is added to
  // that.
  EXPECT_EQ(GetMenuState(bar, 112, MF_BYCOMMAND), MF_CHECKED | MF_GRAYED);
}

// An unchecked item is drawn like any plain item: no empty check box (Qt
// draws one for every checkable action); only a checked item shows its mark.
TEST_F(MenuTest, OnlyCheckedItemsShowACheckIndicator) {
  HWND hwnd = MakeMainWindow();
  HMENU bar = GetMenu(hwnd);
  for (QAction* top : BarOf(hwnd)->actions()) {
    for (QAction* item : top->menu()->actions()) {
      // Separators and entries that open a popup carry no check mark of their own. The loop does
      // not go down into the Alignment popup.
      if (item->isSeparator() || item->menu() != nullptr) continue;
      // Both are true for a checked item such as Ruler and both false for a plain one such as
      // Save; checkable but unchecked would draw the empty box.
      EXPECT_EQ(item->isCheckable(), item->isChecked()) << item->text().toStdString();
    }
  }
  CheckMenuItem(bar, 199, MF_BYCOMMAND | MF_CHECKED);
  EXPECT_TRUE(ActionOf(hwnd, 2, 0)->isCheckable());
  EXPECT_TRUE(ActionOf(hwnd, 2, 0)->isChecked());
  // Unchecking has to take back the checkable flag too, not just the mark.
  CheckMenuItem(bar, 199, MF_BYCOMMAND | MF_UNCHECKED);
  EXPECT_FALSE(ActionOf(hwnd, 2, 0)->isCheckable());
  EXPECT_FALSE(ActionOf(hwnd, 0, 1)->isCheckable());
}

// The text after the tab is only a label. Keys become commands through accelerator tables, so a
// QAction with a shortcut of its own would be a second route for the same key.
TEST_F(MenuTest, ShortcutTextsAreShownButAreNoQtShortcuts) {
  HWND hwnd = MakeMainWindow();
  QAction* save = ActionOf(hwnd, 0, 1);
  EXPECT_EQ(save->text(), QString("&Save\tF3"));
  for (QAction* top : BarOf(hwnd)->actions()) {
    EXPECT_TRUE(top->shortcut().isEmpty());
    for (QAction* item : top->menu()->actions()) EXPECT_TRUE(item->shortcut().isEmpty());
  }
}

// The program gets WM_INITMENUPOPUP while the popup is still closed, so a state it sets there is
// already right when the popup appears.
TEST_F(MenuTest, InitMenuPopupComesBeforeThePopupShowsAndItsGreyingShows) {
  HWND hwnd = MakeMainWindow();
  HMENU bar = GetMenu(hwnd);
  HMENU edit = GetSubMenu(bar, 1);
  // Starts as true so that the check below fails if the message never comes.
  bool openWhenAsked = true;
  hook = [&](UINT message, WPARAM wParam, LPARAM) {
    // Other messages and other popups pass through; only the one for Edit is answered.
    if (message != WM_INITMENUPOPUP || wParam != static_cast<WPARAM>(edit)) return;
    openWhenAsked = IsMenuOpen(edit);
    EnableMenuItem(edit, 121, MF_BYCOMMAND | MF_GRAYED);
  };
  ASSERT_TRUE(OpenMenuBarPopup(hwnd, 1));
  EXPECT_FALSE(openWhenAsked);
  EXPECT_TRUE(IsMenuOpen(edit));
  // Position 1 of Edit is Cut 121, greyed by the hook; its neighbour Undo must stay enabled.
  EXPECT_FALSE(ActionOf(hwnd, 1, 1)->isEnabled());
  EXPECT_TRUE(ActionOf(hwnd, 1, 0)->isEnabled());

  auto init = SeenOf(WM_INITMENU);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].wParam, static_cast<WPARAM>(bar));
  auto popups = SeenOf(WM_INITMENUPOPUP);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].wParam, static_cast<WPARAM>(edit));
  EXPECT_EQ(LOWORD(popups[0].lParam), 1);  // its position on the bar
  EXPECT_EQ(HIWORD(popups[0].lParam), 0);
  // The popup's own highlight names the popup handle and the bar.
  auto selects = SeenOf(WM_MENUSELECT);
  ASSERT_FALSE(selects.empty());
  EXPECT_EQ(selects[0].wParam, static_cast<WPARAM>(edit));
  // Only these two bits are compared, so other flags in the word do not matter.
  EXPECT_EQ(LOWORD(selects[0].lParam) & (MF_POPUP | MF_HILITE), MF_POPUP | MF_HILITE);
  EXPECT_EQ(HIWORD(selects[0].lParam), static_cast<uint16_t>(bar));
  // WM_INITMENU for the whole bar has to come ahead of the popup's own messages.
  EXPECT_EQ(MenuMessages().front(), WM_INITMENU);
}

TEST_F(MenuTest, MenuSelectWhileHighlightingThenTheClosedForm) {
  HWND hwnd = MakeMainWindow();
  HMENU file = GetSubMenu(GetMenu(hwnd), 0);
  ASSERT_TRUE(OpenMenuBarPopup(hwnd, 0));
  // Opening the popup has already recorded a WM_MENUSELECT for its entry on the bar; without this
  // the count of one below would be wrong.
  seen.clear();
  ASSERT_TRUE(HighlightMenuItem(file, 1));
  Pump();
  auto selects = SeenOf(WM_MENUSELECT);
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(selects[0].wParam, 102);
  // Compared without a mask: Save is enabled, unchecked and no popup, so highlighting is the only
  // flag it may have.
  EXPECT_EQ(LOWORD(selects[0].lParam), MF_HILITE);
  EXPECT_EQ(HIWORD(selects[0].lParam), static_cast<uint16_t>(file));
  auto idle = SeenOf(WM_ENTERIDLE);
  ASSERT_FALSE(idle.empty());
  EXPECT_EQ(idle[0].wParam, MSGF_MENU);

  seen.clear();
  CloseMenus();
  Pump();
  selects = SeenOf(WM_MENUSELECT);
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(selects[0].wParam, 0);
  // Flags of 0xFFFF with a null menu handle mean that the menu has closed, which is when a program
  // can clear its help line.
  EXPECT_EQ(selects[0].lParam, MAKELPARAM(0xFFFF, 0));
  EXPECT_TRUE(SeenOf(WM_COMMAND).empty());
  EXPECT_FALSE(IsMenuOpen(file));
}

// An entry that opens a popup has no command id, so wParam carries the handle of the popup
// (Alignment), while the high word of lParam still names the menu that holds the entry (Edit).
TEST_F(MenuTest, HighlightingANestedPopupNamesItsHandle) {
  HWND hwnd = MakeMainWindow();
  HMENU edit = GetSubMenu(GetMenu(hwnd), 1);
  HMENU align = GetSubMenu(edit, 2);
  ASSERT_TRUE(OpenMenuBarPopup(hwnd, 1));
  seen.clear();
  ASSERT_TRUE(HighlightMenuItem(edit, 2));
  Pump();
  auto selects = SeenOf(WM_MENUSELECT);
  ASSERT_FALSE(selects.empty());
  EXPECT_EQ(selects[0].wParam, static_cast<WPARAM>(align));
  EXPECT_EQ(LOWORD(selects[0].lParam) & (MF_POPUP | MF_HILITE), MF_POPUP | MF_HILITE);
  EXPECT_EQ(HIWORD(selects[0].lParam), static_cast<uint16_t>(edit));
  CloseMenus();
  Pump();
}

// The command is posted, not sent, so it reaches the window procedure only in Pump, after the menu
// has closed and reported so.
TEST_F(MenuTest, ChoosingAnItemClosesTheMenuThenPostsTheCommandOnce) {
  HWND hwnd = MakeMainWindow();
  HMENU file = GetSubMenu(GetMenu(hwnd), 0);
  ASSERT_TRUE(OpenMenuBarPopup(hwnd, 0));
  seen.clear();
  ASSERT_TRUE(ChooseMenuItem(file, 1));
  Pump();
  auto commands = SeenOf(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, 102);
  EXPECT_EQ(commands[0].lParam, 0);  // from a menu: no control, code 0
  std::vector<UINT> order = MenuMessages();
  // Needed before the size() - 2 below, which would wrap around on a shorter list.
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[order.size() - 2], WM_MENUSELECT);  // the closed form ...
  EXPECT_EQ(order.back(), WM_COMMAND);                // ... before the command
  EXPECT_EQ(SeenOf(WM_MENUSELECT).back().lParam, MAKELPARAM(0xFFFF, 0));
  EXPECT_FALSE(IsMenuOpen(file));
}

TEST_F(MenuTest, AGreyedItemCannotBeChosen) {
  HWND hwnd = MakeMainWindow();
  HMENU view = GetSubMenu(GetMenu(hwnd), 2);
  ASSERT_TRUE(OpenMenuBarPopup(hwnd, 2));
  // The return value is left unchecked; what counts is that no command follows.
  ChooseMenuItem(view, 1);  // Fax 112 is greyed
  Pump();
  EXPECT_TRUE(SeenOf(WM_COMMAND).empty());
  CloseMenus();
  Pump();
}

// The pointer on a greyed item names that item, greyed, so the help line
// tells what it would do; it still cannot be chosen.
TEST_F(MenuTest, PointingAtAGreyedItemNamesIt) {
  HWND hwnd = MakeMainWindow();
  HMENU view = GetSubMenu(GetMenu(hwnd), 2);
  ASSERT_TRUE(OpenMenuBarPopup(hwnd, 2));
  // The test needs the Qt widget itself, to send it mouse and key events and to take its picture.
  QMenu* popup = menu::ExistingPopupWidget(view);
  ASSERT_NE(popup, nullptr);
  seen.clear();
  // The rectangle is in the popup's own coordinates; the event needs the point in global ones as
  // well, hence mapToGlobal below.
  const QPointF over = QRectF(popup->actionGeometry(popup->actions().at(1))).center();
  QMouseEvent move(QEvent::MouseMove, over, popup->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(popup, &move);
  Pump();
  auto selects = SeenOf(WM_MENUSELECT);
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(selects[0].wParam, 112);
  EXPECT_EQ(LOWORD(selects[0].lParam) & (MF_GRAYED | MF_HILITE), MF_GRAYED | MF_HILITE);
  EXPECT_EQ(HIWORD(selects[0].lParam), static_cast<uint16_t>(view));
  // ... and shows it highlighted.
  const QRect rect = popup->actionGeometry(popup->actions().at(1));
  const QImage picture = popup->grab(rect).toImage();
  // The top byte is alpha and is masked off on both sides, so only red, green and blue are
  // compared.
  const QRgb highlight = popup->palette().color(QPalette::Highlight).rgb() & 0xFFFFFF;
  int hits = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) hits += (picture.pixel(x, y) & 0xFFFFFF) == highlight;
  }
  // A quarter of the pixels is enough, since text and margins cover part of the row: a picture of
  // 100 x 20 needs 500 hits out of 2000. Measuring against the picture's own size keeps this right
  // on scaled displays.
  EXPECT_GE(hits * 4, picture.width() * picture.height());

  // Return would choose the highlighted item if it were enabled; on Fax it must not lead to a
  // command.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(popup, &enter);
  Pump();
  EXPECT_TRUE(SeenOf(WM_COMMAND).empty());
  CloseMenus();
  Pump();
}

// TrackPopupMenu does not return until the popup is closed, so the choice has to be made from the
// opened hook, while the call is still running.
TEST_F(MenuTest, TrackPopupMenuPostsTheChosenCommandToTheOwner) {
  HWND hwnd = MakeMainWindow();
  MenuTemplate unit;
  // The commands sit inside a popup without a name because the top level of a template is a bar;
  // GetSubMenu then gives the popup to track.
  unit.items = {MenuPopup("", {MenuCommand("Cm", 42), MenuCommand("Inch", 43),
                               MenuCommand("Hide", 44)})};
  RegisterMenuResource("UNIT", unit);
  HMENU menu = LoadMenu(1, "UNIT");
  HMENU popup = GetSubMenu(menu, 0);
  int opened = 0;
  SetMenuOpenedHook([&](HMENU h) {
    ++opened;
    EXPECT_EQ(h, popup);
    EXPECT_TRUE(ChooseMenuItem(h, 1));
  });
  EXPECT_TRUE(TrackPopupMenu(popup, TPM_LEFTBUTTON, 50, 60, 0, hwnd, nullptr));
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(IsMenuOpen(popup));
  // Destroyed before the queue runs: the posted command carries just the id 43 and must still
  // arrive when its menu is gone.
  DestroyMenu(menu);
  Pump();
  auto commands = SeenOf(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, 43);
  auto init = SeenOf(WM_INITMENUPOPUP);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].wParam, static_cast<WPARAM>(popup));
  EXPECT_EQ(LOWORD(init[0].lParam), 0);
  EXPECT_EQ(SeenOf(WM_MENUSELECT).back().lParam, MAKELPARAM(0xFFFF, 0));
}

// Dismissing the popup is no failure: the call still returns true and sends the closed form of
// WM_MENUSELECT, but no WM_COMMAND.
TEST_F(MenuTest, TrackPopupMenuDismissedSendsNoCommand) {
  HWND hwnd = MakeMainWindow();
  HMENU popup = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(popup, MF_STRING, 42, "Cm"));
  SetMenuOpenedHook([](HMENU) { CloseMenus(); });
  EXPECT_TRUE(TrackPopupMenu(popup, TPM_LEFTBUTTON, 10, 10, 0, hwnd, nullptr));
  Pump();
  EXPECT_TRUE(SeenOf(WM_COMMAND).empty());
  EXPECT_EQ(SeenOf(WM_MENUSELECT).back().lParam, MAKELPARAM(0xFFFF, 0));
  // With a null menu there is nothing to open, and this is the case that returns false.
  EXPECT_FALSE(TrackPopupMenu(HMENU{}, 0, 0, 0, 0, hwnd, nullptr));
}

TEST_F(MenuTest, CheckedItemShowsItsBitmap) {
  HWND hwnd = MakeMainWindow();
  HMENU bar = GetMenu(hwnd);
  // A 16 x 2 monochrome bitmap: the first row black, the second white.
  const uint8_t bits[] = {0x00, 0x00, 0xFF, 0xFF};
  HBITMAP picture = CreateBitmap(16, 2, 1, 1, bits);
  ASSERT_FALSE(IsNull(picture));
  // The first bitmap is for the unchecked state and is left null, the second for the checked one.
  // Left 125 starts checked, so its picture must show at once.
  ASSERT_TRUE(SetMenuItemBitmaps(bar, 125, MF_BYCOMMAND, HBITMAP{}, picture));
  ASSERT_TRUE(OpenMenuBarPopup(hwnd, 1));
  QMenu* align = ActionOf(hwnd, 1, 2)->menu();
  ASSERT_NE(align, nullptr);
  QAction* left = align->actions().at(0);
  ASSERT_FALSE(left->icon().isNull());
  // Asked for at the bitmap's own size, so no scaling blends the two rows and each can be tested
  // by a single pixel.
  QImage shown = left->icon().pixmap(QSize(16, 2)).toImage();
  EXPECT_EQ(QColor(shown.pixel(3, 0)), QColor(Qt::black));
  EXPECT_EQ(QColor(shown.pixel(3, 1)), QColor(Qt::white));
  // Unchecked without an unchecked picture: the usual look.
  CheckMenuItem(bar, 125, MF_UNCHECKED);
  EXPECT_TRUE(left->icon().isNull());
  // Fails because no item has the id 999.
  EXPECT_FALSE(SetMenuItemBitmaps(bar, 999, MF_BYCOMMAND, HBITMAP{}, picture));
  CloseMenus();
  Pump();
  DestroyMenu(bar);
  DeleteObject(picture);
}

TEST_F(MenuTest, AppendMenuBuildsMenusInCode) {
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(popup, MF_STRING | MF_CHECKED, 42, "Cm"));
  ASSERT_TRUE(AppendMenu(popup, MF_SEPARATOR, 0, nullptr));
  // With MF_POPUP the id parameter carries the handle of the popup to attach.
  ASSERT_TRUE(AppendMenu(bar, MF_POPUP, static_cast<UINT>(popup), "&Unit"));
  // A menu inside itself would make a search by command go round without end, so this must be
  // refused.
  EXPECT_FALSE(AppendMenu(bar, MF_POPUP, static_cast<UINT>(bar), "self"));
  EXPECT_EQ(GetSubMenu(bar, 0), popup);
  EXPECT_EQ(GetMenuState(bar, 42, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(GetMenuState(popup, 1, MF_BYPOSITION), MF_SEPARATOR);
  HWND hwnd = MakeMainWindow();
  // Replaces the three entries of "TESTMENU", so the widget must now show just "&Unit".
  ASSERT_TRUE(SetMenu(hwnd, bar));
  EXPECT_EQ(GetMenu(hwnd), bar);
  EXPECT_EQ(BarOf(hwnd)->actions().size(), 1);
  EXPECT_EQ(BarOf(hwnd)->actions().at(0)->text(), QString("&Unit"));
}

// SystemCloseAllowed gives the program its WM_INITMENU first and looks at the Close item
// afterwards, so greying done in that message counts for the same question.
TEST_F(MenuTest, SystemMenuCloseCanBeGreyedAtInitMenu) {
  HWND hwnd = MakeMainWindow();
  EXPECT_TRUE(SystemCloseAllowed(hwnd));  // no system menu made yet
  HMENU system = GetSystemMenu(hwnd, false);
  ASSERT_FALSE(IsNull(system));
  // A second request returns the same handle, so changes made through either one meet in one menu.
  EXPECT_EQ(GetSystemMenu(hwnd, false), system);
  EXPECT_NE(GetMenu(hwnd), system);
  hook = [&](UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITMENU && wParam == static_cast<WPARAM>(system)) {
      // MF_BYCOMMAND is zero, so a call without it still looks the item up by its id.
      EnableMenuItem(system, SC_CLOSE, MF_GRAYED);
    }
  };
  EXPECT_FALSE(SystemCloseAllowed(hwnd));
  // The list was last cleared in MakeMainWindow, so one entry for two questions shows that the
  // first, asked before a system menu existed, sent nothing.
  EXPECT_EQ(SeenOf(WM_INITMENU).size(), 1u);
}

// The printing abort dialog greys Close at WM_INITMENU so that only Cancel
// ends it: the title bar's close button must not close it either.
TEST_F(MenuTest, GreyedSystemCloseKeepsTheWindowOpenAgainstItsFrame) {
  HWND hwnd = MakeMainWindow();
  HMENU system = GetSystemMenu(hwnd, false);
  // Captured by reference, so the same hook can allow closing later in the test.
  bool grey = true;
  hook = [&](UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITMENU && wParam == static_cast<WPARAM>(system)) {
      EnableMenuItem(system, SC_CLOSE, grey ? MF_GRAYED : MF_ENABLED);
    }
  };
  WidgetOf(hwnd)->close();
  Pump();
  EXPECT_EQ(SeenOf(WM_INITMENU).size(), 1u);
  EXPECT_TRUE(SeenOf(WM_CLOSE).empty());
  EXPECT_TRUE(IsWindow(hwnd));
  grey = false;
  // The hook now enables Close again, so this attempt must go through: WM_CLOSE arrives once and
  // its default handling destroys the window.
  WidgetOf(hwnd)->close();
  Pump();
  EXPECT_EQ(SeenOf(WM_CLOSE).size(), 1u);
  EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
}  // namespace tessaly::test
