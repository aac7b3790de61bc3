// The program's string table: every user-visible message by number.
//
// RegisterProgramStrings installs it as the string resources
// (platform/base/string_resources.h: StringText, LoadString), which the
// program does at start-up and tessaly-cli before its first command.
#pragma once

#include "platform/base/string_resources.h"

namespace tessaly {

void RegisterProgramStrings();

// Every (id, text) pair, ascending by id, for tests and listings.
const StringEntry* StringTableBegin();
const StringEntry* StringTableEnd();

}  // namespace tessaly
