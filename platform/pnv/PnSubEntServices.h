// PnSubEntServices.h — the base module's service that keeps per-entity sub-entity state.
#pragma once
#include <cstdint>
#include <map>

#include "ox/OxDbObjectId.h"
#include "ox/OxRxService.h"

// Published by the base module when it loads (OxRxPublishedService<PnSubEntServices>),
// under its type name. Module entities hand it their id when their sub-entities were made
// anew; it then drops what it kept for the old ones (the highlighted sub-entity marks
// commands set through it) and counts the renewal.
class PnSubEntServices : public OxRxService {
  OX_DECLARE_MEMBERS(PnSubEntServices)
public:
  ~PnSubEntServices() override = default;

  // A command marks one sub-entity of an entity (by its index) as picked.
  void markSubEntity(const OxDbObjectId& id, std::int32_t index);
  bool isMarked(const OxDbObjectId& id, std::int32_t index) const;
  // The entity's sub-entities were made anew: its marks go.
  void subEntitiesRenewed(const OxDbObjectId& id);
  std::uint32_t renewalCount(const OxDbObjectId& id) const;

private:
  std::multimap<OxDbObjectId, std::int32_t> m_marks;
  std::map<OxDbObjectId, std::uint32_t> m_renewals;
};
