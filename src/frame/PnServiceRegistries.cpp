// PnServiceRegistries.cpp — initializer and live-service sets.
#include "frame/PnServiceRegistries.h"

#include <vector>

#include "frame/PnServiceImpIniterBase.h"

// Holds the sets that initializers and services enter in their constructors and leave in their
// destructors. As function-local statics, they exist before the first insert, even one made by
// another source file's static initialisation; destroyAllServices walks the initializers.
std::unordered_set<PnServiceImpIniterBase*>& serviceInitializerRegistry() {
  static std::unordered_set<PnServiceImpIniterBase*> registry;
  return registry;
}

std::unordered_set<PnServiceImpRoot*>& liveServiceRegistry() {
  static std::unordered_set<PnServiceImpRoot*> registry;
  return registry;
}

void destroyAllServices() {
  const std::vector<PnServiceImpIniterBase*> initializers(serviceInitializerRegistry().begin(),
                                                          serviceInitializerRegistry().end());
  for (PnServiceImpIniterBase* initializer : initializers) initializer->destroy();
}
