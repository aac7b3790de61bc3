// What the page image writer and the form writer give back: what became of
// the save, and the message its user is to be told. The writers show
// nothing; the layer that talks to the user shows `message` once, right
// after the call returns (in the GUI while the "Save form..." progress is
// still up, as a save's message always appeared).
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/show_message.h"

namespace tessaly {

enum class SaveCode : uint8_t {
  Saved,         // the files are in place
  NoPageImage,   // nothing to write (no message: there is no page to lose)
  CannotCreate,  // "Can not open $ File!": the file cannot be created or replaced
  NoMemory,      // "Not enough memory!"
  DiskError,     // "Not enough disk space or disk error!": a write came up short or the rename failed
};

struct SaveResult {
  SaveCode code = SaveCode::Saved;
  UserMessage message;  // none for Saved and NoPageImage

  bool ok() const { return code == SaveCode::Saved; }
  explicit operator bool() const { return ok(); }
  friend bool operator==(const SaveResult& r, SaveCode code) { return r.code == code; }
};

// The failures as their messages name them.
SaveResult SaveCannotCreate(const std::string& path);  // string 6 with the path, exclamation icon
SaveResult SaveNoMemory();                             // string 2, stop icon
SaveResult SaveDiskError();                            // string 15, stop icon

}  // namespace tessaly
