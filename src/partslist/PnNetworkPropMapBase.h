// PnNetworkPropMapBase.h — property maps of new pipes and structures: defaults from the current parts list and catalog, and alternative properties.
#pragma once
#include <cstdint>
#include <string>

#include "pnv/PnPropMapBase.h"

class PnGravityContentMatcher;

// The properties a command module may supply when it builds a network part from outside
// data, each with a default value, value types and allowed values. The concrete maps
// (PnPipePropMap, PnStructurePropMap) fill their defaults from the default size the
// content matchers find and keep groups of alternative properties consistent: setting
// one member of a group replaces the group's present entry.
class PnNetworkPropMapBase : public PnPropMapBase {
public:
  explicit PnNetworkPropMapBase(const OxRxClass* runtimeClass) : PnPropMapBase(runtimeClass) {}

  // A pipe map for the class named "PnDbPipe", a structure map for "PnDbStructure"
  // (with case), initialised; null for any other class.
  static PnNetworkPropMapBase* create(const OxRxClass* runtimeClass);

  // A Context vocabulary name gives its display name, an attribute name the attribute's
  // display name; otherwise the name itself.
  void getPropertyDisplayName(std::wstring& text, const std::wstring& name) const override;
  virtual bool isPropertyApplicable(const std::wstring&) { return false; }
  virtual void initProperties() {}
  virtual void fillFamilyChoices(PropertyMapEntry&) {}

  // Bench type codes "0" … "5" name their bench; any other text gives an empty text.
  static void benchTypeDisplayText(std::wstring& text, const std::wstring& code);
  // 1 circular, 2 rectangular, 4 egg-shaped, 8 elliptical; 0 for any other name.
  static std::uint32_t sweptShapeFlag(const std::wstring& name);
  // 1 cylinder, 2 box; 0 for any other name.
  static std::uint32_t boundingShapeFlag(const std::wstring& name);

  std::uint32_t getShapeMask() const { return m_shapeMask; }

  // The property names of the family alternatives.
  static constexpr wchar_t kPartName[] = L"Catalog_PartName";
  static constexpr wchar_t kPartId[] = L"Catalog_PartID";

protected:
  // The default size a matcher without a parts list finds in the current catalog; all 0
  // (found false) when there is none.
  struct DefaultSize {
    bool found = false;
    std::int32_t partType = 0;
    std::int32_t shape = 0;
    double a = 0.0;
    double b = 0.0;
  };
  static DefaultSize defaultSizeOf(PnGravityContentMatcher& matcher);
  // Appends a length entry; it takes the value (and the length code as its value type)
  // only when the default size was found and gives it.
  void appendDimension(const wchar_t* name, const DefaultSize& size, bool given, double value);
  // The shape mask of the named entry: the flag of its value or-ed with the flags of
  // every choice with a text; `all` when that gives none. Kept as the map's mask.
  std::uint32_t recomputeShapeMask(const wchar_t* entryName, std::uint32_t (*flag)(const std::wstring&),
                                   std::uint32_t all);
  // Value-type codes of lengths and elevations in the working drawing's unit system.
  static std::int32_t lengthCode();
  static std::int32_t elevationCode();
  // "%f" of a default dimension.
  static std::wstring formatted(double value);
  // Appends an entry without value or choices.
  PropertyMapEntry& append(const wchar_t* name, std::int32_t propertyType = 0);
  // The entry's choices become the family ids of the current catalog's families of the
  // domain (part type 0: every type), hidden ones included; none without a catalog.
  static void fillChoicesFromCatalog(PropertyMapEntry& entry, std::int32_t domain, std::int32_t partType);
  // The name of the current catalog's family of the id in the domain; false when not found.
  static bool familyName(std::int32_t domain, const std::wstring& familyId, std::wstring& name);
  // The first present entry of the names is replaced by the given one, name included.
  void replaceFirstOf(std::initializer_list<const wchar_t*> names, const PropertyMapEntry& entry);
  // The family group: a family name gets the family choices and replaces a family id
  // entry; a family id has no choices and replaces a family name entry. False for
  // another name.
  bool setFamilyAlternative(const PropertyMapEntry& entry);

private:
  std::uint32_t m_shapeMask = 0;
};
