// PnImpObjectHelpers.cpp — guarded attribute writes and the module's proxy flags.
#include "parts/PnImpObjectHelpers.h"

#include "ev/PnDbEntity.h"
#include "ev/PnImpObj.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnvBaseModule.h"

namespace {

// Codes of an attribute change for the base module's change records.
constexpr int kAttributeChangeCode = 11;
constexpr int kAttributeChangeKind = 2;

const int g_moduleProxyFlags = PnvBaseModule::defaultProxyFlags();

}  // namespace

Oxad::ErrorStatus assertWriteEnabledThroughImp(PnImpObj* imp, int changeCode, int changeKind,
                                               const PnAttribute* oldValue) {
  if (imp == nullptr) return Oxad::eInvalidInput;
  // Entities of the framework record what changed; other objects only check and mark.
  if (PnDbEntity* entity = PnDbEntity::cast(imp->ownerObject()))
    return entity->assertWriteEnabledForChange(changeCode, changeKind, oldValue);
  return imp->assertWriteEnabled();
}

int setAttributeIfChanged(PnImpObj* imp, const PnAttribute& attribute) {
  PnAttributeBin* bin = PnAttributeBin::obtain(imp);
  if (bin == nullptr) return 0;
  PnAttribute current(attribute.id());
  const bool stored = bin->getAttribute(current);
  if (stored && current.hasSameValue(attribute)) return 1;
  const Oxad::ErrorStatus es =
      assertWriteEnabledThroughImp(imp, kAttributeChangeCode, kAttributeChangeKind, stored ? &current : nullptr);
  if (es != Oxad::eOk) return es;
  return bin->setAttribute(attribute);
}

int getModuleProxyFlags() { return g_moduleProxyFlags; }
