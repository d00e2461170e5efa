// PnPipePropMap.h — the property map of new pipes: shape, inner dimensions, wall, end elevations and family.
#pragma once
#include "partslist/PnNetworkPropMapBase.h"

// Defaults from the default pipe size of the current catalog; the end elevations form
// alternative groups (invert, pipe elevation, crown) at each end.
class PnPipePropMap : public PnNetworkPropMapBase {
public:
  explicit PnPipePropMap(const OxRxClass* runtimeClass);

  void setProperty(const PropertyMapEntry& entry) override;
  // SweptShape names give their display names, family ids the pipe family's name.
  void getValueDisplayText(std::wstring& text, const std::wstring& value) const override;
  bool isPropertyApplicable(const std::wstring& name) override;
  bool hasValueChoices(const std::wstring& name) const override;
  bool isAlternativeProperty(const std::wstring& name) const override;
  void getAlternativeProperties(std::vector<std::wstring>& names, const std::wstring& name) const override;
  void initProperties() override;
  void fillFamilyChoices(PropertyMapEntry& entry) override;
};
