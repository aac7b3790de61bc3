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
#pragma once

#include "platform/base/win_types.h"

namespace tessaly {

LPARAM PointerParam(const void* pointer);
const void* ParamPointerRaw(LPARAM token);

template <typename T>
T* ParamPointer(LPARAM token) {
  return static_cast<T*>(const_cast<void*>(ParamPointerRaw(token)));
}

void ResetParamPointers();  // forgets every token (tests)

}  // namespace tessaly
