// EvAttributeStore.h — the slot in which an implementation object keeps its stored attributes.
#pragma once
#include <memory>

#include "ox/OxadErrorStatus.h"

class OxDbDwgFiler;
class PnImpObj;

// The family base module keeps the attribute values it stores for an object (its
// attribute bin) in a class of its own; the framework owns it for the implementation
// object, deletes it with it and files it with the object's base record (PnImpGeo), so
// stored values go with the object into drawing files, undo and copies. To read a record
// into an object without a store, the framework asks the maker the base module registers.
class EvAttributeStore {
public:
  virtual ~EvAttributeStore() = default;

  // Writing and reading the values; reading replaces them, and on an error the store
  // keeps what it had.
  virtual Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const = 0;
  virtual Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) = 0;

  using Maker = std::unique_ptr<EvAttributeStore> (*)(const PnImpObj& owner);
  static void setMaker(Maker maker);
  // A new empty store for the object; null while no maker is registered.
  static std::unique_ptr<EvAttributeStore> make(const PnImpObj& owner);
};
