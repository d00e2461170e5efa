// PnNetworkUtilsAttributeIdLists.cpp — the two parallel attribute-id lists of structures and their lookups.
#include <algorithm>

#include "parts/PnNetworkUtils.h"

namespace {

PnvUInt32List g_listA;
PnvUInt32List g_listB;

// The entry of `to` at the first position of `id` in `from`; 0 when absent or `to` is shorter.
std::uint32_t translate(const PnvUInt32List& from, const PnvUInt32List& to, std::uint32_t id) {
  const auto found = std::find(from.begin(), from.end(), id);
  if (found == from.end()) return 0;
  const int position = static_cast<int>(found - from.begin());
  return position < to.count() ? to.getAt(position) : 0;
}

}  // namespace

PnvUInt32List& PnNetworkUtils::attributeIdListA() { return g_listA; }
PnvUInt32List& PnNetworkUtils::attributeIdListB() { return g_listB; }

bool PnNetworkUtils::getAttributeIdListA(PnvUInt32List& list) {
  list = g_listA;
  return true;
}

bool PnNetworkUtils::getAttributeIdListB(PnvUInt32List& list) {
  list = g_listB;
  return true;
}

std::uint32_t PnNetworkUtils::translateAttributeIdAtoB(std::uint32_t id) { return translate(g_listA, g_listB, id); }
std::uint32_t PnNetworkUtils::translateAttributeIdBtoA(std::uint32_t id) { return translate(g_listB, g_listA, id); }

bool PnNetworkUtils::hasAttributeIndexInListA(std::uint32_t index) {
  return std::any_of(g_listA.begin(), g_listA.end(),
                     [&](std::uint32_t entry) { return (entry & kAttributeIndexMask) == index; });
}

bool PnNetworkUtils::isAttributeIdListed(std::uint32_t id) { return g_listA.contains(id) || g_listB.contains(id); }
