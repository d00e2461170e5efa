// PnAttributeBin.cpp — stored attribute values by id.
#include "pnv/PnAttributeBin.h"

#include <algorithm>
#include <memory>

#include "ev/PnImpObj.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"

namespace {

// Objects read from records get their bins from the base module.
const bool g_makerRegistered = [] {
  // Runs while this module's static objects are initialized; the bool exists only to have the
  // lambda called then.
  EvAttributeStore::setMaker(
      [](const PnImpObj& owner) -> std::unique_ptr<EvAttributeStore> { return std::make_unique<PnAttributeBin>(owner.database()); });
  return true;
}();

}  // namespace

PnAttributeBin* PnAttributeBin::of(const PnImpObj* imp) {
  // The cast gives null both for an object without a store and for a store of another type.
  return imp ? dynamic_cast<PnAttributeBin*>(imp->attributeStore()) : nullptr;
}

PnAttributeBin* PnAttributeBin::obtain(PnImpObj* imp) {
  if (imp == nullptr) return nullptr;
  if (PnAttributeBin* bin = of(imp)) return bin;
  imp->setAttributeStore(std::make_unique<PnAttributeBin>(imp->database()));
  // Ownership has passed to the implementation object, so the bin is looked up there again.
  return of(imp);
}

bool PnAttributeBin::getAttribute(PnAttribute& attribute) const {
  const auto it = m_values.find(attribute.id());
  if (it == m_values.end()) return false;
  // The whole attribute is replaced, own kind included: a caller that asked with forKind gets back
  // the kind the value was stored with.
  attribute = it->second;
  return true;
}

Oxad::ErrorStatus PnAttributeBin::setAttribute(const PnAttribute& attribute) {
  if (attribute.id() == 0) return Oxad::eInvalidInput;
  m_values.insert_or_assign(attribute.id(), attribute);
  return Oxad::eOk;
}

bool PnAttributeBin::refersTo(const OxDbObjectId& id) const {
  // Without this test a null id would match any stored reference that is empty.
  if (id.isNull()) return false;
  for (const auto& [key, value] : m_values)
    if (PnAttribute::isObjectIdKind(value.kind()) && value.objectIdValue() == id) return true;
  return false;
}

// An object named by two values appears twice in the result.
std::vector<OxDbObjectId> PnAttributeBin::referencedIds() const {
  std::vector<OxDbObjectId> ids;
  for (const auto& [key, value] : m_values)
    if (PnAttribute::isObjectIdKind(value.kind()) && !value.objectIdValue().isNull()) ids.push_back(value.objectIdValue());
  return ids;
}

Oxad::ErrorStatus PnAttributeBin::dwgOutFields(OxDbDwgFiler* filer) const {
  return dwgOutFields(filer, [](std::uint32_t) { return true; });
}

Oxad::ErrorStatus PnAttributeBin::dwgOutFields(OxDbDwgFiler* filer,
                                               const std::function<bool(std::uint32_t)>& files) const {
  const auto filed = [&files](const std::pair<const std::uint32_t, PnAttribute>& entry) {
    return !entry.second.hasValueObject() && files(entry.first);
  };
  // The count covers only the values that pass the filter, since the reader takes exactly that
  // many records. With five values stored, one holding a value object and another refused by
  // `files`, it writes 3.
  filer->writeUInt32(static_cast<std::uint32_t>(std::count_if(m_values.begin(), m_values.end(), filed)));
  for (const auto& entry : m_values)
    if (filed(entry))
      if (const Oxad::ErrorStatus es = entry.second.dwgOutFields(filer); es != Oxad::eOk) return es;
  return filer->filerStatus();
}

Oxad::ErrorStatus PnAttributeBin::dwgInFields(OxDbDwgFiler* filer) {
  std::uint32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  if (!oxdbCheckCount(filer, count, PnAttribute::minRecordBytes())) return filer->filerStatus();
  std::map<std::uint32_t, PnAttribute> values;
  for (std::uint32_t i = 0; i < count; ++i) {
    PnAttribute value;
    if (const Oxad::ErrorStatus es = value.dwgInFields(filer); es != Oxad::eOk) return es;
    // If an id occurs twice in the record, the later value wins, and the bin then holds fewer
    // values than the count.
    values.insert_or_assign(value.id(), std::move(value));
  }
  // The old values are given up only here, after each record has been read without error.
  m_values = std::move(values);
  return filer->filerStatus();
}
