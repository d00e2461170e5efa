// PnServiceLookup.h — finding services in the host's service dictionary by a cached entry id.
#pragma once
#include <cstdint>
#include <string>

class OxRxDictionary;
class OxRxObject;
class PnBaseServices;
class PnLandServices;
class PnNetworkServices;
class PnuColServices;

// One per look-up function, process-wide: the service dictionary and the service's entry
// id once found (0 until then). Once the id is cached, look-ups ask the dictionary for
// that id directly and never look the key up again, also after the service was removed
// (the dictionary keeps a key's id, so the service put back is found again).
struct PnServiceDictionaryRecord {
  std::uint32_t id = 0;
  OxRxDictionary* dictionary = nullptr;
};

// Fills a record: id 0 and the system registry's "ServiceDictionary". A missing or
// wrongly typed entry stops the process with "Failed to oxrxServiceDictionary pointer!".
void openServiceDictionary(PnServiceDictionaryRecord& record);
// The entry of `key` through the record: null while the key has no entry.
OxRxObject* lookUpService(PnServiceDictionaryRecord& record, const std::wstring& key);

// The records behind the four look-ups (for inspection).
PnServiceDictionaryRecord& baseServicesRecord();
PnServiceDictionaryRecord& landServicesRecord();
PnServiceDictionaryRecord& colServicesRecord();
PnServiceDictionaryRecord& networkServicesRecord();

// The four services the module uses, or null when not registered.
PnBaseServices* getBaseServices();
PnLandServices* getLandServices();
PnuColServices* getColServices();
PnNetworkServices* getNetworkServices();

// Presence tests, each with a record of its own; `key` null means the service's own key.
// The id is cached from the key of the first call and used for every later call.
bool hasBaseServices(const wchar_t* key = nullptr);
bool hasLandServices(const wchar_t* key = nullptr);
bool hasNetworkServices(const wchar_t* key = nullptr);
bool hasColServices(const wchar_t* key = nullptr);
