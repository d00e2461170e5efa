// PnImpInterferenceCheck.cpp — the interference check's list, networks and flag, and their drawing-file record.
#include "interference/PnImpInterferenceCheck.h"

#include <algorithm>

#include "ev/EvClassReadScope.h"
#include "interference/PnInterferenceAttributeIds.h"
#include "land/PnDbRenderMaterialMapping.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "parts/PnOpenedObject.h"
#include "partslist/PnPartsListNode.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"

// Keeps the result of an interference check as a list of ids without repeats, together with the
// two networks and the out-of-date flag, and files them after the base record. Run-time additions
// and the record reader both go through addInterferenceId(), which is what keeps the list free of
// repeats. The base read must come first, because the render-material step at the end of
// vexInFields() works on attributes stored with the base data.
PN_DEFINE_IMP_CLASS(PnImpInterferenceCheck, PnImpGeo)

bool PnImpInterferenceCheck::addInterferenceId(const OxDbObjectId& id) {
  // The search is linear, so filling a long list costs about half the square of its length: 1000
  // different ids take 499,500 comparisons.
  if (std::find(m_interferenceIds.begin(), m_interferenceIds.end(), id) != m_interferenceIds.end()) return false;
  // The list grows by steps of kIdGrowth, as the framework's id arrays do.
  if (m_interferenceIds.size() == m_interferenceIds.capacity()) m_interferenceIds.reserve(m_interferenceIds.size() + kIdGrowth);
  // When the eight places reserved by the constructor are full, the ninth id makes the line above
  // ask for 16 before it is appended.
  m_interferenceIds.push_back(id);
  return true;
}

bool PnImpInterferenceCheck::removeInterferenceId(const OxDbObjectId& id) {
  const auto found = std::find(m_interferenceIds.begin(), m_interferenceIds.end(), id);
  if (found == m_interferenceIds.end()) return false;
  // Later entries move down by one, so a caller that walks interferenceIds() while removing must
  // not keep iterators or references from this position on.
  m_interferenceIds.erase(found);
  return true;
}

Oxad::ErrorStatus PnImpInterferenceCheck::copyFrom(const PnImpObj* source) {
  const auto* other = cast(source);
  // A source of another class is turned away before the base copy, so nothing has changed by then.
  if (other == nullptr) return Oxad::eInvalidInput;
  if (const Oxad::ErrorStatus es = PnImpGeo::copyFrom(source); es != Oxad::eOk) return es;
  m_interferenceIds = other->m_interferenceIds;
  m_sourceNetworkId = other->m_sourceNetworkId;
  m_targetNetworkId = other->m_targetNetworkId;
  m_outOfDate = other->m_outOfDate;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpInterferenceCheck::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpGeo::vexOutFields(filer, version); es != Oxad::eOk) return es;
  // The count comes first because the reader sizes its loop by it. Three interferences give the
  // count 3, then five pointer ids in a row (three plus the two networks), then the flag.
  filer->writeUInt32(static_cast<std::uint32_t>(m_interferenceIds.size()));
  for (const OxDbObjectId& id : m_interferenceIds) filer->writeHardPointerId(id);
  filer->writeHardPointerId(m_sourceNetworkId);
  filer->writeHardPointerId(m_targetNetworkId);
  filer->writeBool(m_outOfDate);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpInterferenceCheck::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnImpGeo::vexInFields(filer, version); es != Oxad::eOk) return es;
  // The object may already hold a list, and the loop below appends. Clearing after the base read
  // means a failure there leaves the old list in place.
  m_interferenceIds.clear();
  std::uint32_t count = 0;
  if (filer->readUInt32(&count) != Oxad::eOk) return filer->filerStatus();
  // The count is checked against the smallest size an id can take in the record before the loop
  // relies on it.
  if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kHardPointerId))) return filer->filerStatus();
  for (std::uint32_t i = 0; i < count; ++i) {
    OxDbHardPointerId id;
    if (filer->readHardPointerId(&id) != Oxad::eOk) return filer->filerStatus();
    // A repeated id is dropped here: a count of 4 with one id given twice yields a list of 3, and
    // the next write files 3. Null ids are not filtered out, but a second one is a repeat too.
    addInterferenceId(id);
  }
  OxDbHardPointerId source;
  OxDbHardPointerId target;
  bool outOfDate = false;
  if (filer->readHardPointerId(&source) != Oxad::eOk || filer->readHardPointerId(&target) != Oxad::eOk ||
      filer->readBool(&outOfDate) != Oxad::eOk)
    return filer->filerStatus();
  // Both networks and the flag are set together once all three have been read; an error before
  // this point leaves their previous values beside the new list.
  m_sourceNetworkId = source;
  m_targetNetworkId = target;
  m_outOfDate = outOfDate;
  if (version >= kFirstMaterialMigrationVersion && version <= kLastMaterialMigrationVersion) migrateRenderMaterial();
  return filer->filerStatus();
}

void PnImpInterferenceCheck::migrateRenderMaterial() {
  // The stored values are read and written as the record left them: no access checks and
  // no new dependencies while the drawing is being read.
  PnAttributeBin* bin = PnAttributeBin::of(this);
  PnAttribute style(PnInterferenceFrameworkAttribute::kStyleId);
  if (bin == nullptr || !bin->getAttribute(style) || !style.objectIdValue().isValid()) return;
  const PnOpenedObject<PnDbRenderMaterialMapping> mapping(style.objectIdValue(), OxDb::kForRead);
  if (!mapping) return;
  PnAttribute material(PnInterferenceFrameworkAttribute::kRenderMaterial);
  material.setObjectIdValue(mapping->getMaterialId());
  // Overwrites the material stored under this attribute, while the kStyleId attribute keeps its
  // value.
  bin->setAttribute(material);
}

Oxad::ErrorStatus PnImpInterferenceCheck::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  // The version goes to the base alone; this class adds no fields of its own to the exchange form.
  return PnPartsListNode::zexOut(filer, [&] { return PnImpGeo::zexOutFields(filer, version); }, kClassName);
}

Oxad::ErrorStatus PnImpInterferenceCheck::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return PnPartsListNode::zexIn(filer, [&] { return PnImpGeo::zexInFields(filer, version); }, kClassName);
}
