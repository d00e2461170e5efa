// OxRxServiceTest.cpp — service dependency counts, the dynamic linker and module loading.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "ox/OxRxDictionary.h"
#include "ox/OxRxDynamicLinker.h"
#include "ox/OxRxModule.h"
#include "ox/OxRxPublishedService.h"
#include "ox/OxRxService.h"
#include "ox/OxRxSystem.h"

namespace {

// Services are published under their type name, so a type of its own keeps this test clear of the
// entries of other services.
class TestService : public OxRxService {};

}  // namespace

TEST(OxRxService, DependencyCountsNeverGoBelowZero) {
  OxRxService service;
  // A removal at zero is ignored and not carried as a debt: with a debt of one, the two additions
  // and one removal that follow would give 0 instead of 1.
  service.removeDependency();
  EXPECT_EQ(service.dependencyCount(), 0u);
  service.addDependency();
  service.addDependency();
  service.removeDependency();
  EXPECT_EQ(service.dependencyCount(), 1u);
  EXPECT_FALSE(service.unloadable());
  service.removeDependency();
  // One removal more than there were additions, to reach the lower limit from above as well.
  service.removeDependency();
  EXPECT_EQ(service.dependencyCount(), 0u);
  EXPECT_TRUE(service.unloadable());
}

TEST(OxRxDynamicLinker, IsInTheSystemRegistryAndPublishesServices) {
  OxRxDynamicLinker* linker = oxrxDynamicLinker();
  ASSERT_NE(linker, nullptr);
  EXPECT_EQ(oxrxSysRegistry()->at(OX_DYNAMIC_LINKER), linker);
  OxRxService service;
  EXPECT_EQ(linker->registerService(L"OxTestService", &service), nullptr);
  auto* services = OxRxDictionary::cast(oxrxSysRegistry()->at(OX_SERVICE_DICTIONARY));
  EXPECT_EQ(services->at(L"OxTestService"), &service);
  // The service is a local variable, so its entry has to go before the test returns, or the
  // registry would keep a dangling pointer.
  services->remove(L"OxTestService");

  int handle = 0;
  linker->registerResidentApplication(&handle);
  // A second registration of the same handle must not add a second entry, which the count below
  // checks.
  linker->registerResidentApplication(&handle);
  EXPECT_TRUE(linker->isResidentApplication(&handle));
  EXPECT_EQ(std::count(linker->residentApplications().begin(), linker->residentApplications().end(), &handle), 1);
}

TEST(OxRxPublishedService, IsFoundUnderItsTypeNameWhilePublished) {
  using Published = OxRxPublishedService<TestService>;
  EXPECT_FALSE(Published::isPublished());
  ASSERT_TRUE(Published::publish());
  auto* services = OxRxDictionary::cast(oxrxSysRegistry()->at(OX_SERVICE_DICTIONARY));
  // The text of a type name depends on the compiler, so the key is derived here, widened character
  // by character, and not spelled out.
  const char* raw = typeid(TestService).name();
  EXPECT_EQ(services->at(std::wstring(raw, raw + std::char_traits<char>::length(raw))), &Published::object());
  Published::withdraw();
  EXPECT_FALSE(Published::isPublished());
  EXPECT_EQ(&Published::object(), &Published::object());  // the object outlives its withdrawal
}

TEST(OxRxModule, LoadsOnlyByAbsolutePathAndOnlyRealModules) {
  std::wstring error;
  // A bare file name would leave the choice of library to the system's search path, so it is
  // refused for its form.
  EXPECT_EQ(OxRxModule::load("libpnnetwork.so", error), nullptr);
  EXPECT_NE(error.find(L"not absolute"), std::wstring::npos);
  // This path is absolute and passes the first check, so the failure comes from opening the file
  // and has its own message.
  EXPECT_EQ(OxRxModule::load("/nonexistent/folder/libnothing.so", error), nullptr);
  EXPECT_NE(error.find(L"cannot open"), std::wstring::npos);
}
