// Saving the open form: the form file and, when the page image changed, the
// PCX image file beside it (the form path with its extension replaced by
// "FIM").
#pragma once

#include <string>

namespace tessaly {

// Writes the open document to `formPath`. False without writing anything
// when there is no page image. Both files are first written complete to
// temporary files in the same folder and then renamed into place, so a
// failed save leaves the previous form and image files as they were. On
// failure one message has been shown: "Can not open $ File!" when a file
// cannot be created or the image's name does not fit its 128-byte record,
// "Not enough disk space or disk error!" when a write comes up short or a
// file cannot be put in place, or the image writer's own message.
// The header fields a save sets stay in the document's header.
bool WriteFormFile(const std::string& formPath);

}  // namespace tessaly
