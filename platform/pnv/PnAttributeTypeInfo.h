// PnAttributeTypeInfo.h — the type information the base module keeps for an attribute.
#pragma once
#include <cstdint>
#include <memory>

#include "ox/OxRxObject.h"
#include "pnv/PnvEnumValueList.h"

// What kind of value an attribute holds and how it is shown and edited. The registry
// owns the type information once it is attached to an attribute identifier.
class PnAttributeTypeInfo : public OxRxObject {
  OX_DECLARE_MEMBERS(PnAttributeTypeInfo)

public:
  enum class Kind {
    eBoolean,
    eRealGeneral,
    eRealNonZero,
    eRealNonZeroNonNegative,
    eDistance,
    eSmallDistance,
    eAngle,
    ePercent,
    eArea,
    eVolume,
    eElevation,
    ePressure,
    eIntegerGeneral,
    eIntegerNonZero,
    eIntegerNonZeroNonNegative,
    eEnumeration,
    eStringGeneral,
    eStringName,
    eStringGuid,
    eStringEnumKey,
    // One value per instance of a numbered attribute (connection 1, connection 2, ...).
    ePerInstance,
  };

  explicit PnAttributeTypeInfo(Kind kind);
  // An enumeration kind over the given values; the type information keeps its own copy.
  explicit PnAttributeTypeInfo(const PnvEnumValueList& values);
  ~PnAttributeTypeInfo() override = default;

  Kind kind() const { return m_kind; }

  // The group code that places the attribute among its kind's presentation groups.
  std::uint32_t groupCode() const { return m_groupCode; }
  void setGroupCode(std::uint32_t code) { m_groupCode = code; }

  bool isReadOnly() const { return m_readOnly; }
  void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

  // The enumeration's values; null for every other kind.
  const PnvEnumValueList* enumValues() const { return m_enumValues.get(); }

  OxRxObject* clone() const override;

private:
  Kind m_kind;
  std::uint32_t m_groupCode = 0;
  bool m_readOnly = false;
  std::shared_ptr<const PnvEnumValueList> m_enumValues;
};
