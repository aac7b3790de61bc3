// Opening a form file: header, page image from the image file beside it,
// fields and texts.
#pragma once

#include <cstdint>
#include <string>

#include "document/load_result.h"

namespace tessaly {

// Loads `formPath` into a document the caller has just emptied
// (ReleaseFields, ResetDocument, page image released). Returns kLoadOk, or
// (load_result.h) 800 nothing is there, 801 no regular file or cannot be
// opened, 802 not a form file ("UF"), 811 the file is shorter than its
// header and image-name record, its counts make no sense, the image file is
// missing, not a page image or cannot be loaded, or a text block cannot be
// had. When the image file failed with a message of its own (the sniffer's
// "Scan lineart image only" or the loader's "Can not open $ File!" or "Not
// enough memory!"), the 811 carries it, to be shown at once instead of the
// code's. Shows no message itself except AddField's ("Field alloc fail!"
// once when the file holds more fields than the table can take).
//
// A form file or image file that ends early is loaded as far as it goes
// (ReadFormFileContents, the image readers): kLoadOk with cutShort naming
// the form, else the image.
//
// First the form's folder is tidied (TidyFolder: a save killed there is
// finished or undone, its temporaries removed). The image is the file the
// image-name record names in the form's own folder (LocateImageOfForm: the
// name after its last '/', else after its last '\', ':' or '/'), found by
// exact name or else ignoring case. Records with a text length of 0 or below are skipped;
// texts keep to their own records; a text longer than 255 bytes is cut to
// 255 (the field's text length then says 255).
LoadResult ReadFormFile(const std::string& formPath);

}  // namespace tessaly
