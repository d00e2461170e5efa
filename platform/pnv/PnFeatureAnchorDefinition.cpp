// PnFeatureAnchorDefinition.cpp — the values of a label anchor record and their converter.
#include "pnv/PnFeatureAnchorDefinition.h"

#include <algorithm>

#include "pnv/PnAttributeValueObject.h"

bool PnFeatureAnchorDefinition::getKind(std::uint32_t& kind) const {
  if (!m_hasKind) return false;
  kind = m_kind;
  return true;
}

void PnFeatureAnchorDefinition::setKind(std::uint32_t kind) {
  m_kind = kind;
  m_hasKind = true;
}

void PnFeatureAnchorDefinition::setValue(const PnAttribute& value) {
  const auto found =
      std::find_if(m_values.begin(), m_values.end(), [&](const PnAttribute& v) { return v.id() == value.id(); });
  if (found != m_values.end()) *found = value;
  else m_values.push_back(value);
}

void PnFeatureAnchorDefinition::setInt(std::uint32_t id, std::int32_t value) {
  PnAttribute attribute(id);
  attribute.setIntValue(value);
  setValue(attribute);
}

void PnFeatureAnchorDefinition::setReal(std::uint32_t id, double value) {
  PnAttribute attribute(id);
  attribute.setRealValue(value);
  setValue(attribute);
}

void PnFeatureAnchorDefinition::setVector(std::uint32_t id, const OxGeVector3d& value) {
  PnAttribute attribute(id);
  attribute.setVectorValue(value);
  setValue(attribute);
}

void PnFeatureAnchorDefinition::setObjectId(std::uint32_t id, const OxDbObjectId& value) {
  PnAttribute attribute(id);
  attribute.setObjectIdValue(value);
  setValue(attribute);
}

const PnAttribute* PnFeatureAnchorDefinition::findValue(std::uint32_t id) const {
  const auto found = std::find_if(m_values.begin(), m_values.end(), [&](const PnAttribute& v) { return v.id() == id; });
  return found != m_values.end() ? &*found : nullptr;
}

bool PnFeatureAnchorDefinition::getInt(std::uint32_t id, std::int32_t& value) const {
  const PnAttribute* found = findValue(id);
  if (found == nullptr) return false;
  value = found->intValue();
  return true;
}

bool PnFeatureAnchorDefinition::getReal(std::uint32_t id, double& value) const {
  const PnAttribute* found = findValue(id);
  if (found == nullptr) return false;
  double real = 0.0;
  if (found->hasValueObject()) value = found->valueObject()->getReal(real) ? real : kUnreadableReal;
  else if (found->kind() == PnAttribute::eReal) value = found->realValue();
  else if (PnAttribute::isIntegerKind(found->kind())) value = found->intValue();
  else value = kUnreadableReal;
  return true;
}

bool PnFeatureAnchorDefinition::getVector(std::uint32_t id, OxGeVector3d& value) const {
  const PnAttribute* found = findValue(id);
  if (found == nullptr) return false;
  value = found->vectorValue();
  return true;
}

bool PnFeatureAnchorDefinition::getObjectId(std::uint32_t id, OxDbObjectId& value) const {
  const PnAttribute* found = findValue(id);
  if (found == nullptr) return false;
  value = found->objectIdValue();
  return true;
}
