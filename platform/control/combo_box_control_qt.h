// The drop-down-list combo box (class "COMBOBOX", CBS_DROPDOWNLIST): a field
// showing the selected item and a list that drops below it.
//
// The window's rectangle includes the room for the dropped list, as on
// Windows, so the widget is a frame holding a QComboBox of field height at
// its top; the rest of the frame is masked off and lets clicks through to
// whatever lies below. The class procedure owns the items and the selection
// (list_state_qt.h). A press on the field opens or closes the list
// (CBN_DROPDOWN before it opens, CBN_CLOSEUP after it closes); choosing an
// item there, or moving with the arrow keys or a typed letter while the
// list is closed, selects it and notifies CBN_SELCHANGE when it changed (a
// choice in the dropped list reports CBN_CLOSEUP first, then CBN_SELCHANGE).
// Other styles (CBS_SIMPLE, CBS_DROPDOWN with an edit field) are shown the
// same way, without an edit field.
#pragma once

#include <QComboBox>
#include <QWidget>
#include <functional>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/control/list_state_qt.h"

namespace tessaly::control {

class ComboField;

class ComboBoxWidget final : public QWidget, public ListView {
 public:
  ComboBoxWidget(HWND hwnd, QWidget* parent);

  HWND hwnd() const { return hwnd_; }
  QComboBox* field() const;
  ListState state;
  HFONT fontHandle{};

  // Opens (CBN_DROPDOWN first) or closes the list; `openByQt`, when given,
  // opens it instead and answers whether it did.
  void Drop(bool open, const std::function<bool()>& openByQt = {});
  bool Dropped() const;
  // The list's choice by the user (from the dropped list).
  void Chosen(int index);

  void InsertRow(int index, const QString& text) override;
  void RemoveRow(int index) override;
  void ClearRows() override;
  void ShowSelection(int index) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  HWND hwnd_;
  ComboField* field_;
};

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
QWidget* MakeComboBoxWidget(HWND hwnd, uint32_t style, QWidget* parent);

}  // namespace tessaly::control
