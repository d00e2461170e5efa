// PnServiceLookup.cpp — service look-ups and presence tests with their process-wide records.
#include "frame/PnServiceLookup.h"

#include "frame/PnNetworkServices.h"
#include "frame/PnServiceKeys.h"
#include "land/PnLandServices.h"
#include "ox/OxRxDictionary.h"
#include "ox/OxRxSystem.h"
#include "pnv/PnBaseServices.h"
#include "siblings/PnuColServices.h"

// Finds services in the host's dictionary in two steps: a key is resolved to an entry id, then the
// id fetches the object. Each getter and each presence test owns a static record, opened on its
// first call, so that call must not come before the host has its service dictionary. The getters
// cast the entry to their interface, while the presence tests accept any non-null entry.
void openServiceDictionary(PnServiceDictionaryRecord& record) {
  record.id = 0;
  record.dictionary = OxRxDictionary::cast(oxrxSysRegistry()->at(OX_SERVICE_DICTIONARY));
  if (record.dictionary == nullptr) oxrx_abort(L"Failed to oxrxServiceDictionary pointer!");
}

OxRxObject* lookUpService(PnServiceDictionaryRecord& record, const std::wstring& key) {
  // Id 0 means not found yet, so a failed search is repeated on the next call and a service
  // registered later is still found.
  if (record.id == 0) record.id = record.dictionary->idAt(key);
  if (record.id == 0) return nullptr;
  return record.dictionary->at(record.id);
}

namespace {

PnServiceDictionaryRecord openedRecord() {
  PnServiceDictionaryRecord record;
  openServiceDictionary(record);
  return record;
}

bool isPresent(PnServiceDictionaryRecord& record, const wchar_t* key, const std::wstring& ownKey) {
  // A std::wstring cannot be built from a null pointer, so a null key is replaced by the service's
  // own key first.
  return lookUpService(record, key != nullptr ? std::wstring(key) : ownKey) != nullptr;
}

}  // namespace

PnServiceDictionaryRecord& baseServicesRecord() {
  static PnServiceDictionaryRecord record = openedRecord();
  return record;
}

PnServiceDictionaryRecord& landServicesRecord() {
  static PnServiceDictionaryRecord record = openedRecord();
  return record;
}

PnServiceDictionaryRecord& colServicesRecord() {
  static PnServiceDictionaryRecord record = openedRecord();
  return record;
}

PnServiceDictionaryRecord& networkServicesRecord() {
  static PnServiceDictionaryRecord record = openedRecord();
  return record;
}

PnBaseServices* getBaseServices() {
  return PnBaseServices::cast(lookUpService(baseServicesRecord(), getBaseServicesTypeName()));
}

PnLandServices* getLandServices() {
  return PnLandServices::cast(lookUpService(landServicesRecord(), landServicesTypeName()));
}

PnuColServices* getColServices() { return PnuColServices::cast(lookUpService(colServicesRecord(), colServicesTypeName())); }

PnNetworkServices* getNetworkServices() {
  return PnNetworkServices::cast(lookUpService(networkServicesRecord(), networkServicesTypeName()));
}

bool hasBaseServices(const wchar_t* key) {
  // Kept apart from baseServicesRecord(), so an id cached here from a caller's key never reaches
  // getBaseServices().
  static PnServiceDictionaryRecord record = openedRecord();
  return isPresent(record, key, getBaseServicesTypeName());
}

bool hasLandServices(const wchar_t* key) {
  static PnServiceDictionaryRecord record = openedRecord();
  return isPresent(record, key, landServicesTypeName());
}

bool hasNetworkServices(const wchar_t* key) {
  static PnServiceDictionaryRecord record = openedRecord();
  return isPresent(record, key, networkServicesTypeName());
}

bool hasColServices(const wchar_t* key) {
  static PnServiceDictionaryRecord record = openedRecord();
  return isPresent(record, key, colServicesTypeName());
}
