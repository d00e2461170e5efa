// PnAttributeTypeInfoObjectId.cpp — object-id values shown by the name of the object they name.
#include "pnv/PnAttributeTypeInfoObjectId.h"

#include "ox/OxDbObject.h"
#include "ox/OxRxClass.h"
#include "pnv/IPnAttributeBin.h"

// Turns an object id into display text by opening the object briefly for read, with the handle as
// the fallback.
OX_DEFINE_MEMBERS(PnAttributeTypeInfoObjectId, PnAttributeTypeInfo)

PnAttributeTypeInfoObjectId::PnAttributeTypeInfoObjectId() : PnAttributeTypeInfo(Kind::eObjectId) {}

std::wstring& PnAttributeTypeInfoObjectId::formatValue(std::wstring& out, const OxDbObjectId& id, int) const {
  // Cleared first, so a null id yields empty text and not the caller's old content.
  out.clear();
  if (id.isNull()) return out;
  OxDbObject* object = nullptr;
  if (oxdbOpenObject(object, id, OxDb::kForRead) == Oxad::eOk) {
    std::wstring name;
    const bool named = IPnAttributeBin::readName(object, name) && !name.empty();
    // Closed before the result is tested, so both outcomes release the opened object.
    object->close();
    if (named) {
      out = name;
      return out;
    }
  }
  out = id.handle().toString();
  return out;
}

OxRxObject* PnAttributeTypeInfoObjectId::clone() const { return new PnAttributeTypeInfoObjectId(*this); }
