// Saving the open form: the form file and, when needed, the PCX image file
// beside it (the form path with its extension replaced by "FIM").
#pragma once

#include <string>

#include "document/save_result.h"

namespace tessaly {

// Writes the open document to `formPath`. NoPageImage, without writing
// anything or a message, when there is no page image.
//
// The files written are those the names reach: a form path (or its image
// path) that is a symbolic link has the link's target replaced, and the
// image is the one beside that target. The image is written when it
// changed (imageChanged), and also when the form was read with an image file
// other than the one beside it under its own name (Doc().imagePath names
// another file, or none): the record then names this form's image, which
// must exist. After a save that wrote the image, Doc().imagePath is that
// image; otherwise the document keeps everything but the header fields a
// save sets.
//
// Both files are written complete to temporary files beside their targets,
// synced, given the permission bits, owner and group of the files they
// replace (a new image those of its form), and put in place with the form's
// rename as the one commit point (platform/base/file_replacement.h): a save
// that fails or is killed leaves the old pair or the new pair, never a mix.
// Left-over temporaries and journals of dead saves in those folders are
// finished or removed first.
//
// Shows nothing. On failure the old files are as they were and the result
// carries the one message to show (document/save_result.h): CannotCreate
// "Can not open $ File!" with the form path when the form file cannot be
// created or replaced (no such folder, something not a file in the way, a
// read-only file, a name too long for the 128-byte image-name record), with
// the image path for a read-only image or an image file that cannot be
// written; DiskError "Not enough disk space or disk error!" when a write
// comes up short or the files cannot be put in place; NoMemory "Not enough
// memory!" when the image writer has no buffer.
SaveResult WriteFormFile(const std::string& formPath);

}  // namespace tessaly
