/*
 * Translates Qt's keyboard input into Windows terms, in two independent halves. VirtualKeyFromQt
 * turns a Qt key code into a virtual key through ranges and tables. KeyTextOf and
 * KeyTextOfVirtualKey yield the bytes a key press types: the first from the original Qt event, the
 * second from the virtual key and the tracked Shift state when no such event is at hand.
 */
#include <QKeyEvent>

#include "platform/base/code_page.h"
#include "platform/window/input.h"
#include "platform/window/window_system_qt.h"

namespace tessaly {

namespace {

struct KeyPair {
  int qt;
  uint16_t vk;
};

// Keys whose virtual key is not their own character code.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},        {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},     {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},     {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},     {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},     {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Select, VK_SELECT},   {Qt::Key_Print, VK_SNAPSHOT}, {Qt::Key_Execute, VK_EXECUTE},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE},  {Qt::Key_Help, VK_HELP},
    {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, 0xBA},     {Qt::Key_Colon, 0xBA},        {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},          {Qt::Key_Comma, 0xBC},        {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},         {Qt::Key_Underscore, 0xBD},   {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},       {Qt::Key_Slash, 0xBF},        {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},     {Qt::Key_AsciiTilde, 0xC0},   {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},     {Qt::Key_Backslash, 0xDC},    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD},  {Qt::Key_BraceRight, 0xDD},   {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},
};

// The numeric keypad's digits and operators (NumLock on); its other keys
// (Home, arrows, Enter ...) are the main keyboard's.
constexpr KeyPair kKeypadKeys[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},     {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

// Digits are computed, so keypad 5 gives VK_NUMPAD0 + 5. A result of 0 means the key has no keypad
// code of its own.
uint16_t KeypadVirtualKey(int qtKey) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<uint16_t>(VK_NUMPAD0 + (qtKey - Qt::Key_0));
  for (const KeyPair& k : kKeypadKeys) {
    if (k.qt == qtKey) return k.vk;
  }
  return 0;
}

}  // namespace

uint16_t VirtualKeyFromQt(int qtKey, bool keypad) {
  if (keypad) {
    // A keypad key without its own code, such as Home or Enter, falls through to the main
    // keyboard's lookup. The keypad must come first, or its digits would match the range below.
    if (uint16_t vk = KeypadVirtualKey(qtKey)) return vk;
  }
  // Qt's codes for letters and digits equal their ASCII codes, which are also the virtual keys:
  // Key_A is 0x41 in both.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
    return static_cast<uint16_t>(qtKey);
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
    return static_cast<uint16_t>(VK_F1 + (qtKey - Qt::Key_F1));
  }
  // Qt reports a shifted symbol under a code of its own, so the table maps both symbols of such a
  // key to one virtual key: semicolon and colon both give 0xBA.
  for (const KeyPair& k : kKeys) {
    if (k.qt == qtKey) return k.vk;
  }
  return 0;
}

// refused may be null. It is only ever set to true here, so the caller must start it at false.
std::string KeyTextOf(const QEvent& event, bool* refused) {
  if (event.type() != QEvent::KeyPress) return {};
  const auto& key = static_cast<const QKeyEvent&>(event);
  QString text = key.text();
  // Qt reports Backspace, Tab, Enter and Escape with their control codes, as
  // Windows types them; other control characters (Ctrl+letter) too.
  if (text.isEmpty()) return {};
  // A letter the code page has no byte for would arrive as '?': it types nothing.
  if (!AnsiCanHold(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())))) {
    if (refused) *refused = true;
    return {};
  }
  return TextFromQt(text);
}

std::string KeyTextOfVirtualKey(WPARAM vk) {
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  // Without Shift, 'A' (65) becomes 65 + 32 = 97, 'a'.
  if (vk >= 'A' && vk <= 'Z') return std::string(1, static_cast<char>(shift ? vk : vk + ('a' - 'A')));
  // A digit with Shift held gives no text, since the symbol it types depends on the keyboard
  // layout.
  if (vk >= '0' && vk <= '9' && !shift) return std::string(1, static_cast<char>(vk));
  switch (vk) {
    case VK_BACK: return "\b";
    case VK_TAB: return "\t";
    case VK_RETURN: return "\r";
    case VK_ESCAPE: return "\x1b";
    case VK_SPACE: return " ";
    default: return {};
  }
}

}  // namespace tessaly
