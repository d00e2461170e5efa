// PnCatalogScriptSlot.h — the process-wide script host slot of calculated catalog columns.
#pragma once

class ComScriptHost;
class ComVariant;

// The calculated-column evaluation creates its script host on first use and keeps it,
// with one value slot, here until the catalog releases it or the module is unmapped.
// Both slots are null until that evaluation fills them; whoever fills them releases them.
class PnCatalogScriptSlot {
public:
  static ComScriptHost*& scriptHost() { return s_scriptHost; }
  static ComVariant*& value() { return s_value; }

private:
  static inline ComScriptHost* s_scriptHost = nullptr;
  static inline ComVariant* s_value = nullptr;
};
