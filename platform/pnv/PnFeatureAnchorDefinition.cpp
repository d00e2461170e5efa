// PnFeatureAnchorDefinition.cpp — the values of an anchor record.
#include "pnv/PnFeatureAnchorDefinition.h"

#include <algorithm>

void PnFeatureAnchorDefinition::setAttribute(const PnAttribute& value) {
  const auto it = std::find_if(m_attributes.begin(), m_attributes.end(),
                               [&](const PnAttribute& held) { return held.id() == value.id(); });
  if (it != m_attributes.end()) *it = value;
  else m_attributes.push_back(value);
}

const PnAttribute* PnFeatureAnchorDefinition::findAttribute(std::uint32_t id) const {
  const auto it =
      std::find_if(m_attributes.begin(), m_attributes.end(), [id](const PnAttribute& held) { return held.id() == id; });
  return it == m_attributes.end() ? nullptr : &*it;
}

void PnFeatureAnchorDefinition::setInt(std::uint32_t id, std::int32_t value) {
  PnAttribute attribute(id);
  attribute.setIntValue(value);
  setAttribute(attribute);
}

void PnFeatureAnchorDefinition::setBool(std::uint32_t id, bool value) {
  PnAttribute attribute(id);
  attribute.setBoolValue(value);
  setAttribute(attribute);
}

void PnFeatureAnchorDefinition::setReal(std::uint32_t id, double value) {
  PnAttribute attribute(id);
  attribute.setRealValue(value);
  setAttribute(attribute);
}

void PnFeatureAnchorDefinition::setIdAttribute(std::uint32_t id, const OxDbObjectId& value) {
  PnAttribute attribute(id);
  attribute.setObjectIdValue(value);
  setAttribute(attribute);
}
