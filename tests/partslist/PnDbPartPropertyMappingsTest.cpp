// The part property mappings: keys without case, exact insertions, integer pairs, kinds, placement and filing.
#include <gtest/gtest.h>

#include "PnPartsListTestSupport.h"
#include "catalog/PnPartCatalogId.h"
#include "catalog/PnPartCatalogMap.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbMemoryFiler.h"
#include "partslist/PnDbPartPropertyMappings.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvDrawingSettings.h"

namespace {

using Mappings = PnDbPartPropertyMappings;
// The mapping calls judge by the attribute id which kind of value it takes: setMappedReal refuses
// this id and setMappedInteger refuses kRealId.
constexpr std::uint32_t kIntegerId = 0x0105B101;
constexpr std::uint32_t kRealId = 0x0205B136;
// Differs from kRealId so that a value can carry another id than the key it is offered under.
constexpr std::uint32_t kOtherRealId = 0x0205B12D;

// The attribute carries its own id next to the value; setMapping compares that id with the key id.
PnAttribute real(std::uint32_t id, double value) {
  PnAttribute attribute(id);
  attribute.setRealValue(value);
  return attribute;
}

// Each test starts from a drawing that already holds an empty mappings object, and reaches it
// through mappingsId in a read or write scope. The tests go from finding the object, over its keys
// and kinds, to its record and the saved drawing.
class PropertyMappings : public pntest::PartsListDrawing {
protected:
  void SetUp() override {
    // The base has to come first, since the next line already creates objects in db.
    PartsListDrawing::SetUp();
    mappingsId = Mappings::getMappingsId(&db, true);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a null
    // id.
    ASSERT_FALSE(mappingsId.isNull());
  }
  OxDbObjectId mappingsId;
};

TEST_F(PropertyMappings, GettingWithCreateMakesContainer400AndMappings30BelowTheSettingsNode) {
  // Searching without create shows that the one call in SetUp made the nodes above the mappings
  // too.
  const OxDbObjectId settings = Mappings::getSettingsNodeId(&db, false);
  ASSERT_FALSE(settings.isNull());
  const OxDbObjectId container = Mappings::getContainerNodeId(settings, false);
  ASSERT_FALSE(container.isNull());
  {
    EvReadScope<PnDbTreeNode> node(container);
    EXPECT_EQ(node->getNameId(), 400);
    // isA must be the plain node class itself; a derived class would fail here.
    EXPECT_EQ(node->isA(), PnDbTreeNode::desc());
  }
  EvReadScope<Mappings> mappings(mappingsId);
  ASSERT_TRUE(mappings.isOpen());
  EXPECT_EQ(mappings->getNameId(), 30);
  // Asked again, with or without create, the same object answers.
  EXPECT_EQ(Mappings::getMappingsId(&db, true), mappingsId);
  // A null drawing leads to the same object as &db, so here null stands for the fixture's drawing.
  EXPECT_EQ(Mappings::getMappingsId(nullptr, false), mappingsId);
  OxDbDatabase other;
  // Without create a drawing that has no mappings stays as it is and answers with a null id.
  EXPECT_TRUE(Mappings::getMappingsId(&other, false).isNull());
  // The root placement is a mappings object named 400 in the root container.
  const OxDbObjectId root = Mappings::getRootMappingsId(&other);
  ASSERT_FALSE(root.isNull());
  // This call has no create flag, so the repeated call checks that it finds the first object
  // instead of adding a second one.
  EXPECT_EQ(Mappings::getRootMappingsId(&other), root);
  EvReadScope<Mappings> rootMappings(root);
  EXPECT_EQ(rootMappings->getNameId(), 400);
  WinGuid classId;
  EXPECT_EQ(rootMappings->subGetClassID(classId), Oxad::eNotImplemented);
}

TEST_F(PropertyMappings, KeysAreFoundWithoutCaseAndInsertedExactly) {
  EvWriteScope<Mappings> mappings(mappingsId);
  // Setting compares keys exactly, so the next two calls make two catalogs, "cat" with 1.0 and
  // "CAT" with 2.0, instead of the second replacing the first.
  EXPECT_TRUE(mappings->setMapping(L"cat", L"Fam", kRealId, real(kRealId, 1.0)));
  EXPECT_TRUE(mappings->setMapping(L"CAT", L"Fam", kRealId, real(kRealId, 2.0)));
  EXPECT_EQ(mappings->getAllMappings().size(), 2u);
  // "CAT" orders before "cat": the lookup finds the first of the map order.
  double value = 0.0;
  EXPECT_TRUE(mappings->getMappedReal(L"Cat", L"FAM", kRealId, value));
  EXPECT_EQ(value, 2.0);
  EXPECT_TRUE(mappings->hasMappings(L"cAt", L"fam"));
  EXPECT_FALSE(mappings->hasMappings(L"cat", L"other"));
  // The size counts families: the one catalog that is found holds only "Fam".
  EXPECT_EQ(mappings->getMappingsFor(L"cat").size(), 1u);
  EXPECT_TRUE(mappings->getMappingsFor(L"none").empty());
  // Removal uses the same lookup as reading and takes a single match. "CAT" comes first in the map
  // and goes, although "cat" is spelled exactly like the argument; the 1.0 read next belongs to
  // "cat".
  mappings->removeCatalog(L"cat");
  EXPECT_TRUE(mappings->getMappedReal(L"cat", L"fam", kRealId, value));
  EXPECT_EQ(value, 1.0);
  mappings->removeMapping(L"CAT", L"FAM", kRealId);
  EXPECT_FALSE(mappings->getMappedReal(L"cat", L"fam", kRealId, value));
  // Removing the last attribute leaves its family behind empty, and hasMappings still counts that
  // family until removeFamily takes it.
  EXPECT_TRUE(mappings->hasMappings(L"cat", L"fam"));
  mappings->removeFamily(L"Cat", L"fAm");
  EXPECT_FALSE(mappings->hasMappings(L"cat", L"fam"));
}

// Three things are refused: an empty catalog, an empty family, and a value whose own id differs
// from the key id.
TEST_F(PropertyMappings, RefusedSettingsChangeNothing) {
  EvWriteScope<Mappings> mappings(mappingsId);
  struct Case {
    const wchar_t* catalog;
    const wchar_t* family;
    std::uint32_t id;
    PnAttribute value;
  } cases[] = {
      {L"", L"F", kRealId, real(kRealId, 1.0)},
      {L"C", L"", kRealId, real(kRealId, 1.0)},
      {L"C", L"F", kRealId, real(kOtherRealId, 1.0)},
  };
  for (const Case& c : cases) EXPECT_FALSE(mappings->setMapping(c.catalog, c.family, c.id, c.value)) << c.catalog;
  EXPECT_FALSE(mappings->setMappedReal(L"C", L"F", kIntegerId, 1.5));
  EXPECT_FALSE(mappings->setMappedInteger(L"C", L"F", kRealId, 3));
  // An entry made for "C" or "F" before the check failed would show up here, so refusals must come
  // before any insertion.
  EXPECT_TRUE(mappings->getAllMappings().empty());
  // Kinds are checked on reading too.
  ASSERT_TRUE(mappings->setMappedInteger(L"C", L"F", kIntegerId, 7));
  // From here on this local hides the helper real() for the rest of the test.
  double real = 0.0;
  std::int32_t integer = 0;
  EXPECT_FALSE(mappings->getMappedReal(L"C", L"F", kIntegerId, real));
  EXPECT_TRUE(mappings->getMappedInteger(L"C", L"F", kIntegerId, integer));
  EXPECT_EQ(integer, 7);
}

TEST_F(PropertyMappings, IntegerPairsArePackedUnderThePairId) {
  // The first number fills the low 32 bits and the second the high 32. The -1 becomes FFFFFFFF
  // without its sign spreading into the upper half, which stays 00000005.
  EXPECT_EQ(Mappings::packIntPair(-1, 5), 0x00000005FFFFFFFFull);
  std::int32_t first = 0;
  std::int32_t second = 0;
  Mappings::unpackIntPair(0x00000005FFFFFFFFull, first, second);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(second, 5);
  EvWriteScope<Mappings> mappings(mappingsId);
  // The key stays kRealId while the stored attribute carries the pair id, so a pair is exempt from
  // the rule that setMapping applies to both ids.
  ASSERT_TRUE(mappings->setMappedIntPair(L"C", L"F", kRealId, 3, -2));
  PnAttribute stored;
  ASSERT_TRUE(mappings->getMapping(L"C", L"F", kRealId, stored));
  EXPECT_EQ(stored.id(), Mappings::getPairAttributeId());
  // Here -2 is FFFFFFFE in the high half and 3 is 00000003 in the low half. The cast makes the
  // signed 64-bit value comparable with the unsigned literal.
  EXPECT_EQ(static_cast<std::uint64_t>(stored.int64Value()), 0xFFFFFFFE00000003ull);
  ASSERT_TRUE(mappings->getMappedIntPair(L"c", L"f", kRealId, first, second));
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, -2);
  double value = 0.0;
  // The key id alone would allow a real; the read fails because the value stored under it is a
  // pair.
  EXPECT_FALSE(mappings->getMappedReal(L"C", L"F", kRealId, value));
}

// Domain 2 reads the current structure catalog, while 1, 5 and even 0 fall to the current pipe
// catalog.
TEST_F(PropertyMappings, TheDomainPicksTheStructureCatalogOnlyFor2) {
  PnPartCatalogId current;
  getCurrentPartCatalogId(current);
  EvWriteScope<Mappings> mappings(mappingsId);
  // The settings go under the current catalog ids, because the domain calls look there.
  ASSERT_TRUE(mappings->setMappedReal(current.getStructureCatalogId(), L"S", kRealId, 1.0));
  ASSERT_TRUE(mappings->setMappedReal(current.getPipeCatalogId(), L"P", kRealId, 2.0));
  EXPECT_EQ(mappings->getMappingsForDomain(2).count(L"S"), 1u);
  for (int domain : {1, 5, 0}) EXPECT_EQ(mappings->getMappingsForDomain(domain).count(L"P"), 1u) << domain;
  // This map is a copy: adding "Q" changes nothing in the mappings until setMappingsForDomain
  // hands the map back.
  PnDbPartPropertyMappings::FamilyMap families = mappings->getMappingsForDomain(1);
  families[L"Q"][kRealId] = real(kRealId, 3.0);
  // Written through 5 and read through 1: both mean the pipe catalog, which then holds "P" and
  // "Q".
  mappings->setMappingsForDomain(5, families);
  EXPECT_EQ(mappings->getMappingsForDomain(1).size(), 2u);
}

// The record of a mappings object: catalogs, families and attributes with their counts.
void writeRecordStart(OxDbMemoryFiler& filer) {
  // A plain node writes the part of the record that comes before the mappings' own fields; the
  // caller continues with the catalog count.
  PnDbTreeNode node;
  filer.setObjectVersion(Mappings::getCurrentVersion());
  ASSERT_EQ(node.dwgOutFields(&filer), Oxad::eOk);
}

TEST_F(PropertyMappings, FilingKeepsEveryLevelAndTheFirstOfRepeatedIds) {
  Mappings source;
  source.setMappedReal(L"C1", L"F1", kRealId, 1.5);
  source.setMappedIntPair(L"C1", L"F2", kRealId, 4, -4);
  source.setMappedInteger(L"C2", L"F1", kIntegerId, 9);
  OxDbMemoryFiler filer;
  filer.setObjectVersion(Mappings::getCurrentVersion());
  ASSERT_EQ(source.dwgOutFields(&filer), Oxad::eOk);
  Mappings read;
  ASSERT_EQ(pntest::readRecord(read, filer, Mappings::getCurrentVersion()), Oxad::eOk);
  // Two catalogs, C1 with two families and C2 with one; the reads below visit each of the three
  // values.
  EXPECT_EQ(read.getAllMappings().size(), 2u);
  double value = 0.0;
  std::int32_t first = 0;
  std::int32_t second = 0;
  std::int32_t integer = 0;
  EXPECT_TRUE(read.getMappedReal(L"C1", L"F1", kRealId, value));
  EXPECT_EQ(value, 1.5);
  EXPECT_TRUE(read.getMappedIntPair(L"C1", L"F2", kRealId, first, second));
  EXPECT_EQ(second, -4);
  EXPECT_TRUE(read.getMappedInteger(L"C2", L"F1", kIntegerId, integer));
  EXPECT_EQ(integer, 9);

  // A record repeating an attribute id keeps the first value.
  OxDbMemoryFiler repeated;
  writeRecordStart(repeated);
  // Each level is a count followed by its items: one catalog "C", one family "F", two attributes.
  // Every attribute is its id followed by the fields the attribute writes itself.
  repeated.writeInt32(1);
  repeated.writeString(L"C");
  repeated.writeInt32(1);
  repeated.writeString(L"F");
  repeated.writeInt32(2);
  for (double v : {1.0, 2.0}) {
    repeated.writeInt32(static_cast<std::int32_t>(kRealId));
    real(kRealId, v).dwgOutFields(&repeated);
  }
  Mappings twice;
  ASSERT_EQ(pntest::readRecord(twice, repeated, Mappings::getCurrentVersion()), Oxad::eOk);
  EXPECT_TRUE(twice.getMappedReal(L"C", L"F", kRealId, value));
  EXPECT_EQ(value, 1.0);
}

TEST_F(PropertyMappings, AHostileCountIsReadItemByItemUpToTheFilersError) {
  OxDbMemoryFiler filer;
  writeRecordStart(filer);
  // As a signed number this count is -2147483648, and a signed loop would read nothing and report
  // success. Taken as unsigned it is 2147483648, so reading goes on until the filer has no more.
  filer.writeInt32(static_cast<std::int32_t>(0x80000000u));
  for (const wchar_t* key : {L"A", L"B"}) {
    filer.writeString(key);
    // Zero families, so each catalog is complete and the error only comes when a third key is
    // missing.
    filer.writeInt32(0);
  }
  Mappings read;
  EXPECT_NE(pntest::readRecord(read, filer, Mappings::getCurrentVersion()), Oxad::eOk);
  // The catalogs read before the error stay in the object; a failed read does not empty it.
  EXPECT_EQ(read.getAllMappings().size(), 2u);
  EXPECT_EQ(read.getAllMappings().count(L"A"), 1u);
  EXPECT_EQ(read.getAllMappings().count(L"B"), 1u);
}

TEST_F(PropertyMappings, ADrawingKeepsItsMappingsThroughSavingAndReopening) {
  {
    // The inner block ends the write access before the drawing is saved.
    EvWriteScope<Mappings> mappings(mappingsId);
    ASSERT_TRUE(mappings->setMappedReal(L"C", L"F", kRealId, 0.5));
  }
  // The process id keeps test processes that run at the same time from sharing a file.
  const auto file = std::filesystem::temp_directory_path() / ("pn_mappings_" + std::to_string(::getpid()) + ".oxd");
  ASSERT_EQ(db.saveAs(file), Oxad::eOk);
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(file), Oxad::eOk);
  // Deleted before the checks, so a failing one leaves no file behind.
  std::filesystem::remove(file);
  // Create is false, so the object must come from the file and cannot be made on the spot.
  EvReadScope<Mappings> mappings(Mappings::getMappingsId(&reopened, false));
  ASSERT_TRUE(mappings.isOpen());
  double value = 0.0;
  EXPECT_TRUE(mappings->getMappedReal(L"c", L"f", kRealId, value));
  EXPECT_EQ(value, 0.5);
}

}  // namespace
