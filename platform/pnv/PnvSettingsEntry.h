// PnvSettingsEntry.h — the base module's entry for one category of command settings.
#pragma once

// One per settings category, created by the category's getter on first use. It carries
// no data of the module's: the base module reaches a category's settings through it.
class PnvSettingsEntry {
public:
  virtual ~PnvSettingsEntry() = default;
};
