// PnvNamingService.cpp — template expansion per settings key and unique names per class.
#include "pnv/PnvNamingService.h"

#include <set>
#include <utility>
#include <vector>

#include "ev/EvObjectRegistry.h"
#include "ox/OxDbObject.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvNameTemplates.h"

// Names objects in two independent ways: expanding a template read from an object's bin, and
// making a given name unique within its class and drawing. Expansion uses the settings key to
// choose which counter moves, while uniqueness compares against names read from the drawing at the
// time of the call.
PnvNameTemplateService::PnvNameTemplateService(OxDbDatabase* db, std::wstring settingsKey)
    : m_db(db), m_key(std::move(settingsKey)) {}

int PnvNameTemplateService::numberingClass(const std::wstring& settingsKey) {
  // These numbers serve as counter kinds, so pipes and structures count apart; all unknown keys
  // share 0.
  if (settingsKey == L"PnPipe") return 294;
  if (settingsKey == L"PnStructure") return 293;
  return 0;
}

bool PnvNameTemplateService::expandAttribute(const IPnAttributeBin* bin, std::uint32_t templateAttribute,
                                             std::wstring& out) const {
  if (bin == nullptr) return false;
  PnAttribute text = PnAttribute::forKind(PnAttribute::eString);
  text.setId(templateAttribute);
  if (!bin->getAttribute(text, nullptr)) return false;
  return PnvNameTemplates::expand(m_db, text.text(), numberingClass(m_key), bin, out);
}

bool PnvNamingService::isNamedObject(const OxDbObject* object) {
  return object != nullptr && object->database() != nullptr && IPnAttributeBin::of(object) != nullptr;
}

std::wstring PnvNamingService::applyName(const OxDbObject& object, const std::wstring& name, unsigned flags) {
  if ((flags & kUniqueInDrawing) == 0) return name;
  // The names of the class's other objects (and the object's own unless it is ignored).
  std::vector<OxDbObjectId> ids;
  EvObjectRegistry::appendIds(object.database(), object.isA(), ids);
  std::set<std::wstring> names;
  for (const OxDbObjectId& id : ids) {
    if ((flags & kIgnoreSelf) != 0 && id == object.objectId()) continue;
    OxDbObject* other = nullptr;
    // The caller already holds this object, so its name is read directly instead of opening it
    // again by id.
    if (id == object.objectId()) {
      std::wstring own;
      if (IPnAttributeBin::readName(&object, own)) names.insert(own);
      continue;
    }
    if (oxdbOpenObject(other, id, OxDb::kForRead) != Oxad::eOk) continue;
    std::wstring found;
    if (!other->isErased() && IPnAttributeBin::readName(other, found)) names.insert(found);
    other->close();
  }
  std::wstring unique = name;
  // The suffix goes on the original name each time: with "Pipe" and "Pipe (1)" taken the result is
  // "Pipe (2)", not "Pipe (1) (1)".
  for (int n = 1; names.count(unique) != 0; ++n) unique = name + L" (" + std::to_wstring(n) + L")";
  return unique;
}
