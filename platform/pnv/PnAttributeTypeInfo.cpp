// PnAttributeTypeInfo.cpp — the type information the base module keeps for an attribute.
#include "pnv/PnAttributeTypeInfo.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnAttributeTypeInfo, OxRxObject)

PnAttributeTypeInfo::PnAttributeTypeInfo(Kind kind) : m_kind(kind) {}

PnAttributeTypeInfo::PnAttributeTypeInfo(const PnvEnumValueList& values)
    : m_kind(Kind::eEnumeration), m_enumValues(std::make_shared<const PnvEnumValueList>(values)) {}

OxRxObject* PnAttributeTypeInfo::clone() const { return new PnAttributeTypeInfo(*this); }
