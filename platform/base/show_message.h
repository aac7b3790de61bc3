// ShowMessage: the one routine through which every user message is shown.
//
// The text is string `id` of the string resources (platform/base/
// string_resources.h; at most 99 characters; "Error!" when there is no such
// string) with its first '$' replaced by `insert` when one is given; the
// caption is string 1 (at most 19 characters; "Tessaly" when it is missing).
// The message goes to the installed sink: the GUI plugs in its message box;
// the default sink prints "Tessaly: <text>" to stderr (whatever the caption)
// and answers IDOK (IDYES for Yes/No questions).
//
// Every message box is owned by the main window. Code below the shell does not
// know that window: it calls the forms without an owner, which use the
// default owner the shell installs when it creates its main window
// (SetDefaultMessageOwner; none until then, and again after
// ResetMessageService).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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

// A message to be shown later, by the layer that talks to the user: string
// `stringId` with `insert` for its '$', in `style`. No string: nothing to show.
struct UserMessage {
  uint16_t stringId = 0;
  std::optional<std::string> insert;
  uint16_t style = 0;
  explicit operator bool() const { return stringId != 0; }
};

int ShowMessage(HWND owner, uint16_t id, const char* insert, uint16_t style);
int ShowMessage(uint16_t id, const char* insert, uint16_t style);  // the default owner
// A message whose text and caption are given directly ("Field alloc fail!").
int ShowPlainMessage(HWND owner, const std::string& text, const std::string& caption, uint16_t style);
int ShowPlainMessage(const std::string& text, const std::string& caption, uint16_t style);
// Shows `message` with the default owner; IDOK without showing anything when
// it names no string.
int ShowMessage(const UserMessage& message);

// The text ShowMessage would show for string `id` with `insert`.
std::string FormatMessageText(uint16_t id, const char* insert);

// Installs a sink; an empty function restores the default stderr sink.
void SetMessageSink(MessageSink sink);

void SetDefaultMessageOwner(HWND owner);
HWND DefaultMessageOwner();

// The default sink and no default owner.
void ResetMessageService();

}  // namespace tessaly
