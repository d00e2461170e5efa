// PnServiceImpIniterBase.cpp — initializers enter and leave the initializer registry.
#include "frame/PnServiceImpIniterBase.h"

#include "frame/PnServiceRegistries.h"

PnServiceImpIniterBase::PnServiceImpIniterBase() { serviceInitializerRegistry().insert(this); }

PnServiceImpIniterBase::~PnServiceImpIniterBase() { serviceInitializerRegistry().erase(this); }
