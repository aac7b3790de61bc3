// Control texts: the program's bytes (ANSI code page) against the QString a
// widget shows, and positions counted in bytes against positions counted in
// QChars.
//
// Contract: conversions go through platform/base/code_page.h only. A byte
// position that falls inside a two-byte character is moved to that
// character's start (roundUp false) or end (roundUp true), so no operation
// ever splits a character. Copies into caller buffers never end in half a
// character either.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/base/win_types.h"

namespace tessaly::control {

QString ToQString(std::string_view bytes);
std::string ToBytes(const QString& text);

// Bytes taken by the first `charIndex` QChars of `text`.
int ByteOffsetOf(const QString& text, int charIndex);
// QChar index of byte position `byteOffset` (clamped to the text).
int CharIndexOfByte(const QString& text, int byteOffset, bool roundUp);

// The longest prefix of `bytes` of at most `maxBytes` bytes that ends on a
// character boundary (a lead byte without its trail byte is left off).
std::string_view WholeCharPrefix(std::string_view bytes, size_t maxBytes);

// Copies `bytes` into buffer[0..size): at most size - 1 bytes and a NUL,
// shortened to a whole character; returns the bytes copied (not the NUL).
// size <= 0 or no buffer copies nothing and returns 0.
int CopyOut(std::string_view bytes, char* buffer, int size);

// Reads a NUL-terminated string the caller passed by pointer token; an
// empty view for a null or stale token.
std::string_view StringParam(LPARAM token);

}  // namespace tessaly::control
