/*
 * Keeps the resources in one process-wide registry, a map per kind, which the Register functions
 * fill and the Find functions read. Raw data has a second path: FindResource turns a key into a
 * small handle number, and LoadResource and SizeofResource resolve that number back through the
 * key to the bytes. LoadResource hands out a separate memory block, so later changes to the
 * registry do not touch it.
 */
#include "platform/base/resource_registry.h"

#include "platform/base/state_reset.h"

#include <cstring>
#include <map>
#include <memory>

namespace tessaly {

namespace {

// Values are held by unique_ptr so a Find result stays put while other keys
// are added.
template <typename T>
using Store = std::map<ResourceKey, std::unique_ptr<T>>;

struct ResourceRegistry {
  Store<MenuTemplate> menus;
  Store<AccelTemplate> accelerators;
  Store<DialogTemplate> dialogs;
  Store<BitmapResource> bitmaps;
  Store<CursorResource> cursors;
  Store<IconResource> icons;
  Store<std::vector<uint8_t>> rcData;
  // Holds keys rather than pointers, so a handle follows its key: after the key is registered
  // again, the old handle reaches the new bytes.
  std::vector<ResourceKey> rcHandles;  // HRSRC n names rcHandles[n - 1]
};

// Built on first use, so registrations made from other files' static initializers find it
// constructed.
ResourceRegistry& Registry() {
  static ResourceRegistry registry;
  return registry;
}

template <typename T>
void Put(Store<T>& store, const ResourceKey& key, T value) {
  store[key] = std::make_unique<T>(std::move(value));
}

template <typename T>
const T* Get(const Store<T>& store, const ResourceKey& key) {
  auto it = store.find(key);
  return it == store.end() ? nullptr : it->second.get();
}

const std::vector<uint8_t>* RcDataOf(HRSRC resource) {
  const auto& handles = Registry().rcHandles;
  // Handles start at 1: with two entries, 1 and 2 are accepted, while 0 and 3 give nullptr.
  if (resource == 0 || resource > handles.size()) return nullptr;
  return Get(Registry().rcData, handles[resource - 1]);
}

}  // namespace

void RegisterMenuResource(const ResourceKey& key, MenuTemplate menu) {
  Put(Registry().menus, key, std::move(menu));
}
void RegisterAcceleratorResource(const ResourceKey& key, AccelTemplate table) {
  Put(Registry().accelerators, key, std::move(table));
}
void RegisterDialogResource(const ResourceKey& key, DialogTemplate dialog) {
  Put(Registry().dialogs, key, std::move(dialog));
}
void RegisterBitmapResource(const ResourceKey& key, BitmapResource bitmap) {
  Put(Registry().bitmaps, key, std::move(bitmap));
}
void RegisterCursorResource(const ResourceKey& key, CursorResource cursor) {
  Put(Registry().cursors, key, std::move(cursor));
}
void RegisterIconResource(const ResourceKey& key, IconResource icon) {
  Put(Registry().icons, key, std::move(icon));
}
void RegisterRcDataResource(const ResourceKey& key, std::vector<uint8_t> bytes) {
  Put(Registry().rcData, key, std::move(bytes));
}

const MenuTemplate* FindMenuResource(const ResourceKey& key) { return Get(Registry().menus, key); }
const AccelTemplate* FindAcceleratorResource(const ResourceKey& key) {
  return Get(Registry().accelerators, key);
}
const DialogTemplate* FindDialogResource(const ResourceKey& key) {
  return Get(Registry().dialogs, key);
}
const BitmapResource* FindBitmapResource(const ResourceKey& key) {
  return Get(Registry().bitmaps, key);
}
const CursorResource* FindCursorResource(const ResourceKey& key) {
  return Get(Registry().cursors, key);
}
const IconResource* FindIconResource(const ResourceKey& key) { return Get(Registry().icons, key); }
const std::vector<uint8_t>* FindRcDataResource(const ResourceKey& key) {
  return Get(Registry().rcData, key);
}

HRSRC FindResource(HINSTANCE, const ResourceKey& key, ResourceKind kind) {
  if (kind != ResourceKind::RcData || FindRcDataResource(key) == nullptr) return 0;
  auto& handles = Registry().rcHandles;
  // A key found before gets its earlier handle back, so repeated calls do not grow the list.
  for (size_t i = 0; i < handles.size(); ++i) {
    if (handles[i] == key) return static_cast<HRSRC>(i + 1);
  }
  // HRSRC has 16 bits, so 65535 entries use up every nonzero value; one more would wrap to 0, the
  // failure result.
  if (handles.size() >= 0xFFFF) return 0;
  handles.push_back(key);
  return static_cast<HRSRC>(handles.size());
}

HGLOBAL LoadResource(HINSTANCE, HRSRC resource) {
  const std::vector<uint8_t>* bytes = RcDataOf(resource);
  // An empty resource also gives 0, although FindResource accepts it; the upper limit keeps the
  // 32-bit size below from truncating.
  if (bytes == nullptr || bytes->empty() || bytes->size() > 0xFFFFFFFFu) return 0;
  HGLOBAL block = GlobalAlloc(0, static_cast<uint32_t>(bytes->size()));
  if (block == 0) return 0;
  std::memcpy(GlobalLock(block), bytes->data(), bytes->size());
  GlobalUnlock(block);
  return block;
}

void* LockResource(HGLOBAL block) { return GlobalLock(block); }

bool FreeResource(HGLOBAL block) {
  if (block == 0) return false;
  // GlobalUnlock stays nonzero while locks remain, so this undoes the outstanding LockResource
  // calls before the block is freed.
  while (GlobalUnlock(block)) {
  }
  return GlobalFree(block) == 0;
}

uint32_t SizeofResource(HINSTANCE, HRSRC resource) {
  const std::vector<uint8_t>* bytes = RcDataOf(resource);
  return bytes == nullptr ? 0 : static_cast<uint32_t>(bytes->size());
}

// Drops the handle list too, so handle numbers start again at 1 and earlier ones must not be kept.
void ResetResources() { Registry() = ResourceRegistry{}; }

namespace {

const StateReset kReset{"resources", ResetStage::Services, ResetResources};

}  // namespace

}  // namespace tessaly
