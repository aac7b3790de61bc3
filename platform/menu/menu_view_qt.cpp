#include "platform/menu/menu_view_qt.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <map>
#include <vector>

#include "platform/base/code_page.h"
#include "platform/base/menu_flags.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/menu/menu.h"
#include "platform/menu/menu_model.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window_qt.h"

namespace tessaly::menu {

namespace {

struct Session {
  bool active = false;
  bool tracked = false;
  HWND owner{};
  HMENU root{};
  bool idlePending = false;
  WPARAM lastSelectW = 0;   // the last WM_MENUSELECT, not sent twice in a row
  LPARAM lastSelectL = 0;
  bool anySelect = false;
};

struct MenuViews {
  std::map<uint16_t, QPointer<QMenu>> popups;
  std::map<uint16_t, QPointer<QMenuBar>> bars;  // bar menu -> its widget
  std::map<uint16_t, ItemRef> popupParent;      // popup -> the item that opens it
  Session session;
  std::function<void(HMENU)> openedHook;
};

MenuViews& Views() {
  static MenuViews views;
  return views;
}

QString TextOf(const std::string& bytes) {
  std::u16string text = DecodeAnsi(bytes);
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

bool Enabled(uint16_t flags) { return !(flags & (MF_GRAYED | MF_DISABLED)); }

// A GDI bitmap read through the public calls: monochrome rows (1 = white)
// or 32-bit B, G, R, 0 pixels.
QPixmap PixmapOfBitmap(HBITMAP bitmap) {
  BITMAP bm;
  if (IsNull(bitmap) || GetObject(ToGdiObject(bitmap), sizeof bm, &bm) == 0) return QPixmap();
  if (bm.bmWidth <= 0 || bm.bmHeight <= 0 || bm.bmWidthBytes <= 0) return QPixmap();
  std::vector<uint8_t> bits(static_cast<size_t>(bm.bmWidthBytes) * bm.bmHeight);
  GetBitmapBits(bitmap, static_cast<uint32_t>(bits.size()), bits.data());
  QImage image(bm.bmWidth, bm.bmHeight, QImage::Format_RGB32);
  for (int y = 0; y < bm.bmHeight; ++y) {
    const uint8_t* row = bits.data() + static_cast<size_t>(y) * bm.bmWidthBytes;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < bm.bmWidth; ++x) {
      if (bm.bmBitsPixel == 1) {
        out[x] = ((row[x / 8] >> (7 - x % 8)) & 1) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
      } else {
        out[x] = qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
      }
    }
  }
  return QPixmap::fromImage(image);
}

bool AnyPopupVisible() {
  for (auto& [h, widget] : Views().popups) {
    if (widget && widget->isVisible()) return true;
  }
  return false;
}

void SendSelect(WPARAM wParam, uint16_t flags, HMENU holder) {
  Session& s = Views().session;
  if (!s.active) return;
  LPARAM lParam = MAKELPARAM(flags, static_cast<uint16_t>(holder));
  if (s.anySelect && s.lastSelectW == wParam && s.lastSelectL == lParam) return;
  s.anySelect = true;
  s.lastSelectW = wParam;
  s.lastSelectL = lParam;
  SendMessage(s.owner, WM_MENUSELECT, wParam, lParam);
}

// WM_ENTERIDLE once the events of the latest menu change are handled.
void ScheduleIdle() {
  Session& s = Views().session;
  if (s.idlePending) return;
  s.idlePending = true;
  QTimer::singleShot(0, [] {
    Session& now = Views().session;
    now.idlePending = false;
    if (!now.active) return;
    SendMessage(now.owner, WM_ENTERIDLE, MSGF_MENU,
                MAKELPARAM(static_cast<uint16_t>(now.owner), 0));
  });
}

void BeginSession(HWND owner, HMENU root, bool tracked) {
  Session& s = Views().session;
  s = Session{};
  s.active = true;
  s.tracked = tracked;
  s.owner = owner;
  s.root = root;
  SendMessage(owner, WM_INITMENU, static_cast<WPARAM>(root), 0);
}

void EndSession() {
  Session& s = Views().session;
  if (!s.active) return;
  HWND owner = s.owner;
  bool tracked = s.tracked;
  s.active = false;
  SendMessage(owner, WM_MENUSELECT, 0, MAKELPARAM(kMenuClosedFlags, 0));
  // A modal loop waiting for the popup to close rechecks only when a message
  // arrives.
  if (tracked) PostMessage(owner, WM_NULL, 0, 0);
}

// The bar (root) a popup belongs to, following the parents up.
HMENU RootOf(HMENU popup) {
  HMENU h = popup;
  for (int depth = 0; depth < 16; ++depth) {
    auto it = Views().popupParent.find(static_cast<uint16_t>(h));
    if (it == Views().popupParent.end()) return h;
    h = it->second.menu;
  }
  return h;
}

uint16_t SelectFlags(const MenuItem& item) {
  uint16_t state = item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP);
  return static_cast<uint16_t>(state | MF_HILITE);
}

void OnHovered(HMENU holder, int position) {
  MenuItem* item = ItemAt(ItemRef{holder, position});
  if (item == nullptr) return;
  WPARAM wParam = (item->flags & MF_POPUP) ? static_cast<WPARAM>(item->popup) : item->id;
  SendSelect(wParam, SelectFlags(*item), holder);
  ScheduleIdle();
}

void OnTriggered(HMENU holder, int position) {
  MenuItem* item = ItemAt(ItemRef{holder, position});
  if (item == nullptr || (item->flags & (MF_POPUP | MF_SEPARATOR))) return;
  uint16_t id = item->id;
  HWND owner = Views().session.active ? Views().session.owner : HWND{};
  if (!Views().session.active) {
    Menu* bar = MenuOf(RootOf(holder));
    if (bar != nullptr) owner = bar->window;
  }
  MenuChanged(holder);  // Qt toggled the check mark; the table decides it
  EndSession();
  PostMessage(owner, WM_COMMAND, id, 0);
}

void OnAboutToShow(HMENU popup) {
  MenuViews& v = Views();
  auto parent = v.popupParent.find(static_cast<uint16_t>(popup));
  if (!v.session.active) {
    Menu* bar = MenuOf(RootOf(popup));
    if (bar == nullptr || IsNull(bar->window)) return;
    BeginSession(bar->window, RootOf(popup), false);
  }
  int position = 0;
  if (parent != v.popupParent.end()) {
    position = parent->second.position;
    OnHovered(parent->second.menu, position);  // the popup item itself is highlighted
  }
  SendMessage(v.session.owner, WM_INITMENUPOPUP, static_cast<WPARAM>(popup),
              MAKELPARAM(static_cast<uint16_t>(position), 0));
  MenuChanged(popup);
  ScheduleIdle();
  QTimer::singleShot(0, [popup] {
    QMenu* widget = ExistingPopupWidget(popup);
    if (Views().openedHook && widget != nullptr && widget->isVisible()) Views().openedHook(popup);
  });
}

void OnAboutToHide() {
  QTimer::singleShot(0, [] {
    if (Views().session.active && !AnyPopupVisible()) EndSession();
  });
}

void ApplyItem(QAction* action, const MenuItem& item) {
  action->setText(TextOf(item.text));
  action->setEnabled(Enabled(item.flags));
  if (item.flags & MF_POPUP) return;
  bool checked = item.flags & MF_CHECKED;
  HBITMAP picture = checked ? item.checkedBitmap : item.uncheckedBitmap;
  if (!IsNull(picture)) {
    action->setCheckable(false);
    action->setIcon(QIcon(PixmapOfBitmap(picture)));
  } else {
    // Qt draws an empty box for an unchecked checkable action; the platform
    // shows nothing for an unchecked item, so only a checked one is checkable.
    action->setIcon(QIcon());
    action->setCheckable(checked);
    action->setChecked(checked);
  }
}

// True when the widget's actions already stand for the items one to one.
bool SameShape(const QList<QAction*>& actions, const Menu& m) {
  if (actions.size() != static_cast<qsizetype>(m.items.size())) return false;
  for (size_t i = 0; i < m.items.size(); ++i) {
    const MenuItem& item = m.items[i];
    QAction* a = actions[static_cast<qsizetype>(i)];
    if (((item.flags & MF_SEPARATOR) != 0) != a->isSeparator()) return false;
    QMenu* sub = a->menu();
    if (item.flags & MF_POPUP) {
      auto it = Views().popups.find(static_cast<uint16_t>(item.popup));
      if (it == Views().popups.end() || sub != it->second) return false;
    } else if (sub != nullptr) {
      return false;
    }
  }
  return true;
}

// Builds or updates the actions of a QMenu or QMenuBar from menu `h`.
template <typename Widget>
void SyncWidget(Widget* widget, HMENU h) {
  Menu* m = MenuOf(h);
  if (m == nullptr) return;
  std::vector<MenuItem> items = m->items;  // copies: PopupWidget may add menus
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].flags & MF_POPUP) {
      Views().popupParent[static_cast<uint16_t>(items[i].popup)] = ItemRef{h, static_cast<int>(i)};
    }
  }
  if (!SameShape(widget->actions(), *m)) {
    widget->clear();
    for (size_t i = 0; i < items.size(); ++i) {
      const MenuItem& item = items[i];
      int position = static_cast<int>(i);
      if (item.flags & MF_SEPARATOR) {
        widget->addSeparator();
      } else if (item.flags & MF_POPUP) {
        widget->addMenu(PopupWidget(item.popup));
      } else {
        QAction* action = widget->addAction(QString());
        QObject::connect(action, &QAction::triggered, [h, position] { OnTriggered(h, position); });
        QObject::connect(action, &QAction::hovered, [h, position] { OnHovered(h, position); });
      }
    }
  }
  QList<QAction*> actions = widget->actions();
  for (size_t i = 0; i < items.size() && static_cast<qsizetype>(i) < actions.size(); ++i) {
    if (!(items[i].flags & MF_SEPARATOR)) ApplyItem(actions[static_cast<qsizetype>(i)], items[i]);
  }
}

void InstallBar(HWND window, HMENU menu) { AttachBar(window, menu); }

// The style of our bars and popups, over the application's style:
// - While the bar has the keyboard (Alt alone, or Esc out of a popup opened
//   from it) the keys typed go to the bar, yet the application style draws
//   its chosen item as chosen only while that item's popup is open; here it
//   is drawn as with the popup open, so the user sees where the keys go.
// - A greyed item can be highlighted, as on the platform, so that pointing
//   at it names it (WM_MENUSELECT) and the help line tells what it does;
//   choosing it still does nothing. It shows the highlight with grey text.
class MenuStyle : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item != nullptr && (item->state & State_Selected) &&
        widget != nullptr && widget->hasFocus()) {
      QStyleOptionMenuItem chosen = *item;
      chosen.state |= State_Sunken;
      QProxyStyle::drawControl(element, &chosen, painter, widget);
      return;
    }
    if (element == CE_MenuItem && item != nullptr && (item->state & State_Selected) &&
        !(item->state & State_Enabled)) {
      // The application style draws no highlight on a greyed item: the
      // highlight, with the item's text still grey on it.
      QStyleOptionMenuItem greyed = *item;
      greyed.state |= State_Enabled;
      greyed.palette.setCurrentColorGroup(QPalette::Active);
      greyed.palette.setColor(QPalette::Active, QPalette::HighlightedText,
                              item->palette.color(QPalette::Disabled, QPalette::Text));
      QProxyStyle::drawControl(element, &greyed, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// One style for every bar and popup; the application deletes it.
QStyle* MenusStyle() {
  static QPointer<MenuStyle> style;
  if (!style) {
    style = new MenuStyle;
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

}  // namespace

void EnsureMenuBarHook() { SetMenuBarHook(&InstallBar); }

QMenu* PopupWidget(HMENU popup) {
  MenuViews& v = Views();
  auto it = v.popups.find(static_cast<uint16_t>(popup));
  if (it != v.popups.end() && it->second) return it->second;
  auto* widget = new QMenu();
  widget->setStyle(MenusStyle());
  v.popups[static_cast<uint16_t>(popup)] = widget;
  QObject::connect(widget, &QMenu::aboutToShow, [popup] { OnAboutToShow(popup); });
  QObject::connect(widget, &QMenu::aboutToHide, [] { OnAboutToHide(); });
  // The popup's own item in its parent (bar or menu) reports its highlight.
  QObject::connect(widget->menuAction(), &QAction::hovered, [popup] {
    auto parent = Views().popupParent.find(static_cast<uint16_t>(popup));
    if (parent != Views().popupParent.end()) {
      OnHovered(parent->second.menu, parent->second.position);
    }
  });
  SyncWidget(widget, popup);
  return widget;
}

void MenuChanged(HMENU menu) {
  MenuViews& v = Views();
  auto bar = v.bars.find(static_cast<uint16_t>(menu));
  if (bar != v.bars.end() && bar->second) SyncWidget(bar->second.data(), menu);
  auto popup = v.popups.find(static_cast<uint16_t>(menu));
  if (popup != v.popups.end() && popup->second) SyncWidget(popup->second.data(), menu);
}

void MenuDestroyed(HMENU menu) {
  MenuViews& v = Views();
  uint16_t key = static_cast<uint16_t>(menu);
  if (auto bar = v.bars.find(key); bar != v.bars.end()) {
    Menu* m = MenuOf(menu);
    if (m != nullptr && IsWindow(m->window)) SetMenuBarWidget(m->window, nullptr);
    delete bar->second.data();
    v.bars.erase(bar);
  }
  if (auto popup = v.popups.find(key); popup != v.popups.end()) {
    if (popup->second) {
      popup->second->hide();
      popup->second->deleteLater();
    }
    v.popups.erase(popup);
  }
  v.popupParent.erase(key);
}

void AttachBar(HWND window, HMENU menu) {
  EnsureMenuBarHook();
  MenuViews& v = Views();
  for (HMENU h : AllMenus()) {
    Menu* m = MenuOf(h);
    if (m == nullptr || m->window != window || h == menu) continue;
    m->window = HWND{};
    if (auto bar = v.bars.find(static_cast<uint16_t>(h)); bar != v.bars.end()) {
      SetMenuBarWidget(window, nullptr);
      delete bar->second.data();
      v.bars.erase(bar);
    }
  }
  Menu* m = MenuOf(menu);
  if (m == nullptr) {
    SetMenuBarWidget(window, nullptr);
    return;
  }
  m->window = window;
  QPointer<QMenuBar>& bar = v.bars[static_cast<uint16_t>(menu)];
  if (!bar) {
    bar = new QMenuBar();
    bar->setNativeMenuBar(false);
    bar->setStyle(MenusStyle());
    QObject::connect(bar.data(), &QMenuBar::hovered, [menu](QAction* action) {
      QMenuBar* widget = Views().bars[static_cast<uint16_t>(menu)];
      if (widget == nullptr) return;
      int position = static_cast<int>(widget->actions().indexOf(action));
      if (position >= 0) OnHovered(menu, position);
    });
  }
  SyncWidget(bar.data(), menu);
  SetMenuBarWidget(window, bar);
}

void BeginTrackedSession(HWND owner, HMENU popup) {
  Views().popupParent.erase(static_cast<uint16_t>(popup));
  BeginSession(owner, popup, true);
}

bool MenuSessionActive() { return Views().session.active; }

QMenuBar* BarWidget(HMENU bar) {
  auto it = Views().bars.find(static_cast<uint16_t>(bar));
  return it == Views().bars.end() ? nullptr : it->second.data();
}

QMenu* ExistingPopupWidget(HMENU popup) {
  auto it = Views().popups.find(static_cast<uint16_t>(popup));
  return it == Views().popups.end() ? nullptr : it->second.data();
}

std::vector<QMenu*> VisiblePopupWidgets() {
  std::vector<QMenu*> out;
  for (auto& [h, widget] : Views().popups) {
    if (widget && widget->isVisible()) out.push_back(widget);
  }
  return out;
}

void SetPopupOpenedHook(std::function<void(HMENU)> hook) { Views().openedHook = std::move(hook); }

void ResetMenuViews() {
  MenuViews& v = Views();
  for (auto& [h, bar] : v.bars) delete bar.data();
  for (auto& [h, popup] : v.popups) delete popup.data();
  v = MenuViews{};
}

}  // namespace tessaly::menu

