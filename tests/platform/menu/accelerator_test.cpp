#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <QMenu>
#include <QtTest/qtestkeyboard.h>
#include <ostream>

#include "platform/menu/menu_view_qt.h"
#include "platform/window/input.h"
#include "platform/window/window_qt.h"
#include "tests/platform/menu/menu_test_support.h"
#include "tests/platform/support/menu_testing.h"

namespace tessaly::test {
namespace {

class AcceleratorTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    AccelTemplate table;
    table.entries = {
        {FVIRTKEY | FCONTROL, 'N', 100},         // Ctrl+N
        {FVIRTKEY, VK_F3, 102},                  // F3
        {FVIRTKEY | FALT, VK_F4, 107},           // Alt+F4
        {FVIRTKEY | FCONTROL | FALT, VK_RIGHT, 127},  // Ctrl+Alt+Right
        {FVIRTKEY | FCONTROL, VK_ADD, 200},      // Ctrl+keypad plus, in no menu
        {0, 14, 300},                            // the character Ctrl+N types, by code
    };
    RegisterAcceleratorResource("TESTACCEL", table);
    hwnd_ = MakeMainWindow();
    table_ = LoadAccelerators(1, "TESTACCEL");
    ASSERT_FALSE(IsNull(table_));
  }

  // Presses the keys (virtual keys; modifiers first), releases them in
  // reverse order, and takes every message through the accelerator table.
  void Press(std::initializer_list<uint16_t> keys) {
    std::vector<uint16_t> held(keys);
    for (uint16_t k : held) {
      UINT msg = (Down(VK_MENU) || k == VK_MENU) ? WM_SYSKEYDOWN : WM_KEYDOWN;
      PostMessage(hwnd_, msg, k, 1);
      Pump(table_);
    }
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
      PostMessage(hwnd_, WM_KEYUP, *it, static_cast<LPARAM>(0xC0000001));
      Pump(table_);
    }
  }
  static bool Down(int vk) { return GetKeyState(vk) < 0; }

  // The window focused and its top-level QWindow active, where the platform
  // plugin delivers keys; nullptr when it is not active.
  QWindow* FocusedTopWindow() {
    SetFocus(hwnd_);
    Pump(table_);
    QWidget* top = WidgetOf(hwnd_)->window();
    QApplication::setActiveWindow(top);
    return top->isActiveWindow() ? top->windowHandle() : nullptr;
  }

  std::vector<WPARAM> Commands() const {
    std::vector<WPARAM> out;
    for (const MenuSeen& s : SeenOf(WM_COMMAND)) out.push_back(s.wParam);
    return out;
  }

  HWND hwnd_{};
  HACCEL table_{};
};

TEST_F(AcceleratorTest, LoadingTwiceGivesTheSameTable) {
  EXPECT_EQ(LoadAccelerators(1, "testaccel"), table_);
  EXPECT_TRUE(IsNull(LoadAccelerators(1, "NONE")));
}

TEST_F(AcceleratorTest, AKeyFiresItsCommandOnceMarkedAsAccelerator) {
  Press({VK_CONTROL, 'N'});
  auto commands = SeenOf(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, 100);
  EXPECT_EQ(commands[0].lParam, MAKELPARAM(0, 1));
  // The key was used up: the window never saw it, nor a character from it.
  for (const MenuSeen& s : SeenOf(WM_KEYDOWN)) EXPECT_NE(s.wParam, 'N');
  EXPECT_TRUE(SeenOf(WM_CHAR).empty());
}

struct KeyCase {
  std::vector<uint16_t> keys;
  std::vector<WPARAM> commands;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << "keys";
  for (uint16_t k : c.keys) *os << " " << k;
  *os << " ->";
  for (WPARAM w : c.commands) *os << " " << w;
}

class AcceleratorKeys : public AcceleratorTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AcceleratorKeys, ModifiersMustMatchExactly) {
  const KeyCase& c = GetParam();
  std::vector<uint16_t> keys = c.keys;
  for (uint16_t k : keys) {
    UINT msg = (Down(VK_MENU) || k == VK_MENU) ? WM_SYSKEYDOWN : WM_KEYDOWN;
    PostMessage(hwnd_, msg, k, 1);
    Pump(table_);
  }
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    PostMessage(hwnd_, WM_KEYUP, *it, static_cast<LPARAM>(0xC0000001));
    Pump(table_);
  }
  EXPECT_EQ(Commands(), c.commands);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AcceleratorKeys,
    ::testing::Values(KeyCase{{VK_F3}, {102}},
                      KeyCase{{VK_SHIFT, VK_F3}, {}},            // Shift+F3 is another key
                      KeyCase{{VK_CONTROL, VK_SHIFT, 'N'}, {}},  // so is Ctrl+Shift+N
                      KeyCase{{'N'}, {}},
                      KeyCase{{VK_MENU, VK_F4}, {107}},
                      KeyCase{{VK_F4}, {}},
                      KeyCase{{VK_CONTROL, VK_ADD}, {200}},      // not in the menu: sent
                      KeyCase{{VK_CONTROL, VK_MENU, VK_RIGHT}, {127}}));

TEST_F(AcceleratorTest, CharacterEntriesMatchCharacters) {
  MSG msg{};
  msg.hwnd = hwnd_;
  msg.message = WM_CHAR;
  msg.wParam = 14;
  EXPECT_EQ(TranslateAccelerator(hwnd_, table_, &msg), 1);
  msg.wParam = 'n';
  EXPECT_EQ(TranslateAccelerator(hwnd_, table_, &msg), 0);
  msg.message = WM_KEYDOWN;
  msg.wParam = 14;  // a key-down with that number is not the character
  EXPECT_EQ(TranslateAccelerator(hwnd_, table_, &msg), 0);
  EXPECT_EQ(Commands(), std::vector<WPARAM>{300});
}

TEST_F(AcceleratorTest, MenuIsInitialisedAndAGreyedItemDropsTheCommand) {
  HMENU bar = GetMenu(hwnd_);
  HMENU edit = GetSubMenu(bar, 1);
  HMENU align = GetSubMenu(edit, 2);
  // The program greys Right whenever the Alignment popup is prepared.
  hook = [&](UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITMENUPOPUP && wParam == static_cast<WPARAM>(align)) {
      EnableMenuItem(align, 127, MF_BYCOMMAND | MF_GRAYED);
    }
  };
  MSG msg{hwnd_, WM_KEYDOWN, VK_RIGHT, 1, 0, {}};
  PostMessage(hwnd_, WM_KEYDOWN, VK_CONTROL, 1);
  PostMessage(hwnd_, WM_SYSKEYDOWN, VK_MENU, 1);
  Pump(table_);
  seen.clear();
  EXPECT_EQ(TranslateAccelerator(hwnd_, table_, &msg), 1);  // used up all the same
  EXPECT_TRUE(Commands().empty());
  auto init = SeenOf(WM_INITMENU);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].wParam, static_cast<WPARAM>(bar));
  auto popups = SeenOf(WM_INITMENUPOPUP);
  ASSERT_EQ(popups.size(), 2u);  // Edit, then Alignment inside it
  EXPECT_EQ(popups[0].wParam, static_cast<WPARAM>(edit));
  EXPECT_EQ(LOWORD(popups[0].lParam), 1);
  EXPECT_EQ(popups[1].wParam, static_cast<WPARAM>(align));
  EXPECT_EQ(LOWORD(popups[1].lParam), 2);

  hook = nullptr;
  EnableMenuItem(align, 127, MF_BYCOMMAND | MF_ENABLED);
  EXPECT_EQ(TranslateAccelerator(hwnd_, table_, &msg), 1);
  EXPECT_EQ(Commands(), std::vector<WPARAM>{127});
  PostMessage(hwnd_, WM_KEYUP, VK_MENU, static_cast<LPARAM>(0xC0000001));
  PostMessage(hwnd_, WM_KEYUP, VK_CONTROL, static_cast<LPARAM>(0xC0000001));
  Pump(table_);
}

TEST_F(AcceleratorTest, OtherMessagesAreLeftAlone) {
  MSG msg{hwnd_, WM_LBUTTONDOWN, 0, 0, 0, {}};
  EXPECT_EQ(TranslateAccelerator(hwnd_, table_, &msg), 0);
  EXPECT_EQ(TranslateAccelerator(hwnd_, HACCEL{}, &msg), 0);
  EXPECT_EQ(TranslateAccelerator(hwnd_, table_, nullptr), 0);
}

// The whole road of a real key press, as the platform plugin delivers it:
// Qt's shortcut map first (a QAction shortcut would fire there), then the
// key event, the posted WM_KEYDOWN and the accelerator table. The menu shows
// "Ctrl+N" as shortcut text, yet the command comes once, from the table.
void DeliverKey(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers mods,
                const QString& text = QString()) {
  if (type == QEvent::KeyPress && qt_sendShortcutOverrideEvent(window, 0, key, mods, text)) return;
  qt_handleKeyEvent(window, type, key, mods, text);
}

TEST_F(AcceleratorTest, QtKeyPressFiresOnlyThroughTheTable) {
  QWindow* window = FocusedTopWindow();
  ASSERT_NE(window, nullptr);
  seen.clear();
  DeliverKey(window, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  DeliverKey(window, QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier, QString(QChar(14)));
  DeliverKey(window, QEvent::KeyRelease, Qt::Key_N, Qt::ControlModifier, QString(QChar(14)));
  DeliverKey(window, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
  Pump(table_);
  auto commands = SeenOf(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, 100);
  EXPECT_EQ(commands[0].lParam, MAKELPARAM(0, 1));  // from the table, not from a menu item
}

// Alt and a bar mnemonic open that popup, as on the platform; the program
// prepares it first.
TEST_F(AcceleratorTest, AltAndTheMnemonicOpenTheMenu) {
  QWidget* top = WidgetOf(hwnd_)->window();
  QApplication::setActiveWindow(top);
  QWindow* window = top->windowHandle();
  ASSERT_NE(window, nullptr);
  HMENU edit = GetSubMenu(GetMenu(hwnd_), 1);
  seen.clear();
  DeliverKey(window, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  DeliverKey(window, QEvent::KeyPress, Qt::Key_E, Qt::AltModifier, "e");
  Pump(table_);
  EXPECT_TRUE(IsMenuOpen(edit));
  auto popups = SeenOf(WM_INITMENUPOPUP);
  ASSERT_FALSE(popups.empty());
  EXPECT_EQ(popups[0].wParam, static_cast<WPARAM>(edit));
  CloseMenus();
  DeliverKey(window, QEvent::KeyRelease, Qt::Key_E, Qt::AltModifier, "e");
  DeliverKey(window, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  Pump(table_);
  EXPECT_TRUE(Commands().empty());
}

// True when the bar draws its item at `position` in the highlight colour
// over at least a quarter of the item.
bool BarItemHighlighted(QMenuBar* bar, int position) {
  QAction* action = bar->actions().value(position);
  if (action == nullptr) return false;
  const QRect rect = bar->actionGeometry(action);
  const QImage picture = bar->grab(rect).toImage();
  const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
  int hits = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) hits += (picture.pixel(x, y) & 0xFFFFFF) == (highlight & 0xFFFFFF);
  }
  return hits * 4 >= picture.width() * picture.height();
}

// Esc out of a popup opened from the keyboard leaves the bar waiting for a
// menu key, with the popup's item chosen: the keys typed next go to the bar,
// so that item must show as chosen until the wait ends.
TEST_F(AcceleratorTest, TheBarShowsItsChosenItemWhileItWaitsForAMenuKey) {
  QWidget* top = WidgetOf(hwnd_)->window();
  QApplication::setActiveWindow(top);
  QWindow* window = top->windowHandle();
  ASSERT_NE(window, nullptr);
  QMenuBar* bar = menu::BarWidget(GetMenu(hwnd_));
  ASSERT_NE(bar, nullptr);
  HMENU edit = GetSubMenu(GetMenu(hwnd_), 1);
  EXPECT_FALSE(BarItemHighlighted(bar, 1));

  DeliverKey(window, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  DeliverKey(window, QEvent::KeyPress, Qt::Key_E, Qt::AltModifier, "e");
  DeliverKey(window, QEvent::KeyRelease, Qt::Key_E, Qt::AltModifier, "e");
  DeliverKey(window, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  Pump(table_);
  ASSERT_TRUE(IsMenuOpen(edit));
  QMenu* popup = menu::ExistingPopupWidget(edit);
  ASSERT_NE(popup, nullptr);
  QTest::keyClick(popup, Qt::Key_Escape);
  Pump(table_);
  EXPECT_FALSE(IsMenuOpen(edit));
  ASSERT_TRUE(bar->hasFocus());  // waiting for a menu key
  EXPECT_TRUE(BarItemHighlighted(bar, 1));
  EXPECT_FALSE(BarItemHighlighted(bar, 0));

  // A second Esc ends the wait and the highlight.
  QTest::keyClick(bar, Qt::Key_Escape);
  Pump(table_);
  EXPECT_FALSE(bar->hasFocus());
  EXPECT_FALSE(BarItemHighlighted(bar, 1));

  // The pointer over the bar without a menu open highlights nothing.
  const QRect second = bar->actionGeometry(bar->actions().value(1));
  QMouseEvent move(QEvent::MouseMove, QPointF(second.center()), bar->mapToGlobal(QPointF(second.center())),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(bar, &move);
  EXPECT_FALSE(BarItemHighlighted(bar, 1));
}

// A modifier released while a Qt dialog or menu had the keyboard never
// reaches the window: the next key's own modifiers tell the truth, so a
// plain key after it fires no Ctrl or Alt command.
struct LostReleaseCase {
  int modifierKey;
  Qt::KeyboardModifier modifier;
  int key;
  QString text;
  WPARAM command;
};

void PrintTo(const LostReleaseCase& c, std::ostream* os) { *os << "command " << c.command; }

class AcceleratorLostRelease : public AcceleratorTest, public ::testing::WithParamInterface<LostReleaseCase> {};

TEST_P(AcceleratorLostRelease, PlainKeyAfterALostReleaseFiresNothing) {
  const LostReleaseCase& c = GetParam();
  QWindow* window = FocusedTopWindow();
  ASSERT_NE(window, nullptr);
  seen.clear();
  DeliverKey(window, QEvent::KeyPress, c.modifierKey, c.modifier);
  DeliverKey(window, QEvent::KeyPress, c.key, c.modifier);
  DeliverKey(window, QEvent::KeyRelease, c.key, c.modifier);
  Pump(table_);
  ASSERT_EQ(Commands(), std::vector<WPARAM>{c.command});
  CloseMenus();
  // The modifier's release went elsewhere. The plain key comes next.
  seen.clear();
  DeliverKey(window, QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
  Pump(table_);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
  EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0);
  DeliverKey(window, QEvent::KeyRelease, c.key, Qt::NoModifier, c.text);
  Pump(table_);
}

INSTANTIATE_TEST_SUITE_P(
    Modifiers, AcceleratorLostRelease,
    ::testing::Values(LostReleaseCase{Qt::Key_Control, Qt::ControlModifier, Qt::Key_N, "n", 100},
                      LostReleaseCase{Qt::Key_Alt, Qt::AltModifier, Qt::Key_F4, QString(), 107}));

}  // namespace
}  // namespace tessaly::test
