// PnAttributeTypeInfo.cpp — the type information the base module keeps for an attribute.
#include "pnv/PnAttributeTypeInfo.h"

#include "ox/OxRxClass.h"
#include "pnv/PnvStandardReference.h"

// Builds the descriptions of attribute values and copies them. The factories construct from a kind
// and then set the field in which their form differs, leaving the other defaults. Cloning goes
// through the copy constructor, so a copy can be adjusted without touching its source.
OX_DEFINE_MEMBERS(PnAttributeTypeInfo, OxRxObject)

PnAttributeTypeInfo::PnAttributeTypeInfo(Kind kind) : m_kind(kind) {}

// The list is copied once into a shared constant object; clones copy only the pointer, so they all
// read the same values.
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

// Marks the variant as given even when it is false: make(Kind::eDistance, false) answers true from
// hasVariant(), while the plain constructor leaves that false.
std::unique_ptr<PnAttributeTypeInfo> PnAttributeTypeInfo::make(Kind kind, bool variant) {
  auto info = std::make_unique<PnAttributeTypeInfo>(kind);
  info->setVariant(variant);
  return info;
}

// Kinds not listed answer false, so a new real kind must be added here by hand.
bool PnAttributeTypeInfo::isRealKind() const {
  switch (m_kind) {
    case Kind::eRealGeneral:
    case Kind::eRealNonZero:
    case Kind::eRealNonZeroNonNegative:
    case Kind::eDistance:
    case Kind::eSmallDistance:
    case Kind::eAngle:
    case Kind::ePercent:
    case Kind::eArea:
    case Kind::eVolume:
    case Kind::eElevation:
    case Kind::ePressure:
    case Kind::eScale:
    case Kind::eCoordinate:
    case Kind::eDimension:
    case Kind::eDirection:
    case Kind::eSlope:
    case Kind::eFlow:
    case Kind::eStation:
    case Kind::eRotation:
    case Kind::eTime:
      return true;
    default:
      return false;
  }
}

// Replaces any entry mode set earlier, so a differing mode has to be set after this call. No
// pointer to the entry is kept.
void PnAttributeTypeInfo::setStandardReference(const PnvStandardReference& entry) {
  m_standardReference = entry.index;
  m_entryMode = entry.entryMode;
}

OX_DEFINE_MEMBERS(PnAttributeTypeInfoDerivedStation, PnAttributeTypeInfo)

PnAttributeTypeInfoDerivedStation::PnAttributeTypeInfoDerivedStation(int parameter, bool variant,
                                                                     const OxDbObjectId& referenceLine)
    : PnAttributeTypeInfo(Kind::eStation), m_referenceLine(referenceLine) {
  setParameter(parameter);
  setVariant(variant);
}

// Without this override the base clone would return a plain PnAttributeTypeInfo and drop the
// reference line.
OxRxObject* PnAttributeTypeInfoDerivedStation::clone() const { return new PnAttributeTypeInfoDerivedStation(*this); }
