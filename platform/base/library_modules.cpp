/*
 * Maps module names to tables of exported functions and counts the loads of each module. A name is
 * reduced to a key, the key is searched in the registered list, and the position found becomes the
 * handle. Names and handles that the list does not answer are offered to the providers in turn.
 * Entries are not removed one by one, only all at once by the reset, so a handle keeps its meaning
 * between resets.
 */
#include "platform/base/library_modules.h"

#include <string>
#include <vector>

#include "platform/base/state_reset.h"

namespace tessaly {
namespace {

struct Module {
  std::string key;  // the file name without folder, upper case
  std::vector<std::pair<std::string, FARPROC>> exports;
  int loads = 0;
};

std::vector<Module>& Modules() {
  static std::vector<Module> modules;
  return modules;
}

// A function-local static is built on first use, so a registration object in another .cpp can add
// its provider during start-up whatever the initialization order.
std::vector<ModuleProvider>& Providers() {
  static std::vector<ModuleProvider> providers;
  return providers;
}

// Cuts after the last backslash, slash or colon, so "C:\WINDOWS\twain.dll" and "C:twain.dll" both
// give "TWAIN.DLL". Null gives an empty key.
std::string ModuleKey(const char* fileName) {
  std::string name = fileName ? fileName : "";
  const size_t folderEnd = name.find_last_of("\\/:");
  if (folderEnd != std::string::npos) name.erase(0, folderEnd + 1);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

// A registered module with no loads counts as not loaded, so its handle stops working after the
// last FreeLibrary and works again after the next load.
Module* Loaded(HINSTANCE module) {
  std::vector<Module>& modules = Modules();
  if (module < kFirstModuleHandle) return nullptr;
  const size_t index = module - kFirstModuleHandle;
  if (index >= modules.size() || modules[index].loads == 0) return nullptr;
  return &modules[index];
}

const StateReset kReset{"loadable modules", ResetStage::Services, ResetModules};

}  // namespace

void RegisterModule(const char* fileName, std::initializer_list<ModuleExport> exports) {
  const std::string key = ModuleKey(fileName);
  Module* target = nullptr;
  for (Module& module : Modules())
    if (module.key == key) target = &module;
  // Registering a name again reuses its entry, so the handle and load count carry over and only
  // the exports change.
  if (!target) target = &Modules().emplace_back(Module{key, {}, 0});
  target->exports.clear();
  for (const ModuleExport& entry : exports) target->exports.emplace_back(entry.name, entry.proc);
}

HINSTANCE LoadLibrary(const char* fileName) {
  const std::string key = ModuleKey(fileName);
  std::vector<Module>& modules = Modules();
  for (size_t i = 0; i < modules.size(); ++i) {
    // An empty key matches no registered module, but the providers are still asked.
    if (modules[i].key != key || key.empty()) continue;
    ++modules[i].loads;
    // The third module registered has index 2 and so handle 34.
    return static_cast<HINSTANCE>(kFirstModuleHandle + i);
  }
  for (const ModuleProvider& provider : Providers()) {
    // Providers get the name as the caller wrote it, with its folder and case, not the key.
    const HINSTANCE module = provider.load(fileName);
    if (module >= kFirstModuleHandle) return module;
  }
  return kModuleNotFound;
}

FARPROC GetProcAddress(HINSTANCE module, const char* exportName) {
  const Module* loaded = Loaded(module);
  if (!loaded) {
    for (const ModuleProvider& provider : Providers())
      if (FARPROC proc = provider.proc(module, exportName)) return proc;
    return nullptr;
  }
  if (!exportName) return nullptr;
  for (const auto& [name, proc] : loaded->exports)
    if (name == exportName) return proc;
  return nullptr;
}

bool FreeLibrary(HINSTANCE module) {
  Module* loaded = Loaded(module);
  if (!loaded) {
    for (const ModuleProvider& provider : Providers())
      if (provider.free(module)) return true;
    return false;
  }
  --loaded->loads;
  return true;
}

int ModuleLoadCount(HINSTANCE module) {
  const Module* loaded = Loaded(module);
  return loaded ? loaded->loads : 0;
}

void ResetModules() { Modules().clear(); }

ModuleProviderRegistration::ModuleProviderRegistration(ModuleProvider provider) {
  Providers().push_back(provider);
}

}  // namespace tessaly
