// Every test program runs with the program's string table installed, as the
// program and tessaly-cli do before their first message.
#include "resources/string_table.h"

namespace tessaly::test {
namespace {

[[maybe_unused]] const bool kStringsInstalled = (RegisterProgramStrings(), true);

}  // namespace
}  // namespace tessaly::test
