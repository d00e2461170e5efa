// PnDbSectionPipeNetworkCreation.cpp — making section pipe networks: one source, or every sampled source of a group.
#include <memory>
#include <new>
#include <string>

#include "ev/EvWriteUpgrade.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSampleLineGroup.h"
#include "land/PnSectionSourceRecord.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbUtil.h"
#include "parts/PnOpenedObject.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvLayerNames.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvNamingService.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnSectionNames.h"

namespace {

// The settings of sections in a drawing, and the name template they may hold.
constexpr const wchar_t* kSectionSettingsKey = L"PnSection";
constexpr std::uint32_t kNameTemplate = 0x0402C010;
// The network's layer defaults for its sections: base layer, modifier kind and text.
constexpr std::uint32_t kNetworkSectionLayer = 0x0405C124;
constexpr std::uint32_t kNetworkSectionLayerModifierKind = 0x0105C125;
constexpr std::uint32_t kNetworkSectionLayerModifierText = 0x0405C126;
constexpr const wchar_t* kPlaceholder = L"*";

std::wstring textAttribute(const IPnAttributeBin& bin, std::uint32_t id) {
  PnAttribute value = PnAttribute::forKind(PnAttribute::eString);
  value.setId(id);
  return bin.getAttribute(value, nullptr) != 0 ? std::wstring(value.text()) : std::wstring();
}

int intAttribute(const IPnAttributeBin& bin, std::uint32_t id) {
  PnAttribute value(id);
  return bin.getAttribute(value, nullptr) != 0 ? value.intValue() : 0;
}

// The section's name before the family resolves it: the settings' template when the
// drawing has one that expands, else "group - sample line - network".
std::wstring sectionName(OxDbDatabase* db, const PnDbSectionPipeNetwork& section, const std::wstring& groupName,
                         const std::wstring& lineName, const std::wstring& networkName) {
  EvRmCString nameTemplate;
  std::wstring expanded;
  if (PnvDrawingSettings::getString(db, kSectionSettingsKey, kNameTemplate, nameTemplate) &&
      PnvNameTemplates::expand(db, nameTemplate, 0, &section, expanded))
    return expanded;
  return PnSectionNames::joinName(groupName, lineName, networkName);
}

// The layer of the section: the record's layer settings over base layer "0", or the
// network's own defaults when the record's give just the network's base layer; the
// placeholder stands for the first word of the name and the network's name.
std::wstring sectionLayer(const PnSectionSourceRecord& record, const PnDbNetwork& network, const std::wstring& name,
                          const std::wstring& networkName, std::wstring& baseLayer) {
  std::wstring layer = PnvLayerNames::compose(L"0", static_cast<int>(record.layerModifierKind),
                                              record.layerModifierValue, kPlaceholder);
  if (!record.layerName.empty())
    layer = PnvLayerNames::compose(record.layerName, static_cast<int>(record.layerModifierKind),
                                   record.layerModifierValue, kPlaceholder);
  baseLayer = textAttribute(network, kNetworkSectionLayer);
  if (baseLayer.empty()) baseLayer = L"0";
  if (layer == baseLayer)
    layer = PnvLayerNames::compose(baseLayer, intAttribute(network, kNetworkSectionLayerModifierKind),
                                   textAttribute(network, kNetworkSectionLayerModifierText), kPlaceholder);
  return PnvLayerNames::replacePlaceholder(layer, kPlaceholder,
                                           PnSectionNames::firstWord(name) + L" - " + networkName);
}

// The section hears of changes and erasure of its network and of the network's parts.
void attachToSource(const OxDbObjectId& networkId, const OxDbObjectId& sectionId) {
  std::vector<OxDbObjectId> partIds;
  {
    const PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForWrite);
    if (!network) return;
    network->addPersistentReactor(sectionId);
    network->getPartIds(partIds);
  }
  for (const OxDbObjectId& partId : partIds) {
    const PnOpenedObject<OxDbObject> part(partId, OxDb::kForWrite);
    if (part) part->addPersistentReactor(sectionId);
  }
}

}  // namespace

Oxad::ErrorStatus PnDbSectionPipeNetwork::create(PnDbSampleLine* sampleLine, PnDbSampleLineGroup* group,
                                                 const PnSectionSourceRecord& record, bool& computeNow) {
  if (sampleLine == nullptr || group == nullptr) return Oxad::eInvalidInput;
  std::wstring networkName;
  {
    const PnOpenedObject<PnDbNetwork> network(record.sourceId, OxDb::kForRead);
    if (!network) return Oxad::eInvalidInput;
    networkName = textAttribute(*network, PnCommonAttribute::kName);
  }
  bool shown = false;
  const Oxad::ErrorStatus query = sampleLine->querySection(record.sourceId, shown);
  if (query == Oxad::eWasErased) return Oxad::eInvalidInput;
  if (query == Oxad::eOk && shown) return kSourceAlreadySectioned;

  std::unique_ptr<PnDbSectionPipeNetwork> made(new (std::nothrow) PnDbSectionPipeNetwork);
  if (made == nullptr) return Oxad::eOutOfMemory;
  made->prepareNewSection();
  OxDbDatabase* db = sampleLine->database();
  OxDbObjectId id;
  if (const Oxad::ErrorStatus es = oxdbAppendToModelSpace(db, made.get(), id); es != Oxad::eOk) return es;
  made.release();  // the drawing holds it now (closed)
  PnDbSectionPipeNetwork* section = nullptr;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(section, id, OxDb::kForWrite); es != Oxad::eOk) return es;

  section->initNewSection(0, 0);
  section->setSampleLineId(sampleLine->objectId());
  section->setSourceRecord(record);
  section->setSectionMode(kSectionMode);
  section->setRebuildSetting(1, 0);

  Oxad::ErrorStatus status = Oxad::eOk;
  {
    const PnOpenedObject<PnDbNetwork> network(record.sourceId, OxDb::kForRead);
    const std::wstring proposed = sectionName(db, *section, group->name(), sampleLine->name(), networkName);
    const std::wstring name = PnvNamingService::applyName(*section, proposed, PnvNamingService::kUniqueInDrawing);
    section->setName(name);
    if (network) {
      std::wstring baseLayer;
      const std::wstring layer = sectionLayer(record, *network, name, networkName, baseLayer);
      // A layer name the host cannot hold is refused: the section stays on its layer.
      OxDbObjectId layerId;
      if (PnSectionNames::isValidLayerName(layer) &&
          PnvLayerNames::getOrCreate(db, layer, baseLayer, layerId) == Oxad::eOk)
        section->setLayer(layerId);
    }
  }
  if (computeNow) status = section->updateFromSampleLine(sampleLine);
  section->close();
  attachToSource(record.sourceId, id);
  EvWriteUpgrade line(*sampleLine);
  if (line.status() == Oxad::eOk) sampleLine->addSectionId(id);
  return status;
}

Oxad::ErrorStatus PnDbSectionPipeNetwork::createForSection(PnDbSampleLine* sampleLine, PnDbSampleLineGroup* group,
                                                           const PnSectionSourceRecord& record) {
  bool computeNow = true;
  return create(sampleLine, group, record, computeNow);
}

Oxad::ErrorStatus PnDbSectionPipeNetwork::createForSampleLine(PnDbSampleLine* sampleLine, PnDbSampleLineGroup* group,
                                                              bool& computeNow) {
  if (group == nullptr) return Oxad::eOk;
  const std::uint32_t count = group->sourceCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    PnSectionSourceRecord record;
    record.reset();
    if (group->getSource(i, record) != Oxad::eOk || !record.sample) continue;
    // One source that cannot be sectioned does not stop the others.
    create(sampleLine, group, record, computeNow);
  }
  return Oxad::eOk;
}
