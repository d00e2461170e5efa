// The demo's structure step: the structures read by name, an inlet made of MH 2, and the LandXML file it writes beside the drawing, parsed back.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>

#include "PnStructureTestSupport.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnNetworkPartRecord.h"
#include "pipe/PnImpPipe.h"

#include <unistd.h>

// The host command module's step (the demo calls it by name).
extern "C" int pnHostStructureAttributes(OxDbDatabase* db, const wchar_t* drawingPath);

namespace {

// Fixture that gives the demo step a folder of its own, so that the file it writes can be parsed
// and then removed.
class StructureDemoTest : public pntest::StructureDrawing {
protected:
  void TearDown() override {
    std::error_code ignored;
    // The form with an error code does not throw, so a folder that was never created or cannot be
    // removed does not stop the base TearDown.
    std::filesystem::remove_all(folder, ignored);
    StructureDrawing::TearDown();
  }
  OxDbObjectId pipeBetween(const OxDbObjectId& network, const std::wstring& name, const OxDbObjectId& from,
                           const OxDbObjectId& to, const OxGePoint3d& start, const OxGePoint3d& end) {
    const OxDbObjectId id = addPipeTo(network, name, start, end);
    {
      PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
      // The shape and the inner diameter of 300 mm are added straight to the pipe's data record,
      // since these pipes have no catalogue part to supply them. The scope closes the pipe before
      // it is joined.
      PnNetworkPartRecord* record = PnImpPipe::cast(pipe->implementation())->getPartDataRecord();
      record->addDataField(pntest::textField(L"SweptShape", L"SweptShape_Circular"));
      record->addDataField(pntest::makeReal(L"PipeInnerDiameter", 0, 300, L"mm"));
    }
    joinPipe(id, 1, from);
    joinPipe(id, 2, to);
    return id;
  }

  // The process id keeps test runs going on at the same time out of each other's folder.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("pn-structure-demo-" + std::to_string(::getpid()));
};

}  // namespace

TEST_F(StructureDemoTest, TheWrittenNetworkParsesBackWithItsStructsPipesAndInverts) {
  std::filesystem::create_directories(folder);
  const OxDbObjectId network = addNetwork(L"Trunk Sewer");
  const OxDbObjectId first = addStructureTo(network, L"MH 1", 100.0, 0.0);
  const OxDbObjectId second = addStructureTo(network, L"MH 2", 99.0, 30.0);
  const OxDbObjectId third = addStructureTo(network, L"MH 3", 98.0, 60.0);
  // Both pipes meet MH 2, at heights 95.5 and 95.4, so the middle structure gets two inverts and
  // the outer ones get one each.
  pipeBetween(network, L"P 1", first, second, {0, 0, 96}, {30, 0, 95.5});
  pipeBetween(network, L"P 2", second, third, {30, 0, 95.4}, {60, 0, 95});
  std::wstring said;
  // The sink collects what the step prints. The previous sink is returned and put back before the
  // checks, because the lambda refers to a local string.
  const auto kept = OxEdCommandLine::setCaptureSink([&](const std::wstring& text) { said += text; });
  // No drawing is saved at this path. It tells the step which folder network.xml belongs in.
  const int code = pnHostStructureAttributes(&db, (folder / "drawing.oxd").wstring().c_str());
  OxEdCommandLine::setCaptureSink(kept);
  EXPECT_EQ(code, 0) << std::string(said.begin(), said.end());
  EXPECT_EQ(said.find(L"=="), std::wstring::npos);  // the demo driver prints the heading
  EXPECT_NE(said.find(L"MH 1: StructureRimElevation=100.0000"), std::wstring::npos);
  EXPECT_NE(said.find(L"StructureGrateWidth=0.6000"), std::wstring::npos);
  // Two pipes with two ends each make the 4 inverts.
  EXPECT_NE(said.find(L": 3 Struct, 2 Pipe, 4 Invert"), std::wstring::npos);
  pugi::xml_document xml;
  // An ASSERT, because without a parsed file all the checks below would merely report missing
  // nodes.
  ASSERT_TRUE(xml.load_file((folder / "network.xml").c_str()));
  const pugi::xml_node networkNode = xml.child("LandXML").child("PipeNetworks").child("PipeNetwork");
  EXPECT_STREQ(networkNode.attribute("name").value(), "Trunk Sewer");
  int structs = 0;
  for (pugi::xml_node node : networkNode.child("Structs").children("Struct")) {
    ++structs;
    EXPECT_FALSE(node.child("Invert").empty()) << node.attribute("name").value();
  }
  EXPECT_EQ(structs, 3);
  // The reference joins the structure's name and the network's name in brackets. The first pipe
  // ends at MH 2.
  EXPECT_STREQ(networkNode.child("Pipes").child("Pipe").attribute("refEnd").value(), "MH 2 (Trunk Sewer)");
}
