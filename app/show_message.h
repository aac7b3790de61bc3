// ShowMessage: the one routine through which every user message is shown.
//
// The text is string `id` of the string table (at most 99 characters; "Error!"
// when there is no such string) with its first '$' replaced by `insert` when
// one is given. The message goes to the installed sink: the GUI plugs in its
// message box; the default sink prints "Tessaly: <text>" to stderr (whatever
// the caption) and
// answers IDOK (IDYES for Yes/No questions).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/handles.h"
#include "platform/base/message_box_codes.h"

namespace tessaly {

struct MessageRequest {
  HWND owner;
  uint16_t stringId;      // 0 for a message given as plain text
  std::string text;       // after the '$' replacement
  std::string caption;    // string 1 "Tessaly" unless a Part names another
  uint16_t style;         // MB_* flags
};

using MessageSink = std::function<int(const MessageRequest&)>;

int ShowMessage(HWND owner, uint16_t id, const char* insert, uint16_t style);
// A message whose text and caption are given directly ("Field alloc fail!").
int ShowPlainMessage(HWND owner, const std::string& text, const std::string& caption, uint16_t style);

// The text ShowMessage would show for string `id` with `insert`.
std::string FormatMessageText(uint16_t id, const char* insert);

// Installs a sink; an empty function restores the default stderr sink.
void SetMessageSink(MessageSink sink);

}  // namespace tessaly
