// The list box (class "LISTBOX") as a QListWidget with one selected item.
//
// The class procedure owns the items and the selection (list_state_qt.h);
// the widget only shows them. Clicks, drags and keys act from their messages,
// as a list box does: a press selects the item under the pointer and tracks
// the pointer while the button is held; the release notifies LBN_SELCHANGE
// (LBS_NOTIFY), also when the item was selected already, so an owner can take
// a click on the current item as a choice. Arrow and page keys and typed
// letters move the selection and notify when it changed; a double click
// notifies LBN_DBLCLK. LBN_SETFOCUS and LBN_KILLFOCUS go out whatever the style.
#pragma once

#include <QListWidget>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/control/list_state_qt.h"

namespace tessaly::control {

class ListBoxWidget final : public QListWidget, public ListView {
 public:
  ListBoxWidget(HWND hwnd, uint32_t style, QWidget* parent);

  HWND hwnd() const { return hwnd_; }
  ListState state;
  bool tracking = false;  // a press is being followed until its release
  HFONT fontHandle{};

  // The item at a client point; -1 for none.
  int ItemAtClient(QPoint client) const;
  int VisibleRows() const;

  void InsertRow(int index, const QString& text) override;
  void RemoveRow(int index) override;
  void ClearRows() override;
  void ShowSelection(int index) override;

 private:
  HWND hwnd_;
};

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
QWidget* MakeListBoxWidget(HWND hwnd, uint32_t style, QWidget* parent);

}  // namespace tessaly::control
