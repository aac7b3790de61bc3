#include "app/startup_settings.h"

#include "app/app_globals.h"
#include "document/process_globals.h"
#include "platform/base/profile.h"

namespace tessaly {
namespace {

constexpr const char* kSection = "Tessaly";

bool Flag(const char* key, int defaultValue) { return GetProfileInt(kSection, key, defaultValue) != 0; }

}  // namespace

StartupSettings ReadStartupSettings() {
  Process().fieldSortMode = Flag("Layout", 0) ? kSortModeRightToLeft : kSortModeTopDown;
  AppGlobals& app = App();
  app.rulerUnit = Flag("Unit", 0) ? 42 : 43;
  GetProfileString(kSection, "CheckChar", "", app.checkChars, sizeof app.checkChars);
  StartupSettings settings;
  settings.toolbox = Flag("ToolBox", 1);
  settings.rulers = Flag("Ruler", 1);
  settings.showLogo = Flag("ShowLogo", 1);
  return settings;
}

}  // namespace tessaly
