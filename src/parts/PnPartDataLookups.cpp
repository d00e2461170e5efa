// PnPartDataLookups.cpp — attribute reals, context headers and numbered texts.
#include "parts/PnPartDataLookups.h"

#include <string>

#include "catalog/PnDataField.h"
#include "catalog/PnDataRecordDfExt.h"
#include "catalog/PnFieldContextDictionary.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "pnv/PnAttribute.h"
#include "win/WinNoCase.h"

// Small helpers that share no state: they read an attribute as a real, look up and compare field
// contexts, and number texts. When an attribute does not hold its real directly, the result goes
// into that attribute's own cache slot, so a later call on the same attribute can overwrite the
// value behind a pointer returned earlier. Context matching goes by name, not by header identity.
double* getAttributeDoublePtr(PnAttribute& attribute) {
  if (attribute.kind() == PnAttribute::eReal && !attribute.hasValueObject()) return attribute.realValueSlot();
  if (!attribute.computeRealIntoCache()) *attribute.realCacheSlot() = kNoAttributeReal;
  return attribute.realCacheSlot();
}

const PnDataFieldHeader* findFieldContextHeader(int contextId) { return findFieldContextEntry(contextId); }

bool recordHasFieldOfContext(const PnDataRecordDfExt& fields, const PnDataField& field) {
  const PnDataFieldHeader* header = field.getHeader();
  const EvRmCString name = header ? header->getContextName() : EvRmCString();
  if (PnNetworkPartEnumMapMgr::getContextId(name) == PnNetworkPartDataMap::kUnknownId) return false;
  for (int i = 0; i < fields.getFieldCount(); ++i) {
    const PnDataField* other = fields.getFieldAt(i);
    const PnDataFieldHeader* otherHeader = other ? other->getHeader() : nullptr;
    // A field that is itself in the list counts as its own match, so true does not prove that a
    // second field has the context.
    if (otherHeader != nullptr && WinNoCase::equals(otherHeader->getContextName(), name)) return true;
  }
  return false;
}

namespace {

bool appendWith(EvRmCString& text, int n, const wchar_t* separator) {
  if (n < 1) return false;
  text = EvRmCString(std::wstring(text) + separator + std::to_wstring(n));
  return true;
}

}  // namespace

bool appendNumber(EvRmCString& text, int n) { return appendWith(text, n, L""); }

bool appendNumberWithSpace(EvRmCString& text, int n) { return appendWith(text, n, L" "); }
