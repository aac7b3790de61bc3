// The list part shared by the list box and the combo box: the items, the one
// selected item, and the LB_/CB_ messages that read and change them.
//
// The two classes speak the same operations under different numbers, so one
// table per class maps its message numbers to the operations and one routine
// carries them out. The widget that shows the list mirrors every change
// through ListView.
//
// Contract (both classes, as on Windows): results are LB_ERR (-1) for a bad
// index and LB_ERRSPACE (-2) when the list cannot grow; the program's own
// changes never notify the parent; deleting the selected item leaves no
// selection, and the selection follows its item when others are added or
// deleted before it.
#pragma once

#include <QString>
#include <optional>

#include "platform/base/win_types.h"
#include "platform/control/list_items_qt.h"

namespace tessaly::control {

class ListView {
 public:
  virtual ~ListView() = default;
  virtual void InsertRow(int index, const QString& text) = 0;
  virtual void RemoveRow(int index) = 0;
  virtual void ClearRows() = 0;
  virtual void ShowSelection(int index) = 0;  // -1 = none
};

struct ListState {
  ListItems items;
  int selected = -1;
};

// The message numbers of one class for each list operation, and whether a
// selection request for an index outside the list clears the selection (the
// combo box's way) or leaves it (the list box's).
struct ListMessages {
  UINT add, insert, remove, reset, setSel, getSel, getText, getTextLen, count, find, findExact,
      selectString;
  bool badSelectionClears;
};

inline constexpr int kMaxListItems = 32767;  // indices travel in 16-bit words

// Carries out `message` when it is one of the class's list messages; none
// for any other message.
std::optional<LRESULT> HandleListMessage(ListState& state, ListView& view, const ListMessages& numbers,
                                         bool sorted, UINT message, WPARAM wParam, LPARAM lParam);

// Makes `index` the selection (-1 = none) and shows it; false when the index
// is neither -1 nor an item.
bool Select(ListState& state, ListView& view, int index);

}  // namespace tessaly::control
