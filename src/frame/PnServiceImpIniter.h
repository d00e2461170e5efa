// PnServiceImpIniter.h — the initializer of one service implementation, held by a singleton.
#pragma once
#include <new>

#include "frame/PnServiceImpIniterBase.h"

// Exactly one per implementation, held by boost::serialization::singleton and made during
// the module's static initialization, so it is registered before the load message comes.
// create makes the service (which registers itself with the host); destroy unregisters
// and deletes it.
template <class Impl>
class PnServiceImpIniter : public PnServiceImpIniterBase {
public:
  ~PnServiceImpIniter() override = default;

  void create() override {
    if (m_service != nullptr) return;
    m_service = new (std::nothrow) Impl;
    if (m_service == nullptr) return;
    m_service->registerService();
  }

  void destroy() override {
    if (m_service == nullptr) return;
    m_service->unregisterService();
    delete m_service;
    m_service = nullptr;
  }

  Impl* service() const { return m_service; }

private:
  Impl* m_service = nullptr;
};
