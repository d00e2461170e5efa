// PnFeatureAnchorDefinition.cpp — the values of a label anchor record and their converter.
#include "pnv/PnFeatureAnchorDefinition.h"

#include <algorithm>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "pnv/PnAttributeValueObject.h"
#include "pnv/PnFeatureAnchor.h"

PnFeatureAnchorDefinition PnFeatureAnchorDefinition::makeFeatureAnchor(const PnvObjectPath& feature,
                                                                       const OxGeVector3d& direction,
                                                                       std::uint32_t pointCode) {
  PnFeatureAnchorDefinition definition;
  definition.setKind(kFeatureAnchorKind);
  definition.setReference(feature);
  if (!feature.ids.empty()) definition.setOwner(feature.ids.back());
  definition.setInt(kPointCodeId, static_cast<std::int32_t>(pointCode));
  definition.setVector(kDirectionId, direction);
  return definition;
}

PnFeatureAnchorDefinition PnFeatureAnchorDefinition::fromAnchor(const PnFeatureAnchor& anchor) {
  PnFeatureAnchorDefinition definition;
  definition.setKind(anchor.kind());
  definition.setOwner(anchor.featureId());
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

bool PnFeatureAnchorDefinition::getReference(std::uint32_t id, PnvObjectReference& value) const {
  const PnAttribute* found = findValue(id);
  if (found == nullptr) return false;
  value = found->referenceValue();
  return true;
}

void PnFeatureAnchorDefinition::setBool(std::uint32_t id, bool value) {
  PnAttribute attribute(id);
  attribute.setBoolValue(value);
  setValue(attribute);
}

void PnFeatureAnchorDefinition::setReference(std::uint32_t id, const PnvObjectReference& value) {
  PnAttribute attribute(id);
  attribute.setReferenceValue(value);
  setValue(attribute);
}

namespace {

constexpr std::uint16_t kRecordVersion = 1;

}  // namespace

Oxad::ErrorStatus PnFeatureAnchorDefinition::dwgOutFields(OxDbDwgFiler* filer) const {
  filer->writeUInt16(kRecordVersion);
  filer->writeBool(m_hasKind);
  filer->writeUInt32(m_kind);
  filer->writeSoftPointerId(m_owner);
  filer->writeUInt32(static_cast<std::uint32_t>(m_values.size()));
  for (const PnAttribute& value : m_values)
    if (const Oxad::ErrorStatus es = value.dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writeBool(m_hasLocation);
  filer->writePoint3d(m_location.point);
  filer->writeInt32(m_location.mode);
  filer->writeInt64(m_context);
  filer->writeUInt32(static_cast<std::uint32_t>(m_keys.size()));
  for (const std::uint32_t key : m_keys) filer->writeUInt32(key);
  filer->writeUInt32(static_cast<std::uint32_t>(m_reference.ids.size()));
  for (const OxDbObjectId& id : m_reference.ids) filer->writeSoftPointerId(id);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnFeatureAnchorDefinition::dwgInFields(OxDbDwgFiler* filer) {
  std::uint16_t version = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt16(&version); es != Oxad::eOk) return es;
  if (version > kRecordVersion) {
    filer->setError(Oxad::eUnsupportedVersion,
                    L"an anchor definition of version " + std::to_wstring(version) + L" is newer than this reader");
    return filer->filerStatus();
  }
  PnFeatureAnchorDefinition read;
  OxDbSoftPointerId owner;
  filer->readBool(&read.m_hasKind);
  filer->readUInt32(&read.m_kind);
  filer->readSoftPointerId(&owner);
  read.m_owner = owner;
  std::uint32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  if (!oxdbCheckCount(filer, count, PnAttribute::minRecordBytes())) return filer->filerStatus();
  for (std::uint32_t i = 0; i < count; ++i) {
    PnAttribute value;
    if (const Oxad::ErrorStatus es = value.dwgInFields(filer); es != Oxad::eOk) return es;
    read.m_values.push_back(std::move(value));
  }
  filer->readBool(&read.m_hasLocation);
  filer->readPoint3d(&read.m_location.point);
  filer->readInt32(&read.m_location.mode);
  filer->readInt64(&read.m_context);
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kUInt32))) return filer->filerStatus();
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t key = 0;
    if (const Oxad::ErrorStatus es = filer->readUInt32(&key); es != Oxad::eOk) return es;
    read.m_keys.push_back(key);
  }
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kSoftPointerId))) return filer->filerStatus();
  for (std::uint32_t i = 0; i < count; ++i) {
    OxDbSoftPointerId id;
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&id); es != Oxad::eOk) return es;
    read.m_reference.ids.push_back(id);
  }
  if (const Oxad::ErrorStatus es = filer->filerStatus(); es != Oxad::eOk) return es;
  *this = std::move(read);
  return Oxad::eOk;
}
