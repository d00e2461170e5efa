// PnDbPipeStyleExtension.cpp — registration, reading and exchange filing of the pipe style extension.
#include "style/PnDbPipeStyleExtension.h"

#include "ev/EvClassReadScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbLinetype.h"
#include "partslist/PnPartsListNode.h"

// Files the extension record of a pipe style and, after a binary read, makes section components 12
// and 13 point at a layer and linetype of the drawing that holds the record. Exchange filing
// leaves the data to PnDbStyle.
PN_DEFINE_DB_CLASS_UNVERSIONED(PnDbPipeStyleExtension, PnDbStyle, L"PN_PIPE_STYLE_EXTENSION", PnProxy::kQuietEntityDisplay, 25, -1, -1)

namespace {

// A null id fails the test just as an id from another drawing does.
bool belongsTo(const OxDbObjectId& id, const OxDbDatabase* db) { return !id.isNull() && id.database() == db; }

}  // namespace

Oxad::ErrorStatus PnDbPipeStyleExtension::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnDbStyle::vexInFields(filer, version); es != Oxad::eOk) return es;
  OxDbDatabase* db = database();
  // Without a database there is no layer or linetype to fall back on, so the repair is skipped.
  if (filer->filerStatus() != Oxad::eOk || db == nullptr) return filer->filerStatus();
  for (int index : {12, 13}) {
    EvDisplayComponent* component = getDisplayComponent(index, kSectionView);
    if (component == nullptr) continue;
    // Linetype and layer are tested separately, so a valid one is kept when the other is replaced.
    if (!belongsTo(component->linetypeId(), db)) component->setLinetypeId(OxDbLinetype::byBlockId(db));
    if (!belongsTo(component->layerId(), db)) component->setLayerId(db->layerZeroId());
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbPipeStyleExtension::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  return PnPartsListNode::zexOut(
      filer, [&] { return PnDbStyle::zexOutFields(filer, version); }, kClassName);
}

Oxad::ErrorStatus PnDbPipeStyleExtension::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return PnPartsListNode::zexIn(
      filer, [&] { return PnDbStyle::zexInFields(filer, version); }, kClassName);
}
