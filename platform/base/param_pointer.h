// Pointers carried in 32-bit LPARAMs.
//
// Win16 messages pass far pointers in lParam (WM_SETTEXT, LB_ADDSTRING,
// WM_CREATE's creation data, the open-file request 1125 ...). Our pointers are
// 64 bits wide, so a pointer travels as a token: PointerParam registers it and
// returns the token; ParamPointer turns the token back into the pointer.
//
// Contract: token 0 is the null pointer. A token stays valid for the next
// 4,095 registrations, which covers any nesting of sent messages; after that
// its slot is reused and ParamPointer returns nullptr for the stale token
// (never another message's pointer). Tokens are positive. Posting a token is
// safe only while the pointed-to object outlives the message's dispatch.
//
// A token for a buffer the receiver writes into may carry the buffer's size
// in bytes (PointerParam(buffer, size)); receivers that write (LB_GETTEXT,
// CB_GETLBTEXT) then write no more than that. ParamBufferSize answers
// kUnknownParamSize for a token made without a size, for 0 and for a stale
// token.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/win_types.h"

namespace tessaly {

inline constexpr size_t kUnknownParamSize = SIZE_MAX;

LPARAM PointerParam(const void* pointer);
LPARAM PointerParam(const void* pointer, size_t size);
const void* ParamPointerRaw(LPARAM token);
size_t ParamBufferSize(LPARAM token);

template <typename T>
T* ParamPointer(LPARAM token) {
  return static_cast<T*>(const_cast<void*>(ParamPointerRaw(token)));
}

void ResetParamPointers();  // forgets every token (tests)

}  // namespace tessaly
