// PnLandLabelStyleKind.cpp — the registered label-style kinds.
#include "land/PnLandLabelStyleKind.h"

#include <algorithm>

namespace {

// Keeps the list of live kind objects, which enter themselves when constructed and leave when
// destroyed. The list is made on first use and never deleted, so objects with static lifetime can
// use it whatever their order of construction and destruction.
std::vector<const PnLandLabelStyleKind*>& kinds() {
  static auto* list = new std::vector<const PnLandLabelStyleKind*>;
  return *list;
}

}  // namespace

PnLandLabelStyleKind::PnLandLabelStyleKind(const EvRmCString& className, std::uint32_t styleKind)
    : m_className(className), m_styleKind(styleKind) {
  kinds().push_back(this);
}

PnLandLabelStyleKind::~PnLandLabelStyleKind() {
  auto& list = kinds();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::uint32_t PnLandLabelStyleKind::kindOf(const wchar_t* className) {
  // Of two entries for one name, the earlier registered answers.
  for (const PnLandLabelStyleKind* k : kinds())
    if (k->m_className.equalsNoCase(className)) return k->m_styleKind;
  return 0;
}

const std::vector<const PnLandLabelStyleKind*>& PnLandLabelStyleKind::all() { return kinds(); }
