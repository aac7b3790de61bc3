// The program's resources, registered in code and found by key.
//
// Each kind of resource has its own namespace of keys, as on Windows: menu
// "IMACTUAL" and accelerator table "IMACTUAL" are different resources.
// Registration copies the template; registering a key again replaces the
// earlier resource. The pointers returned by the Find functions stay valid
// until that key is registered again or ResetResources is called; callers
// that keep a resource beyond that copy it (LoadMenu, LoadAccelerators and
// LoadBitmap all build their own objects from the template).
//
// Strings are not kept here: they are the string resources of
// platform/base/string_resources.h (LoadString).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/global_memory.h"
#include "platform/base/resource_accel.h"
#include "platform/base/resource_dialog.h"
#include "platform/base/resource_image.h"
#include "platform/base/resource_key.h"
#include "platform/base/resource_menu.h"

namespace tessaly {

// Resource kinds, numbered as on Windows (FindResource's type argument).
enum class ResourceKind : uint16_t {
  Cursor = 1,        // RT_CURSOR
  Bitmap = 2,        // RT_BITMAP
  Icon = 3,          // RT_ICON
  Menu = 4,          // RT_MENU
  Dialog = 5,        // RT_DIALOG
  Accelerator = 9,   // RT_ACCELERATOR
  RcData = 10,       // RT_RCDATA
};
constexpr ResourceKind RT_CURSOR = ResourceKind::Cursor;
constexpr ResourceKind RT_BITMAP = ResourceKind::Bitmap;
constexpr ResourceKind RT_ICON = ResourceKind::Icon;
constexpr ResourceKind RT_MENU = ResourceKind::Menu;
constexpr ResourceKind RT_DIALOG = ResourceKind::Dialog;
constexpr ResourceKind RT_ACCELERATOR = ResourceKind::Accelerator;
constexpr ResourceKind RT_RCDATA = ResourceKind::RcData;

void RegisterMenuResource(const ResourceKey& key, MenuTemplate menu);
void RegisterAcceleratorResource(const ResourceKey& key, AccelTemplate table);
void RegisterDialogResource(const ResourceKey& key, DialogTemplate dialog);
void RegisterBitmapResource(const ResourceKey& key, BitmapResource bitmap);
void RegisterCursorResource(const ResourceKey& key, CursorResource cursor);
void RegisterIconResource(const ResourceKey& key, IconResource icon);
void RegisterRcDataResource(const ResourceKey& key, std::vector<uint8_t> bytes);

// nullptr when no such resource is registered.
const MenuTemplate* FindMenuResource(const ResourceKey& key);
const AccelTemplate* FindAcceleratorResource(const ResourceKey& key);
const DialogTemplate* FindDialogResource(const ResourceKey& key);
const BitmapResource* FindBitmapResource(const ResourceKey& key);
const CursorResource* FindCursorResource(const ResourceKey& key);
const IconResource* FindIconResource(const ResourceKey& key);
const std::vector<uint8_t>* FindRcDataResource(const ResourceKey& key);

// Raw resource access in the Windows manner, for RCDATA ("SHOWFONT",
// "FLIPDATA"): FindResource gives a nonzero HRSRC for an RCDATA resource that
// exists (other kinds are reached through their Load functions and give 0);
// LoadResource copies its bytes into a new movable block (0 on failure) that
// the caller locks with LockResource and releases with FreeResource;
// SizeofResource is the byte count. The instance argument is accepted for the
// program's calls and otherwise ignored: there is one module.
using HRSRC = uint16_t;
HRSRC FindResource(HINSTANCE instance, const ResourceKey& key, ResourceKind kind);
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
void* LockResource(HGLOBAL block);
bool FreeResource(HGLOBAL block);
uint32_t SizeofResource(HINSTANCE instance, HRSRC resource);

// Forgets every registered resource (tests).
void ResetResources();

}  // namespace tessaly
