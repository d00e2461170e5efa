// EvExtensionModule.cpp — the framework's chain of extension modules.
#include "ev/EvExtensionModule.h"

#include <algorithm>

namespace {

// Keeps the initialised records in one list of pointers it does not own. A record joins in
// initialize and leaves in terminate, which the destructor also calls, so no destroyed record
// stays listed. The list itself is never deleted.
std::vector<const EvExtensionModule*>& moduleChain() {
  static auto* chain = new std::vector<const EvExtensionModule*>;
  return *chain;
}

}  // namespace

EvExtensionModule::~EvExtensionModule() { terminate(); }

bool EvExtensionModule::initialize(void* instanceHandle) {
  if (instanceHandle == nullptr || m_instance != nullptr) return false;
  m_instance = instanceHandle;
  moduleChain().push_back(this);
  return true;
}

void EvExtensionModule::terminate() {
  if (m_instance == nullptr) return;
  auto& chain = moduleChain();
  chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
  m_instance = nullptr;
}

const std::vector<const EvExtensionModule*>& EvExtensionModule::chain() { return moduleChain(); }
