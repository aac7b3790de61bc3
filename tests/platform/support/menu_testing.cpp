// The test drivers of menu_testing.h: the Qt calls a click or a key makes.
#include "tests/platform/support/menu_testing.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "platform/menu/menu.h"
#include "platform/menu/menu_view_qt.h"

namespace tessaly {

namespace {

// Finds the item at a position of a popup that is on screen. A popup with no widget yet, a hidden
// one or a position out of range gives null, and then `menuOut` is left unset.
QAction* OpenAction(HMENU popup, int position, QMenu** menuOut) {
  QMenu* widget = menu::ExistingPopupWidget(popup);
  if (widget == nullptr || !widget->isVisible()) return nullptr;
  QList<QAction*> actions = widget->actions();
  if (position < 0 || position >= actions.size()) return nullptr;
  *menuOut = widget;
  return actions[position];
}

}  // namespace

bool OpenMenuBarPopup(HWND window, int position) {
  QMenuBar* bar = menu::BarWidget(GetMenu(window));
  if (bar == nullptr) return false;
  QList<QAction*> actions = bar->actions();
  // A bar item without a popup is refused too, as there would be nothing to open.
  if (position < 0 || position >= actions.size() || actions[position]->menu() == nullptr) {
    return false;
  }
  bar->setActiveAction(actions[position]);
  // Reports whether the popup really came up, not merely that the item was activated.
  return actions[position]->menu()->isVisible();
}

bool HighlightMenuItem(HMENU popup, int position) {
  QMenu* widget = nullptr;
  QAction* action = OpenAction(popup, position, &widget);
  // A separator takes up a position but cannot be highlighted.
  if (action == nullptr || action->isSeparator()) return false;
  widget->setActiveAction(action);
  return true;
}

bool ChooseMenuItem(HMENU popup, int position) {
  // Return acts on the active item, so the highlight has to come first.
  if (!HighlightMenuItem(popup, position)) return false;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(menu::ExistingPopupWidget(popup), &press);
  // Means that the key was delivered, which is also so for a greyed item. Use IsMenuOpen to see
  // whether the menu closed.
  return true;
}

void CloseMenus() {
  for (QMenu* widget : menu::VisiblePopupWidgets()) widget->hide();
}

bool IsMenuOpen(HMENU popup) {
  QMenu* widget = menu::ExistingPopupWidget(popup);
  return widget != nullptr && widget->isVisible();
}

void SetMenuOpenedHook(std::function<void(HMENU popup)> hook) {
  menu::SetPopupOpenedHook(std::move(hook));
}

}  // namespace tessaly
