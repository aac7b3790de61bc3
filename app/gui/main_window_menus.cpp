/*
 * Decides which menu items can act and which help line is shown, from the live state of the
 * document, tools, clipboard and scanner. EnableMenuItems finds the opening popup's place on the
 * menu bar and hands it to the helper for File, Edit or Field, which sets the items afresh each
 * time. ShowMenuHelp uses the same lookup to turn a highlighted popup into a string number. Both
 * depend on the popup handles kept in the shell state.
 */
#include "app/gui/main_window_menus.h"

#include <initializer_list>

#include "app/app_globals.h"
#include "app/gui/main_window.h"
#include "app/gui/shell_state.h"
#include "document/editing_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "panes/gui/status_bar.h"
#include "platform/clipboard/clipboard.h"
#include "platform/menu/menu.h"
#include "resources/command_ids.h"
#include "scan/twain_state.h"
#include "tools/gui/edit_commands.h"
#include "tools/gui/edit_undo.h"
#include "view/paint_state.h"

namespace tessaly {
namespace {

constexpr uint16_t kSystemMenuHelp = 1001;   // "Move, resize, minimize, maximize or close window"
constexpr uint16_t kFirstPopupHelp = 1010;   // "File Menu" .. "Help Menu"
constexpr int kAlignmentPopup = 7;           // Edit positions: the Alignment popup and its separator
constexpr int kAlignmentSeparator = 8;
constexpr int kFirstDocumentPopup = 1;       // Edit .. Field act on an open form
constexpr int kLastDocumentPopup = 5;

UINT Grey(bool enabled) { return enabled ? MF_ENABLED : MF_GRAYED; }

void Enable(HMENU menu, std::initializer_list<uint16_t> items, bool enabled) {
  for (uint16_t item : items) EnableMenuItem(menu, item, MF_BYCOMMAND | Grey(enabled));
}

// The table is tested first, so FirstLiveField is not asked when there is no field table.
bool LiveFieldExists() { return Doc().fieldTable != 0 && FirstLiveField() >= 0; }

// A clipboard that cannot be opened counts as empty, which greys Paste. Once opened it must be
// closed again, or other programs stay locked out of it.
bool ClipboardHoldsPasteable() {
  if (!OpenClipboard(App().mainWindow)) return false;
  const bool pasteable = IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_TEXT);
  CloseClipboard();
  return pasteable;
}

void EnableFileItems(HMENU popup) {
  Enable(popup, {IDM_SAVE, IDM_SAVE_AS, IDM_PRINT, IDM_FAX}, PageLoaded());
  // An open scanner keeps the items it greyed grey.
  if (Twain().sourceOpen) Enable(popup, {IDM_PRINTER_SETUP, IDM_PRINT, IDM_ACQUIRE, IDM_SELECT_SOURCE}, false);
}

void EnableEditItems(HMENU popup) {
  const bool severalSelected = AlignmentAvailable();
  Enable(popup, {IDM_UNDO}, UndoAvailable());
  Enable(popup, {IDM_CUT, IDM_COPY, IDM_CLEAR}, ToolHoldsSomething());
  Enable(popup, {IDM_ALIGN_LEFT, IDM_ALIGN_CENTER, IDM_ALIGN_RIGHT, IDM_ALIGN_TOP, IDM_ALIGN_MIDDLE, IDM_ALIGN_BOTTOM},
         severalSelected);
  // A popup and a separator have no command id, so they are reached by position; inserting an Edit
  // item above them shifts both constants.
  EnableMenuItem(popup, kAlignmentPopup, MF_BYPOSITION | Grey(severalSelected));
  EnableMenuItem(popup, kAlignmentSeparator, MF_BYPOSITION | Grey(severalSelected));
  Enable(popup, {IDM_ROTATE_90, IDM_ROTATE_180, IDM_ROTATE_270}, true);
  Enable(popup, {IDM_PASTE}, ClipboardHoldsPasteable());
  Enable(popup, {IDM_SELECT_ALL}, LiveFieldExists());
}

void EnableFieldItems(HMENU popup) {
  Enable(popup, {IDM_SELECT_FIELD}, Editing().inputMark.bottom != -1);
  Enable(popup,
         {IDM_FIRST_FIELD, IDM_NEXT_FIELD, IDM_PREV_FIELD, IDM_LAST_FIELD, IDM_SORT_TOP_DOWN,
          IDM_SORT_RIGHT_TO_LEFT},
         LiveFieldExists());
}

// Returns -1 for a popup that is not on the bar. The null test keeps a null handle from matching a
// slot not yet filled.
int BarPosition(HMENU popup) {
  for (int i = 0; i < kMenuBarPopups; ++i)
    if (Shell().menuPopups[i] == popup && popup != HMENU{}) return i;
  return -1;
}

}  // namespace

void EnableDocumentPopups(bool enable) {
  const ShellState& shell = Shell();
  for (int position = kFirstDocumentPopup; position <= kLastDocumentPopup; ++position)
    EnableMenuItem(shell.menu, position, MF_BYPOSITION | Grey(enable));
  // Changes to items on the bar itself do not show until the bar is redrawn.
  DrawMenuBar(App().mainWindow);
}

void EnableMenuItems(HMENU popup) {
  switch (BarPosition(popup)) {
    case kFilePopup:
      EnableFileItems(popup);
      break;
    case kEditPopup:
      EnableEditItems(popup);
      break;
    case kFieldPopup:
      EnableFieldItems(popup);
      break;
    default:
      break;
  }
}

void ShowMenuHelp(WPARAM item, UINT flags, HMENU menu) {
  uint16_t& helpStringId = HelpContext().helpStringId;
  // Tested first because the flags of a closing menu have all bits set and would also pass the
  // MF_SYSMENU and MF_POPUP tests.
  if (flags == kMenuClosedFlags && menu == HMENU{}) {
    helpStringId = kHelpMenuClosed;
  } else if (flags & MF_SYSMENU) {
    helpStringId = (flags & MF_POPUP) ? kSystemMenuHelp : item;
  } else if (flags & MF_POPUP) {
    const int position = BarPosition(static_cast<HMENU>(item));
    // The Edit popup at position 1 gives 1010 + 1 = 1011. A popup off the bar keeps the previous
    // string, which is then shown again.
    if (position >= 0) helpStringId = kFirstPopupHelp + position;
  } else {
    helpStringId = item;
  }
  ShowStatusHelp(helpStringId);
}

}  // namespace tessaly
