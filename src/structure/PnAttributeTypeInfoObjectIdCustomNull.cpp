// PnAttributeTypeInfoObjectIdCustomNull.cpp — the null text of object-id values.
#include "structure/PnAttributeTypeInfoObjectIdCustomNull.h"

#include "ox/OxRxClass.h"

// Formats object ids for display, swapping in a stored text when the id is null and leaving other
// ids to the base class.
OX_DEFINE_MEMBERS(PnAttributeTypeInfoObjectIdCustomNull, PnAttributeTypeInfoObjectId)

PnAttributeTypeInfoObjectIdCustomNull::PnAttributeTypeInfoObjectIdCustomNull(std::wstring nullText)
    : m_nullText(std::move(nullText)) {}

std::wstring& PnAttributeTypeInfoObjectIdCustomNull::formatValue(std::wstring& out, const OxDbObjectId& id,
                                                                 int argument) const {
  // The argument matters only on this path; a null id ignores it and overwrites whatever out held.
  if (!id.isNull()) return PnAttributeTypeInfoObjectId::formatValue(out, id, argument);
  out = m_nullText;
  return out;
}

OxRxObject* PnAttributeTypeInfoObjectIdCustomNull::clone() const { return new PnAttributeTypeInfoObjectIdCustomNull(*this); }
