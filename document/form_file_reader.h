// Opening a form file: header, page image from the image file beside it,
// fields and texts.
#pragma once

#include <cstdint>
#include <string>

namespace tessaly {

// Loads `formPath` into a document the caller has just emptied
// (ReleaseFields, ResetDocument, page image released). Returns 0, or
// 800 no such file, 801 cannot be opened, 802 not a form file ("UF"),
// 811 the file is shorter than its header says, the image file is missing,
// not a page image or cannot be loaded, or a text block cannot be had.
// Shows no message of its own except those of the image loader and of
// AddField ("Field alloc fail!" once when the file holds more fields than
// the table can take).
//
// First the form's folder is tidied (TidyFolder: a save killed there is
// finished or undone, its temporaries removed). The image is the file the
// image-name record names in the form's own folder (LocateImageOfForm: the
// name after its last '/', else after its last '\', ':' or '/'), found by
// exact name or else ignoring case. Records with a text length of 0 or below are skipped;
// texts keep to their own records; a text longer than 255 bytes is cut to
// 255 (the field's text length then says 255).
int16_t ReadFormFile(const std::string& formPath);

}  // namespace tessaly
