// PnNetworkUtilsLayers.cpp — new parts on the layers their network's layer templates name.
#include "ox/OxDbEntity.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvLayerNames.h"

namespace {

// Puts an entity on a layer whose name is built from attributes of a source object. The base
// layer, modifier kind and modifier text are composed into a template, then this placeholder is
// replaced by an object's name. The layer is fetched or created before the entity is moved to it.
constexpr wchar_t kPlaceholder[] = L"*";

// A missing bin or attribute gives empty text, so composing goes on without it.
std::wstring textOf(const IPnAttributeBin* bin, std::uint32_t id) {
  PnAttribute value(id);
  if (bin == nullptr || !bin->getAttribute(value, nullptr)) return {};
  return value.text();
}

}  // namespace

Oxad::ErrorStatus PnNetworkUtils::applyObjectLayer(OxDbEntity* target, const OxDbObject* source,
                                                   std::uint32_t baseLayerId, std::uint32_t modifierKindId,
                                                   std::uint32_t modifierTextId, bool nameFromSource) {
  // With either object missing there is nothing to do, which counts as success.
  if (target == nullptr || source == nullptr) return Oxad::eOk;
  const IPnAttributeBin* bin = IPnAttributeBin::of(source);
  const std::wstring baseLayer = textOf(bin, baseLayerId);
  PnAttribute kind(modifierKindId);
  const int modifierKind = bin != nullptr && bin->getAttribute(kind, nullptr) ? kind.intValue() : 0;
  const std::wstring composed =
      PnvLayerNames::compose(baseLayer, modifierKind, textOf(bin, modifierTextId), kPlaceholder);
  std::wstring name;
  IPnAttributeBin::readName(nameFromSource ? source : static_cast<const OxDbObject*>(target), name);
  OxDbObjectId layerId;
  // The source's database is preferred, so a target that is not yet in a database can still get
  // its layer.
  OxDbDatabase* db = source->database() != nullptr ? source->database() : target->database();
  if (const Oxad::ErrorStatus es = PnvLayerNames::getOrCreate(
          db, PnvLayerNames::replacePlaceholder(composed, kPlaceholder, name), baseLayer, layerId);
      es != Oxad::eOk)
    return es;
  return target->setLayer(layerId);
}
