// PnCsiPipeStructure.h — the settings category of the structure settings (the root node "PnPipeStructure").
#pragma once

// The category class the nodes of this category are declared with. Its attribute schema
// is registered once the group "PnCsiPipeStructure" is registered with the base module.
class PnCsiPipeStructure {
public:
  static constexpr const wchar_t* kCategoryName = L"PnCsiPipeStructure";
  static constexpr const wchar_t* kClassName = kCategoryName;
  // Registers the attribute names and definitions of the category's settings.
  static void registerAttributeSchema();
};
