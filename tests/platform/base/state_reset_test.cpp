/*
 * Checks that ResetRegisteredStates() brings process-wide state back to its starting values.
 * CoreStates() lists the states, each with a way to change it and a way to tell whether it is
 * fresh. The first test checks, changes, checks again, resets and checks once more; the other two
 * look at the names and the order of the registered resets. A case's name must match the
 * registered name exactly.
 */
#include "platform/base/state_reset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "dialogs/free_memory.h"
#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "document/form_document.h"
#include "document/new_form_state.h"
#include "document/process_globals.h"
#include "platform/base/file_io.h"
#include "platform/base/global_memory.h"
#include "platform/base/long_operation.h"
#include "platform/base/param_pointer.h"
#include "platform/base/posted_commands.h"
#include "platform/base/profile.h"
#include "platform/base/resource_registry.h"
#include "platform/base/show_message.h"
#include "tests/support/form_fixture.h"
#include "tools/box_detection.h"
#include "tools/font_list.h"
#include "view/paint_state.h"
#include "view/view_state.h"

namespace tessaly {
namespace {

struct IgnoringSink : LongOperationSink {
  void begin(uint16_t) override {}
  void progress(int) override {}
  void end() override {}
};

// One process-wide state: its registered name, how a test changes it, and
// whether it is as a fresh process has it.
struct StateCase {
  // Looked up in RegisteredStateResets() and printed when a check fails.
  const char* name;
  std::function<void()> change;
  // Runs several times in one test, so on a fresh state it must undo whatever it does to find out.
  std::function<bool()> initial;
};

// True only if all 8 bytes were accepted. The file is removed on either outcome, so repeated calls
// start alike.
bool WritesWholly(const std::string& path) {
  File file;
  const char bytes[8] = {};
  const bool whole = file.create(path) && file.write(bytes, sizeof bytes) == sizeof bytes;
  file.close();
  RemoveFile(path);
  return whole;
}

std::string ScratchFile() { return testing::ScratchFolder() + "write.bin"; }

std::vector<StateCase> CoreStates() {
  // These are static so that the lambdas can use them without captures and so that the addresses
  // handed out stay valid after this function returns.
  static IgnoringSink sink;
  static int pointee = 0;
  // Carries the token from the change to the later check. Before the first change it is 0, which
  // must give a null pointer too.
  static LPARAM token = 0;
  return {
      {"memory blocks",
       [] {
         // The block is allocated first, while no limit applies.
         GlobalAlloc(GHND, 64);
         SetGlobalAllocLimit(16);
       },
       [] {
         // A changed state returns here, before the trial allocation below.
         if (GlobalBlockCount() != 0) return false;
         HGLOBAL large = GlobalAlloc(GHND, 4096);  // the limit is gone too
         const bool allowed = large != 0;
         // Frees the trial block, or the next check would count it as left over.
         GlobalFree(large);
         return allowed;
       }},
      {"message sink and default owner",
       [] {
         SetMessageSink([](const MessageRequest&) { return IDNO; });
         SetDefaultMessageOwner(HWND(7));
       },
       [] {
         // The owner is compared first, so with the planted sink still set the function returns
         // before capturing stderr.
         if (DefaultMessageOwner() != HWND{}) return false;
         ::testing::internal::CaptureStderr();
         ShowMessage(10, nullptr, MB_OK);
         return ::testing::internal::GetCapturedStderr() == "Tessaly: Read data error!\n";
       }},
      {"long-operation sink", [] { SetLongOperationSink(&sink); },
       [] { return SetLongOperationSink(nullptr) == nullptr; }},
      {"posted main-window commands",
       [] {
         // Posted before the sink is set, so that the command lands in the recorded list.
         PostMainCommand(185);
         SetCommandPostSink([](uint16_t) {});
       },
       [] {
         if (!RecordedMainCommands().empty()) return false;
         PostMainCommand(186);  // recorded again: no sink
         const bool recorded = RecordedMainCommands().size() == 1;
         // Clears the command this check posted itself; otherwise the next check would find the
         // list not empty.
         ResetRecordedMainCommands();
         return recorded;
       }},
      {"WIN.INI", [] { Profile().path = "/nowhere/win.ini"; }, [] { return Profile().path.empty(); }},
      {"WIN.INI suppliers",
       [] {
         SetProfileSupplier("devices", [](const std::vector<std::string>&) {
           return std::vector<ProfileEntry>{{"Supplied", "X,FILE:"}};
         });
       },
       [] {
         char value[16] = {};
         // With no supplier for the section, the lookup falls back to the default passed in, so
         // "none" means the supplier is gone.
         GetProfileString("devices", "Supplied", "none", value, sizeof value);
         return std::string(value) == "none";
       }},
      {"resources", [] { RegisterRcDataResource("PLANTED", {1, 2, 3}); },
       [] { return FindRcDataResource("PLANTED") == nullptr; }},
      {"pointer tokens", [] { token = PointerParam(&pointee); }, [] { return ParamPointerRaw(token) == nullptr; }},
      {"file write limit", [] { SetFileWriteLimit(0); }, [] { return WritesWholly(ScratchFile()); }},
      {"process metrics and settings",
       [] {
         Process().referenceDpi = 600;
         Process().displayWidth = 1;
         Process().fieldSortMode = kSortModeRightToLeft;
       },
       [] {
         // Compared with a newly built object, so a changed default needs no edit here. The cases
         // with literal values, such as rulerUnit 43, do need one.
         const ProcessGlobals fresh;
         return Process().referenceDpi == fresh.referenceDpi && Process().displayWidth == fresh.displayWidth &&
                Process().fieldSortMode == fresh.fieldSortMode;
       }},
      {"shell handle and settings",
       [] {
         App().mainWindow = HWND(9);
         App().rulerUnit = 42;
         App().checkChars[0] = 'X';
       },
       [] { return App().mainWindow == HWND{} && App().rulerUnit == 43 && App().checkChars[0] == '\0'; }},
      {"form document",
       [] {
         Doc().formPath = "/tmp/F.TSM";
         Doc().modified = true;
         Doc().pageImage = GlobalAlloc(GHND, 32);
       },
       [] {
         const FormDocument& doc = Doc();
         return doc.formPath.empty() && !doc.modified && doc.pageImage == 0 && doc.fieldTable == 0 &&
                doc.xDpi == 300 && doc.yDpi == 300;
       }},
      {"editing state",
       [] {
         Editing().currentField = 3;
         Editing().inputMark = RECT{1, 2, 3, 4};
       },
       [] { return Editing().currentField == -1 && Editing().inputMark.bottom == -1; }},
      {"current character attributes",
       [] {
         CurrentAttrs().currentPointSize = 30;
         CurrentAttrs().defaultFace = "Courier New";
       },
       [] { return CurrentAttrs().currentPointSize == 12 && CurrentAttrs().defaultFace == "Arial"; }},
      {"New form dialog state", [] { NewForm().newPageWidth = 1; }, [] { return NewForm().newPageWidth == 640; }},
      {"font list",
       [] {
         Fonts().block = GlobalAlloc(GHND, 64);
         // The count makes the check fail even if the allocation gave 0 under the limit that the
         // first case has already set.
         Fonts().count = 5;
       },
       [] { return Fonts().block == 0 && Fonts().count == 0; }},
      {"box detection search bounds", [] { SetSearchBounds(100, 50); },
       [] {
         const SearchBounds& b = ActiveSearchBounds();
         return b.left == 0 && b.top == 0 && b.right == 0 && b.bottom == 0;
       }},
      {"view scale and scroll origin",
       [] {
         View().zoomScale = 200;
         View().scrollY = -7;
       },
       [] { return View() == ViewState{}; }},
      {"form view paint state",
       [] {
         Painting().activeTool = kToolSelectImage;
         Painting().rulerMarkX = 4;
       },
       [] { return Painting().activeTool == kToolInputData && Painting().rulerMarkX == 0; }},
      {"free memory source", [] { SetFreeSpaceSource([] { return uint64_t(1); }); },
       [] { return GetFreeSpace(0) != 1; }},
  };
}

// All states are changed together and undone by one reset, so a reset that disturbs another state
// shows up as well.
TEST(StateReset, EveryCoreStateIsBackToWhatAFreshProcessHas) {
  ResetRegisteredStates();
  const std::vector<StateCase> states = CoreStates();
  for (const StateCase& state : states) EXPECT_TRUE(state.initial()) << state.name << " before any change";
  for (const StateCase& state : states) state.change();
  // Without this step, a change that had no effect would let the final check pass without testing
  // anything.
  for (const StateCase& state : states) EXPECT_FALSE(state.initial()) << state.name << " was not changed";
  ResetRegisteredStates();
  for (const StateCase& state : states) EXPECT_TRUE(state.initial()) << state.name;
  ResetFormDocument();  // what the other tests of this program start from
}

TEST(StateReset, EveryStateRegistersItsResetOnce) {
  const std::vector<std::string> registered = RegisteredStateResets();
  // The set drops duplicates, so equal sizes mean that no name occurs twice.
  const std::set<std::string> names(registered.begin(), registered.end());
  EXPECT_EQ(names.size(), registered.size()) << "a name registered twice";
  for (const StateCase& state : CoreStates()) EXPECT_EQ(names.count(state.name), 1u) << state.name;
  // This one has no StateCase, so its registration is checked by name.
  EXPECT_EQ(names.count("file replacement probe"), 1u);
}

TEST(StateReset, TheSubsystemsAreResetAfterTheirSettingsAndBeforeTheMemoryBlocks) {
  const std::vector<std::string> order = RegisteredStateResets();
  // An absent name gives order.size(), which is past every real index, so it fails wherever it is
  // expected to come before another.
  auto at = [&](const char* name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
  // The attributes and the document read the reference resolution; both
  // free blocks the memory reset would otherwise free under them.
  EXPECT_LT(at("process metrics and settings"), at("current character attributes"));
  EXPECT_LT(at("process metrics and settings"), at("form document"));
  EXPECT_LT(at("form document"), at("memory blocks"));
  EXPECT_LT(at("font list"), at("memory blocks"));
  // Also shows that "memory blocks" is registered at all, since an absent name would give one more
  // than the last index.
  EXPECT_EQ(at("memory blocks"), std::ptrdiff_t(order.size()) - 1);  // no test drivers in this program
}

}  // namespace
}  // namespace tessaly
