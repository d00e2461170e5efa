// PnServiceImp.h — the class family of service implementations.
#pragma once
#include <boost/serialization/singleton.hpp>

#include "frame/PnServiceRegistries.h"

template <class Impl>
class PnServiceImpIniter;

template <class Impl = void, class Interface = void, class A = void, class B = void, class C = void, class D = void>
class PnServiceImp;

// The root: every live service implementation is in the live-services registry; register
// and unregister do nothing at this level.
template <>
class PnServiceImp<void, void, void, void, void, void> {
public:
  PnServiceImp() { liveServiceRegistry().insert(this); }
  virtual ~PnServiceImp() { liveServiceRegistry().erase(this); }
  PnServiceImp(const PnServiceImp&) = delete;
  PnServiceImp& operator=(const PnServiceImp&) = delete;

  virtual void registerService() {}
  // Answers whether an entry was taken out of the service dictionary.
  virtual bool unregisterService() { return false; }
};

// The tie to the singleton that holds the implementation's initializer: making a service
// makes sure the initializer exists.
template <class Impl>
class PnServiceImp<Impl, void, void, void, void, void> : public PnServiceImp<> {
public:
  PnServiceImp() { boost::serialization::singleton<PnServiceImpIniter<Impl>>::get_mutable_instance(); }
  ~PnServiceImp() override = default;
};

// Joins a service interface and its implementation root.
template <class Impl, class Interface>
class PnServiceImp<Impl, Interface, void, void, void, void> : public Interface, public PnServiceImp<Impl> {
public:
  ~PnServiceImp() override = default;
};
