// PnAttributeBin.cpp — stored attribute values by id.
#include "pnv/PnAttributeBin.h"

#include <memory>

#include "ev/PnImpObj.h"

PnAttributeBin* PnAttributeBin::of(const PnImpObj* imp) {
  return imp ? dynamic_cast<PnAttributeBin*>(imp->attributeStore()) : nullptr;
}

PnAttributeBin* PnAttributeBin::obtain(PnImpObj* imp) {
  if (imp == nullptr) return nullptr;
  if (PnAttributeBin* bin = of(imp)) return bin;
  imp->setAttributeStore(std::make_unique<PnAttributeBin>(imp->database()));
  return of(imp);
}

bool PnAttributeBin::getAttribute(PnAttribute& attribute) const {
  const auto it = m_values.find(attribute.id());
  if (it == m_values.end()) return false;
  attribute = it->second;
  return true;
}

Oxad::ErrorStatus PnAttributeBin::setAttribute(const PnAttribute& attribute) {
  if (attribute.id() == 0) return Oxad::eInvalidInput;
  m_values.insert_or_assign(attribute.id(), attribute);
  return Oxad::eOk;
}

bool PnAttributeBin::refersTo(const OxDbObjectId& id) const {
  if (id.isNull()) return false;
  for (const auto& [key, value] : m_values)
    if (PnAttribute::isObjectIdKind(value.kind()) && value.objectIdValue() == id) return true;
  return false;
}
