/*
 * Keeps the list of window classes that windows are created from and answers questions about them.
 * Registration takes one path that checks the request and stores a shared record. Calls that start
 * from a window handle reach that same record through the window, so a change made through one
 * window shows in the other windows of its class. An empty factory marks an ordinary class, a set
 * one a class backed by a ready-made widget.
 */
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "platform/window/window_system_qt.h"

namespace tessaly {

namespace {

std::shared_ptr<ClassRecord> FindClass(const char* name) {
  if (name == nullptr) return nullptr;
  for (auto& cls : Win().classes) {
    if (strcasecmp(cls->name.c_str(), name) == 0) return cls;
  }
  return nullptr;
}

bool AddClass(const WNDCLASS& wc, WidgetFactory factory) {
  if (wc.lpszClassName == nullptr || wc.lpszClassName[0] == '\0' || wc.lpfnWndProc == nullptr ||
      wc.cbClsExtra != 0 || wc.cbWndExtra != 0 || FindClass(wc.lpszClassName) != nullptr) {
    return false;
  }
  auto cls = std::make_shared<ClassRecord>();
  cls->name = wc.lpszClassName;
  cls->wc = wc;
  // The copied pointer still refers to the caller's string, so it is turned to the record's own
  // copy. The record lives on the heap, so this address holds when the list grows.
  cls->wc.lpszClassName = cls->name.c_str();
  cls->wc.lpszMenuName = nullptr;
  cls->factory = std::move(factory);
  Win().classes.push_back(std::move(cls));
  return true;
}

}  // namespace

std::shared_ptr<ClassRecord> FindWindowClass(const char* name) { return FindClass(name); }

bool RegisterClass(const WNDCLASS& wc) { return AddClass(wc, {}); }

bool RegisterWidgetClass(const WNDCLASS& wc, WidgetFactory factory) {
  if (!factory) return false;
  return AddClass(wc, std::move(factory));
}

bool UnregisterClass(const char* className, HINSTANCE) {
  auto cls = FindClass(className);
  if (cls == nullptr) return false;
  for (auto& [handle, rec] : Win().windows) {
    if (rec->cls == cls) return false;  // still in use
  }
  auto& classes = Win().classes;
  classes.erase(std::remove(classes.begin(), classes.end(), cls), classes.end());
  return true;
}

bool GetClassInfo(HINSTANCE, const char* className, WNDCLASS* out) {
  auto cls = FindClass(className);
  if (cls == nullptr) return false;
  if (out != nullptr) *out = cls->wc;
  return true;
}

int GetClassName(HWND hwnd, char* buffer, int size) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr || buffer == nullptr || size <= 0) return 0;
  // One byte is kept for the terminator: "Button" with size 5 gives n = 4 and "Butt".
  int n = std::min<int>(static_cast<int>(rec->cls->name.size()), size - 1);
  std::memcpy(buffer, rec->cls->name.data(), n);
  buffer[n] = '\0';
  return n;
}

WORD GetClassWord(HWND hwnd, int index) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr) return 0;
  const WNDCLASS& wc = rec->cls->wc;
  switch (index) {
    case GCW_HCURSOR: return static_cast<WORD>(wc.hCursor);
    case GCW_HBRBACKGROUND: return static_cast<WORD>(wc.hbrBackground);
    case GCW_HICON: return static_cast<WORD>(wc.hIcon);
    case GCW_STYLE: return wc.style;
    default: return 0;
  }
}

WORD SetClassWord(HWND hwnd, int index, WORD value) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr) return 0;
  WORD old = GetClassWord(hwnd, index);
  WNDCLASS& wc = rec->cls->wc;
  switch (index) {
    case GCW_HCURSOR: wc.hCursor = static_cast<HCURSOR>(value); break;
    case GCW_HBRBACKGROUND: wc.hbrBackground = static_cast<HBRUSH>(value); break;
    case GCW_HICON: wc.hIcon = static_cast<HICON>(value); break;
    case GCW_STYLE: wc.style = value; break;
    default: return 0;
  }
  return old;
}

// A window that is still open keeps its class record alive through its own shared pointer; only
// the lookup by name stops finding it.
void ForgetOrdinaryClasses() {
  auto& classes = Win().classes;
  classes.erase(std::remove_if(classes.begin(), classes.end(),
                               [](const auto& cls) { return !cls->factory; }),
                classes.end());
}

}  // namespace tessaly
