// PnPartsListNode.cpp — exchange filing and child audits of the parts-list tree nodes.
#include "partslist/PnPartsListNode.h"

#include <string>

#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxRxClass.h"
#include "pnv/PnDbTreeNode.h"

namespace {

// What the framework's audit reports as the repair of a child that fails its check.
constexpr wchar_t kChildRepair[] = L"erased when errors are fixed";

}  // namespace

// The base's filing arrives as a callback so that the filer type can be tested before anything is
// written. The class marker follows the base's part, the order zexIn expects.
Oxad::ErrorStatus PnPartsListNode::zexOut(OxDbDxfFiler* filer, const std::function<Oxad::ErrorStatus()>& base,
                                          const wchar_t* className) {
  if (filer->filerType() == OxDb::kFileFiler) return Oxad::eNotImplemented;
  if (const Oxad::ErrorStatus es = base(); es != Oxad::eOk) return es;
  filer->writeSubclassMarker(className);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnPartsListNode::zexIn(OxDbDxfFiler* filer, const std::function<Oxad::ErrorStatus()>& base,
                                         const wchar_t* className) {
  if (filer->filerType() == OxDb::kFileFiler) {
    // The error is set on the filer as well as returned, whereas zexOut just returns its refusal.
    filer->setError(Oxad::eBadDxfSequence, PnDbTreeNode::kExchangeFormatNotSupported);
    return Oxad::eBadDxfSequence;
  }
  if (const Oxad::ErrorStatus es = base(); es != Oxad::eOk) return es;
  // The base must have read its part first, so that the filer stands at this class's marker.
  if (!filer->atSubclassData(className)) return Oxad::eBadDxfSequence;
  return filer->filerStatus();
}

Oxad::ErrorStatus PnPartsListNode::auditChildren(OxDbAuditInfo* info, int count,
                                                 const std::function<OxDbObjectId(int orderIndex)>& childAt,
                                                 const OxRxClass* expected) {
  Oxad::ErrorStatus result = Oxad::eOk;
  for (int i = 0; i < count; ++i) {
    const OxDbObjectId id = childAt(i);
    OxDbObject* child = nullptr;
    Oxad::ErrorStatus check = oxdbOpenObject(child, id, OxDb::kForRead);
    // The open accepts any OxDbObject, so the class is tested separately. Both flags are read
    // before the close, since the child must not be used after it.
    if (check == Oxad::eOk) {
      const bool expectedClass = child->isKindOf(expected);
      const bool proxy = child->isProxy();
      child->close();
      if (expectedClass) continue;
      check = proxy ? Oxad::eWasProxy : Oxad::eNotThatKindOfClass;
    }
    result = check;
    // A slot without an id has nothing to name or erase, so it affects the result but not the
    // error count.
    if (id.isNull()) continue;
    info->printError(expected->name(), L"", Oxad::errorStatusText(check), kChildRepair);
    info->errorsFound(1);
    if (!info->fixErrors() || oxdbOpenObject(child, id, OxDb::kForWrite) != Oxad::eOk) continue;
    if (child->isKindOf(expected) && child->erase() == Oxad::eOk) info->errorsFixed(1);
    child->close();
  }
  // A child repaired above still leaves its failed status here.
  return result;
}
