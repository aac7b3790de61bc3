/*
 * Turns profile entries into start-up choices, writing some into shared program state and
 * returning the rest to the caller.
 */
#include "app/startup_settings.h"

#include "app/app_globals.h"
#include "document/process_globals.h"
#include "platform/base/profile.h"
#include "resources/command_ids.h"
#include "resources/settings_keys.h"

namespace tessaly {
namespace {

// A value of 2 counts as on just like 1; `absent` stands in for a missing key.
bool Flag(const char* key, int absent) { return GetProfileInt(kSettingsSection, key, absent) != 0; }

}  // namespace

StartupSettings ReadStartupSettings() {
  Process().fieldSortMode = Flag(kLayoutKey, kLayoutAbsent) ? kSortModeRightToLeft : kSortModeTopDown;
  AppGlobals& app = App();
  app.rulerUnit = Flag(kUnitKey, kUnitAbsent) ? IDM_UNIT_CM : IDM_UNIT_INCH;
  // sizeof gives the buffer's capacity only while checkChars stays an array.
  GetProfileString(kSettingsSection, kCheckCharKey, "", app.checkChars, sizeof app.checkChars);
  StartupSettings settings;
  settings.toolbox = Flag(kToolBoxKey, kToolBoxAbsent);
  settings.rulers = Flag(kRulerKey, kRulerAbsent);
  settings.showLogo = Flag(kShowLogoKey, kShowLogoAbsent);
  return settings;
}

}  // namespace tessaly
