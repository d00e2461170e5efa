// PnNetworkPropertyFieldFilter.cpp — filter attributes of a domain, filled from an attribute map.
#include "parts/PnNetworkPropertyFieldFilter.h"

#include "parts/PnNetworkPartAttributeIds.h"
#include "parts/PnPartDataIds.h"
#include "win/WinNoCase.h"

PnNetworkPropertyFieldFilter::PnNetworkPropertyFieldFilter(std::uint32_t domain) : m_domain(domain) {}

std::uint32_t PnNetworkPropertyFieldFilter::typeFilterAttribute() const {
  if (m_domain == PnDomain::ePipe) return PnNetworkPartAttribute::kPipeTypeFilter;
  if (m_domain == PnDomain::eStructure) return PnNetworkPartAttribute::kStructureTypeFilter;
  return 0;
}

std::uint32_t PnNetworkPropertyFieldFilter::shapeFilterAttribute() const {
  if (m_domain == PnDomain::ePipe) return PnNetworkPartAttribute::kPipeShapeFilter;
  if (m_domain == PnDomain::eStructure) return PnNetworkPartAttribute::kStructureShapeFilter;
  return 0;
}

void PnNetworkPropertyFieldFilter::fill(const std::map<std::uint32_t, PnAttribute>& attributes) {
  const auto take = [&](std::uint32_t id, EvRmCString& filter) {
    if (id == 0) return;
    const auto found = attributes.find(id);
    if (found != attributes.end() && PnAttribute::isTextKind(found->second.kind())) filter = found->second.text();
  };
  take(typeFilterAttribute(), m_typeFilter);
  take(shapeFilterAttribute(), m_shapeFilter);
}

bool PnNetworkPropertyFieldFilter::accepts(const EvRmCString& partType, const EvRmCString& shape) const {
  const auto passes = [](const EvRmCString& filter, const EvRmCString& value) {
    return WinNoCase::equals(filter, kAll) || WinNoCase::equals(filter, value);
  };
  return passes(m_typeFilter, partType) && passes(m_shapeFilter, shape);
}

void PnNetworkPropertyFieldFilter::replaceIn(std::unique_ptr<PnNetworkPropertyFieldFilter>& holder,
                                              std::uint32_t domain,
                                              const std::map<std::uint32_t, PnAttribute>* attributes) {
  holder = std::make_unique<PnNetworkPropertyFieldFilter>(domain);
  if (attributes != nullptr) holder->fill(*attributes);
}
