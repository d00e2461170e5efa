// OxDbFilerLimits.cpp — item sizes and count checks of the item filers.
#include "ox/OxDbFilerLimits.h"

#include <string>

#include "ox/OxDbItemFiler.h"

// Gives the smallest encoded size of each item kind and uses such sizes to refuse counts that the
// remaining input cannot hold. The size is one kind byte plus the payload: 1 + 4 = 5 for an empty
// string, 1 + 24 = 25 for a 3D point. A caller checks a count just after reading it, before
// reserving memory.
std::size_t oxdbMinItemBytes(OxDbItem::Type type) {
  std::size_t payload = 0;
  switch (type) {
    case OxDbItem::kBool:
    case OxDbItem::kInt8:
    case OxDbItem::kUInt8: payload = 1; break;
    case OxDbItem::kInt16:
    case OxDbItem::kUInt16: payload = 2; break;
    case OxDbItem::kInt32:
    case OxDbItem::kUInt32:
    case OxDbItem::kString:
    case OxDbItem::kBytes: payload = 4; break;
    case OxDbItem::kInt64:
    case OxDbItem::kUInt64:
    case OxDbItem::kDouble:
    case OxDbItem::kHandle:
    case OxDbItem::kHardPointerId:
    case OxDbItem::kSoftPointerId:
    case OxDbItem::kHardOwnershipId:
    case OxDbItem::kSoftOwnershipId: payload = 8; break;
    case OxDbItem::kPoint2d:
    case OxDbItem::kVector2d: payload = 16; break;
    case OxDbItem::kPoint3d:
    case OxDbItem::kVector3d: payload = 24; break;
  }
  return 1 + payload;
}

bool oxdbCheckCount(OxDbDwgFiler* filer, std::uint64_t count, std::size_t minBytesEach) {
  if (filer == nullptr || filer->filerStatus() != Oxad::eOk) return false;
  const auto* items = dynamic_cast<const OxDbItemFiler*>(filer);
  // Also keeps a zero size away from the division below. With 100 bytes left and 9 each, 100 / 9
  // gives 11, so 11 entries pass and 12 fail.
  if (items == nullptr || minBytesEach == 0) return true;
  // Divided rather than multiplied, so a huge count cannot wrap around.
  if (count <= items->bytesLeft() / minBytesEach) return true;
  filer->setError(Oxad::eFilerError,
                  L"a count of " + std::to_wstring(count) + L" entries is larger than the data left");
  return false;
}
