// PnNetworkPropertyFieldFilter.h — the property displays' filter of pipes or structures by part type and shape.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "ev/EvRmCString.h"
#include "pnv/PnAttribute.h"

// A property display lists the parts of one domain (1 pipes, 2 structures) and narrows
// them by two filter attributes: the part type filter and the shape filter of the domain
// (NetworkPipeTypeFilter / NetworkPipeShapeFilter, NetworkStructureTypeFilter /
// NetworkStructureShapeFilter). Each starts as "<ALL>", which lets every value pass.
class PnNetworkPropertyFieldFilter {
public:
  static constexpr const wchar_t* kAll = L"<ALL>";

  // Another domain than 1 or 2 has no filter attributes: it lets everything pass.
  explicit PnNetworkPropertyFieldFilter(std::uint32_t domain);
  virtual ~PnNetworkPropertyFieldFilter() = default;

  std::uint32_t domain() const { return m_domain; }
  // The domain's filter attributes (0 for another domain).
  std::uint32_t typeFilterAttribute() const;
  std::uint32_t shapeFilterAttribute() const;
  const EvRmCString& typeFilter() const { return m_typeFilter; }
  const EvRmCString& shapeFilter() const { return m_shapeFilter; }

  // Takes the texts the map holds for the domain's two filter attributes; other entries,
  // and entries that hold no text, change nothing.
  void fill(const std::map<std::uint32_t, PnAttribute>& attributes);
  // A new filter of the domain in the holder (the previous one deleted), filled from the
  // attributes when they are given.
  static void replaceIn(std::unique_ptr<PnNetworkPropertyFieldFilter>& holder, std::uint32_t domain,
                        const std::map<std::uint32_t, PnAttribute>* attributes);
  // Whether a part of that type and shape name passes: each filter is "<ALL>" or the
  // name itself, compared without case.
  bool accepts(const EvRmCString& partType, const EvRmCString& shape) const;

  // The bin's attribute ids: the type filter, then the shape filter of the domain;
  // nothing for another domain.
  void listAttributeIds(std::vector<std::uint32_t>& ids) const;
  // Both filters "<ALL>" again, then the defaults' texts for them (see fill).
  void applyDefaults(const std::map<std::uint32_t, PnAttribute>& defaults);
  // The choices offered for a filter attribute, each (stored text, shown text): the
  // configured part types or shapes of the domain (name, display name), then the empty
  // text and "<ALL>". False, nothing added, for another attribute.
  using Choice = std::pair<EvRmCString, EvRmCString>;
  bool getChoices(std::uint32_t attributeId, std::vector<Choice>& choices) const;

private:
  std::uint32_t m_domain;
  EvRmCString m_typeFilter = kAll;
  EvRmCString m_shapeFilter = kAll;
};
