// OxDbHostApplicationServices.h — process-wide host services: the working database, the user's registry root.
#pragma once
#include <string>

#include "ox/OxRxObject.h"

class OxDbDatabase;

// The drawing that operations without a database of their own work on. A
// database that is destroyed stops being the working database.
// The host also names the per-user registry key of the product (below the current-user
// hive); modules form their preference paths from it. An empty key means the host
// gives none, and then no preference path can be formed.
class OxDbHostApplicationServices : public OxRxObject {
  OX_DECLARE_MEMBERS(OxDbHostApplicationServices)
public:
  OxDbDatabase* workingDatabase() const { return m_working; }
  void setWorkingDatabase(OxDbDatabase* db) { m_working = db; }

  // The product's key path below the current-user hive, e.g. "Software\PnHost\R13.0".
  const std::wstring& getUserRegistryProductRootKey() const { return m_userProductRootKey; }
  void setUserRegistryProductRootKey(std::wstring key) { m_userProductRootKey = std::move(key); }
  static const wchar_t* defaultUserRegistryProductRootKey() { return L"Software\\PnHost\\R13.0"; }
  // The product's key path below the local-machine hive (the same path by default).
  const std::wstring& getMachineRegistryProductRootKey() const { return m_machineProductRootKey; }
  void setMachineRegistryProductRootKey(std::wstring key) { m_machineProductRootKey = std::move(key); }
  // The host's root folder (where the product keeps its shared files): false, `folder`
  // untouched, while the host has none set.
  bool getRootFolder(std::wstring& folder) const {
    if (m_rootFolder.empty()) return false;
    folder = m_rootFolder;
    return true;
  }
  void setRootFolder(std::wstring folder) { m_rootFolder = std::move(folder); }

private:
  OxDbDatabase* m_working = nullptr;
  std::wstring m_userProductRootKey = defaultUserRegistryProductRootKey();
  std::wstring m_machineProductRootKey = defaultUserRegistryProductRootKey();
  std::wstring m_rootFolder;
};

OxDbHostApplicationServices* oxdbHostApplicationServices();
