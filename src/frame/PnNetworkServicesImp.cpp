// PnNetworkServicesImp.cpp — creating, publishing and withdrawing the network services.
#include "frame/PnNetworkServicesImp.h"

#include "ev/EvDelegate.h"
#include "frame/PnNetworkAppNames.h"
#include "frame/PnNetworkEventReactor.h"
#include "frame/PnServiceImpIniter.h"
#include "frame/PnServiceKeys.h"
#include "frame/PnServiceLookup.h"
#include "land/PnLandDrawingDelegate.h"
#include "ox/OxRxDictionary.h"
#include "ox/OxRxDynamicLinker.h"
#include "ox/OxRxSystem.h"

namespace {

// The initializer exists from static initialization on, before the host's first message.
[[maybe_unused]] const PnServiceImpIniter<PnNetworkServicesImp>& g_initializer =
    boost::serialization::singleton<PnServiceImpIniter<PnNetworkServicesImp>>::get_const_instance();

}  // namespace

PnServiceImpIniterBase& networkServicesInitializer() {
  return boost::serialization::singleton<PnServiceImpIniter<PnNetworkServicesImp>>::get_mutable_instance();
}

PnNetworkServicesImp::PnNetworkServicesImp() : m_eventReactor(new PnNetworkEventReactor) {
  const Oxad::ErrorStatus es =
      EvDelegates::registerApplication(kPnNetworkAppName, PnLandDrawingDelegate::delegateClass());
  if (es == Oxad::eOk)
    m_delegate = EvDelegates::delegateFor(kPnNetworkAppName);
  else
    EvStatusReport::report(es);
}

PnNetworkServicesImp::~PnNetworkServicesImp() {
  delete m_eventReactor;
  m_eventReactor = nullptr;
  if (m_delegate != nullptr) EvDelegates::release(kPnNetworkAppName);
  m_delegate = nullptr;
}

EvDrawingRecord* PnNetworkServicesImp::getDrawingRecord(OxDbDatabase* db) {
  return m_delegate ? m_delegate->drawingRecord(db) : nullptr;
}

void PnNetworkServicesImp::notifyDelegate(OxDbDatabase* db) {
  if (m_delegate) m_delegate->notify(db);
}

// The move of legacy property mappings is the network event reactor's part of the
// services and comes with it; until then a drawing is left as it is.
void PnNetworkServicesImp::cleanUpDrawing(OxDbDatabase*) {}

void PnNetworkServicesImp::registerService() {
  OxRxDynamicLinker* linker = oxrxDynamicLinker();
  if (linker == nullptr) return;
  linker->registerService(networkServicesTypeName(), this);
  addDependency();
}

bool PnNetworkServicesImp::unregisterService() {
  PnNetworkServices* published = getNetworkServices();
  if (published == nullptr) return false;
  published->removeDependency();
  // Looked up again, quietly: a missing dictionary only means there is nothing to take out.
  auto* services = OxRxDictionary::cast(oxrxSysRegistry()->at(OX_SERVICE_DICTIONARY));
  if (services == nullptr) return false;
  return services->remove(networkServicesTypeName()) != nullptr;
}
