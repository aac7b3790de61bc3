// The steps every way of replacing the document shares: closing the old one
// and finishing a newly loaded page.
#pragma once

#include <string>

namespace tessaly {

// Deactivates the tool, releases the fields and the page image, empties the
// field table and scrolls the view back to the page's top-left corner.
void CloseDocument();

// After a page or form has become the document: fit window width, the title
// (`titlePath`, "" for Untitled), the tool activated again, the form menus
// enabled, the view placed and repainted with the page overview and rulers,
// the current font reset from the settings (keeping its weight).
void FinishLoading(const std::string& titlePath);

// A load left no document: the form menus greyed, documentOpen and the
// change flags cleared.
void LeaveNoDocument();

}  // namespace tessaly
