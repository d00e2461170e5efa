// PnFeatureAnchor.cpp — declaring, setting and finding the parameters of an anchor.
#include "pnv/PnFeatureAnchor.h"

#include <algorithm>

#include "pnv/IPnAttributeBin.h"
#include "pnv/PnFeatureAnchorDefinition.h"

// Builds anchors from definitions, keeps their parameter list and evaluates attributes at an
// anchor. A parameter must be declared before it can be set, so the conversion does both for each
// value, which keeps the definition's order. Ids stay unique because declaring looks the id up
// first.
PnFeatureAnchor PnFeatureAnchor::fromDefinition(const PnFeatureAnchorDefinition& definition) {
  PnFeatureAnchor anchor;
  std::uint32_t kind = 0;
  if (definition.getKind(kind)) anchor.setKind(kind);
  anchor.setFeatureId(definition.owner());
  for (const PnAttribute& value : definition.values()) {
    anchor.declareParameter(value.id());
    anchor.setParameter(value);
  }
  return anchor;
}

void PnFeatureAnchor::declareParameter(std::uint32_t id) {
  if (findParameter(id) == nullptr) m_parameters.emplace_back(id);
}

bool PnFeatureAnchor::setParameter(const PnAttribute& value) {
  const auto found =
      std::find_if(m_parameters.begin(), m_parameters.end(), [&](const PnAttribute& p) { return p.id() == value.id(); });
  if (found == m_parameters.end()) return false;
  *found = value;
  return true;
}

// The pointer goes into the vector, so a later declareParameter or clearParameters can leave it
// dangling.
const PnAttribute* PnFeatureAnchor::findParameter(std::uint32_t id) const {
  const auto found =
      std::find_if(m_parameters.begin(), m_parameters.end(), [&](const PnAttribute& p) { return p.id() == id; });
  return found == m_parameters.end() ? nullptr : &*found;
}

int PnFeatureAnchorContext::evaluate(const IPnAttributeBin& bin, PnAttribute& value) const {
  // The bin hands the context on to whatever answers; the context is not changed.
  const int answered = bin.getAttribute(value, const_cast<PnFeatureAnchorContext*>(this));
  // An unanswered value (0) is left alone; an answer without a value object has nothing to compute
  // from.
  if (answered != 0 && value.hasValueObject()) value.computeRealIntoCache();
  return answered;
}
