// PnNetworkServicesTest.cpp — the network services, the service look-ups and the dependencies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <typeinfo>

#include "FrameTestSupport.h"
#include "ev/EvDelegate.h"
#include "frame/PnNetworkApp.h"
#include "frame/PnNetworkAppNames.h"
#include "frame/PnNetworkEventReactor.h"
#include "frame/PnNetworkModule.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnNetworkServicesImp.h"
#include "frame/PnServiceImpIniterBase.h"
#include "frame/PnServiceKeys.h"
#include "frame/PnServiceLookup.h"
#include "land/PnLandDrawingDelegate.h"
#include "land/PnLandServices.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxRxDictionary.h"
#include "ox/OxRxEvent.h"
#include "ox/OxRxPublishedService.h"
#include "ox/OxRxSystem.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvBaseModule.h"
#include "siblings/PnuColServices.h"

namespace {

// Follows the network services from publication to withdrawal through state the whole process
// shares: the service dictionary, the dependency counts, the event reactors and the registered
// delegates. The first tests run with the module loaded, and the fixture tests start from an
// unloaded module and rebuild only the part they need. The last group runs in child processes,
// because a look-up caches the id it finds and a process that has already looked up cannot show
// the first call.
OxRxDictionary* serviceDictionary() { return OxRxDictionary::cast(oxrxSysRegistry()->at(OX_SERVICE_DICTIONARY)); }

std::uint32_t dependencies(const OxRxService& service) { return service.dependencyCount(); }

}  // namespace

TEST(PnNetworkServices, AreFoundUnderTheWideFormOfTheirTypeName) {
  const char* raw = typeid(PnNetworkServices).name();
  // The range constructor widens the name one char at a time without decoding it, so the key has
  // whatever spelling typeid gives on the platform.
  const std::wstring key(raw, raw + std::char_traits<char>::length(raw));
  EXPECT_EQ(networkServicesTypeName(), key);
  PnNetworkServices* services = getNetworkServices();
  ASSERT_NE(services, nullptr);
  EXPECT_EQ(serviceDictionary()->at(key), services);
  EXPECT_EQ(services->isA()->name(), L"PnNetworkServices");
  EXPECT_TRUE(hasNetworkServices());
  EXPECT_TRUE(hasBaseServices());
  EXPECT_TRUE(hasLandServices());
  EXPECT_TRUE(hasColServices());
}

TEST(PnNetworkServices, HoldTheirOwnDependencyAndTheApplications) {
  PnNetworkServices* services = getNetworkServices();
  ASSERT_NE(services, nullptr);
  // One dependency is taken by the initializer on the services themselves and one by the
  // application, which makes 2. The other three services are counted here by the application
  // alone, hence 1 each.
  EXPECT_EQ(dependencies(*services), 2u);
  EXPECT_EQ(dependencies(*getBaseServices()), 1u);
  EXPECT_EQ(dependencies(*getLandServices()), 1u);
  EXPECT_EQ(dependencies(*getColServices()), 1u);
}

TEST(PnNetworkServices, HandDrawingRecordsOutThroughTheDelegate) {
  PnNetworkServices* services = getNetworkServices();
  ASSERT_NE(services, nullptr);
  OxDbDatabase db;
  EvDrawingRecord* record = services->getDrawingRecord(&db);
  ASSERT_NE(record, nullptr);
  record->add(OxDbObjectId(), 1214);
  // The same pointer comes back while the drawing's record is pending, so the entry added through
  // the first pointer is still in it.
  EXPECT_EQ(services->getDrawingRecord(&db), record);
  EXPECT_EQ(record->entries().size(), 1u);
  services->notifyDelegate(&db);
  // The record is fetched again instead of reusing the earlier pointer, since the rule concerns
  // what a caller gets after the notification: a record with no entries.
  EXPECT_TRUE(services->getDrawingRecord(&db)->entries().empty());
  EXPECT_EQ(services->getDrawingRecord(nullptr), nullptr);
}

using PnNetworkServicesUnloaded = frametest::UnloadedModuleTest;

TEST_F(PnNetworkServicesUnloaded, UnloadRemovesTheServicesAndEveryDependency) {
  EXPECT_EQ(getNetworkServices(), nullptr);
  EXPECT_FALSE(serviceDictionary()->has(networkServicesTypeName()));
  // Unloading drops the counts from 1 to 0 but leaves these three services published; the calls
  // dereference them, so they must still be found.
  EXPECT_EQ(dependencies(*getBaseServices()), 0u);
  EXPECT_EQ(dependencies(*getLandServices()), 0u);
  EXPECT_EQ(dependencies(*getColServices()), 0u);
  EXPECT_EQ(EvDelegates::delegateFor(kPnNetworkAppName), nullptr);
}

TEST_F(PnNetworkServicesUnloaded, TheInitializerPublishesServicesWithOneDependencyOnThemselves) {
  // The unloaded module has no runtime classes, so they are made again before the initializer
  // publishes an object of one of them.
  createModuleClasses();
  // Other code may have reactors attached already, so the count is compared with this starting
  // value and not with a fixed number.
  const std::size_t reactors = oxrxEvent()->numReactors();
  networkServicesInitializer().create();
  PnNetworkServices* services = getNetworkServices();
  ASSERT_NE(services, nullptr);
  EXPECT_EQ(dependencies(*services), 1u);
  // The reactor and the delegate are read from the implementation class, which the published
  // pointer reaches only through a cast.
  auto* imp = dynamic_cast<PnNetworkServicesImp*>(services);
  ASSERT_NE(imp, nullptr);
  EXPECT_NE(imp->eventReactor(), nullptr);
  EXPECT_NE(imp->delegate(), nullptr);
  // The event reactor and the delegate's watcher of destroyed drawings.
  EXPECT_EQ(oxrxEvent()->numReactors(), reactors + 2);
  networkServicesInitializer().destroy();
  EXPECT_EQ(getNetworkServices(), nullptr);
  // Returning to the starting count shows that destroy() detached both reactors; one left behind
  // would still be called for later events.
  EXPECT_EQ(oxrxEvent()->numReactors(), reactors);
}

TEST_F(PnNetworkServicesUnloaded, WithoutTheLandServicesTheDependenciesStopAfterTheBaseServices) {
  createModuleClasses();
  // Withdrawing takes the land services out of the look-up, while object() below still reaches the
  // instance to read its count.
  OxRxPublishedService<PnLandServices>::withdraw();
  PnNetworkApp* app = getNetworkApp();
  // Dependencies are taken in the order base, land, col, and the first missing service ends the
  // work. The base count therefore stays at 1, with nothing rolled back, and the col count is
  // still 0.
  EXPECT_EQ(app->addServiceDependencies(), Oxad::eMissingService);
  EXPECT_EQ(dependencies(*getBaseServices()), 1u);
  EXPECT_EQ(dependencies(OxRxPublishedService<PnLandServices>::object()), 0u);
  EXPECT_EQ(dependencies(*getColServices()), 0u);
  // The services were made before the dependencies were taken: only their own.
  ASSERT_NE(getNetworkServices(), nullptr);
  EXPECT_EQ(dependencies(*getNetworkServices()), 1u);

  // Removal has to cope with a half-finished add: it gives back the base dependency and takes the
  // network services down although the land services cannot be looked up.
  app->removeServiceDependencies();
  EXPECT_EQ(dependencies(*getBaseServices()), 0u);
  EXPECT_EQ(getNetworkServices(), nullptr);
}

TEST_F(PnNetworkServicesUnloaded, WithEveryServiceTheDependenciesAreTakenAndRemoveDropsThemAll) {
  createModuleClasses();
  PnNetworkApp* app = getNetworkApp();
  ASSERT_EQ(app->addServiceDependencies(), Oxad::eOk);
  EXPECT_EQ(dependencies(*getBaseServices()), 1u);
  EXPECT_EQ(dependencies(*getLandServices()), 1u);
  EXPECT_EQ(dependencies(*getColServices()), 1u);
  ASSERT_NE(getNetworkServices(), nullptr);
  // The initializer's own dependency plus the one the application adds last make 2, against 1 when
  // the add stops early.
  EXPECT_EQ(dependencies(*getNetworkServices()), 2u);
  // The application is also entered by name at the end of the base module's list of dependents.
  EXPECT_EQ(PnvBaseModule::instance().serviceDependents().back(), kPnNetworkAppName);

  EXPECT_EQ(app->removeServiceDependencies(), Oxad::eOk);
  EXPECT_EQ(dependencies(*getBaseServices()), 0u);
  EXPECT_EQ(dependencies(*getLandServices()), 0u);
  EXPECT_EQ(dependencies(*getColServices()), 0u);
  EXPECT_EQ(getNetworkServices(), nullptr);
  // A second removal takes no count below zero.
  app->removeServiceDependencies();
  EXPECT_EQ(dependencies(*getBaseServices()), 0u);
}

TEST_F(PnNetworkServicesUnloaded, TheCachedIdIsUsedAfterRemovalAndFindsTheServicesPutBack) {
  createModuleClasses();
  // An earlier look-up in this process filled the record, and the unload did not reset it. Without
  // that earlier look-up the id would be 0 and the next check would end the test.
  const std::uint32_t cached = networkServicesRecord().id;
  ASSERT_NE(cached, 0u);
  EXPECT_EQ(getNetworkServices(), nullptr);
  EXPECT_EQ(networkServicesRecord().id, cached);
  networkServicesInitializer().create();
  EXPECT_NE(getNetworkServices(), nullptr);
  // The dictionary gives the key the same id when the services are put back, so the old cached id
  // finds the new object without a search by name.
  EXPECT_EQ(networkServicesRecord().id, cached);
  EXPECT_EQ(serviceDictionary()->idAt(networkServicesTypeName()), cached);
  networkServicesInitializer().destroy();
}

TEST_F(PnNetworkServicesUnloaded, AFrameworkRefusalLeavesTheServicesWithoutDelegate) {
  // Taking the application's name first, with another delegate class, makes the module's own
  // registration during the load fail as a duplicate.
  ASSERT_EQ(EvDelegates::registerApplication(kPnNetworkAppName, PnLandDrawingDelegate::delegateClass()), Oxad::eOk);
  const std::size_t reports = EvStatusReport::reportCount();
  pntest::PnModuleEnvironment::load();
  ASSERT_NE(getNetworkServices(), nullptr);
  // The refusal is reported once and the load goes on: the services are published, only without a
  // delegate.
  EXPECT_EQ(EvStatusReport::reportCount(), reports + 1);
  EXPECT_EQ(EvStatusReport::lastReported(), Oxad::eDuplicateRecordName);
  OxDbDatabase db;
  EXPECT_EQ(getNetworkServices()->getDrawingRecord(&db), nullptr);
  // Without a delegate there is no record to hand out and nobody to notify, so this call must
  // simply return.
  getNetworkServices()->notifyDelegate(&db);
  pntest::PnModuleEnvironment::unload();
  // The services released no delegate they did not take.
  EXPECT_NE(EvDelegates::delegateFor(kPnNetworkAppName), nullptr);
  // The test made this registration and has to release it, or the next load would meet the same
  // duplicate name.
  EvDelegates::release(kPnNetworkAppName);
}

// A process that has done nothing yet: the look-ups run before anything is registered.
TEST(PnNetworkServicesFreshProcess, BeforeRegistrationTheLookUpAnswersNullAndCachesNothing) {
  // In the threadsafe style the child process runs the test program anew up to this statement,
  // instead of continuing as a bare fork of the current process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const pntest::FreshProcessScope fresh;
  // Each exit code names the step that failed: 1 means something was found or cached before
  // registration, 2 that the load was refused, 3 that the look-up still failed after it. An empty
  // first answer must not be cached, or step 3 could not succeed.
  EXPECT_EXIT(
      {
        if (getNetworkServices() != nullptr || networkServicesRecord().id != 0) std::exit(1);
        PnSiblingModules::loadAll();
        if (oxrxEntryPoint(OxRx::kLoadAppMsg, nullptr) != OxRx::kRetOk) std::exit(2);
        if (getNetworkServices() == nullptr || networkServicesRecord().id == 0) std::exit(3);
        oxrxEntryPoint(OxRx::kUnloadAppMsg, nullptr);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(PnNetworkServicesFreshProcess, AMissingServiceDictionaryStopsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const pntest::FreshProcessScope fresh;
  // The dictionary is removed in the child only, so the registry of the test process stays whole.
  // The text is matched against what the child writes to its error stream.
  EXPECT_DEATH(
      {
        oxrxSysRegistry()->remove(OX_SERVICE_DICTIONARY);
        getNetworkServices();
      },
      "Failed to oxrxServiceDictionary pointer!");
}

TEST(PnNetworkServicesFreshProcess, AServiceDictionaryOfAnotherClassStopsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const pntest::FreshProcessScope fresh;
  // The entry exists this time but is not a dictionary, so the cast yields null and the process
  // ends with the same message. The base look-up is used here, which shows that it makes the same
  // check.
  EXPECT_DEATH(
      {
        oxrxSysRegistry()->atPut(OX_SERVICE_DICTIONARY, new OxRxEvent);
        getBaseServices();
      },
      "Failed to oxrxServiceDictionary pointer!");
}

TEST(PnNetworkServicesFreshProcess, APresenceTestCachesTheIdOfTheKeyOfItsFirstCall) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const pntest::FreshProcessScope fresh;
  // The land test is first called with the base services' key and keeps that entry's id.
  // Withdrawing the land services therefore changes nothing for it, and code 2 would mean that the
  // key was read afresh. Only withdrawing the base services turns the answer to false.
  EXPECT_EXIT(
      {
        PnSiblingModules::loadAll();
        // The first call names the base services' key: the land test keeps that entry.
        if (!hasLandServices(getBaseServicesTypeName().c_str())) std::exit(1);
        OxRxPublishedService<PnLandServices>::withdraw();
        if (!hasLandServices()) std::exit(2);
        OxRxPublishedService<PnBaseServices>::withdraw();
        if (hasLandServices()) std::exit(3);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
