// PnAttributeTypeInfo.cpp — the type information the base module keeps for an attribute.
#include "pnv/PnAttributeTypeInfo.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnAttributeTypeInfo, OxRxObject)

PnAttributeTypeInfo::PnAttributeTypeInfo(Kind kind) : m_kind(kind) {}

PnAttributeTypeInfo::PnAttributeTypeInfo(const PnvEnumValueList& values)
    : m_kind(Kind::eEnumeration), m_enumValues(std::make_shared<const PnvEnumValueList>(values)) {}

std::unique_ptr<PnAttributeTypeInfo> PnAttributeTypeInfo::makeString(int entryMode) {
  auto info = std::make_unique<PnAttributeTypeInfo>(Kind::eStringGeneral);
  info->m_entryMode = entryMode;
  return info;
}

std::unique_ptr<PnAttributeTypeInfo> PnAttributeTypeInfo::makeObjectId() {
  return std::make_unique<PnAttributeTypeInfo>(Kind::eObjectId);
}

std::unique_ptr<PnAttributeTypeInfo> PnAttributeTypeInfo::makeEntityId() {
  return std::make_unique<PnAttributeTypeInfo>(Kind::eEntityId);
}

std::unique_ptr<PnAttributeTypeInfo> PnAttributeTypeInfo::makeReal(int parameter) {
  auto info = std::make_unique<PnAttributeTypeInfo>(Kind::eRealGeneral);
  info->m_parameter = parameter;
  return info;
}

OxRxObject* PnAttributeTypeInfo::clone() const { return new PnAttributeTypeInfo(*this); }
