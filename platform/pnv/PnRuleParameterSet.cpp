// PnRuleParameterSet.cpp — lookups, category clearing and filing of a rule parameter set.
#include "pnv/PnRuleParameterSet.h"

#include "ox/OxDbDwgFiler.h"

namespace {
using Kind = PnCorvelScriptParamMap;
}  // namespace

PnRuleParameterSet::PnRuleParameterSet()
    : m_maps{Kind(1), Kind(2), Kind(3), Kind(4), Kind(5), Kind(6), Kind(7), Kind(8)} {}

const PnRuleParameter* PnRuleParameterSet::findParameter(const std::wstring& key, int kind) const {
  const PnCorvelScriptParamMap* typed = map(kind);
  return typed ? typed->find(key) : nullptr;
}

PnRuleParameter* PnRuleParameterSet::findParameterForWrite(const std::wstring& key, int kind) {
  PnCorvelScriptParamMap* typed = map(kind);
  return typed ? typed->find(key) : nullptr;
}

PnRuleParameter* PnRuleParameterSet::addParameter(const std::wstring& key, int kind) {
  PnCorvelScriptParamMap* typed = map(kind);
  return typed ? &typed->findOrAdd(key) : nullptr;
}

const PnCorvelScriptParamMap* PnRuleParameterSet::map(int kind) const {
  return PnRuleParameterKind::isValid(kind) ? &m_maps[slotOf(kind)] : nullptr;
}

PnCorvelScriptParamMap* PnRuleParameterSet::map(int kind) {
  return PnRuleParameterKind::isValid(kind) ? &m_maps[slotOf(kind)] : nullptr;
}

bool PnRuleParameterSet::getParameterMap(int kind, PnCorvelScriptParamMap& out) const {
  const PnCorvelScriptParamMap* typed = map(kind);
  if (typed == nullptr) return false;
  out = *typed;
  return true;
}

std::size_t PnRuleParameterSet::count() const {
  std::size_t n = 0;
  for (const PnCorvelScriptParamMap& typed : m_maps) n += typed.size();
  return n;
}

void PnRuleParameterSet::clear() {
  for (PnCorvelScriptParamMap& typed : m_maps) typed.clear();
}

std::size_t PnRuleParameterSet::clearCategory(int category) {
  std::size_t removed = 0;
  for (PnCorvelScriptParamMap& typed : m_maps) removed += typed.clearCategory(category);
  return removed;
}

void PnRuleParameterSet::copyCategory(const PnRuleParameterSet& other, int category) {
  for (std::size_t i = 0; i < m_maps.size(); ++i) m_maps[i].copyCategory(other.m_maps[i], category);
}

Oxad::ErrorStatus PnRuleParameterSet::dwgOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  for (const PnCorvelScriptParamMap& typed : m_maps)
    if (const Oxad::ErrorStatus es = typed.dwgOutFields(filer, version); es != Oxad::eOk) return es;
  return filer->filerStatus();
}

Oxad::ErrorStatus PnRuleParameterSet::dwgInFields(OxDbDwgFiler* filer, std::int16_t version) {
  PnRuleParameterSet read;
  for (PnCorvelScriptParamMap& typed : read.m_maps)
    if (const Oxad::ErrorStatus es = typed.dwgInFields(filer, version); es != Oxad::eOk) return es;
  m_maps = std::move(read.m_maps);
  return filer->filerStatus();
}
