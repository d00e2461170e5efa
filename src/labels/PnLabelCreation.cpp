// PnLabelCreation.cpp — the shared steps of the label creators.
#include "labels/PnLabelCreation.h"

#include <string>

#include "land/PnDbFeatureLabel.h"
#include "land/PnLandLabelLayers.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbUtil.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvLayerNames.h"

// Turns a new label and a filled request into an entity in model space. targetDatabase settles
// which database receives it, finish configures, appends and reopens the label, and closeForId
// reduces the result to an id. Until the append succeeds finish must delete the label on failure;
// afterwards it belongs to the database and is reached through the reopened pointer.
OxDbDatabase* PnLabelCreation::targetDatabase(OxDbDatabase* db) {
  return db != nullptr ? db : oxdbHostApplicationServices()->workingDatabase();
}

PnDbFeatureLabel* PnLabelCreation::finish(PnDbFeatureLabel* label, const PnLabelCreationRequest& request) {
  if (label == nullptr || request.anchor == nullptr) {
    delete label;
    return nullptr;
  }
  label->setStyleId(request.styleId);
  label->setStyleAttributeId(request.styleAttributeId);
  if (request.firstSetting) label->setSetting(1, true);
  if (request.secondSetting) label->setSetting(2, true);
  label->setAnchorDefinition(0, *request.anchor, false);
  if (request.hasAnchorCode) label->setAnchorCode(request.anchorCode);
  label->setFeature(request.featureId, request.featurePath, request.database, false);
  // Calling an empty std::function throws, hence the test.
  if (request.setOwnFields) request.setOwnFields(*label);
  label->prepare();
  label->setDatabaseDefaults(request.database);
  OxDbObjectId id;
  if (oxdbAppendToModelSpace(request.database, label, id) != Oxad::eOk) {
    delete label;
    return nullptr;
  }
  PnDbFeatureLabel* opened = nullptr;
  if (oxdbOpenObject(opened, id, OxDb::kForWrite) != Oxad::eOk) return nullptr;
  opened->complete();
  std::wstring layer;
  OxDbObjectId layerId;
  // The layer name comes from the caller's database but the layer is found or made in the target
  // one; if any step fails, the label keeps the layer it has.
  if (request.applyDefaultLayer &&
      PnLandLabelLayers::getDefaultLayer(request.callerDatabase, request.layerClass, layer) &&
      PnvLayerNames::getOrCreate(request.database, layer, L"", layerId) == Oxad::eOk)
    opened->setLayer(layerId);
  if (request.closeAfter) opened->close();
  return opened;
}

OxDbObjectId PnLabelCreation::closeForId(PnDbFeatureLabel* label) {
  if (label == nullptr) return OxDbObjectId::kNull;
  // The id is read first because the pointer must not be used after close.
  const OxDbObjectId id = label->objectId();
  label->close();
  return id;
}
