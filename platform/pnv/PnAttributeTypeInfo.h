// PnAttributeTypeInfo.h — the type information the base module keeps for an attribute.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ox/OxDbObjectId.h"
#include "ox/OxRxObject.h"
#include "pnv/PnvEnumValueList.h"

class OxRxClass;
struct PnvStandardReference;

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
    // The measures of network parts: plan coordinates (northing, easting), sizes of a
    // cross-section, plan directions and bearings, slopes, flow rates, stations along a
    // reference line (PnAttributeTypeInfoDerivedStation), the left/right side of a line and
    // counts of things.
    eCoordinate,
    eDimension,
    eDirection,
    eSlope,
    eFlow,
    eStation,
    eSide,
    eCount,
    // A rotation angle about the vertical and a duration (times of concentration).
    eRotation,
    eTime,
    // A size on paper, shown at the drawing's scale (plot heights), and a known flow.
    eDrawingScaleSize,
    eKnownFlow,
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

  // A kind made with the argument its table names ("distance: true", "text: false"): the
  // framework's variant of the kind's presentation (a real kind in drawing units or as a
  // plain number, a text that may or may not be edited as a name).
  static std::unique_ptr<PnAttributeTypeInfo> make(Kind kind, bool variant);

  explicit PnAttributeTypeInfo(Kind kind);
  // An enumeration kind over the given values; the type information keeps its own copy.
  explicit PnAttributeTypeInfo(const PnvEnumValueList& values);
  ~PnAttributeTypeInfo() override = default;

  Kind kind() const { return m_kind; }
  // The kinds whose values are reals (the range applies to them).
  bool isRealKind() const;
  // The argument the kind was made with; false for a kind made without one.
  bool hasVariant() const { return m_hasVariant; }
  bool variant() const { return m_variant; }

  // The type code handed to the framework with the attribute's definition: it places the
  // attribute among its kind's presentation groups.
  std::uint32_t groupCode() const { return m_groupCode; }
  void setGroupCode(std::uint32_t code) { m_groupCode = code; }

  bool isReadOnly() const { return m_readOnly; }
  void setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    m_readOnlySet = true;
  }
  // Whether the read-only flag was ever set (to true or to false) or is the default.
  bool isReadOnlySet() const { return m_readOnlySet; }
  // The framework's edit code of the attribute (how its editor treats the value); 0 and
  // not set by default.
  bool hasEditCode() const { return m_hasEditCode; }
  int editCode() const { return m_editCode; }
  void setEditCode(int code) {
    m_editCode = code;
    m_hasEditCode = true;
  }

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
  // The display name and the description as the first two resource strings, each with
  // the resource module it is loaded from when one is named; a text without a module of
  // its own comes from the default module of the resource manager.
  void setDisplayName(int resourceId) { m_resourceIds[0] = resourceId; }
  void setDisplayName(int resourceId, std::wstring module) {
    m_resourceIds[0] = resourceId;
    m_displayNameModule = std::move(module);
    m_hasDisplayNameModule = true;
  }
  void setDescription(int resourceId, std::wstring module) {
    m_resourceIds[1] = resourceId;
    m_descriptionModule = std::move(module);
    m_hasDescriptionModule = true;
  }
  int displayNameResource() const { return m_resourceIds[0]; }
  int descriptionResource() const { return m_resourceIds[1]; }
  bool hasDisplayNameModule() const { return m_hasDisplayNameModule; }
  const std::wstring& displayNameModule() const { return m_displayNameModule; }
  bool hasDescriptionModule() const { return m_hasDescriptionModule; }
  const std::wstring& descriptionModule() const { return m_descriptionModule; }

  // The class whose objects a value names or whose numbering a name template uses (the
  // object-reference, object-id and name-template kinds); null for none.
  const OxRxClass* classFilter() const { return m_classFilter; }
  void setClassFilter(const OxRxClass* cls) { m_classFilter = cls; }
  // The entry of the registry's standard reference settings an object reference uses
  // (PnvAttributeRegistry::standardReference); -1 for none.
  int standardReference() const { return m_standardReference; }
  void setStandardReference(const PnvStandardReference& entry);
  // The numbering service's class code a name template counts under; 0 for none.
  std::uint32_t numberingClassCode() const { return m_numberingClassCode; }
  void setNumberingClassCode(std::uint32_t code) { m_numberingClassCode = code; }

  // The enumeration's values; null for every other kind.
  const PnvEnumValueList* enumValues() const { return m_enumValues.get(); }

  // The property system's description: the category the attribute is shown under, the
  // descriptor's option word and the class that describes the values (empty: none).
  // A text the property shows in place of a value it cannot give (empty: none).
  const std::wstring& text() const { return m_text; }
  void setText(std::wstring text) { m_text = std::move(text); }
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

protected:
  void setVariant(bool variant) {
    m_variant = variant;
    m_hasVariant = true;
  }

private:
  Kind m_kind;
  bool m_variant = false;
  bool m_hasVariant = false;
  std::uint32_t m_groupCode = 0;
  bool m_readOnly = false;
  bool m_readOnlySet = false;
  int m_editCode = 0;
  bool m_hasEditCode = false;
  int m_entryMode = kEntryNone;
  int m_parameter = 0;
  Range m_range;
  bool m_hasRange = false;
  bool m_extraFlag = false;
  std::array<int, 3> m_resourceIds{};
  std::wstring m_resourceModule;
  std::wstring m_displayNameModule;
  bool m_hasDisplayNameModule = false;
  std::wstring m_descriptionModule;
  bool m_hasDescriptionModule = false;
  const OxRxClass* m_classFilter = nullptr;
  int m_standardReference = -1;
  std::uint32_t m_numberingClassCode = 0;
  std::shared_ptr<const PnvEnumValueList> m_enumValues;
  std::wstring m_text;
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

// The station kind of values measured along a reference line (an alignment): the line
// the stations are shown along is named per object (a pipe hands its reference
// alignment to the copy it gives out), so that a property display can convert them.
class PnAttributeTypeInfoDerivedStation : public PnAttributeTypeInfo {
  OX_DECLARE_MEMBERS(PnAttributeTypeInfoDerivedStation)

public:
  // The station presentation's parameter, its variant and the line (null: none yet).
  PnAttributeTypeInfoDerivedStation(int parameter, bool variant, const OxDbObjectId& referenceLine);
  const OxDbObjectId& referenceLine() const { return m_referenceLine; }
  void setReferenceLine(const OxDbObjectId& id) { m_referenceLine = id; }
  OxRxObject* clone() const override;

private:
  OxDbObjectId m_referenceLine;
};
