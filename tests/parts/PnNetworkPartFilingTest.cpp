// The drawing-file record of network parts: version gates, legacy conversions, transfers, copies, exchange form.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "PnNetworkPartTestSupport.h"
#include "PnPartsTestSupport.h"
#include "land/PnDbRenderMaterialMapping.h"
#include "ox/OxDbCopyFiler.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbDxfTextFiler.h"
#include "ox/OxDbFileFiler.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxDbUndoFiler.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnPartConnectionGravity.h"
#include "parts/PnPartModelSlots.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"
#include "win/ScratchFolder.h"
#include "win/WinGuid.h"

namespace {

using Part = PnDbNetworkPart;
using Imp = PnImpNetworkPart;

// What the rule service's conversions were called with, in order.
struct ConversionCall {
  // Holds only the address of the converted map, as void because the two conversions take
  // different types. It is compared and never followed, so it may outlive the part.
  const void* map;
  bool output;
  // Lets a whole list of calls be compared at once, order included.
  bool operator==(const ConversionCall&) const = default;
};
// A global, because the slots are given the addresses of plain functions, which cannot carry a
// pointer to the test. SetUp empties it before each test.
std::vector<ConversionCall> g_conversions;
// Only notes the call and leaves the parameters untouched, so the tests can still compare them
// with what was written.
void recordRuleSet(PnRuleParameterSet& parameters, bool output) { g_conversions.push_back({&parameters, output}); }
void recordStrings(PnCorvelScriptParamStringMap& strings, bool output) { g_conversions.push_back({&strings, output}); }

// Fixture for the filing tests. It replaces the two legacy conversion slots with recorders, fills
// parts with distinct values, and sends a part's record through a filer into another part.
class FilingTest : public pntest::NetworkPartDrawing {
protected:
  void SetUp() override {
    pntest::fillVocabularies();
    // The slots are shared by the whole test program, so they are saved before they are changed.
    // TearDown puts them back, and GoogleTest runs it even after a failed ASSERT.
    saved = pnPartModelSlots();
    pnPartModelSlots().convertLegacyRuleSet = &recordRuleSet;
    pnPartModelSlots().convertLegacyParameters = &recordStrings;
    g_conversions.clear();
  }
  void TearDown() override { pnPartModelSlots() = saved; }

  // A part whose every filed field holds a value of its own; `tag` makes the values
  // of two parts differ.
  void fill(Imp& part, int tag) {
    part.setName(L"Pipe " + std::to_wstring(tag));
    part.setFlags(static_cast<std::uint32_t>(tag));
    // Every id comes from a newly added part, so two fills never share an id, even with the same
    // tag.
    part.setNetworkId(addPart());
    part.setPartDefId(addPart());
    part.setStyleId(addPart());
    part.setAuxiliaryId(addPart());
    part.addProfileViewId(addPart());
    part.setProfileViewPartId(addPart());
    part.addSectionViewId(addPart());
    part.setSectionProjectionPartId(addPart());
    part.setOwnRuleIds({addPart(), addPart()});
    part.addParameter(L"Rule.Drop." + std::to_wstring(tag), PnRuleParameterKind::eReal)->setRealValue(tag);
    part.ruleStringsForWrite().addText(L"Rule.Text", L"text " + std::to_wstring(tag), 3);
    part.ruleCheckParamsForWrite().addParameter(L"Rule.Check", PnRuleParameterKind::eInteger)->setIntValue(tag);
    // Odd tags give true and even tags false, so parts filled with 1 and 2 differ in this flag as
    // well.
    part.setUsesOwnRules(tag % 2 == 1);
    part.setReferenceAlignmentName(L"Alignment " + std::to_wstring(tag));
    part.setReferenceSurfaceName(L"Surface " + std::to_wstring(tag));
    part.getPartDataRecord()->addDataField(pntest::makeReal(L"WallThickness", 0, 0.01 * tag));
  }

  // Files `from` at `version` through `filer` and reads the record into `into`.
  static Oxad::ErrorStatus refile(const Imp& from, Imp& into, OxDbItemFiler& filer, std::int16_t version) {
    // The version is set on the filer and also passed to the calls below, and the two must agree
    // for writer and reader to choose the same fields.
    filer.setObjectVersion(version);
    if (const Oxad::ErrorStatus es = from.vexOutFields(&filer, version); es != Oxad::eOk) return es;
    filer.reset();
    const Oxad::ErrorStatus es = into.vexInFields(&filer, version);
    // Catches a writer and a reader that disagree about a version: a field that is written but not
    // read leaves data behind, even if the values checked later happen to match.
    EXPECT_TRUE(filer.atEnd()) << "the record was not read to its end";
    return es;
  }

  PnPartModelSlots saved;
};

// A field of the record and the version from which it is filed.
struct Gate {
  const char* field;
  // The lowest version whose record holds the field. For older versions the reader must leave the
  // field in memory alone.
  std::int16_t from;
  // Says whether two parts agree in this field. The lambdas in the table capture nothing, so they
  // convert to a plain function pointer.
  bool (*same)(const Imp&, const Imp&);
};

// The version list in the test below holds each of these thresholds and the number just before it,
// for example 422 and 423. A new gate needs its own pair there, or its edge goes untested.
const Gate kGates[] = {
    {"auxiliaryId", 406, [](const Imp& a, const Imp& b) { return a.getAuxiliaryId() == b.getAuxiliaryId(); }},
    {"guid", 413, [](const Imp& a, const Imp& b) { return *a.getGuidPtr() == *b.getGuidPtr(); }},
    {"ownRuleIds", 423, [](const Imp& a, const Imp& b) { return a.getOwnRuleIds() == b.getOwnRuleIds(); }},
    {"ruleParams", 423, [](const Imp& a, const Imp& b) { return a.ruleParams() == b.ruleParams(); }},
    {"ruleStrings", 431, [](const Imp& a, const Imp& b) { return a.ruleStrings() == b.ruleStrings(); }},
    {"ruleCheckParams", 440, [](const Imp& a, const Imp& b) { return a.ruleCheckParams() == b.ruleCheckParams(); }},
    {"usesOwnRules", 531, [](const Imp& a, const Imp& b) { return a.getUsesOwnRules() == b.getUsesOwnRules(); }},
    {"referenceNames", 534,
     [](const Imp& a, const Imp& b) {
       return a.getReferenceAlignmentName() == b.getReferenceAlignmentName() &&
              a.getReferenceSurfaceName() == b.getReferenceSurfaceName();
     }},
    {"sectionViews", 628,
     [](const Imp& a, const Imp& b) {
       return a.getSectionViewIds() == b.getSectionViewIds() &&
              a.getSectionProjectionPartId() == b.getSectionProjectionPartId();
     }},
};

}  // namespace

TEST_F(FilingTest, EachFieldIsFiledFromItsVersionAndOlderRecordsKeepTheMemoryValue) {
  for (const std::int16_t version : {405, 406, 412, 413, 422, 423, 430, 431, 439, 440, 530, 531, 533, 534, 627, 628,
                                     1214}) {
    SCOPED_TRACE(version);
    Imp written;
    Imp read;
    // The two parts get different tags, so each gated field shows whether its value came from the
    // record or was already in memory.
    fill(written, 1);
    fill(read, 2);
    Imp before;
    fill(before, 2);
    // `before` mirrors what `read` held; the fills differ only by their new ids.
    before.setAuxiliaryId(read.getAuxiliaryId());
    // A new part draws its own GUID, so `before` must take over the one `read` holds.
    before.setGuid(*read.getGuidPtr());
    before.setOwnRuleIds(read.getOwnRuleIds());
    before.setSectionProjectionPartId(read.getSectionProjectionPartId());
    // addSectionViewId adds to the list, so the id left by fill has to go first.
    before.clearSectionViewIds();
    for (const OxDbObjectId& id : read.getSectionViewIds()) before.addSectionViewId(id);

    OxDbUndoFiler filer;
    // The undo filer is used because it sets off no legacy conversion, so the rule parameters can
    // be compared exactly as written.
    ASSERT_EQ(refile(written, read, filer, version), Oxad::eOk);
    // The ungated fields always come from the record.
    EXPECT_STREQ(read.getName(), L"Pipe 1");
    EXPECT_EQ(read.getFlags(), 1u);
    EXPECT_EQ(read.getNetworkId(), written.getNetworkId());
    EXPECT_EQ(read.getPartDefId(), written.getPartDefId());
    EXPECT_EQ(read.getStyleId(), written.getStyleId());
    EXPECT_EQ(read.getProfileViewIds(), written.getProfileViewIds());
    EXPECT_EQ(read.getProfileViewPartId(), written.getProfileViewPartId());
    // Both parts held one field before the read. A count of 1 shows that the record's fields
    // replace those in memory and are not added to them.
    EXPECT_EQ(read.getPartDataRecord()->getFieldCount(), 1);
    for (const Gate& gate : kGates) {
      SCOPED_TRACE(gate.field);
      // For ownRuleIds, filed from 423, version 422 is compared with `before` and version 423 with
      // `written`.
      EXPECT_TRUE(gate.same(read, version >= gate.from ? written : before));
    }
  }
}

TEST_F(FilingTest, LegacyRuleKeysAreConvertedOnlyFromDrawingFilesBeforeVersion1103) {
  Imp written;
  fill(written, 1);
  {
    Imp read;
    OxDbFileFiler file(&db);
    ASSERT_EQ(refile(written, read, file, 1102), Oxad::eOk);
    // The addresses are those of the members of `read`, so the conversion works in place on the
    // part being read. The order counts as well: the rule set comes first, with the flag false,
    // then the check parameters and the strings with true.
    const std::vector<ConversionCall> expected{
        {&read.ruleParams(), false}, {&read.ruleCheckParams(), true}, {&read.ruleStrings(), true}};
    EXPECT_EQ(g_conversions, expected);
  }
  g_conversions.clear();
  {
    Imp read;
    OxDbUndoFiler undo;
    // Same old version but another filer: the version alone does not start the conversion.
    ASSERT_EQ(refile(written, read, undo, 1102), Oxad::eOk);
    OxDbCopyFiler copy;
    ASSERT_EQ(refile(written, read, copy, 1102), Oxad::eOk);
    OxDbFileFiler current(&db);
    // 1103 is the first version that is left alone, so this pair with 1102 above fixes the exact
    // limit.
    ASSERT_EQ(refile(written, read, current, 1103), Oxad::eOk);
  }
  EXPECT_TRUE(g_conversions.empty());
  // Without the rule service the parameters stay as read.
  pnPartModelSlots().convertLegacyRuleSet = nullptr;
  // An empty slot means that the conversion is skipped. The read must still succeed, and the
  // values keep their old form.
  pnPartModelSlots().convertLegacyParameters = nullptr;
  Imp read;
  OxDbFileFiler file(&db);
  ASSERT_EQ(refile(written, read, file, 1102), Oxad::eOk);
  EXPECT_EQ(read.ruleParams(), written.ruleParams());
}

TEST_F(FilingTest, TransferKeepsTheViewsAndViewPartsInMemoryWhileConsumingTheirData) {
  Imp written;
  Imp read;
  fill(written, 1);
  fill(read, 2);
  // Copies of what the part holds now, taken before the read that must not change them.
  const std::vector<OxDbObjectId> profileViews = read.getProfileViewIds();
  const std::vector<OxDbObjectId> sectionViews = read.getSectionViewIds();
  const OxDbObjectId profilePart = read.getProfileViewPartId();
  const OxDbObjectId projectionPart = read.getSectionProjectionPartId();
  read.setTransferFlag(true);
  OxDbUndoFiler filer;
  // The record's view data must be read and thrown away, not skipped. Were it left unread, the
  // fields after it would be taken from the wrong place, and the end check in refile would fail.
  ASSERT_EQ(refile(written, read, filer, 1214), Oxad::eOk);
  EXPECT_EQ(read.getProfileViewIds(), profileViews);
  EXPECT_EQ(read.getSectionViewIds(), sectionViews);
  EXPECT_EQ(read.getProfileViewPartId(), profilePart);
  EXPECT_EQ(read.getSectionProjectionPartId(), projectionPart);
  // Everything after the view data is read from the record.
  EXPECT_EQ(read.getAuxiliaryId(), written.getAuxiliaryId());
  EXPECT_EQ(read.getReferenceSurfaceName(), L"Surface 1");
  // The view part held before the read is what a reset returns to.
  read.setProfileViewPartId(OxDbObjectId::kNull);
  read.resetProfileViewIds();
  EXPECT_TRUE(read.getProfileViewIds().empty());
  EXPECT_EQ(read.getProfileViewPartId(), profilePart);

  read.setTransferFlag(false);
  // The same record is rewound and read a second time. Only the flag differs, so the changed
  // outcome is due to it alone.
  filer.reset();
  ASSERT_EQ(read.vexInFields(&filer, 1214), Oxad::eOk);
  EXPECT_EQ(read.getProfileViewIds(), written.getProfileViewIds());
  EXPECT_EQ(read.getSectionProjectionPartId(), written.getSectionProjectionPartId());
}

TEST_F(FilingTest, ASlotWithoutConnectorIsFiledAsTheNullIdAndReadBackAsASlot) {
  const OxDbObjectId partId = addPart();
  PnOpenedObject<Part> part(partId, OxDb::kForWrite);
  ASSERT_EQ(part->ensureSlotCount(3), Oxad::eOk);
  // Clears the middle slot, counted from 0 here, so that an empty one lies between two that have
  // connectors.
  ASSERT_EQ(PnPartConnectionGravity::resetAt(imp(part)->connectionSlots(), 1), Oxad::eOk);
  std::vector<OxDbObjectId> written;
  part->getConnectorIds(written);
  ASSERT_EQ(written.size(), 3u);
  // Confirms the starting point: the slot is still there and only its connector is gone.
  ASSERT_TRUE(written[1].isNull());
  Imp read;
  OxDbUndoFiler filer;
  ASSERT_EQ(refile(*imp(part), read, filer, 1214), Oxad::eOk);
  std::vector<OxDbObjectId> ids;
  read.getConnectorIds(ids);
  // The null id must keep its place. If it were dropped, the connector at index 2 would move to
  // index 1 and the part would be joined at the wrong slot.
  EXPECT_EQ(ids, written);
  EXPECT_EQ(read.getConnectionCount(), 3);
}

TEST_F(FilingTest, TheCopyFilerCarriesTheSourceIdAndOtherFilersClearIt) {
  const OxDbObjectId partId = addPart();
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  Imp read;
  OxDbCopyFiler copy;
  ASSERT_EQ(refile(*imp(part), read, copy, 1214), Oxad::eOk);
  EXPECT_EQ(read.getSourceId(), partId);
  OxDbUndoFiler undo;
  // The same `read` object still holds the source id from the copy above, so this read must clear
  // it actively and not merely leave it unset.
  ASSERT_EQ(refile(*imp(part), read, undo, 1214), Oxad::eOk);
  EXPECT_TRUE(read.getSourceId().isNull());
  // An in-memory copy of the part knows its source.
  OxRxObject* made = part->clone();
  Part* clone = Part::cast(made);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(imp(*clone)->getSourceId(), partId);
  // The copy keeps the GUID of its source and does not take a new one, so a GUID alone does not
  // tell the two objects apart.
  EXPECT_EQ(*imp(*clone)->getGuidPtr(), *imp(part)->getGuidPtr());
  // The clone was never added to a database, so the caller owns it.
  delete made;
}

TEST_F(FilingTest, TheExchangeFileOnDiskIsRefusedAndOtherExchangeFilersGetTheMarkers) {
  Imp part;
  OxDbDxfTextFiler onDisk;
  EXPECT_EQ(part.zexOutFields(&onDisk, 1214), Oxad::eNotImplemented);
  // The refusal comes before the first item is written, so no half-finished record is left in the
  // filer.
  EXPECT_TRUE(onDisk.items().empty());
  EXPECT_EQ(part.zexInFields(&onDisk, 1214), Oxad::eBadDxfSequence);
  // The error is also set on the filer, where code that looks only at the filer's state will see
  // it.
  EXPECT_EQ(onDisk.filerStatus(), Oxad::eBadDxfSequence);

  OxDbDxfBagFiler bag;
  ASSERT_EQ(part.zexOutFields(&bag, 1214), Oxad::eOk);
  std::vector<std::wstring> markers;
  for (const OxDbDxfItem& item : bag.items())
    if (item.groupCode == kOxDxfSubclassMarker) markers.push_back(std::get<std::wstring>(item.value));
  // The markers run from the base class to the most derived one, and the reader depends on them
  // being there.
  EXPECT_EQ(markers, (std::vector<std::wstring>{L"PnImpGeo", L"PnImpNetworkPartBase", L"PnImpNetworkPart"}));
  bag.reset();
  EXPECT_EQ(part.zexInFields(&bag, 1214), Oxad::eOk);
  // Without the last marker the reader fails.
  OxDbDxfBagFiler shortened;
  for (std::size_t i = 0; i + 1 < bag.items().size(); ++i) shortened.writeItem(bag.items()[i].groupCode, bag.items()[i].value);
  EXPECT_EQ(part.zexInFields(&shortened, 1214), Oxad::eBadDxfSequence);
}

TEST_F(FilingTest, ARenderMaterialMappingOfAnOldRecordBecomesThePartsMaterial) {
  OxDbObjectId material = addPart();
  OxDbObjectId mappingId;
  auto* mapping = new PnDbRenderMaterialMapping;
  ASSERT_EQ(db.addOxDbObject(mappingId, mapping), Oxad::eOk);
  ASSERT_EQ(mapping->setMaterialId(material), Oxad::eOk);
  // The mapping is closed before a record that refers to it is read, since the conversion has to
  // open it to find the material.
  mapping->close();
  // Gives the null id both when the part has no attribute bin and when the bin lacks the material,
  // so the cases below need only one comparison.
  const auto materialOf = [](const Imp& part) {
    PnAttribute value(PnRenderMaterialAttribute::kMaterialOfEntity);
    const PnAttributeBin* bin = PnAttributeBin::of(&part);
    return bin && bin->getAttribute(value) ? value.objectIdValue() : OxDbObjectId::kNull;
  };
  struct Case {
    std::int16_t version;
    // When false, the reference points at the material object itself, which is not a mapping.
    bool mappingOfRightClass;
    bool converted;
  };
  // The conversion covers versions 358 to 512, both included: 357 and 513 lie just outside. 400 is
  // inside the range but refers to an object of the wrong class, which is passed over without an
  // error.
  for (const Case& c : {Case{358, true, true}, Case{512, true, true}, Case{357, true, false}, Case{513, true, false},
                        Case{400, false, false}}) {
    SCOPED_TRACE(c.version);
    Imp written;
    Imp read;
    PnAttribute reference(PnRenderMaterialAttribute::kMappingOfEntity);
    reference.setObjectIdValue(c.mappingOfRightClass ? mappingId : material);
    // The old record carries the reference among the part's stored values.
    PnAttributeBin::obtain(&written)->setAttribute(reference);
    OxDbUndoFiler filer;
    ASSERT_EQ(refile(written, read, filer, c.version), Oxad::eOk);
    EXPECT_EQ(materialOf(read), c.converted ? material : OxDbObjectId::kNull);
  }
  // Without a reference nothing happens and nothing fails.
  Imp written;
  Imp read;
  OxDbUndoFiler filer;
  EXPECT_EQ(refile(written, read, filer, 400), Oxad::eOk);
  // A read that finds no reference must not leave an empty bin behind on the part.
  EXPECT_EQ(PnAttributeBin::of(&read), nullptr);
}

TEST_F(FilingTest, AbortingATransactionRestoresTheSlotsAndFields) {
  const OxDbObjectId a = addPart();
  const OxDbObjectId b = addPart();
  OxDbTransactionManager* transactions = db.transactionManager();
  transactions->startTransaction();
  {
    PnOpenedObject<Part> part(a, OxDb::kForWrite);
    // Joining changes both parts, although only `a` is open here. That is why the slots of `b` are
    // checked after the abort as well.
    ASSERT_EQ(part->connectTo(0, {b, 0}), Oxad::eOk);
    ASSERT_EQ(part->setName(L"changed"), Oxad::eOk);
  }
  // The part was closed at the end of the inner scope, before the abort.
  ASSERT_EQ(transactions->abortTransaction(), Oxad::eOk);
  PnOpenedObject<Part> part(a, OxDb::kForRead);
  EXPECT_EQ(part->getConnectionCount(), 0);
  EXPECT_EQ(part->getName(), L"");
  EXPECT_EQ(slotCount(b), 0);
}

TEST_F(FilingTest, APartKeepsItsFieldsSlotsAndRecordThroughADrawingFile) {
  const OxDbObjectId a = addPart();
  const OxDbObjectId b = addPart();
  // The temporary holds the part open only until the end of this statement, so it can be opened
  // again below.
  ASSERT_EQ(PnOpenedObject<Part>(a, OxDb::kForWrite)->connectTo(2, {b, 0}), Oxad::eOk);
  WinGuid guid;
  std::vector<OxDbObjectId> connectors;
  {
    PnOpenedObject<Part> part(a, OxDb::kForWrite);
    fill(*imp(part), 3);
    // The GUID and the connector ids are copied out now, to compare with the loaded drawing later.
    guid = *part->getGuid();
    part->getConnectorIds(connectors);
  }
  ScratchFolder tmp;
  ASSERT_EQ(db.saveAs(tmp.path() / "parts.oxd"), Oxad::eOk);
  OxDbDatabase loaded(false);
  ASSERT_EQ(loaded.readVexFile(tmp.path() / "parts.oxd"), Oxad::eOk);
  // An object id belongs to one database, but the handle is saved with the object. Going through
  // the handle finds the counterpart in the loaded drawing.
  const auto inLoaded = [&loaded](const OxDbObjectId& id) {
    OxDbObjectId found;
    EXPECT_EQ(loaded.getOxDbObjectId(found, false, id.handle()), Oxad::eOk);
    return found;
  };
  PnOpenedObject<Part> part(inLoaded(a), OxDb::kForRead);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->getName(), L"Pipe 3");
  EXPECT_EQ(part->getFlags(), 3u);
  EXPECT_EQ(*part->getGuid(), guid);
  EXPECT_TRUE(part->getNetworkId().isValid());
  EXPECT_EQ(part->getReferenceAlignmentName(), L"Alignment 3");
  const Imp* data = imp(part);
  EXPECT_EQ(data->getOwnRuleIds().size(), 2u);
  EXPECT_EQ(data->getSectionViewIds().size(), 1u);
  // getText gives null for an unknown key. The empty string stands in for it, so a lost text fails
  // the comparison and does not crash the test.
  EXPECT_EQ(data->ruleStrings().getText(L"Rule.Text") ? *data->ruleStrings().getText(L"Rule.Text") : L"",
            L"text 3");
  ASSERT_NE(data->findParameter(L"Rule.Drop.3", PnRuleParameterKind::eReal), nullptr);
  EXPECT_DOUBLE_EQ(data->findParameter(L"Rule.Drop.3", PnRuleParameterKind::eReal)->realValue(), 3.0);
  EXPECT_TRUE(data->getUsesOwnRules());
  ASSERT_EQ(data->getPartDataRecord()->getFieldCount(), 1);
  EXPECT_DOUBLE_EQ(data->getPartDataRecord()->getFieldAt(0)->getDataField()->getDoubleValue(), 0.03);
  // The record must be tied to the loaded part's own data object, not only hold the right fields.
  EXPECT_EQ(data->getPartDataRecord()->ownerImp(), data);
  // The slots, and the join to the other part.
  std::vector<OxDbObjectId> ids;
  part->getConnectorIds(ids);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0], inLoaded(connectors[0]));
  EXPECT_EQ(ids[1], inLoaded(connectors[1]));
  // Positions count from 1 in this call: joining at 2 made two slots, and the part at position 2
  // is the one held in ids[1]. The 0 given for `b` ended up as its position 1, as the last check
  // shows.
  EXPECT_EQ(part->getConnectedPartAt(2), inLoaded(b));
  EXPECT_TRUE(part->getConnectedPartAt(1).isNull());
  PnOpenedObject<Part> other(inLoaded(b), OxDb::kForRead);
  EXPECT_EQ(other->getConnectedPartAt(1), inLoaded(a));
}

namespace {

int g_guidsDrawn = 0;
// Stands in for the system's generator. It counts its calls and gives predictable values: the
// first byte is the low byte of the count, so the first 256 draws differ, and the fixed last byte
// keeps the result from being all zero.
bool countingGenerator(WinGuid& guid) {
  ++g_guidsDrawn;
  std::array<std::uint8_t, 16> bytes{};
  bytes[0] = static_cast<std::uint8_t>(g_guidsDrawn);
  bytes[15] = 0x5A;
  guid = WinGuid::fromBytes(bytes);
  return true;
}

}  // namespace

// Reopening a drawing makes its parts with the GUIDs their records hold: none is drawn for a
// part only to be overwritten, while a part made outside a read still draws its own.
TEST_F(FilingTest, PartsReadFromADrawingFileDrawNoGuidOfTheirOwn) {
  const OxDbObjectId a = addPart();
  const OxDbObjectId b = addPart();
  // The GUID is copied by value, because the opened part it belongs to is gone at the end of the
  // statement.
  const WinGuid guidA = *PnOpenedObject<Part>(a, OxDb::kForRead)->getGuid();
  const WinGuid guidB = *PnOpenedObject<Part>(b, OxDb::kForRead)->getGuid();
  ScratchFolder tmp;
  ASSERT_EQ(db.saveAs(tmp.path() / "parts.oxd"), Oxad::eOk);

  // Counting starts only after the parts have been made and saved, so their own draws are not
  // included.
  g_guidsDrawn = 0;
  const WinGuidGenerator previous = winSetGuidGenerator(&countingGenerator);
  OxDbDatabase loaded(false);
  const Oxad::ErrorStatus read = loaded.readVexFile(tmp.path() / "parts.oxd");
  // The count is taken before the next part is made, which keeps the two numbers apart.
  const int drawnWhileReading = g_guidsDrawn;
  PnImpNetworkPart made;
  const int drawnForANewPart = g_guidsDrawn - drawnWhileReading;
  // The generator is put back before the first ASSERT. A failed one leaves the test at once, and
  // the counting generator would then stay in use for later tests.
  winSetGuidGenerator(previous);

  ASSERT_EQ(read, Oxad::eOk);
  EXPECT_EQ(drawnWhileReading, 0);
  // Shows that the counting generator was really in use. Without this, the 0 above could also mean
  // that it was never asked.
  EXPECT_EQ(drawnForANewPart, 1);
  const auto guidIn = [&loaded](const OxDbObjectId& id) {
    OxDbObjectId found;
    EXPECT_EQ(loaded.getOxDbObjectId(found, false, id.handle()), Oxad::eOk);
    PnOpenedObject<Part> part(found, OxDb::kForRead);
    // If the part cannot be opened, an empty GUID is returned, which makes the comparison fail
    // without following a null pointer.
    return part ? *part->getGuid() : WinGuid{};
  };
  EXPECT_EQ(guidIn(a), guidA);
  EXPECT_EQ(guidIn(b), guidB);
}

namespace {

// Where a damaged record carries a count that its data cannot hold.
enum class Damaged { kSlots, kProfileViews, kSectionViews, kOwnRules };

// The record of an empty part up to the damaged count, which is written as a huge
// number followed by a few ids.
void writeDamagedRecord(OxDbDwgFiler& f, Damaged where, std::int16_t version) {
  PnImpGeo().vexOutFields(&f, version);
  f.writeHardPointerId(OxDbObjectId::kNull);
  f.writeHardPointerId(OxDbObjectId::kNull);
  PnNetworkPartRecord().vexOutFields(&f, version);
  const auto damage = [&f] {
    // Claims 2147483647 ids where only four follow. A reader that trusted the number would try to
    // make room for them first.
    f.writeUInt32(0x7FFFFFFF);
    for (int i = 0; i < 4; ++i) f.writeSoftPointerId(OxDbObjectId::kNull);
  };
  if (where == Damaged::kSlots) return damage();
  // A slot count of zero, so the reader passes the slots and goes on to the next fields.
  f.writeUInt32(0);
  f.writeUInt32(0);
  f.writeHardPointerId(OxDbObjectId::kNull);
  f.writeString(L"damaged");
  if (where == Damaged::kProfileViews) return damage();
  f.writeUInt32(0);
  f.writeSoftPointerId(OxDbObjectId::kNull);
  if (where == Damaged::kSectionViews) return damage();
  f.writeUInt32(0);
  f.writeSoftPointerId(OxDbObjectId::kNull);
  f.writeHardPointerId(OxDbObjectId::kNull);
  const std::array<std::uint8_t, 16> guid{};
  f.writeBytes(guid.data(), guid.size());
  // Reached only for kOwnRules, since the other cases have returned by now.
  damage();
}

}  // namespace

TEST_F(FilingTest, ACountLargerThanTheDataLeftFailsBeforeAnythingIsMade) {
  // The list whose count is damaged, as the part holds it.
  const auto listOf = [](const Imp& part, Damaged where) {
    switch (where) {
      case Damaged::kSlots: return PnPartConnectionGravity::connectorIds(part.connectionSlots());
      case Damaged::kProfileViews: return part.getProfileViewIds();
      case Damaged::kSectionViews: return part.getSectionViewIds();
      case Damaged::kOwnRules: return part.getOwnRuleIds();
    }
    return std::vector<OxDbObjectId>{};
  };
  for (const Damaged where : {Damaged::kSlots, Damaged::kProfileViews, Damaged::kSectionViews, Damaged::kOwnRules}) {
    SCOPED_TRACE(static_cast<int>(where));
    Imp read;
    fill(read, 4);
    // fill makes no slots, so one is added by hand. Otherwise the slot list would be empty and
    // could not show whether the failed read had cleared it.
    read.connectionSlots().push_back(std::make_unique<PnPartConnectionGravity>(addPart()));
    const std::vector<OxDbObjectId> before = listOf(read, where);
    // The lists must hold something beforehand, two own rules or one entry in the others, or the
    // comparison at the end would prove nothing.
    ASSERT_EQ(before.size(), where == Damaged::kOwnRules ? 2u : 1u);
    OxDbUndoFiler filer;
    writeDamagedRecord(filer, where, 1214);
    filer.reset();
    EXPECT_EQ(read.vexInFields(&filer, 1214), Oxad::eFilerError);
    // The list is unchanged, so the count must be checked against the data left before the old
    // entries are cleared.
    EXPECT_EQ(listOf(read, where), before);
  }
}

TEST_F(FilingTest, ADamagedRecordNamesTheClassWhoseDataBroke) {
  Imp read;
  OxDbUndoFiler filer;
  writeDamagedRecord(filer, Damaged::kProfileViews, 1214);
  filer.reset();
  EXPECT_EQ(read.vexInFields(&filer, 1214), Oxad::eFilerError);
  // rfind with position 0 only matches at the very start, so this tests the prefix and leaves the
  // rest of the message free.
  EXPECT_EQ(filer.errorMessage().rfind(L"PnImpNetworkPart: ", 0), 0u) << filer.errorMessage();

  // Through the database object the object's class comes first: the host entity's fields,
  // then a part record cut after its base data.
  Part part;
  OxDbUndoFiler shortened;
  // The filer gets the object's own version, so that dwgInFields reads the shortened record as a
  // current one.
  shortened.setObjectVersion(part.objectVersion());
  // The qualified call writes the host entity's fields only, without the part's record, which is
  // then added by hand and cut short.
  part.OxDbEntity::dwgOutFields(&shortened);
  PnImpGeo().vexOutFields(&shortened, part.objectVersion());
  shortened.reset();
  Part damaged;
  // Running out of data gives eEndOfFile, unlike the impossible count above, which gives
  // eFilerError.
  EXPECT_EQ(damaged.dwgInFields(&shortened), Oxad::eEndOfFile);
  // The names are nested from the outside in: the database object first, then the data class whose
  // read failed.
  EXPECT_EQ(shortened.errorMessage().rfind(L"PnDbNetworkPart: PnImpNetworkPart: ", 0), 0u) << shortened.errorMessage();
}
