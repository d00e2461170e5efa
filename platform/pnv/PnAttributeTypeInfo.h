// PnAttributeTypeInfo.h — the type information the base module keeps for an attribute.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ox/OxRxObject.h"
#include "pnv/PnvEnumValueList.h"

// What kind of value an attribute holds and how it is shown and edited. The registry
// owns the type information once it is attached to an attribute identifier; objects
// hand out copies that they adjust for themselves (read-only, entry mode).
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
    // An object id, and the id of an entity (drawn in the drawing).
    eObjectId,
    eEntityId,
    // The property system's further description types: a point, a reference to another
    // object (a style reference is one to a style), a name template, the id of an object
    // of another drawing, and an accumulated value.
    ePoint,
    eObjectReference,
    eStyleReference,
    eNameTemplate,
    eExternalReference,
    eAccumulation,
    // A colour (a colour index in the value word) and a real scale factor.
    eColor,
    eScale,
  };

  // The values a real attribute accepts: between the bounds, each end in or out.
  struct Range {
    double lower = 0.0;
    double upper = 0.0;
    bool lowerIncluded = true;
    bool upperIncluded = true;
    bool admits(double value) const {
      return (lowerIncluded ? value >= lower : value > lower) && (upperIncluded ? value <= upper : value < upper);
    }
  };

  // How the framework offers a value for editing: 0 not offered, 1 typed in, 2 picked
  // from a list, 3 typed in or picked.
  static constexpr int kEntryNone = 0;
  static constexpr int kEntryTyped = 1;
  static constexpr int kEntryList = 2;
  static constexpr int kEntryTypedOrList = 3;

  // The forms the attribute schemas of the module use.
  static std::unique_ptr<PnAttributeTypeInfo> makeString(int entryMode = kEntryNone);
  static std::unique_ptr<PnAttributeTypeInfo> makeObjectId();
  static std::unique_ptr<PnAttributeTypeInfo> makeEntityId();
  // A general real; the parameter selects the framework's presentation of the number.
  static std::unique_ptr<PnAttributeTypeInfo> makeReal(int parameter);

  explicit PnAttributeTypeInfo(Kind kind);
  // An enumeration kind over the given values; the type information keeps its own copy.
  explicit PnAttributeTypeInfo(const PnvEnumValueList& values);
  ~PnAttributeTypeInfo() override = default;

  Kind kind() const { return m_kind; }

  // The type code handed to the framework with the attribute's definition: it places the
  // attribute among its kind's presentation groups.
  std::uint32_t groupCode() const { return m_groupCode; }
  void setGroupCode(std::uint32_t code) { m_groupCode = code; }

  bool isReadOnly() const { return m_readOnly; }
  void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

  int entryMode() const { return m_entryMode; }
  void setEntryMode(int mode) { m_entryMode = mode; }
  int parameter() const { return m_parameter; }
  void setParameter(int parameter) { m_parameter = parameter; }

  // The range of a real attribute; a value outside it is refused when it is stored
  // through an object's attribute bin. Null: every value.
  const Range* range() const { return m_hasRange ? &m_range : nullptr; }
  void setRange(const Range& range) {
    m_range = range;
    m_hasRange = true;
  }
  // The framework's further property flag of a definition (hidden from the listing).
  bool extraFlag() const { return m_extraFlag; }
  void setExtraFlag(bool flag) { m_extraFlag = flag; }

  // The resource strings of the attribute (display name first, then two further texts;
  // 0 for none) and the resource module they are loaded from (empty: the registering
  // module's own).
  const std::array<int, 3>& resourceIds() const { return m_resourceIds; }
  void setResourceIds(int displayName, int second = 0, int third = 0) { m_resourceIds = {displayName, second, third}; }
  const std::wstring& resourceModule() const { return m_resourceModule; }
  void setResourceModule(std::wstring module) { m_resourceModule = std::move(module); }

  // The enumeration's values; null for every other kind.
  const PnvEnumValueList* enumValues() const { return m_enumValues.get(); }

  // The property system's description: the category the attribute is shown under, the
  // descriptor's option word and the class that describes the values (empty: none).
  const std::wstring& category() const { return m_category; }
  void setCategory(std::wstring category) { m_category = std::move(category); }
  int descriptorOption() const { return m_descriptorOption; }
  void setDescriptorOption(int option) { m_descriptorOption = option; }
  const std::wstring& descriptorClass() const { return m_descriptorClass; }
  void setDescriptorClass(std::wstring name) { m_descriptorClass = std::move(name); }

  // The base module's schema of the attribute: the numbered category it is filed under
  // (0: none) and the source its values are offered from (0: none).
  int schemaCategory() const { return m_schemaCategory; }
  void setSchemaCategory(int category) { m_schemaCategory = category; }
  int valueSource() const { return m_valueSource; }
  void setValueSource(int source) { m_valueSource = source; }

  OxRxObject* clone() const override;

private:
  Kind m_kind;
  std::uint32_t m_groupCode = 0;
  bool m_readOnly = false;
  int m_entryMode = kEntryNone;
  int m_parameter = 0;
  Range m_range;
  bool m_hasRange = false;
  bool m_extraFlag = false;
  std::array<int, 3> m_resourceIds{};
  std::wstring m_resourceModule;
  std::shared_ptr<const PnvEnumValueList> m_enumValues;
  std::wstring m_category;
  int m_descriptorOption = 0;
  std::wstring m_descriptorClass;
  int m_schemaCategory = 0;
  int m_valueSource = 0;
};

// Schema categories and value sources of the base module that the storm-sewer import
// defaults file their attributes under.
namespace PnvSchemaCategory {
inline constexpr int kStormSewerNoStructure = 365;
inline constexpr int kStormSewerCircularStructures = 366;
inline constexpr int kStormSewerRectangularStructures = 367;
inline constexpr int kStormSewerPipes = 368;
inline constexpr int kStormSewerPipeFamilies = 369;
inline constexpr int kStormSewerStructureFamilies = 370;
}  // namespace PnvSchemaCategory
namespace PnvValueSource {
// The part families of the drawing's pipe catalog, and of its structure catalog.
inline constexpr int kPipeFamilies = 33;
inline constexpr int kStructureFamilies = 34;
}  // namespace PnvValueSource
