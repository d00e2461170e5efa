// PnDataFieldHeader.cpp — what a catalog value is: code, description, context, type, usage.
#include "catalog/PnDataFieldHeader.h"

#include "parts/PnNetworkPartEnumMapMgr.h"

// Holds the description that many catalog fields can share: it is copied between headers, compared
// member by member, and given or asked for sort data. The copy and the comparison cover different
// members. copyTo leaves the destination's sort order, sort group, by-context flag and reference
// count as they were, while hasSameContent does compare the three sort values. A fresh header
// filled by copyTo from one with sort data therefore does not compare equal to its source.
PnDataFieldHeader::PnDataFieldHeader() : m_sortGroup(kNotSet) {}

void PnDataFieldHeader::copyTo(PnDataFieldHeader* destination) const {
  if (destination == nullptr || destination == this) return;
  destination->m_code = m_code;
  destination->m_description = m_description;
  destination->m_dataType = m_dataType;
  destination->m_contextName = m_contextName;
  // The id follows the name, so a copy made in another process (with other dynamic
  // ids) still names the same context.
  destination->m_contextId = PnNetworkPartEnumMapMgr::getContextId(m_contextName);
  destination->m_index = m_index;
  destination->m_usage = m_usage;
  destination->m_attributeId = m_attributeId;
  destination->m_units = m_units;
  destination->m_visible = m_visible;
  destination->m_shared = m_shared;
  destination->m_calcValueType = m_calcValueType;
  destination->m_dataSource = m_dataSource;
  destination->m_sourceIndex = m_sourceIndex;
  destination->m_system = m_system;
  destination->m_sizeExcluded = m_sizeExcluded;
  destination->m_expansionMark = m_expansionMark;
  destination->m_matchRequired = m_matchRequired;
  destination->m_matchAny = m_matchAny;
  destination->m_matchIndex = m_matchIndex;
  // The members above were written directly and not through the setters, so the identity change is
  // announced once here. A destination that no field references yet, such as a newly made header,
  // causes no bump.
  destination->identityChanged();
}

// The context id is compared as well as the name, because the setters change the two independently
// and copyTo looks the id up anew.
bool PnDataFieldHeader::hasSameContent(const PnDataFieldHeader& other) const {
  return m_code == other.m_code && m_description == other.m_description && m_units == other.m_units &&
         m_contextName == other.m_contextName && m_sortGroup == other.m_sortGroup &&
         m_attributeId == other.m_attributeId && m_contextId == other.m_contextId && m_index == other.m_index &&
         m_sortOrder == other.m_sortOrder && m_matchIndex == other.m_matchIndex && m_usage == other.m_usage &&
         m_dataType == other.m_dataType && m_calcValueType == other.m_calcValueType &&
         m_dataSource == other.m_dataSource && m_system == other.m_system && m_sourceIndex == other.m_sourceIndex &&
         m_shared == other.m_shared && m_sortByContext == other.m_sortByContext &&
         m_sizeExcluded == other.m_sizeExcluded && m_expansionMark == other.m_expansionMark &&
         m_visible == other.m_visible && m_matchAny == other.m_matchAny && m_matchRequired == other.m_matchRequired;
}

void PnDataFieldHeader::setSortInfo(int order, const EvRmCString& group, bool byContext) {
  m_sortOrder = order;
  m_sortGroup = group;
  m_sortByContext = byContext;
}

bool PnDataFieldHeader::getSortInfo(int& order, EvRmCString& group, bool& byContext) const {
  order = m_sortOrder;
  group = m_sortGroup;
  byContext = m_sortByContext;
  // The three outputs are filled even when the answer is false. A new header fails on its order of
  // 0, not on its group, which holds the text kNotSet and so is not empty.
  return m_sortOrder >= 1 && !m_sortGroup.isEmpty();
}
