// WinRegistry.cpp — the handle table and the key-handle calls.
#include "win/WinRegistry.h"

#include <cstring>
#include <memory>
#include <unordered_map>

#include "win/WinRegistryStore.h"

namespace {

// Lets callers work on registry keys through numeric handles kept in one process-wide table.
// Opening or creating a key adds an entry and closing removes it; the calls in between look the
// handle up with resolve, or with resolveWith when a right is needed, and then work on the key
// object itself. Successful changes only mark the store dirty; they reach its file when a handle
// is closed or flushed. The typed calls at the end go through findValue and setValue, so they obey
// the same checks as the raw ones.
struct OpenKey {
  WinRegistryStore* store = nullptr;
  // Watches the store without keeping it alive: `store` may be used only while this has not
  // expired.
  std::weak_ptr<void> storeAlive;
  // Shared ownership keeps the key object around after it is deleted from the tree, so resolve can
  // still ask it isDeleted.
  std::shared_ptr<WinRegistryKey> key;
  std::uint32_t access = 0;
};

struct HandleTable {
  std::unordered_map<std::uintptr_t, OpenKey> open;
  // Starts at 1 because 0 is kWinHKeyNull. Ids only count up, so the number of a closed handle
  // does not come to mean another key.
  std::uintptr_t next = 1;
};

HandleTable& handles() {
  static HandleTable table;
  return table;
}

// One of these rights is enough, since resolveWith asks only for an overlap. Together they make
// 0x10006: a kKeyWrite handle (0x20006) shares 0x6 and passes, while a kKeyRead handle (0x20019)
// shares no bit and is refused.
constexpr std::uint32_t kDeleteRights = WinReg::kDelete | WinReg::kKeySetValue | WinReg::kKeyCreateSubKey;

bool predefinedHive(WinHKey handle, WinReg::Hive& hive) {
  const auto value = static_cast<std::uintptr_t>(handle);
  const auto first = static_cast<std::uintptr_t>(kWinHKeyClassesRoot);
  // The root handles are consecutive and in Hive order, so the distance from the first one is the
  // hive: 0x80000002 gives 2, eLocalMachine. `hive` is left alone when the answer is false.
  if (value < first || value >= first + WinReg::kHiveCount) return false;
  hive = static_cast<WinReg::Hive>(value - first);
  return true;
}

Win::Status resolve(WinHKey handle, OpenKey& out) {
  WinReg::Hive hive = WinReg::eCurrentUser;
  if (predefinedHive(handle, hive)) {
    WinRegistryStore& store = WinRegistryStore::process();
    // Predefined roots have no table entry; one is made up here for each call, with full access.
    out = {&store, store.lifeToken(), store.root(hive), WinReg::kKeyAllAccess};
    return Win::eSuccess;
  }
  const auto it = handles().open.find(static_cast<std::uintptr_t>(handle));
  // The store must be known to be alive before the key or the raw store pointer is used.
  if (it == handles().open.end() || it->second.storeAlive.expired()) return Win::eInvalidHandle;
  if (it->second.key->isDeleted()) return Win::eKeyDeleted;
  // A copy, so the caller holds the key itself and does not depend on the table entry staying in
  // place.
  out = it->second;
  return Win::eSuccess;
}

// Resolves a handle that must hold at least one of the rights in `needed`.
Win::Status resolveWith(WinHKey handle, std::uint32_t needed, OpenKey& out) {
  const Win::Status status = resolve(handle, out);
  if (status != Win::eSuccess) return status;
  return (out.access & needed) != 0 ? Win::eSuccess : Win::eAccessDenied;
}

WinHKey addHandle(const OpenKey& parent, std::shared_ptr<WinRegistryKey> key, std::uint32_t access) {
  HandleTable& table = handles();
  WinReg::Hive ignored = WinReg::eCurrentUser;
  // When the counter arrives at 0x80000000 it jumps to 0x80000004, so an issued id cannot be
  // mistaken for a predefined root.
  if (predefinedHive(WinHKey{table.next}, ignored)) table.next += WinReg::kHiveCount;
  const std::uintptr_t id = table.next++;
  table.open[id] = OpenKey{parent.store, parent.storeAlive, std::move(key), access};
  return WinHKey{id};
}

// Hands a stored value to the caller through the two-call protocol.
Win::Status copyOut(const WinRegistryValue& value, std::uint32_t* type, void* data, std::uint32_t* size) {
  if (data && !size) return Win::eInvalidParameter;
  if (type) *type = value.type();
  if (!size) return Win::eSuccess;
  // The capacity has to be read before *size is overwritten. For example, L"ab" with its
  // terminator takes 12 bytes: a caller offering 8 gets the type, a size of 12 and eMoreData, and
  // can retry with a larger buffer.
  const std::uint32_t capacity = *size;
  *size = value.size();
  if (!data) return Win::eSuccess;
  if (capacity < value.size()) return Win::eMoreData;
  // An empty value may have no buffer behind it, and memcpy must not get a null pointer even for
  // zero bytes.
  if (value.size() > 0) std::memcpy(data, value.bytes().data(), value.size());
  return Win::eSuccess;
}

Win::Status findValue(WinHKey key, std::wstring_view name, const WinRegistryValue*& value) {
  OpenKey open;
  const Win::Status status = resolveWith(key, WinReg::kKeyQueryValue, open);
  if (status != Win::eSuccess) return status;
  // The result points at the value held by the key, not at a copy. Callers read it at once, before
  // anything can change or remove the value.
  value = open.key->findValue(name);
  return value ? Win::eSuccess : Win::eFileNotFound;
}

Win::Status setValue(WinHKey key, std::wstring_view name, const WinRegistryValue& value) {
  // Going through the public call keeps the access check, the name limit and the dirty mark in one
  // place.
  return winRegSetValueEx(key, name, value.type(), value.bytes().data(), value.size());
}

}  // namespace

Win::Status winRegOpenKeyEx(WinHKey key, std::wstring_view subKey, std::uint32_t access, WinHKey* result) {
  if (!result) return Win::eInvalidParameter;
  *result = kWinHKeyNull;
  OpenKey open;
  const Win::Status status = resolve(key, open);
  if (status != Win::eSuccess) return status;
  std::shared_ptr<WinRegistryKey> found = open.key->findPath(subKey);
  if (!found) return Win::eFileNotFound;
  *result = addHandle(open, std::move(found), access);
  return Win::eSuccess;
}

Win::Status winRegCreateKeyEx(WinHKey key, std::wstring_view subKey, std::uint32_t access, WinHKey* result,
                              WinReg::Disposition* disposition) {
  if (!result) return Win::eInvalidParameter;
  *result = kWinHKeyNull;
  OpenKey open;
  const Win::Status status = resolve(key, open);
  if (status != Win::eSuccess) return status;
  std::shared_ptr<WinRegistryKey> target = open.key->findPath(subKey);
  bool created = false;
  // The create right matters only when the path is missing; an existing key is opened without it
  // and the store is not marked dirty.
  if (!target) {
    if ((open.access & WinReg::kKeyCreateSubKey) == 0) return Win::eAccessDenied;
    target = open.key->createPath(subKey, created);
    if (!target) return Win::eInvalidParameter;
    open.store->markDirty();
  }
  if (disposition) *disposition = created ? WinReg::eCreatedNewKey : WinReg::eOpenedExistingKey;
  *result = addHandle(open, std::move(target), access);
  return Win::eSuccess;
}

Win::Status winRegCloseKey(WinHKey key) {
  WinReg::Hive hive = WinReg::eCurrentUser;
  if (predefinedHive(key, hive)) return Win::eSuccess;
  const auto it = handles().open.find(static_cast<std::uintptr_t>(key));
  if (it == handles().open.end()) return Win::eInvalidHandle;
  // Copied because erase destroys the entry, and the store is still needed for saving. resolve is
  // not used here, so a handle whose key was deleted can still be closed.
  const OpenKey closing = it->second;
  handles().open.erase(it);
  if (closing.storeAlive.expired()) return Win::eSuccess;
  return closing.store->saveIfDirty();
}

Win::Status winRegFlushKey(WinHKey key) {
  OpenKey open;
  const Win::Status status = resolve(key, open);
  if (status != Win::eSuccess) return status;
  // save, not saveIfDirty: the file is written even when nothing has changed.
  return open.store->save();
}

Win::Status winRegQueryValueEx(WinHKey key, std::wstring_view name, std::uint32_t* type, void* data,
                               std::uint32_t* size) {
  const WinRegistryValue* value = nullptr;
  const Win::Status status = findValue(key, name, value);
  if (status != Win::eSuccess) return status;
  return copyOut(*value, type, data, size);
}

Win::Status winRegSetValueEx(WinHKey key, std::wstring_view name, std::uint32_t type, const void* data,
                             std::uint32_t size) {
  if (!data && size > 0) return Win::eInvalidParameter;
  if (name.size() > WinReg::kMaxValueNameLength) return Win::eInvalidParameter;
  OpenKey open;
  const Win::Status status = resolveWith(key, WinReg::kKeySetValue, open);
  if (status != Win::eSuccess) return status;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // The bytes are copied into the new value, so the caller's buffer is free for reuse after the
  // call. A null `data` with size 0 gives an empty value.
  open.key->setValue(name, WinRegistryValue(type, std::vector<std::uint8_t>(bytes, bytes + size)));
  open.store->markDirty();
  return Win::eSuccess;
}

Win::Status winRegDeleteValue(WinHKey key, std::wstring_view name) {
  OpenKey open;
  const Win::Status status = resolveWith(key, WinReg::kKeySetValue, open);
  if (status != Win::eSuccess) return status;
  // Returning before markDirty keeps a failed delete from causing a save.
  if (!open.key->removeValue(name)) return Win::eFileNotFound;
  open.store->markDirty();
  return Win::eSuccess;
}

Win::Status winRegDeleteKey(WinHKey key, std::wstring_view subKey) {
  OpenKey open;
  Win::Status status = resolveWith(key, kDeleteRights, open);
  if (status != Win::eSuccess) return status;
  status = open.key->deletePath(subKey, false);
  if (status == Win::eSuccess) open.store->markDirty();
  return status;
}

Win::Status winRegDeleteTree(WinHKey key, std::wstring_view subKey) {
  OpenKey open;
  Win::Status status = resolveWith(key, kDeleteRights, open);
  if (status != Win::eSuccess) return status;
  // A path without any parts means the handle's own key, which is emptied but not removed, so the
  // handle stays usable.
  if (WinRegistryKey::splitPath(subKey).empty()) {
    // The key stays; its contents go.
    while (open.key->subkeyCount() > 0) {
      // Removal shifts the rest down, so the next subkey is again at index 0. The name is copied
      // because the key it comes from is about to go.
      const std::wstring first = open.key->subkeyAt(0)->name();
      open.key->removeSubkey(first);
    }
    open.key->removeAllValues();
    open.store->markDirty();
    return Win::eSuccess;
  }
  status = open.key->deletePath(subKey, true);
  if (status == Win::eSuccess) open.store->markDirty();
  return status;
}

Win::Status winRegEnumKey(WinHKey key, std::uint32_t index, std::wstring& name) {
  OpenKey open;
  const Win::Status status = resolveWith(key, WinReg::kKeyEnumerateSubKeys, open);
  if (status != Win::eSuccess) return status;
  // The index is a position in the present list, not a cursor. If subkey 0 is deleted during a
  // walk, the former subkey 1 answers to 0, and a caller that counts on would skip it.
  if (index >= open.key->subkeyCount()) return Win::eNoMoreItems;
  name = open.key->subkeyAt(index)->name();
  return Win::eSuccess;
}

Win::Status winRegEnumValue(WinHKey key, std::uint32_t index, std::wstring& name, std::uint32_t* type,
                            void* data, std::uint32_t* size) {
  OpenKey open;
  const Win::Status status = resolveWith(key, WinReg::kKeyQueryValue, open);
  if (status != Win::eSuccess) return status;
  if (index >= open.key->valueCount()) return Win::eNoMoreItems;
  // The name is set before the data is copied, so it is valid even when copyOut answers eMoreData.
  name = open.key->valueNameAt(index);
  return copyOut(open.key->valueAt(index), type, data, size);
}

Win::Status winRegQueryInfoKey(WinHKey key, std::uint32_t* subKeyCount, std::uint32_t* valueCount) {
  OpenKey open;
  // The query right covers both counts; the enumerate right is not asked for, even for the subkey
  // count.
  const Win::Status status = resolveWith(key, WinReg::kKeyQueryValue, open);
  if (status != Win::eSuccess) return status;
  if (subKeyCount) *subKeyCount = static_cast<std::uint32_t>(open.key->subkeyCount());
  if (valueCount) *valueCount = static_cast<std::uint32_t>(open.key->valueCount());
  return Win::eSuccess;
}

Win::Status winRegOpenRoot(WinRegistryStore& store, WinReg::Hive hive, WinHKey* result) {
  if (!result) return Win::eInvalidParameter;
  *result = kWinHKeyNull;
  // An enum variable can hold a number outside its names, and this one is about to pick a root.
  if (hive < 0 || hive >= WinReg::kHiveCount) return Win::eInvalidParameter;
  const OpenKey root{&store, store.lifeToken(), store.root(hive), WinReg::kKeyAllAccess};
  *result = addHandle(root, store.root(hive), WinReg::kKeyAllAccess);
  return Win::eSuccess;
}

Win::Status winRegSetStringValue(WinHKey key, std::wstring_view name, std::wstring_view text, std::uint32_t type) {
  return setValue(key, name, WinRegistryValue::string(text, type));
}

Win::Status winRegSetUnterminatedStringValue(WinHKey key, std::wstring_view name, std::wstring_view text,
                                             std::uint32_t type) {
  return setValue(key, name, WinRegistryValue::unterminatedString(text, type));
}

Win::Status winRegSetDwordValue(WinHKey key, std::wstring_view name, std::uint32_t value) {
  return setValue(key, name, WinRegistryValue::dword(value));
}

Win::Status winRegSetMultiStringValue(WinHKey key, std::wstring_view name, const std::vector<std::wstring>& items) {
  return setValue(key, name, WinRegistryValue::multiString(items));
}

Win::Status winRegQueryStringValue(WinHKey key, std::wstring_view name, std::wstring& text) {
  const WinRegistryValue* value = nullptr;
  const Win::Status status = findValue(key, name, value);
  if (status != Win::eSuccess) return status;
  // The type tag is not looked at, so a value of another type is read as text too.
  text = value->asString();
  return Win::eSuccess;
}

Win::Status winRegQueryDwordValue(WinHKey key, std::wstring_view name, std::uint32_t& number) {
  const WinRegistryValue* value = nullptr;
  const Win::Status status = findValue(key, name, value);
  if (status != Win::eSuccess) return status;
  return value->asDword(number) ? Win::eSuccess : Win::eInvalidParameter;
}

Win::Status winRegQueryMultiStringValue(WinHKey key, std::wstring_view name, std::vector<std::wstring>& items) {
  const WinRegistryValue* value = nullptr;
  const Win::Status status = findValue(key, name, value);
  if (status != Win::eSuccess) return status;
  items = value->asMultiString();
  return Win::eSuccess;
}
