/*
 * Supplies the result a header parser returns for an image that is not line art.
 */
#include "document/image_header.h"

namespace tessaly {

int16_t RejectNotLineArt() { return kHeaderRejected; }

}  // namespace tessaly
