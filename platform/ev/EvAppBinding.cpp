// EvAppBinding.cpp — the process-wide list of application bindings.
#include "ev/EvAppBinding.h"

#include <algorithm>

namespace {

// Never destroyed: bindings of modules unmapped at exit remove themselves from it.
std::vector<const EvAppBinding*>& bindings() {
  static auto* list = new std::vector<const EvAppBinding*>;
  return *list;
}

}  // namespace

EvAppBinding::EvAppBinding(const EvRmCString& appName, const EvClassRecord& record)
    : m_appName(appName), m_record(&record) {
  bindings().push_back(this);
}

EvAppBinding::~EvAppBinding() {
  auto& list = bindings();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<const EvClassRecord*> EvAppBinding::recordsBoundTo(const wchar_t* appName) {
  std::vector<const EvClassRecord*> out;
  for (const EvAppBinding* b : bindings())
    if (b->appName().equalsNoCase(appName)) out.push_back(b->m_record);
  return out;
}
