// The Preference dialog (template 520, procedure PREFPROC), File Preference
// (command 111): the default font and size of new fields, the check text,
// whether the rulers and the toolbox are shown, the ruler unit and the order
// the fields are visited in. It opens with the settings as WIN.INI holds them
// (app/preference_settings.h) and on OK writes them all and applies them at
// once: the panes are made or removed and the window re-laid, the menu checks
// follow, the fields are re-sorted when the order changed, the rulers redrawn
// when the unit changed. Cancel changes nothing.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

// Control numbers of template 520.
constexpr int IDC_PREF_FACE = 669;           // combo box of the font list's faces
constexpr int IDC_PREF_SIZE = 670;           // font size in points
constexpr int IDC_PREF_CHECK_TEXT = 671;     // the text a check box gets
constexpr int IDC_PREF_SHOW_RULER = 672;
constexpr int IDC_PREF_SHOW_TOOLBOX = 673;
constexpr int IDC_PREF_INCH = 600;
constexpr int IDC_PREF_CM = 601;
constexpr int IDC_PREF_TOP_DOWN = 674;
constexpr int IDC_PREF_RIGHT_TO_LEFT = 675;

// Returns 1 after OK, 0 after Cancel.
int PREFPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs dialog 520 over the main window; its result.
int RunPreferenceDialog();

}  // namespace tessaly
