// What the select image tool holds that the Edit commands act on: the
// selection rectangle on the form view and the floating pixels lifted from
// the page. One instance for the process (user-interface thread only).
//
// Pixels follow the page image's convention (0 ink, 1 paper). The floating
// bitmap is at page resolution (the selection's size in page pixels), its
// display bitmap the same scaled to the selection's client size. Both are
// GDI bitmaps owned by this state (or, once Cut or Clear moved them there,
// by the image undo slot).
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

struct ImageSelection {
  RECT selection{};          // form-view client pixels; empty when there is none
  HBITMAP floating{};        // the lifted pixels at page resolution, none = HBITMAP{}
  HBITMAP floatingView{};    // `floating` at the selection's client size
};

ImageSelection& ImageSel();
// Forgets the state (the bitmaps go with the GDI objects' own reset).
void ResetImageSelection();

inline bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
inline bool ImageSelectionHoldsSomething() { return !IsEmptyRect(ImageSel().selection); }

}  // namespace tessaly
