/*
 * Answers the triplets that carry no destination and hands the others to the open source whose Id
 * they name. Listing, choosing and opening share one catalogue, which gives a device name an Id
 * when it is first seen and keeps it, so an Id from an enumeration can be opened later. Opening
 * asks the registered providers in turn, falls back on the SANE one and files the source under its
 * Id. DSM_Entry serves only the parent triplets until the manager is open, and the manager refuses
 * to close while a source is open.
 */
#include "platform/scan/source_manager.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/base/library_modules.h"
#include "platform/base/profile.h"
#include "platform/base/state_reset.h"
#include "platform/scan/data_source.h"
#include "platform/scan/sane_session.h"
#include "platform/scan/sane_source.h"
#include "platform/scan/source_access.h"
#include "platform/scan/source_ui.h"

namespace tessaly {
namespace {

constexpr size_t kProductNameBytes = sizeof(TW_STR32) - 1;

class SaneProvider final : public SourceProvider {
public:
  std::vector<SourceListing> List() override {
    // Replaced, not merged: a device missing from the newest listing is forgotten here, and
    // Remember puts it back before an open.
    known_ = ListSaneDevices();
    std::vector<SourceListing> listing;
    for (const SaneDeviceListing& device : known_)
      listing.push_back({device.name, device.vendor, device.model, device.type});
    return listing;
  }
  bool Owns(const std::string&) override { return true; }
  std::unique_ptr<DataSource> Open(const std::string& deviceName, std::string* failure,
                                   TW_UINT16* condition) override {
    SANE_Status status = SANE_STATUS_GOOD;
    std::unique_ptr<SaneDevice> device = SaneStarted() ? SaneDevice::Open(deviceName, &status) : nullptr;
    if (!device) {
      // With the library not started, Open was not tried and status is still GOOD; it is reported
      // like an unknown name.
      if (!SaneStarted()) status = SANE_STATUS_INVAL;
      *failure = status == SANE_STATUS_INVAL ? "No scanner '" + deviceName + "' was found."
                                             : "The scanner '" + deviceName + "' cannot be opened: " +
                                                   SaneStatusText(status) + ".";
      *condition = status == SANE_STATUS_DEVICE_BUSY ? TWCC_MAXCONNECTIONS
                   : status == SANE_STATUS_INVAL     ? TWCC_NODS
                                                     : TWCC_OPERATIONERROR;
      return nullptr;
    }
    SaneDeviceListing listing{deviceName, "", "", ""};
    for (const SaneDeviceListing& known : known_)
      if (known.name == deviceName) listing = known;
    return std::make_unique<SaneSource>(std::move(device), listing);
  }
  void Remember(const SourceListing& source) {
    for (const SaneDeviceListing& known : known_)
      if (known.name == source.deviceName) return;
    known_.push_back({source.deviceName, source.vendor, source.model, source.type});
  }

private:
  std::vector<SaneDeviceListing> known_;
};

struct CatalogEntry {
  TW_UINT32 id = 0;
  SourceListing listing;
};

// Catalogue entries stay until the reset. The enumeration and the open sources hold Ids rather
// than pointers, because the vector may move its entries when it grows.
struct ManagerState {
  bool open = false;
  HWND parent{};
  TW_UINT32 nextId = 1;
  std::vector<CatalogEntry> catalog;  // every source listed or opened this session
  std::vector<TW_UINT32> enumeration;  // the order of the last MSG_GETFIRST
  size_t cursor = 0;
  std::map<TW_UINT32, std::unique_ptr<DataSource>> openSources;
  TW_UINT16 condition = TWCC_SUCCESS;
  std::string failure;
  std::vector<std::shared_ptr<SourceProvider>> providers;  // registered ones
  SaneProvider sane;
};

ManagerState& Manager() {
  static ManagerState state;
  return state;
}

// Keeps the reason for a later DAT_STATUS, as the return code says only that the call failed. A
// successful call in between does not clear it; reading it does.
TW_UINT16 Fail(TW_UINT16 condition) {
  Manager().condition = condition;
  return TWRC_FAILURE;
}

// Zeroes the field first and copies at most one byte less than it holds, so the text stays
// terminated: of a 40-byte device name the first 33 bytes remain.
void CopyString(TW_STR32& target, const std::string& text) {
  std::memset(target, 0, sizeof(target));
  std::memcpy(target, text.data(), std::min(text.size(), kProductNameBytes));
}

// Finds the entry by device name or adds one with the next Id. The reference holds only until the
// catalogue grows again, so use it before another call that may add an entry.
CatalogEntry& Catalogued(const SourceListing& listing) {
  ManagerState& manager = Manager();
  for (CatalogEntry& entry : manager.catalog) {
    if (entry.listing.deviceName != listing.deviceName) continue;
    // A listing with neither vendor nor model must not wipe out what an earlier, fuller one gave.
    // The Id stays the same either way.
    if (!listing.vendor.empty() || !listing.model.empty()) entry.listing = listing;
    return entry;
  }
  return manager.catalog.emplace_back(CatalogEntry{manager.nextId++, listing});
}

// Null for an unknown Id, 0 included, since numbering starts at 1. The pointer is lost when the
// catalogue grows.
const CatalogEntry* ById(TW_UINT32 id) {
  for (const CatalogEntry& entry : Manager().catalog)
    if (entry.id == id) return &entry;
  return nullptr;
}

// Overwrites the whole structure, whatever the application had put there. ProductName takes the
// device name, not the model, because ByProductName matches on it.
void FillIdentity(TW_IDENTITY* identity, const CatalogEntry& entry) {
  std::memset(identity, 0, sizeof(*identity));
  identity->Id = entry.id;
  identity->Version.MajorNum = 1;
  identity->Version.MinorNum = 0;
  identity->Version.Language = TWLG_USA;
  identity->Version.Country = TWCY_USA;
  CopyString(identity->Version.Info, entry.listing.type.empty() ? "SANE device" : entry.listing.type);
  identity->ProtocolMajor = 1;
  identity->ProtocolMinor = 9;
  identity->SupportedGroups = DG_CONTROL | DG_IMAGE;
  CopyString(identity->Manufacturer, entry.listing.vendor);
  CopyString(identity->ProductFamily, entry.listing.model);
  CopyString(identity->ProductName, entry.listing.deviceName);
}

// The first registered provider that owns the name wins, so registration order matters; the SANE
// provider takes whatever is left, even a name that was never listed.
SourceProvider& ProviderOf(const std::string& deviceName) {
  for (const std::shared_ptr<SourceProvider>& provider : Manager().providers)
    if (provider->Owns(deviceName)) return *provider;
  return Manager().sane;
}

std::vector<SourceListing> ListAll() {
  std::vector<SourceListing> all;
  for (const std::shared_ptr<SourceProvider>& provider : Manager().providers) {
    std::vector<SourceListing> some = provider->List();
    all.insert(all.end(), some.begin(), some.end());
  }
  std::vector<SourceListing> sane = Manager().sane.List();
  all.insert(all.end(), sane.begin(), sane.end());
  return all;
}

std::vector<TW_UINT32> Refresh() {
  std::vector<TW_UINT32> ids;
  for (const SourceListing& listing : ListAll()) ids.push_back(Catalogued(listing).id);
  return ids;
}

std::string StoredDefault() {
  char name[512] = {};
  GetProfileString(kDefaultSourceSection, kDefaultSourceKey, "", name, sizeof(name));
  return name;
}

// The default source: the stored one while it is listed, else the first.
const CatalogEntry* DefaultSource() {
  // Runs before the lookups because it may add entries and move the others. Its Ids also limit the
  // choice to what is listed now: a stored device that is gone may still be in the catalogue.
  const std::vector<TW_UINT32> ids = Refresh();
  const std::string stored = StoredDefault();
  for (TW_UINT32 id : ids)
    if (ById(id)->listing.deviceName == stored) return ById(id);
  return ids.empty() ? nullptr : ById(ids.front());
}

// Compares only the bytes a ProductName can hold, so two device names that share their first 33
// bytes both match and the one catalogued first is taken. The devices are listed anew only when
// the catalogue has no match.
const CatalogEntry* ByProductName(const char* productName) {
  std::string wanted(productName, strnlen(productName, kProductNameBytes));
  auto find = [&]() -> const CatalogEntry* {
    for (const CatalogEntry& entry : Manager().catalog)
      if (entry.listing.deviceName.substr(0, kProductNameBytes) == wanted) return &entry;
    return nullptr;
  };
  if (const CatalogEntry* entry = find()) return entry;
  Refresh();
  return find();
}

TW_UINT16 OpenSource(TW_IDENTITY* identity) {
  ManagerState& manager = Manager();
  manager.failure.clear();
  const CatalogEntry* entry = nullptr;
  if (identity->Id != 0) {
    // An Id that is set but unknown fails below; it does not fall back on the name or the default.
    entry = ById(identity->Id);
  } else if (identity->ProductName[0] != '\0') {
    entry = ByProductName(identity->ProductName);
  } else {
    entry = DefaultSource();
  }
  if (!entry) {
    manager.failure = "No scanner was found.";
    return Fail(TWCC_NODS);
  }
  if (manager.openSources.count(entry->id)) {
    manager.failure = "The scanner is open already.";
    return Fail(TWCC_MAXCONNECTIONS);
  }
  TW_UINT16 condition = TWCC_SUCCESS;
  SourceProvider& provider = ProviderOf(entry->listing.deviceName);
  // A later listing may have dropped the device from the SANE provider's list while the catalogue
  // still has it; this keeps its vendor and model for the new source.
  if (&provider == &manager.sane) manager.sane.Remember(entry->listing);
  std::unique_ptr<DataSource> source = provider.Open(entry->listing.deviceName, &manager.failure, &condition);
  if (!source) return Fail(condition);
  manager.openSources[entry->id] = std::move(source);
  // Filled only on success, so a failed open leaves the application's identity as it was.
  FillIdentity(identity, *entry);
  return TWRC_SUCCESS;
}

TW_UINT16 CloseSource(const TW_IDENTITY* identity) {
  ManagerState& manager = Manager();
  auto it = manager.openSources.find(identity->Id);
  if (it == manager.openSources.end()) return Fail(TWCC_NODS);
  if (!it->second->Closable()) return Fail(TWCC_SEQERROR);
  // Why its last scan failed stays to be asked once it is gone.
  const std::string failure = it->second->FailureText();
  if (!failure.empty()) manager.failure = failure;
  manager.openSources.erase(it);
  return TWRC_SUCCESS;
}

TW_UINT16 UserSelect(TW_IDENTITY* identity) {
  ManagerState& manager = Manager();
  std::optional<std::string> chosen;
  if (SelectionUi()) {
    // Shared with the lambda, which the dialog may run on another thread. The result enters the
    // catalogue only after the dialog has returned, on this thread, and does so even when the user
    // cancels.
    auto listed = std::make_shared<std::vector<SourceListing>>();
    chosen = SelectionUi()(manager.parent, StoredDefault(), [listed] { return *listed = ListAll(); });
    for (const SourceListing& listing : *listed) Catalogued(listing);
  }
  if (!chosen) return TWRC_CANCEL;
  const CatalogEntry* entry = nullptr;
  for (const CatalogEntry& known : manager.catalog)
    if (known.listing.deviceName == *chosen) entry = &known;
  // The chosen name need not have been listed; it then gets an entry with no vendor or model.
  if (!entry) entry = &Catalogued(SourceListing{*chosen, "", "", ""});
  WriteProfileString(kDefaultSourceSection, kDefaultSourceKey, chosen->c_str());
  FillIdentity(identity, *entry);
  return TWRC_SUCCESS;
}

TW_UINT16 Identity(TW_UINT16 msg, TW_IDENTITY* identity) {
  ManagerState& manager = Manager();
  switch (msg) {
    case MSG_GETDEFAULT: {
      const CatalogEntry* entry = DefaultSource();
      if (!entry) return Fail(TWCC_NODS);
      FillIdentity(identity, *entry);
      return TWRC_SUCCESS;
    }
    case MSG_GETFIRST:
      manager.enumeration = Refresh();
      manager.cursor = 0;
      [[fallthrough]];
    case MSG_GETNEXT:
      // With Ids 3 and 5 listed, MSG_GETFIRST sets the cursor to 0 and gives 3, MSG_GETNEXT gives
      // 5, and the next call finds the cursor at 2 and ends the list. An empty list ends on
      // MSG_GETFIRST.
      if (manager.cursor >= manager.enumeration.size()) return TWRC_ENDOFLIST;
      FillIdentity(identity, *ById(manager.enumeration[manager.cursor++]));
      return TWRC_SUCCESS;
    case MSG_USERSELECT:
      return UserSelect(identity);
    case MSG_OPENDS:
      return OpenSource(identity);
    case MSG_CLOSEDS:
      return CloseSource(identity);
    default:
      return Fail(TWCC_BADPROTOCOL);
  }
}

TW_UINT16 Parent(TW_UINT16 msg, const HWND* parent) {
  ManagerState& manager = Manager();
  if (msg == MSG_OPENDSM) {
    if (manager.open) return Fail(TWCC_SEQERROR);
    manager.parent = parent ? *parent : HWND{};
    // Without the library only the registered sources are there.
    StartSane();
    manager.open = true;
    return TWRC_SUCCESS;
  }
  if (msg == MSG_CLOSEDSM) {
    // Open sources still use the SANE session that is stopped below. The catalogue is kept, so Ids
    // stay valid if the manager is opened again.
    if (!manager.open || !manager.openSources.empty()) return Fail(TWCC_SEQERROR);
    manager.open = false;
    manager.enumeration.clear();
    manager.cursor = 0;
    if (SaneStarted()) StopSane();
    return TWRC_SUCCESS;
  }
  return Fail(TWCC_BADPROTOCOL);
}

DataSource* OpenById(TW_UINT32 id) {
  auto it = Manager().openSources.find(id);
  return it == Manager().openSources.end() ? nullptr : it->second.get();
}

}  // namespace

TW_UINT16 DSM_Entry(TW_IDENTITY* origin, TW_IDENTITY* dest, TW_UINT32 group, TW_UINT16 dat, TW_UINT16 msg,
                    TW_MEMREF data) {
  ManagerState& manager = Manager();
  if (dest) {
    if (!manager.open) return Fail(TWCC_SEQERROR);
    DataSource* source = OpenById(dest->Id);
    if (!source) return Fail(TWCC_BADDEST);
    return source->Entry(origin, group, dat, msg, data);
  }
  if (group != DG_CONTROL) return Fail(TWCC_BADPROTOCOL);
  // Comes before the open check, since MSG_OPENDSM has to work while the manager is closed.
  if (dat == DAT_PARENT) return Parent(msg, static_cast<const HWND*>(data));
  if (!manager.open) return Fail(TWCC_SEQERROR);
  if (dat == DAT_STATUS && msg == MSG_GET && data) {
    static_cast<TW_STATUS*>(data)->ConditionCode = manager.condition;
    static_cast<TW_STATUS*>(data)->Reserved = 0;
    manager.condition = TWCC_SUCCESS;
    return TWRC_SUCCESS;
  }
  if (dat == DAT_IDENTITY && data) return Identity(msg, static_cast<TW_IDENTITY*>(data));
  return Fail(TWCC_BADPROTOCOL);
}

void RegisterSourceManagerModule() {
  RegisterModule(kSourceManagerModule, {{kSourceManagerEntry, reinterpret_cast<FARPROC>(&DSM_Entry)}});
}

void RegisterSourceProvider(std::shared_ptr<SourceProvider> provider) {
  Manager().providers.push_back(std::move(provider));
}

void ResetSourceManager() {
  ManagerState& manager = Manager();
  // Sources go first, while the SANE session they use still runs. The fresh state starts Ids at 1
  // again, so Ids from before the reset must not be used.
  manager.openSources.clear();
  if (manager.open && SaneStarted()) StopSane();
  manager = ManagerState{};
  SetSourceSelectionUi({});
  SetScannerDialogFactory({});
}

namespace {

// The scanner's dialog and reader thread go after the windows.
const StateReset kReset{"scanner source manager", ResetStage::WindowParts, ResetSourceManager};

}  // namespace

std::string SourceDeviceName(TW_UINT32 id) {
  const CatalogEntry* entry = ById(id);
  return entry ? entry->listing.deviceName : "";
}

std::string SourceManagerFailureText() { return Manager().failure; }

// Gives "" for a source already closed, too; CloseSource has moved its text to the manager's
// failure text.
std::string SourceFailureText(TW_UINT32 id) {
  DataSource* source = OpenById(id);
  return source ? source->FailureText() : "";
}

OptionOutcome SetSourceOption(TW_UINT32 id, const std::string& name, const std::string& value) {
  DataSource* source = OpenById(id);
  if (!source) return OptionOutcome{OptionStatus::kDeviceError, "The scanner is not open.", false};
  return source->SetDeviceOption(name, value);
}

void PreferSourceLineArt(TW_UINT32 id) {
  if (DataSource* source = OpenById(id)) source->PreferLineArt();
}

std::vector<std::pair<std::string, std::string>> SourceOptions(TW_UINT32 id) {
  DataSource* source = OpenById(id);
  return source ? source->DeviceOptions() : std::vector<std::pair<std::string, std::string>>{};
}

}  // namespace tessaly
