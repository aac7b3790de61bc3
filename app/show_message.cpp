/*
 * Turns a string id or ready-made text into a MessageRequest and passes it to one process-wide
 * sink, whose return value becomes the caller's answer.
 */
#include "app/show_message.h"

#include <cstdio>

#include "resources/string_table.h"

namespace tessaly {
namespace {

int PrintToStderr(const MessageRequest& request) {
  std::fprintf(stderr, "Tessaly: %s\n", request.text.c_str());
  return (request.style & MB_TYPEMASK) == MB_YESNO || (request.style & MB_TYPEMASK) == MB_YESNOCANCEL
             ? IDYES
             : IDOK;
}

// Being a function-local static, the default sink exists on first use, even during another file's
// static initialisation.
MessageSink& sink() {
  static MessageSink current = PrintToStderr;
  return current;
}

std::string Caption() {
  char caption[20];
  if (!LoadString(1, caption, sizeof caption)) return "Tessaly";
  return caption;
}

}  // namespace

std::string FormatMessageText(uint16_t id, const char* insert) {
  char buffer[100];
  std::string text = LoadString(id, buffer, sizeof buffer) ? buffer : "Error!";
  if (insert) {
    // Only the first '$' is replaced: "$ of $" with "3" gives "3 of $". Text without a '$' drops
    // the insert.
    size_t dollar = text.find('$');
    if (dollar != std::string::npos) text.replace(dollar, 1, insert);
  }
  return text;
}

int ShowMessage(HWND owner, uint16_t id, const char* insert, uint16_t style) {
  return sink()(MessageRequest{owner, id, FormatMessageText(id, insert), Caption(), style});
}

int ShowPlainMessage(HWND owner, const std::string& text, const std::string& caption, uint16_t style) {
  return sink()(MessageRequest{owner, 0, text, caption, style});
}

void SetMessageSink(MessageSink newSink) { sink() = newSink ? std::move(newSink) : PrintToStderr; }

}  // namespace tessaly
