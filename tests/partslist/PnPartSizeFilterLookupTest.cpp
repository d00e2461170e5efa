// A network part's size filter in its parts list: exact matches, proposals, frames aside; checks and repairs of structure definitions.
#include <gtest/gtest.h>

#include "PnNetworkLayoutTestSupport.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTableRecord.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartModelSlots.h"

namespace {

// One of the context ids 514 to 516 that isContextIdIn514To516 accepts; the exact-match test uses
// it as a field whose difference must not spoil a match.
constexpr int kFrame = 514;

// The source is a parameter because partDiffersFromSizeFilter compares sources, while
// findPartSizeFilter compares values. Wall thicknesses below are passed as eCalculated and inner
// diameters mostly keep the default.
PnDataField sizeField(int contextId, double value, std::uint32_t source = PnDataSource::eBasicTable) {
  PnDataField made;
  PnDataFieldHeader* header = made.getHeader();
  header->setContextId(contextId);
  header->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  header->setDataType(PnDataType::eDouble);
  header->setDataSource(source);
  header->setUnits(L"mm");
  made.setDoubleValue(value);
  return made;
}

// The same header as sizeField but for a string, hence without units.
PnDataField textField(int contextId, const wchar_t* value, std::uint32_t source = PnDataSource::eFixedList) {
  PnDataField made;
  PnDataFieldHeader* header = made.getHeader();
  header->setContextId(contextId);
  header->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  header->setDataType(PnDataType::eString);
  header->setDataSource(source);
  made.setStringValue(value);
  return made;
}

// A test places a part first, then points the network at a fresh parts list, so that the lookup
// sees only the filters the test itself adds.
class PartSizeFilterLookup : public laytest::LayoutDrawing {
protected:
  // A new parts list for the network holding one item of the family, domain and part type.
  OxDbObjectId newItemInFreshList(int domain, const wchar_t* familyId, int partType) {
    // The running number gives each list its own name, since one test may call this more than once
    // on the same drawing.
    auto* list = new PnDbPartList;
    list->setName(L"Lookup " + std::to_wstring(++m_lists));
    OxDbObjectId freshId;
    PnDbPartList::addPartsList(freshId, list, &db, true);
    {
      // The scope closes the network before the item is added. From here on, lookups for the
      // network's parts go to the fresh list and no longer to the list they were sized from.
      EvWriteScope<PnDbNetwork> network(networkId);
      PnAttribute partsList(PnNetworkAttribute::kPartList);
      partsList.setObjectIdValue(freshId);
      network->setAttribute(partsList, nullptr);
    }
    auto* item = new PnDbPartFamilyItem;
    // The family id doubles as the family name. Family id, domain and part type are the three
    // values a part must share with the item, and a test can set any of them wrong on purpose.
    item->setFamilyId(familyId);
    item->setFamilyName(familyId);
    item->setDomain(domain);
    item->setPartType(partType);
    EvWriteScope<PnDbPartList> opened(freshId);
    OxDbObjectId itemId;
    opened->addPartFamily(itemId, item, L"", L"");
    return itemId;
  }
  // An empty field list makes a filter without any fields. Tests rely on call order, because the
  // earliest suitable filter is the one proposed.
  static OxDbObjectId filterWith(const OxDbObjectId& itemId, std::initializer_list<PnDataField> fields) {
    auto* filter = new PnDbPartSizeFilter;
    for (const PnDataField& f : fields) filter->addPartDataField(f);
    EvWriteScope<PnDbPartFamilyItem> item(itemId);
    OxDbObjectId id;
    item->addSizeFilter(id, filter);
    return id;
  }
  int m_lists = 0;
  // The first pipe size (12 mm inner, 26 mm wall) in the network.
  OxDbObjectId pipe() {
    // Tests call this before newItemInFreshList, so the pipe is sized before the network is
    // switched to a list that has no sizes yet.
    OxDbObjectId id;
    EXPECT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, id), Oxad::eOk);
    commit();
    return id;
  }
};

TEST_F(PartSizeFilterLookup, AnExactMatchNeedsTheKeyAndEveryOtherFieldAndElseTheKeysFilterIsProposed) {
  const OxDbObjectId pipeId = pipe();
  const OxDbObjectId item = newItemInFreshList(PnDomain::ePipe, pmtest::kCircularPipeFamily, PnPartTypeId::ePipe);
  // Comes first but has the wrong key, 15 against the pipe's 12, so being first is not enough to
  // be proposed while another filter has the right key.
  const OxDbObjectId otherSize = filterWith(item, {sizeField(PnContextId::ePipeInnerDiameter, 15)});
  // Right key, wrong wall: 30 against the pipe's 26. The next filter fails the same way with 31,
  // so order alone decides between them.
  const OxDbObjectId otherWall = filterWith(item, {sizeField(PnContextId::ePipeInnerDiameter, 12),
                                                   sizeField(PnContextId::eWallThickness, 30, PnDataSource::eCalculated)});
  const OxDbObjectId sameKeyAgain = filterWith(item, {sizeField(PnContextId::ePipeInnerDiameter, 12),
                                                      sizeField(PnContextId::eWallThickness, 31, PnDataSource::eCalculated)});
  OxDbObjectId found;
  // The result tells only whether the match is exact; the id is filled in with the proposal even
  // when the call returns false.
  EXPECT_FALSE(PnNetworkUtils::findPartSizeFilter(pipeId, found));
  EXPECT_EQ(found, otherWall) << "the first filter of the part's key is proposed";
  // A filter whose frame differs from the part's is still exact.
  const OxDbObjectId exact = filterWith(item, {sizeField(PnContextId::ePipeInnerDiameter, 12),
                                               sizeField(PnContextId::eWallThickness, 26, PnDataSource::eCalculated),
                                               textField(kFrame, L"Heavy Duty Frame")});
  // The exact filter is the fourth one added, behind two that share the key, so the search must
  // not settle for the first key match.
  EXPECT_TRUE(PnNetworkUtils::findPartSizeFilter(pipeId, found));
  EXPECT_EQ(found, exact);
  (void)otherSize;
  (void)sameKeyAgain;
}

TEST_F(PartSizeFilterLookup, WithoutAKeyMatchTheFirstFilterIsProposedAndAnEmptyFilterIsExact) {
  const OxDbObjectId pipeId = pipe();
  const OxDbObjectId item = newItemInFreshList(PnDomain::ePipe, pmtest::kCircularPipeFamily, PnPartTypeId::ePipe);
  // Starts as a valid id, so the null check below proves that the lookup resets it and does not
  // just leave it untouched.
  OxDbObjectId found = pipeId;
  EXPECT_FALSE(PnNetworkUtils::findPartSizeFilter(pipeId, found)) << "an item without filters";
  EXPECT_TRUE(found.isNull());
  // Neither 15 nor the 18 that follows equals the pipe's 12, so no key matches and the proposal
  // falls back to the first filter.
  const OxDbObjectId first = filterWith(item, {sizeField(PnContextId::ePipeInnerDiameter, 15)});
  filterWith(item, {sizeField(PnContextId::ePipeInnerDiameter, 18)});
  EXPECT_FALSE(PnNetworkUtils::findPartSizeFilter(pipeId, found));
  EXPECT_EQ(found, first);
  // With no fields there is nothing to disagree with the part, so this one is exact although it
  // was added last.
  const OxDbObjectId empty = filterWith(item, {});
  EXPECT_TRUE(PnNetworkUtils::findPartSizeFilter(pipeId, found));
  EXPECT_EQ(found, empty);
}

TEST_F(PartSizeFilterLookup, TheItemMustHoldThePartsFamilyDomainAndPartType) {
  const OxDbObjectId pipeId = pipe();
  // Family and domain fit the pipe but the part type does not.
  const OxDbObjectId item = newItemInFreshList(PnDomain::ePipe, pmtest::kCircularPipeFamily, PnPartTypeId::eStructJunction);
  // An empty filter would be exact for any part its item covers, so a failed lookup here can only
  // come from the item being rejected.
  filterWith(item, {});
  OxDbObjectId found;
  EXPECT_FALSE(PnNetworkUtils::findPartSizeFilter(pipeId, found));
  EXPECT_TRUE(found.isNull());
  // The family id is compared with case.
  std::wstring lower = pmtest::kCircularPipeFamily;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
  // This item differs from the pipe's only in the letter case of the family id. The call also
  // moves the network to a second list, leaving the wrong-type item out of play.
  filterWith(newItemInFreshList(PnDomain::ePipe, lower.c_str(), PnPartTypeId::ePipe), {});
  EXPECT_FALSE(PnNetworkUtils::findPartSizeFilter(pipeId, found));
}

TEST_F(PartSizeFilterLookup, ANullStructureTakesAJunctionItemOfItsFamilyId) {
  OxDbObjectId structureId;
  {
    // The null part size id and the final true make the structure a null one. The scope ends
    // before newItemInFreshList, which opens the same network for writing.
    EvWriteScope<PnDbNetwork> network(networkId);
    network->addStructure(L"", OxDbObjectId::kNull, {5, 5, 10}, 0.0, structureId, true);
    ASSERT_TRUE(structureId.isValid());
  }
  commit();
  // A null structure has no catalog family, so the item is matched through the manager's reserved
  // family id together with the junction part type.
  const OxDbObjectId item = newItemInFreshList(PnDomain::eStructure, PnPartMgr::kNullStructureFamilyId.c_str(),
                                               PnPartTypeId::eStructJunction);
  const OxDbObjectId filter = filterWith(item, {});
  OxDbObjectId found;
  EXPECT_TRUE(PnNetworkUtils::findPartSizeFilter(structureId, found));
  EXPECT_EQ(found, filter);
  // Checks the range at its edges: 516 is still inside, 513 lies just below it.
  EXPECT_TRUE(PnNetworkUtils::isContextIdIn514To516(516));
  EXPECT_FALSE(PnNetworkUtils::isContextIdIn514To516(513));
}

// --- Structure definition checks and repair. ------------------------------------------------

TEST_F(PartSizeFilterLookup, APartDiffersFromItsFilterOnlyByDataSourceOrAnEmptyEntry) {
  const OxDbObjectId pipeId = pipe();
  const OxDbObjectId item = newItemInFreshList(PnDomain::ePipe, pmtest::kCircularPipeFamily, PnPartTypeId::ePipe);
  // Wrong value, 99 against 12, but the same source as the pipe's diameter; the next filter
  // reverses this, with the right value and another source.
  const OxDbObjectId sameSources = filterWith(item, {sizeField(PnContextId::ePipeInnerDiameter, 99)});
  const OxDbObjectId otherSource =
      filterWith(item, {sizeField(PnContextId::ePipeInnerDiameter, 12, PnDataSource::eConstant)});
  EXPECT_FALSE(PnNetworkUtils::partDiffersFromSizeFilter(pipeId, sameSources)) << "values do not count";
  EXPECT_TRUE(PnNetworkUtils::partDiffersFromSizeFilter(pipeId, otherSource));
  // Without a filter there is nothing to differ from, so the answer is false.
  EXPECT_FALSE(PnNetworkUtils::partDiffersFromSizeFilter(pipeId, OxDbObjectId::kNull));
  // An empty entry in the size record differs whatever the filter holds.
  PnDataRecord record;
  // The record takes fields by pointer, so the value returned by sizeField is copied into one on
  // the heap. The null pointer appended after it is the empty entry.
  auto* diameter = new PnDataField;
  sizeField(PnContextId::ePipeInnerDiameter, 12).copyTo(diameter);
  record.appendField(diameter);
  record.appendField(nullptr);
  PnNetworkPartRecord filterRecord;
  // Agrees with the record's diameter in id, source and value, which leaves the null entry as the
  // only possible cause of a difference.
  filterRecord.addDataField(sizeField(PnContextId::ePipeInnerDiameter, 12));
  EXPECT_TRUE(PnNetworkUtils::sizeRecordDiffersFromFilter(record, filterRecord));
  // The part model's slot answers the same.
  ASSERT_NE(pnPartModelSlots().partSizeRecordDiffersFromFilter, nullptr);
  // The slot answers with a number, so true is compared as 1.
  EXPECT_EQ(pnPartModelSlots().partSizeRecordDiffersFromFilter(pipeId, otherSource), 1);
}

TEST_F(PartSizeFilterLookup, ANullStructureNeverMissesItsBodyNorTakesABlock) {
  OxDbObjectId nullStructure;
  OxDbObjectId structure;
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    network->addStructure(L"", OxDbObjectId::kNull, {5, 5, 10}, 0.0, nullStructure, true);
    ASSERT_TRUE(nullStructure.isValid());
  }
  ASSERT_EQ(addStructure({40, 0, 10}, structure), Oxad::eOk);
  commit();
  EXPECT_FALSE(PnNetworkUtils::isStructureBodyMissing(nullStructure));
  // The entry names the structure that would receive the block and the second argument the one
  // that gives it. The null structure is refused in both roles.
  EXPECT_FALSE(PnNetworkUtils::copyStructureDefBlock({0, nullStructure}, structure));
  EXPECT_FALSE(PnNetworkUtils::copyStructureDefBlock({0, structure}, nullStructure));
  // A size filter's id stands in for an object of the wrong class: the answer is false, not an
  // error.
  EXPECT_FALSE(PnNetworkUtils::isStructureBodyMissing(pipeFilters[0])) << "no structure";
}

TEST_F(PartSizeFilterLookup, ABodyThatIsThereIsNotRebuiltAndAMissingOneIsBuiltFromTheSizeFilter) {
  OxDbObjectId structure;
  ASSERT_EQ(addStructure({40, 0, 10}, structure), Oxad::eOk);
  commit();
  // The 7 is a marker. It must survive the refused rebuild and be overwritten with 1 by the real
  // one, which shows when the entry is written.
  PnNetworkUtils::StructureRepairEntry entry{7, structure};
  EXPECT_FALSE(PnNetworkUtils::isStructureBodyMissing(structure));
  EXPECT_FALSE(PnNetworkUtils::rebuildStructureBody(entry));
  EXPECT_EQ(entry.sizeFilterFound, 7) << "the entry is left alone";
  // The definition loses its blocks, and with them its body.
  OxDbObjectId definitionId;
  {
    EvReadScope<PnDbStructure> opened(structure);
    definitionId = opened->getPartDefId();
  }
  {
    EvWriteScope<PnDbNetworkPartDef> definition(definitionId);
    // Both ids are read into the list before the first erase. The plain block and the solid block
    // each have to go for the body to count as missing.
    for (const OxDbObjectId& blockId : {definition->getBlockId(), definition->getSolidBlockId()}) {
      EvWriteScope<OxDbBlockTableRecord> block(blockId);
      ASSERT_TRUE(block.isOpen());
      block->erase();
    }
    // Run after the erasures so that the definition's bodies are renewed from blocks that no
    // longer exist.
    definition->rebuildBodies();
  }
  ASSERT_TRUE(PnNetworkUtils::isStructureBodyMissing(structure));
  EXPECT_TRUE(PnNetworkUtils::rebuildStructureBody(entry));
  EXPECT_EQ(entry.sizeFilterFound, 1);
  EXPECT_FALSE(PnNetworkUtils::isStructureBodyMissing(structure));
}

TEST_F(PartSizeFilterLookup, ABlockIsCopiedOnlyIntoADefinitionThatLostItsOwn) {
  OxDbObjectId source;
  OxDbObjectId target;
  ASSERT_EQ(addStructure({40, 0, 10}, source), Oxad::eOk);
  commit();
  // The target lives in another drawing, sized there from the same family.
  OxDbDatabase other;
  // Declared after the second drawing, so it is destroyed before the database it points at.
  PnPartMgr manager(catalog);
  manager.setDatabase(&other);
  ASSERT_TRUE(manager.setStructureFamily(pmtest::kCylinderFamily));
  {
    auto* structure = new PnDbStructure;
    // The new structure is closed once appended and then reopened by id, so that createStructure
    // works on an object already in the drawing.
    ASSERT_EQ(oxdbAppendToModelSpace(&other, structure, target), Oxad::eOk);
    structure->close();
    EvWriteScope<PnDbStructure> opened(target);
    int status = -1;
    manager.createStructure(status, &other, opened.get());
    ASSERT_EQ(status, 0);
  }
  OxDbObjectId targetDefinition;
  OxDbObjectId ownBlock;
  {
    EvReadScope<PnDbStructure> opened(target);
    // The ids are kept beyond the scope: the definition is opened again at the end, and the block
    // id is needed both to erase the block and to prove that the copy is another one.
    targetDefinition = opened->getPartDefId();
    EvReadScope<PnDbNetworkPartDef> definition(targetDefinition);
    ownBlock = definition->getBlockId();
  }
  // Reading the name inside a lambda closes the block on return, before the copy and the erase
  // below open it again.
  const bool named = [&] {
    EvReadScope<OxDbBlockTableRecord> block(ownBlock);
    return !block->getName().empty();
  }();
  // The refusal is checked only if the block has a name; the erase and the copy that follow are
  // tested either way.
  if (named) {
    EXPECT_FALSE(PnNetworkUtils::copyStructureDefBlock({0, target}, source)) << "an intact block stays";
  }
  {
    EvWriteScope<OxDbBlockTableRecord> block(ownBlock);
    block->erase();
  }
  // The same call with the same arguments now succeeds; only the erased block has changed in
  // between.
  EXPECT_TRUE(PnNetworkUtils::copyStructureDefBlock({0, target}, source));
  EvReadScope<PnDbNetworkPartDef> definition(targetDefinition);
  const OxDbObjectId copied = definition->getBlockId();
  EXPECT_NE(copied, ownBlock);
  EXPECT_EQ(copied.database(), &other) << "the clone lies in the target's drawing";
  {
    EvReadScope<OxDbBlockTableRecord> block(copied);
    ASSERT_TRUE(block.isOpen());
    // Ownership by the block table shows that the clone is a full block definition of the target
    // drawing.
    EXPECT_EQ(block->ownerId(), other.blockTableId());
  }
  OxDb3dSolid body;
  // Reads the solid through the definition, which shows that the copy brought a usable body and
  // not just an empty block.
  EXPECT_EQ(definition->getBodySolid(&body), Oxad::eOk);
  EXPECT_FALSE(body.isNull());
}

}  // namespace
