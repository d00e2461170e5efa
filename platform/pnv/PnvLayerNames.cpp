// PnvLayerNames.cpp — composing layer names and finding or making their layers.
#include "pnv/PnvLayerNames.h"

#include "ev/EvOpenScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbLayerTable.h"
#include "ox/OxDbLayerTableRecord.h"

// Builds a layer name from a base and a modifier, fills in the object's name, and turns the result
// into a layer id. The caller runs these steps in that order, since composing leaves the
// placeholder in the text. The last step looks the layer up first and writes to the drawing when
// the lookup fails.
std::wstring PnvLayerNames::compose(const std::wstring& baseLayer, int modifierKind, const std::wstring& modifierText,
                                    const std::wstring&) {
  switch (modifierKind) {
    case kPrefix:
      return modifierText + baseLayer;
    case kSuffix:
      return baseLayer + modifierText;
    default:
      return baseLayer;
  }
}

std::wstring PnvLayerNames::replacePlaceholder(std::wstring text, const std::wstring& placeholder,
                                               const std::wstring& name) {
  // An empty placeholder matches at every position, so the loop below would not end.
  if (placeholder.empty()) return text;
  // The search resumes after the inserted name, so a name containing the placeholder is not
  // expanded again: "P-*" with "A*" for "*" gives "P-A*".
  for (std::size_t at = text.find(placeholder); at != std::wstring::npos;
       at = text.find(placeholder, at + name.size()))
    text.replace(at, placeholder.size(), name);
  return text;
}

Oxad::ErrorStatus PnvLayerNames::getOrCreate(OxDbDatabase* db, const std::wstring& name, const std::wstring& baseLayer,
                                             OxDbObjectId& layerId) {
  if (db == nullptr) return Oxad::eNoDatabase;
  const std::wstring wanted = name.empty() ? std::wstring(OXDB_LAYER_ZERO) : name;
  {
    // This read scope ends with its block, before the same table is opened for write below.
    EvReadScope<OxDbLayerTable> table(db->layerTableId());
    if (!table.isOpen()) return table.status();
    if (table->getAt(wanted, layerId) == Oxad::eOk) return Oxad::eOk;
  }
  // These values stand when the base layer is unnamed, missing or cannot be opened.
  std::int16_t colour = 7;
  bool off = false;
  bool frozen = false;
  {
    OxDbObjectId baseId;
    EvReadScope<OxDbLayerTable> table(db->layerTableId());
    if (table.isOpen() && !baseLayer.empty() && table->getAt(baseLayer, baseId) == Oxad::eOk) {
      EvReadScope<OxDbLayerTableRecord> base(baseId);
      if (base.isOpen()) {
        colour = base->colorIndex();
        off = base->isOff();
        frozen = base->isFrozen();
      }
    }
  }
  EvWriteScope<OxDbLayerTable> table(db->layerTableId());
  if (!table.isOpen()) return table.status();
  auto* layer = new OxDbLayerTableRecord;
  layer->setName(wanted);
  layer->setColorIndex(colour);
  layer->setIsOff(off);
  layer->setIsFrozen(frozen);
  // A record the table refused still belongs to this function and is deleted; an added one is
  // closed instead.
  if (const Oxad::ErrorStatus es = table->add(layerId, layer); es != Oxad::eOk) {
    delete layer;
    return es;
  }
  layer->close();
  return Oxad::eOk;
}
