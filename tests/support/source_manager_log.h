// The real source manager with every call the program makes logged: the
// module "TWAIN.DLL" is registered with an entry that forwards to
// DSM_Entry and notes the triplet, its result and, for DAT_PENDINGXFERS,
// the Count the source answered.
#pragma once

#include <vector>

#include "platform/base/twain.h"

namespace tessaly::test {

struct LoggedCall {
  bool toSource;  // dest given
  TW_UINT32 group;
  TW_UINT16 dat;
  TW_UINT16 msg;
  TW_UINT16 result;
  TW_UINT16 pendingCount;  // DAT_PENDINGXFERS only
};

// Registers the logging module (in place of RegisterSourceManagerModule) and
// empties the log.
void RegisterLoggedSourceManager();
std::vector<LoggedCall>& SourceManagerLog();
// How many logged calls were dat / msg.
int LoggedCount(TW_UINT16 dat, TW_UINT16 msg);

}  // namespace tessaly::test
