// PnFeatureAnchorDefinition.cpp — the values of a label anchor record and their converter.
#include "pnv/PnFeatureAnchorDefinition.h"

#include <algorithm>

#include "pnv/PnAttributeValueObject.h"
#include "pnv/PnFeatureAnchor.h"

// Builds anchor definitions, from a feature path or from an existing anchor, and gives typed
// access to their values. The typed setters wrap their argument in an attribute and go through
// setValue, which holds one value per id; the typed getters go through findValue and leave the
// caller's variable untouched when the id is absent. A kind counts as present only after setKind.
PnFeatureAnchorDefinition PnFeatureAnchorDefinition::makeFeatureAnchor(const PnvObjectPath& feature,
                                                                       const OxGeVector3d& direction,
                                                                       std::uint32_t pointCode) {
  PnFeatureAnchorDefinition definition;
  definition.setKind(kFeatureAnchorKind);
  definition.setReference(feature);
  // The last id of the path becomes the owner, which PnFeatureAnchor::fromDefinition takes as the
  // feature id; with an empty path no owner is set here.
  if (!feature.ids.empty()) definition.setOwner(feature.ids.back());
  definition.setInt(kPointCodeId, static_cast<std::int32_t>(pointCode));
  definition.setVector(kDirectionId, direction);
  return definition;
}

PnFeatureAnchorDefinition PnFeatureAnchorDefinition::fromAnchor(const PnFeatureAnchor& anchor) {
  PnFeatureAnchorDefinition definition;
  // This marks the kind as present even when the anchor still has its default 0, so getKind
  // succeeds on the result.
  definition.setKind(anchor.kind());
  definition.setOwner(anchor.featureId());
  // An anchor without a feature gets no reference path, only the null owner set above.
  if (!anchor.featureId().isNull()) definition.setReference(PnvObjectPath::of(anchor.featureId()));
  for (const PnAttribute& value : anchor.parameters()) definition.setValue(value);
  return definition;
}

bool PnFeatureAnchorDefinition::getKind(std::uint32_t& kind) const {
  if (!m_hasKind) return false;
  kind = m_kind;
  return true;
}

void PnFeatureAnchorDefinition::setKind(std::uint32_t kind) {
  m_kind = kind;
  m_hasKind = true;
}

// A known id is overwritten in place and keeps its position; a new one goes to the end. Setting
// ids 5, 7 and 5 again leaves two values, 5 before 7, with 5 holding the later value.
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

// The pointer refers to an element of m_values and may dangle once setValue appends another value.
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

// True means only that the id exists: a value with no readable real still returns true and yields
// kUnreadableReal, so callers must check for that too.
bool PnFeatureAnchorDefinition::getReal(std::uint32_t id, double& value) const {
  const PnAttribute* found = findValue(id);
  if (found == nullptr) return false;
  double real = 0.0;
  // The value object takes precedence over the stored kind. Without one, a real is returned as it
  // is and an integer is widened, so 3 gives 3.0.
  if (found->hasValueObject()) value = found->valueObject()->getReal(real) ? real : kUnreadableReal;
  else if (found->kind() == PnAttribute::eReal) value = found->realValue();
  else if (PnAttribute::isIntegerKind(found->kind())) value = found->intValue();
  else value = kUnreadableReal;
  return true;
}

bool PnFeatureAnchorDefinition::getVector(std::uint32_t id, OxGeVector3d& value) const {
  const PnAttribute* found = findValue(id);
  if (found == nullptr) return false;
  // Unlike getReal, this does not check the stored kind; the caller must know that the id holds a
  // vector.
  value = found->vectorValue();
  return true;
}

bool PnFeatureAnchorDefinition::getObjectId(std::uint32_t id, OxDbObjectId& value) const {
  const PnAttribute* found = findValue(id);
  if (found == nullptr) return false;
  value = found->objectIdValue();
  return true;
}

void PnFeatureAnchorDefinition::setBool(std::uint32_t id, bool value) {
  PnAttribute attribute(id);
  attribute.setBoolValue(value);
  setValue(attribute);
}
