// PnFeatureAnchor.cpp — declaring, setting and finding the parameters of an anchor.
#include "pnv/PnFeatureAnchor.h"

#include <algorithm>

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

const PnAttribute* PnFeatureAnchor::findParameter(std::uint32_t id) const {
  const auto found =
      std::find_if(m_parameters.begin(), m_parameters.end(), [&](const PnAttribute& p) { return p.id() == id; });
  return found == m_parameters.end() ? nullptr : &*found;
}
