// EvAttributeStore.cpp — the maker of attribute stores for objects read from records.
#include "ev/EvAttributeStore.h"

namespace {

EvAttributeStore::Maker& maker() {
  static EvAttributeStore::Maker registered = nullptr;
  return registered;
}

}  // namespace

void EvAttributeStore::setMaker(Maker made) { maker() = made; }

std::unique_ptr<EvAttributeStore> EvAttributeStore::make(const PnImpObj& owner) {
  return maker() ? maker()(owner) : nullptr;
}
