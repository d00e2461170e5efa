// A network written to a LandXML file: parsed back as LandXML 1.2 in the schema's order, every key reference naming a written element, the drawing's names, sizes and inverts, and a structure without pipes left out.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <set>

#include "PnNetworkTestSupport.h"
#include "land/PnLandXmlDocument.h"
#include "network/PnNetworkAttributeIds.h"
#include "parts/PnNetworkPartRecord.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"

#include <unistd.h>

namespace {

// Exports a network into a LandXML document, saves it to a temporary file, parses that with
// pugixml and checks elements, attributes and the references between them. The helpers give pipes
// a circular section and join their ends to structures. Those joints decide what is written: a
// structure without pipes is left out and reported, and a free pipe end gets a made-up structure
// so that its reference still has a target. The export runs while the network is open for reading;
// saving comes afterwards.
class NetworkLandXmlTest : public pntest::NetworkDrawing {
protected:
  // The shape and the inner diameter go into the pipe's part data record, from which the export
  // gets the CircPipe element and its size. The diameter is 450 mm while the points are in metres,
  // so half of it counts as 0.225 in the inverts.
  OxDbObjectId circularPipe(const OxDbObjectId& network, const std::wstring& name, const OxGePoint3d& start,
                            const OxGePoint3d& end) {
    const OxDbObjectId id = addPipeTo(network, name, start, end);
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    PnNetworkPartRecord* record = PnImpPipe::cast(pipe->implementation())->getPartDataRecord();
    record->addDataField(pntest::textField(L"SweptShape", L"SweptShape_Circular"));
    record->addDataField(pntest::makeReal(L"PipeInnerDiameter", 0, 450, L"mm"));
    return id;
  }
  // Slot 1 is the start of the pipe and slot 2 its end, which the export turns into refStart and
  // refEnd.
  static void joinEnd(const OxDbObjectId& pipeId, int slot, const OxDbObjectId& structureId) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    ASSERT_EQ(pipe->connectTo(slot, PnPartSlot{structureId, 0}), Oxad::eOk);
  }
};

}  // namespace

TEST_F(NetworkLandXmlTest, ThreeStructuresAndTwoPipesParseBackWithEveryReferenceWholeAndTheLoneStructureLeftOut) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId first = addStructureTo(network, L"MH 1", 100.0, 0.0);
  const OxDbObjectId second = addStructureTo(network, L"MH 2", 99.0, 30.0);
  // No pipe is joined to this one, so it must be missing from the file and appear in the list of
  // omitted structures.
  addStructureTo(network, L"MH 3", 98.0, 90.0);
  const OxDbObjectId upper = circularPipe(network, L"P 1", {0, 0, 97}, {30, 0, 96.5});
  const OxDbObjectId lower = circularPipe(network, L"P 2", {30, 0, 96.4}, {60, 0, 96});
  joinEnd(upper, 1, first);
  joinEnd(upper, 2, second);
  // The end of the lower pipe, slot 2, stays free on purpose. The export has to invent a structure
  // for it.
  joinEnd(lower, 1, second);
  // Taken before the export, so that the name of the invented structure can be predicted. The
  // second number of the pair belongs to pipe ends.
  const std::uint32_t endNumber = PnImpPipe::nextNullStructureNumbers().second;

  PnLandXmlDocument document(&db);
  {
    PnOpenedObject<PnDbNetwork> opened(network, OxDb::kForRead);
    ASSERT_EQ(opened->exportLandXml(&document), Oxad::eOk);
    // A null document is refused with a status, here compared by its number, and must not crash.
    EXPECT_EQ(opened->exportLandXml(nullptr), static_cast<Oxad::ErrorStatus>(93));
  }
  // The process id keeps test runs that go on at the same time from sharing a file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("pn-network-" + std::to_string(::getpid()) + ".xml");
  std::vector<std::wstring> omitted;
  ASSERT_EQ(document.save(file.wstring(), &omitted), Oxad::eOk);
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_file(file.c_str()));
  // Removed as soon as it is parsed. The tree is held in memory, and a failing ASSERT further down
  // would otherwise leave the file behind.
  std::filesystem::remove(file);

  const pugi::xml_node root = xml.child("LandXML");
  EXPECT_STREQ(root.attribute("version").value(), "1.2");
  EXPECT_STREQ(root.attribute("xmlns").value(), "http://www.landxml.org/schema/LandXML-1.2");
  const pugi::xml_node networkNode = root.child("PipeNetworks").child("PipeNetwork");
  EXPECT_STREQ(networkNode.attribute("name").value(), "Storm");
  // The order of the children matters to the schema: the structures must stand before the pipes
  // that refer to them.
  EXPECT_STREQ(networkNode.first_child().name(), "Structs");
  EXPECT_STREQ(networkNode.last_child().name(), "Pipes");

  std::map<std::string, pugi::xml_node> structs;
  // Keyed by name, so two structures written under one name would fall together and show up as a
  // smaller count below.
  for (pugi::xml_node node : networkNode.child("Structs").children("Struct")) structs[node.attribute("name").value()] = node;
  std::map<std::string, pugi::xml_node> pipes;
  for (pugi::xml_node node : networkNode.child("Pipes").children("Pipe")) pipes[node.attribute("name").value()] = node;
  const std::string endDummy = "EndNullStruct" + std::to_string(endNumber);
  // The three are MH 1, MH 2 and the invented end structure. Names of real parts carry the
  // network's name in brackets.
  EXPECT_EQ(structs.size(), 3u);
  EXPECT_EQ(structs.count("MH 1 (Storm)"), 1u);
  EXPECT_EQ(structs.count("MH 2 (Storm)"), 1u);
  EXPECT_EQ(structs.count(endDummy), 1u);
  EXPECT_EQ(structs.count("MH 3 (Storm)"), 0u);
  ASSERT_EQ(omitted.size(), 1u);
  EXPECT_NE(omitted.front().find(L"MH 3 (Storm)"), std::wstring::npos);

  for (const auto& [name, node] : pipes) {
    // Both references are looked up among the structures actually written, so a left-out or
    // misnamed one is noticed here.
    EXPECT_EQ(structs.count(node.attribute("refStart").value()), 1u) << name;
    EXPECT_EQ(structs.count(node.attribute("refEnd").value()), 1u) << name;
    EXPECT_STREQ(node.first_child().name(), "CircPipe") << "a straight pipe has no centre";
    EXPECT_DOUBLE_EQ(node.child("CircPipe").attribute("diameter").as_double(), 450.0);
  }
  EXPECT_STREQ(pipes.at("P 1 (Storm)").attribute("refStart").value(), "MH 1 (Storm)");
  EXPECT_STREQ(pipes.at("P 2 (Storm)").attribute("refEnd").value(), endDummy.c_str());
  for (const auto& [name, node] : structs) {
    EXPECT_STREQ(node.first_child().name(), "Center") << name;
    for (pugi::xml_node invert : node.children("Invert"))
      EXPECT_EQ(pipes.count(invert.attribute("refPipe").value()), 1u) << name;
  }
  // MH 2: the upper pipe comes in, the lower one leaves; inverts are the ends less half the diameter.
  std::map<std::string, std::pair<double, std::string>> inverts;
  for (pugi::xml_node invert : structs.at("MH 2 (Storm)").children("Invert"))
    inverts[invert.attribute("refPipe").value()] = {invert.attribute("elev").as_double(), invert.attribute("flowDir").value()};
  // P 1 ends at MH 2 at 96.5, and half of 450 mm is 0.225, so its invert is 96.275. P 2 starts
  // there at 96.4, which gives 96.175. The flow direction follows from which end of the pipe is
  // joined.
  EXPECT_DOUBLE_EQ(inverts.at("P 1 (Storm)").first, 96.5 - 0.225);
  EXPECT_EQ(inverts.at("P 1 (Storm)").second, "in");
  EXPECT_DOUBLE_EQ(inverts.at("P 2 (Storm)").first, 96.4 - 0.225);
  EXPECT_EQ(inverts.at("P 2 (Storm)").second, "out");
  EXPECT_DOUBLE_EQ(structs.at("MH 2 (Storm)").attribute("elevRim").as_double(), 99.0);
}

TEST_F(NetworkLandXmlTest, TheNetworkElementCarriesTheNameDescriptionReferenceAlignmentAndType) {
  const OxDbObjectId network = addNetwork(L"Sewer");
  const OxDbObjectId alignment = addAlignment(L"Main Street");
  const OxDbObjectId manhole = addStructureTo(network, L"MH", 100.0, 0.0);
  // The structure needs a pipe, or it would be left out of the file. The other end of the pipe
  // stays free.
  joinEnd(circularPipe(network, L"P", {0, 0, 97}, {30, 0, 96.5}), 1, manhole);
  {
    PnOpenedObject<PnDbNetwork> opened(network, OxDb::kForWrite);
    ASSERT_EQ(opened->setDescription(L"Sanitary trunk"), Oxad::eOk);
    // The alignment is stored as an object id, while the file must carry its name.
    PnAttribute reference(PnNetworkAttribute::kReferenceAlignment);
    reference.setObjectIdValue(alignment);
    opened->setAttribute(reference, nullptr);
  }
  // The strings are copied into the map because the parsed document ends with the lambda. A
  // missing attribute gives an empty string in pugixml, so it shows up in the comparison.
  const auto exported = [&] {
    PnLandXmlDocument document(&db);
    {
      PnOpenedObject<PnDbNetwork> opened(network, OxDb::kForRead);
      // EXPECT is used in here because ASSERT returns without a value, which a lambda returning a
      // map does not allow.
      EXPECT_EQ(opened->exportLandXml(&document), Oxad::eOk);
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("pn-network-attrs-" + std::to_string(::getpid()) + ".xml");
    EXPECT_EQ(document.save(file.wstring(), nullptr), Oxad::eOk);
    pugi::xml_document xml;
    EXPECT_TRUE(xml.load_file(file.c_str()));
    std::filesystem::remove(file);
    const pugi::xml_node node = xml.child("LandXML").child("PipeNetworks").child("PipeNetwork");
    return std::map<std::string, std::string>{{"name", node.attribute("name").value()},
                                              {"desc", node.attribute("desc").value()},
                                              {"alignmentRef", node.attribute("alignmentRef").value()},
                                              {"pipeNetType", node.attribute("pipeNetType").value()}};
  };
  // No utility type is set in this test, so "sanitary" is what a new network exports.
  EXPECT_EQ(exported(), (std::map<std::string, std::string>{{"name", "Sewer"},
                                                            {"desc", "Sanitary trunk"},
                                                            {"alignmentRef", "Main Street"},
                                                            {"pipeNetType", "sanitary"}}));
}
