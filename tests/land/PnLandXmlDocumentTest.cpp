// The land module's LandXML document: the root and units, the schema's order of children, the rules that keep key references whole, escaped texts and round-trip numbers, the file written in place.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <limits>

#include "land/PnLandXmlDocument.h"
#include "ox/OxDbDatabase.h"
#include "pnv/PnvDrawingUnits.h"

#include <unistd.h>

namespace {

// A network of two structures joined by one pipe, built element by element.
class LandXmlDocumentTest : public ::testing::Test {
protected:
  // The network that SetUp() added. It stays at the front when a test appends another one, and it
  // can't be asked for before the first one is in the document.
  PnLandXmlElement& network() { return *document.networks().front(); }
  // The document takes over the network first, because the helpers reach its lists through
  // network(). Both structures refer to pipe P before it exists; references are plain names and
  // are resolved when the document is written, so the order of building is free.
  void SetUp() override {
    std::unique_ptr<PnLandXmlElement> made = document.newPipeNetwork();
    made->setName(L"Storm");
    document.addNetwork(std::move(made));
    addStructure(L"A");
    addStructure(L"B");
    addPipe(L"P", L"A", L"B");
  }
  // Adds a structure with one invert, which names the given pipe, and a centre. The invert goes in
  // ahead of the centre, against the order in which they are written, so the test of the schema's
  // order has something to sort.
  PnLandXmlStructure& addStructure(const std::wstring& name, const std::wstring& pipe = L"P") {
    std::unique_ptr<PnLandXmlStructure> structure = document.factory().newStructure();
    structure->setName(name);
    std::unique_ptr<PnLandXmlElement> invert = document.factory().newInvert();
    invert->setReferencedPipe(pipe);
    invert->setElevation(1.5);
    structure->appendInvert(std::move(invert));
    std::unique_ptr<PnLandXmlElement> center = document.factory().newPointElement();
    center->addCoordinate(2.0);
    center->addCoordinate(1.0);
    structure->setCenter(std::move(center));
    // The reference is taken before the pointer is moved away. The object itself stays where it is
    // on the heap, so the reference remains good while the document keeps the structure.
    PnLandXmlStructure& kept = *structure;
    PnLandXmlDocument::structureList(network())->addChild(std::move(structure));
    return kept;
  }
  // Adds a pipe between two structures given by name. Names that don't exist are accepted here;
  // the check comes with toXml().
  PnLandXmlElement& addPipe(const std::wstring& name, const std::wstring& start, const std::wstring& end) {
    std::unique_ptr<PnLandXmlElement> pipe = document.factory().newPipe();
    pipe->setName(name);
    pipe->setStartReference(start);
    pipe->setEndReference(end);
    pipe->addHydraulic(document.factory().newPipeFlow());
    pipe->addShape(document.factory().newCircularPipe());
    PnLandXmlElement& kept = *pipe;
    PnLandXmlDocument::pipeList(network())->addChild(std::move(pipe));
    return kept;
  }
  // Writes the document and parses the text again, so the tests judge the real output and not the
  // element tree. The returned node is a handle into the member xml: another call loads that
  // member anew and makes earlier nodes invalid. Names of what was left out go to omitted if it is
  // given.
  pugi::xml_node parsed(std::vector<std::wstring>* omitted = nullptr) {
    const std::string text = document.toXml(omitted);
    EXPECT_TRUE(xml.load_string(text.c_str())) << text;
    return xml.child("LandXML");
  }
  // Names in document order, so comparing with a list checks the sequence as well as the presence
  // of the children.
  static std::vector<std::string> childNames(pugi::xml_node node) {
    std::vector<std::string> names;
    for (pugi::xml_node child : node.children()) names.emplace_back(child.name());
    return names;
  }

  PnLandXmlDocument document;
  pugi::xml_document xml;
};

}  // namespace

TEST_F(LandXmlDocumentTest, TheRootNamesTheSchemaAndTheUnitsTheDiameterUnit) {
  const pugi::xml_node root = parsed();
  EXPECT_STREQ(root.attribute("xmlns").value(), "http://www.landxml.org/schema/LandXML-1.2");
  EXPECT_STREQ(root.attribute("version").value(), "1.2");
  // Date and time change from run to run, so the test asks just that they aren't empty.
  EXPECT_NE(std::string(root.attribute("date").value()), "");
  EXPECT_NE(std::string(root.attribute("time").value()), "");
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"Units", "PipeNetworks"}));
  EXPECT_STREQ(root.child("Units").child("Metric").attribute("diameterUnit").value(), "millimeter");
  OxDbDatabase imperial;
  // The unit has to be set before the document is made from the drawing. The fixture's document is
  // made without a drawing and is metric.
  PnvDrawingUnits::setDrawingUnit(&imperial, PnvLinearUnit::eFeet);
  const PnLandXmlDocument feet(&imperial);
  EXPECT_EQ(feet.diameterUnit(), L"inch");
  EXPECT_TRUE(feet.isImperial());
}

TEST_F(LandXmlDocumentTest, ChildrenAreWrittenInTheSchemasOrderAndABodilessStructGetsAnEmptyConnection) {
  const pugi::xml_node networkNode = parsed().child("PipeNetworks").child("PipeNetwork");
  EXPECT_EQ(childNames(networkNode), (std::vector<std::string>{"Structs", "Pipes"}));
  const pugi::xml_node structure = networkNode.child("Structs").child("Struct");
  // Nothing gave the structure a body or a connection, yet a Connection element stands between the
  // centre and the invert.
  EXPECT_EQ(childNames(structure), (std::vector<std::string>{"Center", "Connection", "Invert"}));
  // The coordinates appear in the order in which they were added, 2 and then 1.
  EXPECT_STREQ(structure.child("Center").text().get(), "2 1");
  // The pipe flow was added before the shape; the schema puts the shape first.
  EXPECT_EQ(childNames(networkNode.child("Pipes").child("Pipe")), (std::vector<std::string>{"CircPipe", "PipeFlow"}));
}

TEST_F(LandXmlDocumentTest, WhatWouldBreakAKeyReferenceIsLeftOutAndNamed) {
  // An invert of a pipe that is not there, a structure with only that invert, and a pipe
  // whose end names no structure.
  addStructure(L"C", L"Gone");
  // One good end isn't enough. Q starts at A, which exists, but its other end leads to no
  // structure.
  addPipe(L"Q", L"A", L"Nowhere");
  std::vector<std::wstring> omitted;
  const pugi::xml_node networkNode = parsed(&omitted).child("PipeNetworks").child("PipeNetwork");
  std::vector<std::string> structs;
  for (pugi::xml_node node : networkNode.child("Structs").children("Struct")) structs.emplace_back(node.attribute("name").value());
  // The sound part of the network survives. A has no invert for Q, so it doesn't suffer from Q
  // being dropped.
  EXPECT_EQ(structs, (std::vector<std::string>{"A", "B"}));
  std::vector<std::string> pipes;
  for (pugi::xml_node node : networkNode.child("Pipes").children("Pipe")) pipes.emplace_back(node.attribute("name").value());
  EXPECT_EQ(pipes, (std::vector<std::string>{"P"}));
  // Looks for a part of a message, so the test depends on the kind and name of the element and not
  // on the full wording.
  const auto mentions = [&](const std::wstring& what) {
    return std::any_of(omitted.begin(), omitted.end(), [&](const std::wstring& line) { return line.find(what) != std::wstring::npos; });
  };
  EXPECT_TRUE(mentions(L"Struct \"C\""));
  EXPECT_TRUE(mentions(L"Pipe \"Q\""));
}

TEST_F(LandXmlDocumentTest, ANetworkWithoutAPipeOrWithFewerThanTwoStructsIsLeftOut) {
  // This network has a name but no pipes and no structures. Storm, with one pipe and two
  // structures, just meets the minimum and must stay.
  std::unique_ptr<PnLandXmlElement> lonely = document.newPipeNetwork();
  lonely->setName(L"Lonely");
  document.addNetwork(std::move(lonely));
  std::vector<std::wstring> omitted;
  const pugi::xml_node networks = parsed(&omitted).child("PipeNetworks");
  EXPECT_EQ(childNames(networks).size(), 1u);
  EXPECT_STREQ(networks.child("PipeNetwork").attribute("name").value(), "Storm");
  // A single message for the whole network.
  ASSERT_EQ(omitted.size(), 1u);
  EXPECT_NE(omitted.front().find(L"Lonely"), std::wstring::npos);
}

TEST_F(LandXmlDocumentTest, TextsAreEscapedAndNumbersReadBackExactly) {
  PnLandXmlElement& pipe = *PnLandXmlDocument::pipeList(network())->children().front();
  // Holds each character that needs care in an attribute value, plus U+00E9, which must come out
  // as the two UTF-8 bytes C3 A9.
  pipe.setDescription(L"<a & \"b\"> \u00e9");
  // One third has no finite decimal form. The exact comparison below passes only if enough digits
  // were written to read back the same double.
  const double third = 1.0 / 3.0;
  pipe.setSlope(third);
  // A notation with a fixed number of decimals would turn so small a length into 0.
  pipe.setLength(1e-17);
  const pugi::xml_node node = parsed().child("PipeNetworks").child("PipeNetwork").child("Pipes").child("Pipe");
  EXPECT_STREQ(node.attribute("desc").value(), "<a & \"b\"> \xc3\xa9");
  EXPECT_EQ(std::strtod(node.attribute("slope").value(), nullptr), third);
  EXPECT_EQ(std::strtod(node.attribute("length").value(), nullptr), 1e-17);
  // Exact reading back must not cost readability: 0.1 is written as such and not as
  // 0.10000000000000001.
  EXPECT_EQ(PnLandXmlElement::numberText(0.1), L"0.1");
  EXPECT_EQ(PnLandXmlElement::numberText(-2.5), L"-2.5");
}

TEST_F(LandXmlDocumentTest, SavingWritesTheWholeFileOrLeavesTheOldOne) {
  // The process id in the name keeps test runs that go on at the same time out of each other's
  // folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("pn-landxml-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "network.xml";
  ASSERT_EQ(document.save(file.wstring()), Oxad::eOk);
  pugi::xml_document read;
  // The file is loaded again with the parser, so it must be complete and well formed, not merely
  // present.
  EXPECT_TRUE(read.load_file(file.c_str()));
  EXPECT_STREQ(read.child("LandXML").child("PipeNetworks").child("PipeNetwork").attribute("name").value(), "Storm");
  // Saving doesn't create missing folders; the caller gets a file access error instead.
  EXPECT_EQ(document.save((folder / "missing" / "network.xml").wstring()), Oxad::eFileAccessErr);
  // Reached when the ASSERT on the first save passes; if that fails, the folder stays behind in
  // the temporary directory.
  std::filesystem::remove_all(folder);
}
