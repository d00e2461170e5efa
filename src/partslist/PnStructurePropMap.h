// PnStructurePropMap.h — the property map of new structures: part type, shape, inner dimensions, height, bench, sump and family.
#pragma once
#include "partslist/PnNetworkPropMapBase.h"

// Defaults from the default structure size of the current catalog; the family name and
// family id form the one alternative group.
class PnStructurePropMap : public PnNetworkPropMapBase {
public:
  explicit PnStructurePropMap(const OxRxClass* runtimeClass);

  void setProperty(const PropertyMapEntry& entry) override;
  // BoundingShape and PartType names give their display names, bench codes their bench,
  // family ids the structure family's name.
  void getValueDisplayText(std::wstring& text, const std::wstring& value) const override;
  bool isPropertyApplicable(const std::wstring& name) override;
  bool hasValueChoices(const std::wstring& name) const override;
  bool isAlternativeProperty(const std::wstring& name) const override;
  void getAlternativeProperties(std::vector<std::wstring>& names, const std::wstring& name) const override;
  void initProperties() override;
  void fillFamilyChoices(PropertyMapEntry& entry) override;
};
