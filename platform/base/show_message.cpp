/*
 * Builds a message request from a string resource or from plain text and passes it to the
 * installed sink, whose answer becomes the caller's result. The shorter overloads fill in the
 * default owner and forward to the full forms. Sink and owner are shared process-wide state, so
 * they must be installed before the messages meant for them.
 */
#include "platform/base/show_message.h"

#include <cstdio>

#include "platform/base/state_reset.h"
#include "platform/base/string_resources.h"

namespace tessaly {
namespace {

constexpr uint16_t kCaptionString = 1;
constexpr size_t kCaptionBuffer = 20;
constexpr size_t kTextBuffer = 100;

int PrintToStderr(const MessageRequest& request) {
  std::fprintf(stderr, "Tessaly: %s\n", request.text.c_str());
  // MB_TYPEMASK strips the icon and default-button bits so that only the button set is compared.
  return (request.style & MB_TYPEMASK) == MB_YESNO || (request.style & MB_TYPEMASK) == MB_YESNOCANCEL
             ? IDYES
             : IDOK;
}

struct MessageService {
  MessageSink sink = PrintToStderr;
  HWND defaultOwner{};
};

MessageService& Service() {
  static MessageService instance;
  return instance;
}

std::string Caption() {
  char caption[kCaptionBuffer];
  if (!LoadString(kCaptionString, caption, sizeof caption)) return "Tessaly";
  return caption;
}

}  // namespace

std::string FormatMessageText(uint16_t id, const char* insert) {
  char buffer[kTextBuffer];
  // The buffer limits only the stored string; an insert can make the result longer than 99
  // characters.
  std::string text = LoadString(id, buffer, sizeof buffer) ? buffer : "Error!";
  if (insert) {
    // The insert is not scanned itself, so a '$' inside it, as in "$5", is kept as it is.
    size_t dollar = text.find('$');
    if (dollar != std::string::npos) text.replace(dollar, 1, insert);
  }
  return text;
}

int ShowMessage(HWND owner, uint16_t id, const char* insert, uint16_t style) {
  return Service().sink(MessageRequest{owner, id, FormatMessageText(id, insert), Caption(), style});
}

int ShowMessage(uint16_t id, const char* insert, uint16_t style) {
  return ShowMessage(Service().defaultOwner, id, insert, style);
}

int ShowMessage(const UserMessage& message) {
  if (!message) return IDOK;
  return ShowMessage(message.stringId, message.insert ? message.insert->c_str() : nullptr, message.style);
}

int ShowPlainMessage(HWND owner, const std::string& text, const std::string& caption, uint16_t style) {
  return Service().sink(MessageRequest{owner, 0, text, caption, style});
}

int ShowPlainMessage(const std::string& text, const std::string& caption, uint16_t style) {
  return ShowPlainMessage(Service().defaultOwner, text, caption, style);
}

// The sink is never left empty, since calling an empty std::function throws.
void SetMessageSink(MessageSink newSink) { Service().sink = newSink ? std::move(newSink) : PrintToStderr; }

void SetDefaultMessageOwner(HWND owner) { Service().defaultOwner = owner; }

HWND DefaultMessageOwner() { return Service().defaultOwner; }

void ResetMessageService() { Service() = MessageService{}; }

namespace {

const StateReset kReset{"message sink and default owner", ResetStage::Services, ResetMessageService};

}  // namespace

}  // namespace tessaly
