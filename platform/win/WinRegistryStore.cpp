// WinRegistryStore.cpp — hive roots, path lookup, loading and saving the store file.
#include "win/WinRegistryStore.h"

#include <vector>

#include "win/WinFile.h"

// The token's number is never read; only its lifetime matters, as it ends with the store.
WinRegistryStore::WinRegistryStore()
    : m_roots(WinRegistryFile::emptyRoots()), m_lifeToken(std::make_shared<int>(0)) {}

WinRegistryStore::~WinRegistryStore() {
  // Best effort: changes left unsaved by handles that were never closed.
  saveIfDirty();
  // This must follow the save, since marking a root drops its contents and an empty tree would be
  // written. Handles may outlive the store and then find their keys deleted.
  for (const auto& root : m_roots) root->markDeleted();
}

WinRegistryStore& WinRegistryStore::process() {
  // Built on the first call and destroyed at program exit, when the destructor saves pending
  // changes.
  static WinRegistryStore store;
  return store;
}

void WinRegistryStore::resetProcess() {
  WinRegistryStore& store = process();
  // Detaching comes first, so the emptied tree has no file it could be written to.
  store.detachFile();
  store.clear();
  store.m_lastError.clear();
}

Win::Status WinRegistryStore::attachFile(std::wstring_view path) {
  m_lastError.clear();
  m_damagedFileInPlace = false;
  std::string text;
  const Win::Status read = winReadFile(path, text);
  if (read == Win::eFileNotFound) {
    clear();
    m_path = path;
    // clear() has just set the flag; resetting it keeps a mere attach from creating the file.
    m_dirty = false;
    return Win::eSuccess;
  }
  if (read != Win::eSuccess) {
    clear();
    // Without a path, a later save cannot overwrite the file that could not be read.
    m_path.clear();
    m_lastError = L"the registry file cannot be read";
    return Win::eReadFault;
  }
  WinRegistryFile::Roots loaded;
  std::wstring error;
  // Parsing fills separate roots, so the live tree is only touched once the outcome is known.
  const bool ok = WinRegistryFile::parse(text, loaded, error);
  clear();
  m_path = path;
  m_dirty = false;
  if (!ok) {
    m_lastError = error;
    m_damagedFileInPlace = true;
    return Win::eBadFile;
  }
  // Contents move into the existing hive keys instead of replacing them, so handles on the hives
  // stay usable.
  for (int hive = 0; hive < WinReg::kHiveCount; ++hive) m_roots[hive]->takeContents(*loaded[hive]);
  return Win::eSuccess;
}

void WinRegistryStore::detachFile() {
  m_path.clear();
  m_dirty = false;
  m_damagedFileInPlace = false;
}

Win::Status WinRegistryStore::save() {
  if (m_path.empty()) {
    m_dirty = false;
    return Win::eSuccess;
  }
  if (m_damagedFileInPlace) {
    const Win::Status moved = winMoveFile(m_path, m_path + L".damaged", true);
    // A damaged file that has vanished needs no keeping. Any other failure returns before the
    // write, leaving the file in place and the store dirty.
    if (moved != Win::eSuccess && moved != Win::eFileNotFound) return moved;
    m_damagedFileInPlace = false;
  }
  const Win::Status written = winWriteFile(m_path, WinRegistryFile::format(m_roots));
  // After a failed write the flag stays set, so the next saveIfDirty tries again.
  if (written == Win::eSuccess) m_dirty = false;
  return written;
}

Win::Status WinRegistryStore::saveIfDirty() { return m_dirty ? save() : Win::eSuccess; }

void WinRegistryStore::clear() {
  // The hive keys themselves live as long as the store, so handles on them stay valid.
  for (const auto& root : m_roots) root->clearContents();
  m_dirty = true;
}

std::shared_ptr<WinRegistryKey> WinRegistryStore::openKey(WinReg::Hive hive, std::wstring_view path) const {
  return m_roots[hive]->findPath(path);
}

std::shared_ptr<WinRegistryKey> WinRegistryStore::createKey(WinReg::Hive hive, std::wstring_view path) {
  bool created = false;
  auto key = m_roots[hive]->createPath(path, created);
  // Opening a key that already exists changes nothing and causes no save.
  if (created) m_dirty = true;
  return key;
}

Win::Status WinRegistryStore::deleteKey(WinReg::Hive hive, std::wstring_view path) {
  const Win::Status status = m_roots[hive]->deletePath(path, true);
  if (status == Win::eSuccess) m_dirty = true;
  return status;
}
