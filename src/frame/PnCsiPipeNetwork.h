// PnCsiPipeNetwork.h — the settings category of the pipe-network command settings (the root node "PnPipeNetwork" and its command nodes).
#pragma once

// The category class the nodes of this category are declared with. Its attribute schema
// is registered once the group "PnCsiPipeNetwork" is registered with the base module.
class PnCsiPipeNetwork {
public:
  static constexpr const wchar_t* kCategoryName = L"PnCsiPipeNetwork";
  static constexpr const wchar_t* kClassName = kCategoryName;
  // Registers the attribute names and definitions of the category's settings.
  static void registerAttributeSchema();
};

// The command settings' names with their display names, once per process (a second call
// registers nothing).
void registerPipeNetworkSettingNames();
// The command settings' type information; each call makes and registers a new set.
void registerPipeNetworkSettingTypes();
