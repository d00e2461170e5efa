// PnNetworkPropertyFieldFilter.cpp — filter attributes of a domain, filled from an attribute map.
#include "parts/PnNetworkPropertyFieldFilter.h"

#include "frame/PnResourceModule.h"
#include "parts/PnNetworkPartAttributeIds.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/PnEnumItemList.h"
#include "parts/PnPartDataIds.h"
#include "win/WinNoCase.h"

namespace {

// The shown texts of the empty choice and of "<ALL>".
constexpr int kNoneText = 2082;
constexpr int kAllText = 2072;

}  // namespace

PnNetworkPropertyFieldFilter::PnNetworkPropertyFieldFilter(std::uint32_t domain) : m_domain(domain) {}

// The answer 0 stands for "no such attribute"; fill, listAttributeIds and getChoices each test for
// it before they use the id.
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
  // The kind is tested before the text is read, so an entry of another kind leaves the filter as
  // it was instead of emptying it.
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
    // An empty filter is not a wildcard: it passes only a part whose own name is empty. That is
    // how the empty choice from getChoices works.
    return WinNoCase::equals(filter, kAll) || WinNoCase::equals(filter, value);
  };
  return passes(m_typeFilter, partType) && passes(m_shapeFilter, shape);
}

void PnNetworkPropertyFieldFilter::replaceIn(std::unique_ptr<PnNetworkPropertyFieldFilter>& holder,
                                              std::uint32_t domain,
                                              const std::map<std::uint32_t, PnAttribute>* attributes) {
  // The new filter starts with both texts at "<ALL>", so with null attributes it lets every part
  // pass.
  holder = std::make_unique<PnNetworkPropertyFieldFilter>(domain);
  if (attributes != nullptr) holder->fill(*attributes);
}

void PnNetworkPropertyFieldFilter::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  // One test covers both ids, because the two attribute functions answer 0 for the same domains.
  if (typeFilterAttribute() == 0) return;
  ids.push_back(typeFilterAttribute());
  ids.push_back(shapeFilterAttribute());
}

void PnNetworkPropertyFieldFilter::applyDefaults(const std::map<std::uint32_t, PnAttribute>& defaults) {
  // The reset must come before fill, which keeps the old text of a filter that the defaults do not
  // mention.
  m_typeFilter = kAll;
  m_shapeFilter = kAll;
  fill(defaults);
}

bool PnNetworkPropertyFieldFilter::getChoices(std::uint32_t attributeId, std::vector<Choice>& choices) const {
  // The test for 0 is needed because both filter attributes are 0 in another domain, and an id of
  // 0 would then match them.
  if (attributeId == 0 || (attributeId != typeFilterAttribute() && attributeId != shapeFilterAttribute())) return false;
  PnEnumItemList entries;
  int status = 0;
  if (attributeId == typeFilterAttribute()) PnNetworkUtils::getPartConfigEntries(status, m_domain, entries);
  else PnNetworkUtils::getPartConfigEntriesEx(status, m_domain, entries);
  // A failed lookup only leaves out the configured entries; the two fixed choices are still
  // offered and the answer stays true.
  if (status == 0)
    for (const PnEnumItem& entry : entries) choices.emplace_back(entry.name, entry.displayName);
  choices.emplace_back(EvRmCString(), loadModuleString(kNoneText));
  choices.emplace_back(EvRmCString(kAll), loadModuleString(kAllText));
  return true;
}
