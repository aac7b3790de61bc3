// Form files and tiny PCX page images built byte by byte, for tests that
// need files another program could have written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/field_record.h"

namespace tessaly::testing {

struct StoredField {
  FieldRecord record;  // its textLength is stored as given
  std::string text;    // the bytes appended to the text area
};

// A well-formed form file: header (version `version`, page 0,0,width,height),
// image-name record `imageName`, the records, T, the offsets (-1 for an empty
// text) and the texts back to back.
std::vector<uint8_t> BuildFormFileBytes(const std::string& imageName, const std::vector<StoredField>& fields,
                                        int16_t version = 102, int16_t width = 64, int16_t height = 32);

// A field record with name, rectangle and text length set, as another program
// would write it.
StoredField MakeStoredField(const std::string& text, const std::string& name = "FIELD1",
                            RECT rect = RECT{4, 5, 60, 20});

// A one-plane, one-bit PCX file of white rows (stride rounded up to even),
// encoded with a run per byte.
std::vector<uint8_t> BuildWhitePcx(int16_t width, int16_t height, int16_t dpi = 300);

}  // namespace tessaly::testing
