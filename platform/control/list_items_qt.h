// The strings of a list box or of a combo box's list: the bytes the program
// gave, in list order, with the sorted insertion and the searches of the
// LB_/CB_ messages.
//
// Contract: indices are 0-based; every function answers -1 (LB_ERR) for an
// index outside the list instead of touching anything. Sorting and searching
// compare the texts as shown (decoded from the code page) without regard to
// case; an added text goes after the equal ones already there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaly::control {

class ListItems {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  const std::string& At(int index) const { return items_[static_cast<size_t>(index)]; }

  // Where Add would put `text`: its sorted place, or the end.
  int PlaceFor(std::string_view text, bool sorted) const;
  // Inserts at `index` (-1 or Count() = the end); returns the index or -1.
  int Insert(int index, std::string_view text);
  bool Remove(int index);
  void Clear() { items_.clear(); }

  // First item after `after` (-1 = from the top), wrapping round, whose text
  // starts with `prefix` (exact: equals it); -1 when none. An empty prefix
  // matches the first item searched.
  int Find(int after, std::string_view prefix, bool exact) const;

 private:
  std::vector<std::string> items_;
};

}  // namespace tessaly::control
