// The image undo slot: one level of undo for the select image tool,
// independent of the field slot. One instance for the process
// (user-interface thread only).
//
// | kind | taken by                                 | saved                          |
// |------|------------------------------------------|--------------------------------|
// | 1    | Cut or Clear of the floating selection   | its bitmap, display bitmap and |
// |      |                                          | rectangle, moved into the slot |
// | 2    | Undo of 1                                | nothing                        |
// | 8    | before the floating selection is moved   | its rectangle                  |
// | 22   | Paste of an image                        | nothing (Undo clears it)       |
//
// The slot owns the bitmaps it holds and deletes them when the snapshot is
// discarded: by the next image snapshot, by the floating selection being
// committed to the page with a click outside it, and by leaving the tool.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

constexpr uint8_t kImageSnapshotNone = 0;
constexpr uint8_t kImageSnapshotDelete = 1;
constexpr uint8_t kImageSnapshotRedoDelete = 2;
constexpr uint8_t kImageSnapshotMove = 8;
constexpr uint8_t kImageSnapshotPaste = 22;

struct ImageUndo {
  uint8_t kind = kImageSnapshotNone;
  HBITMAP floating{};       // kind 1: the floating bitmap, page resolution
  HBITMAP floatingView{};   // kind 1: its display bitmap
  RECT selection{};         // kinds 1 and 8: the selection rectangle, client pixels
};

ImageUndo& ImageUndoSlot();
void ResetImageUndo();  // discards the snapshot: the slot of a fresh process

// Discards the snapshot before, then takes `kind` of ImageSel(): kind 1
// moves the floating bitmaps and the rectangle into the slot (the selection
// keeps its rectangle but no bitmaps); kind 8 copies the rectangle; kinds 2
// and 22 save nothing. Other kinds leave the slot empty.
void TakeImageUndo(uint8_t kind);

// Deletes the bitmaps the slot holds; kind 0 afterwards.
void DiscardImageUndo();

}  // namespace tessaly
