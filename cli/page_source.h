// Loading the page a cli command works on: an image file (TIFF, PCX, BMP)
// or a form file with its image.
#pragma once

#include <string>

namespace tessaly::cli {

// Empties the document (fields, texts and any previous page image), sniffs
// `path` and loads it: an image into Doc().pageImage / imageInfo, a form
// file through ReadFormFile. Returns 0 on success, after the warning "File $
// is incomplete; ..." on stderr when the file ended early (its page is loaded
// as far as it goes); 1 after the message File Open shows has been shown
// ("File $ not found!", "Can not open $ File!", "Invalid file format!",
// "Read data error!", or the failing routine's own), the document left
// empty.
int LoadPageSource(const std::string& path);

// Releases the fields, texts and page image of the document.
void EmptyDocument();

}  // namespace tessaly::cli
