// PnAppKmx.h — the family's application base of object modules.
#pragma once
#include "ev/EvAppKmx.h"

// Adds the family's second name of the application (the name without its release
// number) to the framework's application base.
class PnAppKmx : public EvAppKmx {
  OX_DECLARE_MEMBERS(PnAppKmx)
public:
  PnAppKmx(const wchar_t* appName, void* instanceHandle, EvExtensionModule* extensionModule,
           const wchar_t* baseName);
  ~PnAppKmx() override = default;

  // The name the base layer exposes: the second construction name.
  const EvRmCString& baseName() const { return m_baseName; }

private:
  EvRmCString m_baseName;
};
