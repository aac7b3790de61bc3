// Loadable modules in place of the KERNEL's dynamic libraries: the services a
// Part reaches by loading a module by name and looking up an export (the
// scanner source manager "TWAIN.DLL" with "DSM_ENTRY", driver modules).
//
// Our modules are built into the program: a platform service registers each
// one under its file name with its exports (RegisterModule), or answers for
// a family of names itself (a ModuleProvider: the print drivers), and
// LoadLibrary finds it there.
//
// Contract:
// - Module names match ignoring ASCII case and any folder part
//   ("C:\WINDOWS\TWAIN.DLL" and "twain.dll" name the same module). Export
//   names match exactly.
// - RegisterModule replaces a module of the same name (its exports too).
// - LoadLibrary returns the module's handle (32 or more) and counts the load;
//   2 (file not found) when no module of that name is registered.
// - GetProcAddress returns the export, or nullptr for an unknown name or a
//   handle that is not loaded; cast it to the export's own type.
// - FreeLibrary undoes one load; false for a handle that is not loaded.
// - Registered modules are looked up first, then the providers in the order
//   they were registered. A provider hands out handles of its own (32 or
//   more, none a registered module's) and answers FreeLibrary and
//   GetProcAddress for them (false / nullptr for handles not its own).
// All calls come from the one user-interface thread.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/base/handles.h"

namespace tessaly {

using FARPROC = void (*)();

constexpr HINSTANCE kModuleNotFound = 2;
constexpr HINSTANCE kFirstModuleHandle = 32;

struct ModuleExport {
  const char* name;
  FARPROC proc;
};

struct ModuleProvider {
  HINSTANCE (*load)(const char* fileName);  // below 32: not one of its modules
  bool (*free)(HINSTANCE module);
  FARPROC (*proc)(HINSTANCE module, const char* exportName);
};

void RegisterModule(const char* fileName, std::initializer_list<ModuleExport> exports);

// Registered when constructed (a namespace-scope object in the provider's
// .cpp); providers are code, not state, and no reset forgets them.
struct ModuleProviderRegistration {
  explicit ModuleProviderRegistration(ModuleProvider provider);
};

HINSTANCE LoadLibrary(const char* fileName);
FARPROC GetProcAddress(HINSTANCE module, const char* exportName);
bool FreeLibrary(HINSTANCE module);

// Loads still counted for `module` (0 when it is not loaded).
int ModuleLoadCount(HINSTANCE module);
// Forgets every registered module and its loads (not the providers).
void ResetModules();

}  // namespace tessaly
