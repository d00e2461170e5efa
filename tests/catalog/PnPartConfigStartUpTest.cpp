// The part configuration read at start-up through the frame's reader slot, over the sample content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnNetworkCatDef.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnNetworkModule.h"
#include "frame/PnPartConfigurationReader.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxRxAppMessages.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnEnumItemList.h"
#include "siblings/PnSiblingModules.h"
#include "support/PnModuleEnvironment.h"

namespace {

std::vector<int> structureTypes() {
  int status = -1;
  PnEnumItemList entries;
  PnNetworkUtils::getPartConfigEntries(status, PnDomain::eStructure, entries);
  std::vector<int> ids;
  for (const PnEnumItem& item : entries) ids.push_back(item.id);
  return ids;
}

std::vector<int> contextsOf(const PnDataRecord* record) {
  std::vector<int> ids;
  if (record != nullptr)
    for (const PnDataField* field : record->fields()) ids.push_back(field ? field->getContextId() : -1);
  return ids;
}

// What the child process checks; its exit code names the first check that failed.
int startUpInAFreshProcess() {
  std::wstring messages;
  OxEdCommandLine::setCaptureSink([&messages](const std::wstring& text) { messages += text; });
  if (pnFrameCallbacks().createPartConfigurationReader == nullptr) return 1;
  PnSiblingModules::loadAll();
  if (oxrxEntryPoint(OxRx::kLoadAppMsg, nullptr) != OxRx::kRetOk) return 2;
  if (!messages.empty()) return 3;
  if (structureTypes() != std::vector<int>{101, 102, 103}) return 4;
  const std::vector<int> pipe = {200, 201, 203, 204, 208, 400, 301, 205, 300, 405, 406};
  if (contextsOf(PnNetworkUtils::findDomainRecord(PnDomain::ePipe, PnPartTypeId::ePipe)) != pipe) return 5;
  // The definitions of the contexts the module makes itself come from the configuration.
  for (int context : {206, 207, 209, 210, 211, 214, 217, 218, 219})
    if (PnNetworkCatDef::instance()->findDefinition(context) == nullptr) return 6;
  // With the caches filled the slot makes no second reader.
  if (pnFrameCallbacks().createPartConfigurationReader() != nullptr) return 7;
  oxrxEntryPoint(OxRx::kUnloadAppMsg, nullptr);
  if (oxrxEntryPoint(OxRx::kLoadAppMsg, nullptr) != OxRx::kRetOk) return 8;
  if (structureTypes() != std::vector<int>{101, 102, 103}) return 9;
  oxrxEntryPoint(OxRx::kUnloadAppMsg, nullptr);
  OxEdCommandLine::setCaptureSink({});
  return 0;
}

// A process that has done nothing yet loads the module the host's way: the sample
// configuration is read without a message; a reload in the same process builds nothing twice.
TEST(PartConfigStartUp, TheSampleConfigurationFillsTheCachesOnceThroughTheSlot) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const pntest::FreshProcessScope fresh;
  EXPECT_EXIT(std::exit(startUpInAFreshProcess()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
