// PnServiceImpIniterBase.h — base of the objects that create and destroy a module's services.
#pragma once

// Every live initializer is in the initializer registry: addServiceDependencies creates
// the services of all of them at load, destroyAllServices destroys them at unload.
class PnServiceImpIniterBase {
public:
  PnServiceImpIniterBase();
  virtual ~PnServiceImpIniterBase();
  PnServiceImpIniterBase(const PnServiceImpIniterBase&) = delete;
  PnServiceImpIniterBase& operator=(const PnServiceImpIniterBase&) = delete;

  virtual void create() = 0;
  virtual void destroy() = 0;
};
