// PnRuleParameterSet.cpp — lookups, category clearing and filing of a rule parameter set.
#include "pnv/PnRuleParameterSet.h"

#include "ox/OxDbDwgFiler.h"

namespace {
using Kind = PnCorvelScriptParamMap;
}  // namespace

// Copies the maps themselves, so the two sets share nothing afterwards; a source without maps
// gives a copy without maps.
PnRuleParameterSet::PnRuleParameterSet(const PnRuleParameterSet& other)
    : m_maps(other.m_maps ? std::make_unique<Maps>(*other.m_maps) : nullptr) {}

// Assignments keep maps the set has where they are (a map found earlier stays valid), as
// when the maps were members.
PnRuleParameterSet& PnRuleParameterSet::operator=(const PnRuleParameterSet& other) {
  if (this == &other) return *this;
  // When the other set has no maps, maps() yields the shared empty ones, so this set's maps are
  // emptied in place and not released.
  if (m_maps)
    *m_maps = other.maps();
  else if (other.m_maps)
    m_maps = std::make_unique<Maps>(*other.m_maps);
  return *this;
}

PnRuleParameterSet& PnRuleParameterSet::operator=(PnRuleParameterSet&& other) noexcept {
  if (this == &other) return *this;
  // With maps on both sides the contents move and the arrays stay with their sets. The pointer
  // itself is taken over only when this set has no maps, since no map address of its own can be
  // lost then.
  if (m_maps && other.m_maps)
    *m_maps = std::move(*other.m_maps);
  else if (m_maps)
    clear();
  else
    m_maps = std::move(other.m_maps);
  return *this;
}

const PnRuleParameterSet::Maps& PnRuleParameterSet::maps() const {
  // Slot i holds the map of kind i + 1, the order slotOf relies on. Sets without maps all read
  // this one instance, so it has to stay const and empty.
  static const Maps empty{Kind(1), Kind(2), Kind(3), Kind(4), Kind(5), Kind(6), Kind(7), Kind(8)};
  return m_maps ? *m_maps : empty;
}

PnRuleParameterSet::Maps& PnRuleParameterSet::ownMaps() {
  // While m_maps is null, maps() is the shared empty array, so the copy starts as eight empty maps
  // built with their kinds.
  if (!m_maps) m_maps = std::make_unique<Maps>(maps());
  return *m_maps;
}

const PnRuleParameter* PnRuleParameterSet::findParameter(const std::wstring& key, int kind) const {
  const PnCorvelScriptParamMap* typed = map(kind);
  return typed ? typed->find(key) : nullptr;
}

PnRuleParameter* PnRuleParameterSet::findParameterForWrite(const std::wstring& key, int kind) {
  // A set without maps holds no parameter to find: it stays without.
  if (!m_maps) return nullptr;
  PnCorvelScriptParamMap* typed = map(kind);
  return typed ? typed->find(key) : nullptr;
}

// A kind outside the range is turned away in map() before ownMaps() runs, so such a call makes no
// maps.
PnRuleParameter* PnRuleParameterSet::addParameter(const std::wstring& key, int kind) {
  PnCorvelScriptParamMap* typed = map(kind);
  return typed ? &typed->findOrAdd(key) : nullptr;
}

const PnCorvelScriptParamMap* PnRuleParameterSet::map(int kind) const {
  // The range check comes before the index: kind 5 gives slot 4, while kind 0 would wrap round to
  // a huge unsigned index.
  return PnRuleParameterKind::isValid(kind) ? &maps()[slotOf(kind)] : nullptr;
}

PnCorvelScriptParamMap* PnRuleParameterSet::map(int kind) {
  return PnRuleParameterKind::isValid(kind) ? &ownMaps()[slotOf(kind)] : nullptr;
}

bool PnRuleParameterSet::getParameterMap(int kind, PnCorvelScriptParamMap& out) const {
  const PnCorvelScriptParamMap* typed = map(kind);
  if (typed == nullptr) return false;
  out = *typed;
  return true;
}

std::size_t PnRuleParameterSet::count() const {
  std::size_t n = 0;
  for (const PnCorvelScriptParamMap& typed : maps()) n += typed.size();
  return n;
}

// The maps are emptied but kept, so the address of a map stays valid over a clear.
void PnRuleParameterSet::clear() {
  if (!m_maps) return;
  for (PnCorvelScriptParamMap& typed : *m_maps) typed.clear();
}

std::size_t PnRuleParameterSet::clearCategory(int category) {
  std::size_t removed = 0;
  if (!m_maps) return removed;
  for (PnCorvelScriptParamMap& typed : *m_maps) removed += typed.clearCategory(category);
  return removed;
}

void PnRuleParameterSet::copyCategory(const PnRuleParameterSet& other, int category) {
  if (!other.m_maps) return;
  // Maps are made only after the check above, so copying from a set without maps leaves this one
  // as it is. Equal slots hold equal kinds, so the maps pair up by index.
  Maps& mine = ownMaps();
  for (std::size_t i = 0; i < mine.size(); ++i) mine[i].copyCategory((*other.m_maps)[i], category);
}

Oxad::ErrorStatus PnRuleParameterSet::dwgOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  // Going through maps() writes eight map records even for a set without maps, which is what
  // dwgInFields reads back.
  for (const PnCorvelScriptParamMap& typed : maps())
    if (const Oxad::ErrorStatus es = typed.dwgOutFields(filer, version); es != Oxad::eOk) return es;
  return filer->filerStatus();
}

Oxad::ErrorStatus PnRuleParameterSet::dwgInFields(OxDbDwgFiler* filer, std::int16_t version) {
  // Everything is read into a separate set first, so an early return below leaves this one
  // unchanged.
  PnRuleParameterSet read;
  for (PnCorvelScriptParamMap& typed : read.ownMaps())
    if (const Oxad::ErrorStatus es = typed.dwgInFields(filer, version); es != Oxad::eOk) return es;
  // A record of no parameters leaves a set without maps of its own as it is.
  if (read.count() == 0) read.m_maps.reset();
  *this = std::move(read);
  return filer->filerStatus();
}
