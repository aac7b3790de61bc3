// Modules found by file name, their exports, and the load count.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/library_modules.h"

namespace tessaly {
namespace {

// The two functions return different numbers, so a test can tell from the result which export it
// was given.
int Seven() { return 7; }
int Eight() { return 8; }

class LibraryModulesTest : public ::testing::Test {
protected:
  // Modules and load counts are global, so each test starts from an empty table whatever ran
  // before it.
  void SetUp() override { ResetModules(); }
  void TearDown() override { ResetModules(); }
};

// Only the part after the last slash or backslash counts, and its case is ignored, while export
// names are matched case-sensitively.
TEST_F(LibraryModulesTest, FindsAModuleByFileNameInAnyFolderAndCase) {
  RegisterModule("TWAIN.DLL", {{"DSM_ENTRY", reinterpret_cast<FARPROC>(&Seven)}});
  for (const char* name : {"TWAIN.DLL", "twain.dll", "C:\\WINDOWS\\TWAIN.DLL", "/usr/lib/Twain.Dll"}) {
    SCOPED_TRACE(name);
    const HINSTANCE module = LoadLibrary(name);
    ASSERT_GE(module, kFirstModuleHandle);
    // FARPROC carries no signature, so the pointer has to be cast back to the function's real type
    // before the call.
    const auto entry = reinterpret_cast<int (*)()>(GetProcAddress(module, "DSM_ENTRY"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(), 7);
    EXPECT_EQ(GetProcAddress(module, "dsm_entry"), nullptr) << "export names match exactly";
    EXPECT_TRUE(FreeLibrary(module));
  }
}

// The failure value is itself passed on to the other calls, which must treat it as no module
// rather than look it up.
TEST_F(LibraryModulesTest, MissingModuleIsFileNotFound) {
  EXPECT_EQ(LoadLibrary("TWAIN.DLL"), kModuleNotFound);
  EXPECT_EQ(LoadLibrary(""), kModuleNotFound);
  EXPECT_EQ(LoadLibrary(nullptr), kModuleNotFound);
  EXPECT_EQ(GetProcAddress(kModuleNotFound, "DSM_ENTRY"), nullptr);
  EXPECT_FALSE(FreeLibrary(kModuleNotFound));
}

// Two loads under differently cased names share one handle and raise its count to 2. The first
// free leaves the exports reachable, the second ends them, and a third is refused.
TEST_F(LibraryModulesTest, LoadsAreCountedAndExportsGoneWhenUnloaded) {
  RegisterModule("A.DRV", {{"EXTDEVICEMODE", reinterpret_cast<FARPROC>(&Seven)}});
  const HINSTANCE first = LoadLibrary("A.DRV");
  const HINSTANCE second = LoadLibrary("a.drv");
  EXPECT_EQ(first, second);
  EXPECT_EQ(ModuleLoadCount(first), 2);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_NE(GetProcAddress(first, "EXTDEVICEMODE"), nullptr);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(ModuleLoadCount(first), 0);
  EXPECT_EQ(GetProcAddress(first, "EXTDEVICEMODE"), nullptr);
  EXPECT_FALSE(FreeLibrary(first));
}

// The second name differs only in case, so it replaces the first entry instead of adding another,
// and F now gives 8.
TEST_F(LibraryModulesTest, RegisteringAgainReplacesTheExports) {
  RegisterModule("B.DLL", {{"F", reinterpret_cast<FARPROC>(&Seven)}});
  RegisterModule("b.dll", {{"F", reinterpret_cast<FARPROC>(&Eight)}});
  const HINSTANCE module = LoadLibrary("B.DLL");
  EXPECT_EQ(reinterpret_cast<int (*)()>(GetProcAddress(module, "F"))(), 8);
}

// A provider answering for one name with handles of its own.
constexpr HINSTANCE kProvided = 0x7000;
// Shared by the load and free callbacks below, which are plain lambdas without captures.
int providedLoads = 0;
// Registered once at namespace scope. The provider test still expects an answer after SetUp, so
// ResetModules must leave providers in place.
const ModuleProviderRegistration kProvider{ModuleProvider{
    [](const char* name) -> HINSTANCE {
      // Declining every other name lets the search end in kModuleNotFound, as for OTHER.DRV.
      if (!name || std::string(name) != "PROVIDED.DRV") return kModuleNotFound;
      ++providedLoads;
      return kProvided;
    },
    [](HINSTANCE module) {
      // Refusing once the count is back at zero makes the second free in the test below fail.
      if (module != kProvided || providedLoads == 0) return false;
      --providedLoads;
      return true;
    },
    [](HINSTANCE module, const char* name) -> FARPROC {
      return module == kProvided && name && std::string(name) == "F" ? reinterpret_cast<FARPROC>(&Eight) : nullptr;
    }}};

// Both modules export F, so the results 8 and 7 show that each handle is routed to its own source.
TEST_F(LibraryModulesTest, ProvidersAnswerForTheirOwnModules) {
  RegisterModule("C.DLL", {{"F", reinterpret_cast<FARPROC>(&Seven)}});
  const HINSTANCE provided = LoadLibrary("PROVIDED.DRV");
  ASSERT_EQ(provided, kProvided);
  EXPECT_EQ(reinterpret_cast<int (*)()>(GetProcAddress(provided, "F"))(), 8);
  const HINSTANCE registered = LoadLibrary("C.DLL");
  EXPECT_EQ(reinterpret_cast<int (*)()>(GetProcAddress(registered, "F"))(), 7);
  EXPECT_TRUE(FreeLibrary(provided));
  EXPECT_FALSE(FreeLibrary(provided)) << "not loaded any more";
  EXPECT_TRUE(FreeLibrary(registered));
  EXPECT_EQ(LoadLibrary("OTHER.DRV"), kModuleNotFound);
}

}  // namespace
}  // namespace tessaly
