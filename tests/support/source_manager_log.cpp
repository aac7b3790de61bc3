/*
 * Records TWAIN calls by registering LoggedEntry() as the source manager's entry point. It passes
 * each call on to DSM_Entry, returns the result unchanged and adds an entry to one shared log,
 * which tests read directly or through LoggedCount().
 */
#include "tests/support/source_manager_log.h"

#include <algorithm>

#include "platform/base/library_modules.h"
#include "platform/scan/source_manager.h"

namespace tessaly::test {
namespace {

TW_UINT16 LoggedEntry(TW_IDENTITY* origin, TW_IDENTITY* dest, TW_UINT32 group, TW_UINT16 dat, TW_UINT16 msg,
                      TW_MEMREF data) {
  const TW_UINT16 result = DSM_Entry(origin, dest, group, dat, msg, data);
  TW_UINT16 count = 0;
  // Read after the call, when the source has filled in Count.
  if (dat == DAT_PENDINGXFERS && data) count = static_cast<TW_PENDINGXFERS*>(data)->Count;
  SourceManagerLog().push_back({dest != nullptr, group, dat, msg, result, count});
  return result;
}

}  // namespace

void RegisterLoggedSourceManager() {
  SourceManagerLog().clear();
  RegisterModule(kSourceManagerModule, {{kSourceManagerEntry, reinterpret_cast<FARPROC>(&LoggedEntry)}});
}

std::vector<LoggedCall>& SourceManagerLog() {
  static std::vector<LoggedCall> log;
  return log;
}

// Failed calls count too, as the result is not looked at.
int LoggedCount(TW_UINT16 dat, TW_UINT16 msg) {
  const std::vector<LoggedCall>& log = SourceManagerLog();
  return int(std::count_if(log.begin(), log.end(), [&](const LoggedCall& c) { return c.dat == dat && c.msg == msg; }));
}

}  // namespace tessaly::test
