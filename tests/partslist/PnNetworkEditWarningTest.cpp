// The one warning when a network is edited outside the layout commands: only with the catalog's flag byte and the update flag set, once per network, never in a layout command (which clears the update flag).
#include <gtest/gtest.h>

#include <cstring>

#include "PnNetworkLayoutTestSupport.h"
#include "frame/PnResourceModule.h"
#include "ox/OxEditor.h"
#include "partslist/PnDbNetworkCatalogDef.h"
#include "pnv/PnvEventReport.h"

namespace {

class NetworkEditWarningTest : public laytest::LayoutDrawing {
protected:
  void SetUp() override {
    LayoutDrawing::SetUp();
    PnvEventReport::clear();
  }
  void TearDown() override {
    PnvEventReport::clear();
    LayoutDrawing::TearDown();
  }
  void setCatalogFlag(std::uint8_t flag) {
    EvWriteScope<PnDbNetworkCatalogDef> definition(PnDbNetworkCatalogDef::getCatalogDefId(&db, true));
    PnStormSewerSettings settings;
    ASSERT_EQ(definition->getFileInterpreterSettings(settings), Oxad::eOk);
    settings.setFlag(flag);
    ASSERT_EQ(definition->setFileInterpreterSettings(settings), Oxad::eOk);
  }
  void setUpdateFlag(bool on) {
    EvWriteScope<PnDbNetwork> network(networkId);
    network->setFlag(on);
  }
  // The edit as the pipe reactor reports it, on the network open for read, inside the
  // command (none for an empty name).
  void edit(const std::wstring& command) {
    if (!command.empty()) oxedEditor()->commandWillStart(command);
    {
      EvReadScope<PnDbNetwork> network(networkId);
      network->warnOnEditOutsideLayout();
    }
    if (!command.empty()) oxedEditor()->commandEnded(command);
  }
  bool updateFlag() {
    EvReadScope<PnDbNetwork> network(networkId);
    return network->getFlag();
  }
};

TEST_F(NetworkEditWarningTest, TheWarningNeedsTheCatalogFlagAndTheUpdateFlagAndComesOnce) {
  struct Case {
    const char* name;
    std::uint8_t catalogFlag;
    bool update;
    std::size_t warnings;
  } cases[] = {{"catalog flag clear", 0, true, 0}, {"update flag clear", 1, false, 0}, {"both set", 4, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PnvEventReport::clear();
    networkId = addNetwork(std::wstring(c.name, c.name + std::strlen(c.name)));
    setCatalogFlag(c.catalogFlag);
    setUpdateFlag(c.update);
    edit(L"");
    edit(L"MOVE");
    EXPECT_EQ(PnvEventReport::entries().size(), c.warnings);
  }
  EXPECT_EQ(PnvEventReport::entries().front().message, loadModuleString(2127));
  EXPECT_EQ(PnvEventReport::entries().front().level, 2);
  // A second network warns for itself.
  networkId = addNetwork(L"Second");
  setUpdateFlag(true);
  edit(L"ERASE");
  EXPECT_EQ(PnvEventReport::entries().size(), 2u);
}

TEST_F(NetworkEditWarningTest, TheLayoutCommandsClearTheUpdateFlagWithoutAWarning) {
  setCatalogFlag(1);
  for (const wchar_t* command : {L"PNIMPORTSTORMSEWERDATA", L"PNLAYOUTPIPEANDSTRUCTURE", L"PNLAYOUTPIPEONLY",
                                 L"PNLAYOUTSTRUCTUREONLY", L"PNCREATENETWORKFROMOBJECT"}) {
    setUpdateFlag(true);
    edit(command);
    EXPECT_FALSE(updateFlag()) << std::wstring(command).size();
  }
  EXPECT_TRUE(PnvEventReport::entries().empty());
  // A name that only resembles one is another command.
  setUpdateFlag(true);
  edit(L"pnlayoutpipeonly");
  EXPECT_EQ(PnvEventReport::entries().size(), 1u);
  EXPECT_TRUE(updateFlag());
}

}  // namespace
