// PnServiceRegistries.h — the process-wide sets of service initializers and live services.
#pragma once
#include <unordered_set>

class PnServiceImpIniterBase;
template <class Impl, class Interface, class A, class B, class C, class D>
class PnServiceImp;
using PnServiceImpRoot = PnServiceImp<void, void, void, void, void, void>;

// Each set holds the addresses of the live objects of its kind; made on first use under a
// one-time initialisation and destroyed at process exit.
std::unordered_set<PnServiceImpIniterBase*>& serviceInitializerRegistry();
std::unordered_set<PnServiceImpRoot*>& liveServiceRegistry();

// Calls destroy on every registered initializer (on a copy of the set, since destroying
// may change it).
void destroyAllServices();
