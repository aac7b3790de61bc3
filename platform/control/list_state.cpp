/*
 * Turns list messages into changes of ListState and repeats each change on the ListView.
 * HandleListMessage decodes the index, matches the message against the class's table and calls a
 * helper. The helpers change the items first, then the rows, then the selection, because Select
 * checks its index against the current items.
 */
#include "platform/control/list_state_qt.h"

#include <algorithm>

#include "platform/base/param_pointer.h"
#include "platform/control/control_messages.h"
#include "platform/control/control_text_qt.h"

namespace tessaly::control {

bool Select(ListState& state, ListView& view, int index) {
  if (index != -1 && !state.items.Valid(index)) return false;
  state.selected = index;
  view.ShowSelection(index);
  return true;
}

namespace {

// Only the low 16 bits count, read as signed: 0xFFFF becomes -1, the value for the end, the top or
// no selection.
int IndexOf(WPARAM wParam) { return static_cast<int16_t>(wParam); }

LRESULT Insert(ListState& state, ListView& view, int index, LPARAM lParam) {
  if (state.items.Count() >= kMaxListItems) return LB_ERRSPACE;
  std::string_view text = StringParam(lParam);
  index = state.items.Insert(index, text);
  if (index < 0) return LB_ERR;
  view.InsertRow(index, ToQString(text));
  // An item inserted at or before the selected one pushes it down: with 2 selected, an insertion
  // at 2 moves the selection to 3. No selection (-1) stays as it is.
  if (state.selected >= index) Select(state, view, state.selected + 1);
  return index;
}

LRESULT Remove(ListState& state, ListView& view, int index) {
  if (!state.items.Remove(index)) return LB_ERR;
  view.RemoveRow(index);
  // With 3 selected, removing 1 moves the selection to 2, which is the same item.
  if (state.selected == index) Select(state, view, -1);
  else if (state.selected > index) Select(state, view, state.selected - 1);
  return state.items.Count();
}

LRESULT GetText(const ListState& state, int index, LPARAM lParam) {
  if (!state.items.Valid(index)) return LB_ERR;
  const std::string& text = state.items.At(index);
  // The message carries no buffer size: without one in the token the caller
  // sized the buffer from the text length; a sized token bounds the write.
  size_t room = std::min(ParamBufferSize(lParam), text.size() + 1);
  // The text "abc" needs 4 bytes with its terminator: a token sized 10 still gives room 4, one
  // sized 2 gives 2.
  return CopyOut(text, ParamPointer<char>(lParam), static_cast<int>(room));
}

LRESULT Find(ListState& state, ListView& view, int after, LPARAM lParam, bool exact, bool select) {
  int found = state.items.Find(after, StringParam(lParam), exact);
  if (found < 0) return LB_ERR;
  if (select) Select(state, view, found);
  return found;
}

}  // namespace

// The numbers come from a table at run time, so they are compared one by one. An empty result
// tells the caller that the message is still unhandled, which differs from LB_ERR.
std::optional<LRESULT> HandleListMessage(ListState& state, ListView& view, const ListMessages& n,
                                         bool sorted, UINT message, WPARAM wParam, LPARAM lParam) {
  int index = IndexOf(wParam);
  if (message == n.add)
    return Insert(state, view, state.items.PlaceFor(StringParam(lParam), sorted), lParam);
  if (message == n.insert) return Insert(state, view, index, lParam);
  if (message == n.remove) return Remove(state, view, index);
  if (message == n.reset) {
    state.items.Clear();
    view.ClearRows();
    Select(state, view, -1);
    return LB_OKAY;
  }
  if (message == n.setSel) {
    // -1 clears the selection and still answers LB_ERR, as on Windows.
    if (Select(state, view, index)) return index == -1 ? LB_ERR : index;
    if (n.badSelectionClears) Select(state, view, -1);
    return LB_ERR;
  }
  // No selection is stored as -1, which is already the LB_ERR answer.
  if (message == n.getSel) return state.selected;
  if (message == n.getText) return GetText(state, index, lParam);
  if (message == n.getTextLen)
    return state.items.Valid(index) ? static_cast<LRESULT>(state.items.At(index).size()) : LB_ERR;
  if (message == n.count) return state.items.Count();
  if (message == n.find) return Find(state, view, index, lParam, false, false);
  if (message == n.findExact) return Find(state, view, index, lParam, true, false);
  if (message == n.selectString) return Find(state, view, index, lParam, false, true);
  return std::nullopt;
}

}  // namespace tessaly::control
