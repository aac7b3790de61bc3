/*
 * Keeps the strings in a vector, and orders and matches them by their decoded forms without regard
 * to case. PlaceFor only proposes an index, which the caller then hands to Insert. Its binary
 * search relies on the list already being in that order.
 */
#include "platform/control/list_items_qt.h"

#include <QString>

#include "platform/control/control_text_qt.h"

namespace tessaly::control {

namespace {

int CompareShown(std::string_view a, std::string_view b) {
  return QString::compare(ToQString(a), ToQString(b), Qt::CaseInsensitive);
}

bool Matches(std::string_view item, std::string_view prefix, bool exact) {
  QString shown = ToQString(item);
  QString wanted = ToQString(prefix);
  return exact ? shown.compare(wanted, Qt::CaseInsensitive) == 0
               : shown.startsWith(wanted, Qt::CaseInsensitive);
}

}  // namespace

// With b, d, d, f and the text D, the range 0..4 narrows to 3..4 and then to 3, after both equals.
int ListItems::PlaceFor(std::string_view text, bool sorted) const {
  if (!sorted) return Count();
  int low = 0;
  int high = Count();
  while (low < high) {  // the first item that sorts after `text`
    int middle = low + (high - low) / 2;
    if (CompareShown(At(middle), text) > 0) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

int ListItems::Insert(int index, std::string_view text) {
  if (index == -1) index = Count();
  if (index < 0 || index > Count()) return -1;
  items_.insert(items_.begin() + index, std::string(text));
  return index;
}

bool ListItems::Remove(int index) {
  if (!Valid(index)) return false;
  items_.erase(items_.begin() + index);
  return true;
}

int ListItems::Find(int after, std::string_view prefix, bool exact) const {
  int count = Count();
  if (count == 0) return -1;
  // With three items and `after` 2, start is 3 and wraps to 0, so the item at `after` is tried
  // last.
  int start = Valid(after) ? after + 1 : 0;
  for (int step = 0; step < count; ++step) {
    int index = (start + step) % count;
    if (Matches(At(index), prefix, exact)) return index;
  }
  return -1;
}

}  // namespace tessaly::control
