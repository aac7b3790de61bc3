// FormDocument: the one open form (process-global, user-interface thread only).
#pragma once

#include <cstdint>
#include <string>

#include "document/form_header.h"
#include "document/page_image.h"
#include "platform/base/handles.h"

namespace tessaly {

struct FormDocument {
  HGLOBAL fieldTable = 0;     // FieldTable slots (250 bytes each); 0 when released
  uint16_t capacity = 0;      // slots the block holds; 20 after reset, +20 steps
  uint16_t slotCount = 0;     // slots used, deleted ones included
  int16_t head = -1;          // first slot of the field list, -1 = empty
  int16_t tail = -1;          // last slot of the field list
  int16_t liveCount = 0;      // fields not deleted
  bool deletedPresent = false;
  bool orderDirty = false;
  bool modified = false;
  bool imageChanged = false;
  bool documentOpen = false;
  HGLOBAL pageImage = 0;      // PageImage block, 0 = none
  ImageInfo imageInfo;
  int16_t xDpi = 300;         // resolution of the page image
  int16_t yDpi = 300;
  FormHeader header;
  std::string formPath;       // full path of the open form, "" for new or imported
  std::string imagePath;      // the image file the open form was read with
  char currentKind = 'A';
};

FormDocument& Doc();

// Back to the state after start-up: releases the fields, their texts and the
// page image, restores every member's default (resolution = the reference
// dpi) and runs ResetDocument, so a fresh empty table exists.
void ResetFormDocument();

// Back to what a fresh process has: as ResetFormDocument, but with no table
// (start-up's ResetDocument makes it). The one reset of every state runs
// this, since it frees every memory block after the subsystems.
void ReleaseFormDocument();

}  // namespace tessaly
