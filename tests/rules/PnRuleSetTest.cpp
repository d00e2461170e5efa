// Rule sets, the rule catalog, legacy names and the standard rules run on parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ev/EvOpenScope.h"
#include "ev/EvResMgr.h"
#include "frame/PnNetworkAppNames.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnPartModelSlots.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvNameRegistry.h"
#include "rules/PnDbNetworkRule.h"
#include "rules/PnDbPipeRules.h"
#include "rules/PnDbStructureRules.h"
#include "rules/PnRuleConstants.h"
#include "rules/PnRulesTestSupport.h"

namespace {

using rulestest::ContentFolder;

// The sample content: its catalog, string table and stand-in assembly.
class SampleRules : public ::testing::Test {
protected:
  // Messages sit behind static calls and outlast a single test, so they are cleared before the
  // test body starts.
  void SetUp() override { PnMessageService::clear(); }

  // The set is opened for read, and that matters to the result: the test that erases rules expects
  // erased ids to be gone from this list, while a set open for write still lists them. The opening
  // ends on return, so a caller may then open the set for write.
  std::vector<OxDbObjectId> ruleIdsOf(const OxDbObjectId& setId) {
    EvReadScope<PnDbNetworkPartRules> set(setId);
    std::vector<OxDbObjectId> ids;
    set->getRuleIds(ids);
    return ids;
  }
  std::wstring classOf(const OxDbObjectId& ruleId) {
    EvReadScope<PnDbNetworkRule> rule(ruleId);
    return rule->className();
  }
  // Finds templates by comparing name ids: the key is turned into an id by the name registry, and
  // the root's direct children with that id are counted. Deeper nodes are not looked at.
  int rootChildrenKeyed(const std::wstring& key) {
    EvReadScope<PnDbTreeNode> root(PnDbNetworkRule::getRulesRootId(&db, false));
    int count = 0;
    for (const OxDbObjectId& id : root->getChildIds()) {
      EvReadScope<PnDbTreeNode> child(id);
      // A child that cannot be opened as a tree node is passed over, so the name is read only
      // after isOpen has answered true.
      if (child.isOpen() && child->getNameId() == PnvNameRegistry::instance().findId(key)) ++count;
    }
    return count;
  }

  // gtest builds a new fixture object for each test, so rules and templates made in one test do
  // not show up in another's counts.
  OxDbDatabase db;
};

TEST_F(SampleRules, NewSetsTakeTheirTwoStandardRulesInOrder) {
  const OxDbObjectId pipeSet = PnDbPipeRules::getRuleSetId(L"Pipes", &db, true);
  const OxDbObjectId structureSet = PnDbStructureRules::getRuleSetId(L"Structures", &db, true);
  // A set fresh from getRuleSetId already holds its rules; nothing is added by hand before the ids
  // are read.
  const std::vector<OxDbObjectId> pipeRules = ruleIdsOf(pipeSet);
  const std::vector<OxDbObjectId> structureRules = ruleIdsOf(structureSet);
  ASSERT_EQ(pipeRules.size(), 2u);
  ASSERT_EQ(structureRules.size(), 2u);
  // The positions are part of what is checked: cover and slope comes before the length check, and
  // sump depth before the structure drop.
  EXPECT_EQ(classOf(pipeRules[0]), L"PipeNetworkRule.CoverSlope");
  EXPECT_EQ(classOf(pipeRules[1]), L"PipeNetworkRule.LengthCheck");
  EXPECT_EQ(classOf(structureRules[0]), L"PipeNetworkRule.SumpDepth");
  EXPECT_EQ(classOf(structureRules[1]), L"PipeNetworkRule.StructureDrop");
  // Filling the sets also leaves one node per catalog item under the rules root, keyed by the
  // item's id.
  for (const wchar_t* item : {PnRuleText::kPipeFirstStandardRuleId, PnRuleText::kPipeSecondStandardRuleId,
                              PnRuleText::kStructureFirstStandardRuleId, PnRuleText::kStructureSecondStandardRuleId})
    EXPECT_EQ(rootChildrenKeyed(item), 1) << "one template per item";
}

TEST_F(SampleRules, ACatalogRuleAddedTwiceGivesTwoCopiesOfOneTemplate) {
  const OxDbObjectId setId = PnDbPipeRules::getRuleSetId(L"Twice", &db, true);
  {
    // The inner block closes the write opening before ruleIdsOf opens the same set for read.
    EvWriteScope<PnDbPipeRules> set(setId);
    // The new set starts with its two standard rules. Without clearing them the size checked below
    // would be 4 instead of 2.
    set->clearRuleIds();
    EXPECT_TRUE(set->addCatalogRule(PnRuleText::kPipeSecondStandardRuleId));
    EXPECT_TRUE(set->addCatalogRule(PnRuleText::kPipeSecondStandardRuleId));
    // An id the catalog does not know is refused with false and adds nothing, so the set still
    // holds just the two rules from the calls above.
    EXPECT_FALSE(set->addCatalogRule(L"{00000000-0000-0000-0000-000000000000}"));
  }
  const std::vector<OxDbObjectId> rules = ruleIdsOf(setId);
  ASSERT_EQ(rules.size(), 2u);
  // The two entries are separate objects, so a parameter changed on one copy does not reach the
  // other; what they share is the single template counted next.
  EXPECT_NE(rules[0], rules[1]);
  EXPECT_EQ(rootChildrenKeyed(PnRuleText::kPipeSecondStandardRuleId), 1);
  EvWriteScope<PnDbNetworkRule> copy(rules[0]);
  std::wstring name;
  copy->getName(name);
  // The copy arrives with the template's name and parameters already filled in.
  EXPECT_EQ(name, L"Length Check");
  EXPECT_NE(copy->findParameter(L"120", PnRuleParameterKind::eReal), nullptr);
}

TEST_F(SampleRules, SettingRuleIdsCopiesEachAndDeadIdsLeaveOnlyAReadOpening) {
  const OxDbObjectId setId = PnDbPipeRules::getRuleSetId(L"Three", &db, true);
  const std::vector<OxDbObjectId> standard = ruleIdsOf(setId);
  // The first rule is given twice on purpose: duplicates are not merged, so three ids in give
  // three rules out.
  const std::vector<OxDbObjectId> given = {standard[0], standard[1], standard[0]};
  {
    EvWriteScope<PnDbPipeRules> set(setId);
    ASSERT_EQ(set->setRuleIds(given), Oxad::eOk);
  }
  std::vector<OxDbObjectId> three = ruleIdsOf(setId);
  ASSERT_EQ(three.size(), 3u);
  // None of the ids in the set is one that was handed in, which shows that setRuleIds stored
  // copies and not the rules themselves.
  for (const OxDbObjectId& id : three) EXPECT_EQ(std::count(given.begin(), given.end(), id), 0);
  // Two neighbours are erased because a clean-up that removes an entry and then steps on would
  // skip the second: after index 0 goes, the old index 1 slides into its place.
  for (int i : {0, 1}) {
    EvWriteScope<PnDbNetworkRule> rule(three[i]);
    rule->erase(true);
  }
  {
    EvWriteScope<PnDbPipeRules> set(setId);
    std::vector<OxDbObjectId> ids;
    set->getRuleIds(ids);
    // With the set open for write the two erased ids are still listed, so the count stays at 3
    // until a read opening.
    EXPECT_EQ(ids.size(), 3u) << "open for write: none removed";
  }
  // ruleIdsOf opens the set for read, and now only the third rule is left.
  EXPECT_EQ(ruleIdsOf(setId), std::vector<OxDbObjectId>{three[2]}) << "both adjacent erased ids removed";
}

TEST_F(SampleRules, RemovingARuleTakesItOutOfTheRoot) {
  const OxDbObjectId setId = PnDbPipeRules::getRuleSetId(L"Remove", &db, true);
  const std::vector<OxDbObjectId> rules = ruleIdsOf(setId);
  // The set stays open for write to the end of the test, so the calls below work on the same
  // opening.
  EvWriteScope<PnDbPipeRules> set(setId);
  EXPECT_TRUE(set->removeRule(rules[0]));
  // The second call gets an id that is no longer in the set and answers false. The count drops
  // once, from 2 to 1.
  EXPECT_FALSE(set->removeRule(rules[0]));
  EXPECT_EQ(set->getRuleCount(), 1);
}

// --- Must hold: a pipe's rule pass runs the standard cover-and-slope rule. -------------------

TEST_F(SampleRules, CoverAndSlopeKeepsTheStartAndBringsTheEndToTheMinimumSlope) {
  const OxDbObjectId setId = PnDbPipeRules::getRuleSetId(L"Pass", &db, true);
  auto* made = new PnDbPipe;
  // The pipe falls 0.05 over a length of 50, a slope of 0.1 percent, which is flatter than the
  // rule allows.
  made->setLinePt1Pt2({0, 0, 10}, {50, 0, 9.95});
  OxDbObjectId pipeId;
  // The database takes over the new pipe here. From now on it is reached through its id and not
  // through the raw pointer.
  ASSERT_EQ(oxdbAppendToModelSpace(&db, made, pipeId), Oxad::eOk);
  EvWriteScope<PnDbPipe> pipe(pipeId);
  // The pass takes its rules from the pipe's set, so the set has to be assigned before applyRules.
  pipe->setRuleSetId(setId);
  EXPECT_EQ(pipe->applyRules(), Oxad::eOk);
  OxGePoint3d start;
  OxGePoint3d end;
  pipe->getStartPoint(start);
  pipe->getEndPoint(end);
  EXPECT_DOUBLE_EQ(start.z, 10.0);
  // The expected end lies 0.25 below the start: 0.25 / 50 is 0.5 percent. The start keeps its
  // height of 10 and only the end moves, from 9.95 down to 9.75.
  EXPECT_NEAR(end.z, 9.75, 1e-9);
  // Validation comes after the pass, so it judges the corrected heights.
  EXPECT_EQ(pipe->validateRules(), Oxad::eOk);
}

TEST(RuleSetClasses, EachClassHasItsOwnFrameworkNumberForTheModulesLife) {
  const std::uint16_t base = PnDbNetworkPartRules::getClassNumber();
  const std::uint16_t pipe = PnDbPipeRules::getClassNumber();
  const std::uint16_t structure = PnDbStructureRules::getClassNumber();
  // Zero is ruled out for the three classes, and the pairwise checks below rule out a derived
  // class simply answering with its base's number.
  EXPECT_NE(base, 0);
  EXPECT_NE(pipe, 0);
  EXPECT_NE(structure, 0);
  EXPECT_NE(base, pipe);
  EXPECT_NE(base, structure);
  EXPECT_NE(pipe, structure);
  // Asking again must give the same number, not register the class a second time.
  EXPECT_EQ(PnDbPipeRules::getClassNumber(), pipe);
}

// --- Legacy upgrade of pipe rule sets. -------------------------------------------------------

TEST_F(SampleRules, AnOldPipeSetMovesItsSlopeAndCoverIntoTheCoverAndSlopeRule) {
  // The same four values are filed under two versions. The set read as 399 is upgraded, while the
  // one read as 299 keeps its attributes and gets no rule.
  for (const std::int16_t version : {std::int16_t{399}, std::int16_t{299}}) {
    // This set lives on the stack and belongs to no database; it serves only to write the old
    // record.
    PnDbPipeRules old;
    // Slopes are ratios here and come out as percentages in the rule: 0.02 becomes 2 and 0.12
    // becomes 12. The covers 1.5 and 4 pass through unchanged.
    const std::pair<std::uint32_t, double> values[] = {{PnDbPipeRules::kLegacyMinimumSlope, 0.02},
                                                       {PnDbPipeRules::kLegacyMaximumSlope, 0.12},
                                                       {PnDbPipeRules::kLegacyMinimumCover, 1.5},
                                                       {PnDbPipeRules::kLegacyMaximumCover, 4.0}};
    for (const auto& [id, value] : values) {
      PnAttribute attribute(id);
      attribute.setRealValue(value);
      ASSERT_TRUE(old.setAttribute(attribute, nullptr));
    }
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    filer.setObjectVersion(version);
    ASSERT_EQ(old.vexOutFields(&filer, version), Oxad::eOk);
    // The filer is taken back to its start so that the record just written can be read from it.
    filer.reset();
    auto* read = new PnDbPipeRules;
    OxDbObjectId setId;
    // The set joins the database before it is read and upgraded, because the rules made by the
    // upgrade are database objects with ids of their own. It stays open, so the pointer can be
    // used until close.
    ASSERT_EQ(db.addOxDbObject(setId, read, db.namedObjectsDictionaryId()), Oxad::eOk);
    ASSERT_EQ(read->vexInFields(&filer, version), Oxad::eOk);
    read->upgradeLegacyRules();
    std::vector<OxDbObjectId> rules;
    read->getRuleIds(rules);
    PnAttribute left(PnDbPipeRules::kLegacyMinimumSlope);
    // A result other than 0 means the attribute is still on the set. This has to be asked before
    // close, while the pointer may still be used.
    const bool kept = read->getAttribute(left, nullptr) != 0;
    read->close();
    // For 299 the upgrade changes nothing: no rules appear and the legacy minimum slope is still
    // there.
    if (version == 299) {
      EXPECT_TRUE(rules.empty());
      EXPECT_TRUE(kept);
      continue;
    }
    EXPECT_FALSE(kept) << "the legacy attributes are gone";
    ASSERT_EQ(rules.size(), 2u);
    // The converted values are looked for in the first rule, where cover and slope stands among
    // the standard rules.
    EvWriteScope<PnDbNetworkRule> rule(rules[0]);
    std::wstring name;
    rule->getName(name);
    EXPECT_EQ(name, L"Cover and Slope");
    // Keys 106 and 107 take the minimum and maximum slope in percent, 111 and 112 the minimum and
    // maximum cover.
    const std::pair<const wchar_t*, double> expected[] = {{L"106", 2.0}, {L"107", 12.0}, {L"111", 1.5}, {L"112", 4.0}};
    for (const auto& [key, value] : expected) {
      const PnRuleParameter* parameter = rule->findParameter(key, PnRuleParameterKind::eReal);
      ASSERT_NE(parameter, nullptr) << key;
      EXPECT_NEAR(parameter->realValue(), value, 1e-9) << key;
    }
  }
}

// A drawing may keep rule sets outside the collection (in the named objects dictionary
// here): upgrading the drawing reaches every set of the class all the same.
TEST_F(SampleRules, UpgradingTheDrawingReachesOldSetsOutsideTheCollection) {
  // Gives back the id of a set that was read from an old record. The set object writes its own
  // empty record first and then reads it again as a database member, and auto* lets one lambda
  // serve both set classes. The checks are EXPECT because gtest's ASSERT returns without a value,
  // which a lambda returning an id cannot do.
  const auto readOld = [this](auto* set) {
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    filer.setObjectVersion(350);
    EXPECT_EQ(set->vexOutFields(&filer, 350), Oxad::eOk);
    filer.reset();
    OxDbObjectId id;
    EXPECT_EQ(db.addOxDbObject(id, set, db.namedObjectsDictionaryId()), Oxad::eOk);
    EXPECT_EQ(set->vexInFields(&filer, 350), Oxad::eOk);
    // The set must be closed here, since the upgrade opens it again by its id.
    set->close();
    return id;
  };
  const OxDbObjectId pipeSet = readOld(new PnDbPipeRules);
  const OxDbObjectId structureSet = readOld(new PnDbStructureRules);
  // Opening through the shared base class lets this count the rules of pipe sets and structure
  // sets alike.
  const auto ruleCount = [](const OxDbObjectId& id) {
    EvReadScope<PnDbNetworkPartRules> set(id);
    return set->getRuleCount();
  };
  // Reading the record alone upgrades nothing, and a set made with new lacks the standard rules
  // that getRuleSetId gives. Both therefore start at 0, and later counts come from the upgrades.
  ASSERT_EQ(ruleCount(pipeSet), 0);
  ASSERT_EQ(ruleCount(structureSet), 0);
  // Run first and alone, to show that the pipe upgrade leaves the structure set at 0 rules.
  PnDbPipeRules::upgradeAllRuleSets(&db);
  EXPECT_EQ(ruleCount(pipeSet), 2) << "the two standard pipe rules";
  EXPECT_EQ(ruleCount(structureSet), 0) << "pipe sets only";
  PnDbStructureRules::upgradeAllRuleSets(&db);
  EXPECT_GT(ruleCount(structureSet), 0) << "the standard structure rules";
}

// --- The catalog. ----------------------------------------------------------------------------

class RuleCatalog : public ContentFolder {
protected:
  void SetUp() override {
    // The base set-up runs first because write and wideFolder, used below, come from it.
    ContentFolder::SetUp();
    // A string table is written as text, one entry per line: number, tab, string. Number 7 is a
    // category name, 101 a tool name and 132 a parameter's display text.
    write("names.dll", "7\tDrainage\n101\tCover and Slope\n132\tFallhoehe\n");
    // Tool {A} finds its texts in names.dll and mixes data types in different spellings. Tool {B}
    // names a module that does not exist, so its category 8 and its name 9 have no string to
    // resolve to.
    write("TRNPipeRules.xml", R"(<Catalog>
  <Categories><Properties><ItemName resource="7" src="names.dll"/></Properties><Tools>
    <Tool><ItemID idValue="{A}"/><ItemName resource="101" src="names.dll"/>
      <Macro module="%PNCONTENT_DIR%/r.dll">PipeNetworkRule.CoverSlope</Macro><Domain>pipe</Domain>
      <Resource Module="names.dll"/>
      <Params><P DataType="Double" DisplayName="106">0.5</P><P DataType="REAL" DisplayName="107">1</P>
        <P DataType="BOOL" DisplayName="1">True</P><P DataType="bool" DisplayName="2">yes</P></Params></Tool>
  </Tools></Categories>
  <Categories><Properties><ItemName resource="8" src="missing.dll"/></Properties><Tools>
    <Tool><ItemID idValue="{B}"/><ItemName resource="9" src="missing.dll"/>
      <Macro>PipeNetworkRule.StructureDrop</Macro><Domain>Structure</Domain><Resource Module="names.dll"/>
      <Params><P DataType="DOUBLE" DisplayName="132">0.1</P></Params></Tool>
  </Tools></Categories>
</Catalog>)");
    // This comes last because the catalog is read from the folder here, and both files must
    // already be in place.
    use(&wideFolder);
  }
};

TEST_F(RuleCatalog, ToolsCarryTheirCategoryTypedParametersAndDisplayTexts) {
  PnXmlPipeRuleCatalog& catalog = PnXmlPipeRuleCatalog::instance();
  // The catalog is one shared instance whose read count runs on across tests, so only the
  // difference from this value means anything.
  const int reads = catalog.readCount();
  const PnXmlPipeRuleTransient* cover = catalog.findById(L"{A}");
  const PnXmlPipeRuleTransient* drop = catalog.findById(L"{B}");
  EXPECT_EQ(catalog.readCount(), reads) << "two lookups read the file once (it was read at SetUp)";
  ASSERT_NE(cover, nullptr);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(cover->category, L"Drainage");
  EXPECT_EQ(cover->name, L"Cover and Slope");
  // The domain text decides the number: "pipe" gives 1 and "Structure" gives 2.
  EXPECT_EQ(cover->domain, 1);
  // The %PNCONTENT_DIR% mark in the macro's module path is replaced by the content folder.
  EXPECT_EQ(cover->module, wideFolder + L"/r.dll");
  EXPECT_EQ(drop->category, L"8") << "a missing module gives the number's text";
  EXPECT_EQ(drop->name, L"9");
  EXPECT_EQ(drop->domain, 2);
  EXPECT_NE(cover->parameters.findParameter(L"106", PnRuleParameterKind::eReal), nullptr);
  // Four P elements stand in the file. 106 is a DOUBLE, 1 and 2 are BOOL whatever their case, and
  // 107 is left out because of its type, which makes three.
  EXPECT_EQ(cover->parameters.count(), 3u) << "REAL makes no parameter";
  EXPECT_TRUE(cover->parameters.findParameter(L"1", PnRuleParameterKind::eBoolean)->boolValue());
  // Only the other boolean, written "True", reads as true; the text "yes" counts as false.
  EXPECT_FALSE(cover->parameters.findParameter(L"2", PnRuleParameterKind::eBoolean)->boolValue());
  EXPECT_EQ(catalog.findByName(L"Cover and Slope"), cover);
}

TEST_F(RuleCatalog, AMissingFileIsToldWithItsPathAndEmptyCatalogsAddNothing) {
  std::filesystem::remove(folder / "TRNPipeRules.xml");
  std::vector<std::wstring> printed;
  // The sink collects command line output into printed by reference; the earlier sink is kept so
  // that it can be put back.
  const OxEdCommandLine::Sink previous = OxEdCommandLine::setCaptureSink([&](const std::wstring& text) { printed.push_back(text); });
  // The read has to be forced: the catalog was already read at set-up, when the file still
  // existed.
  PnXmlPipeRuleCatalog::instance().load(true);
  OxDbDatabase db;
  auto* set = new PnDbPipeRules;
  OxDbObjectId setId;
  ASSERT_EQ(db.addOxDbObject(setId, set, db.namedObjectsDictionaryId()), Oxad::eOk);
  // With no records to search, even a standard rule's id is refused, and the reason goes out as a
  // message.
  EXPECT_FALSE(set->addCatalogRule(PnRuleText::kPipeFirstStandardRuleId));
  set->close();
  // The earlier sink goes back before the test ends, as the lambda refers to the local vector.
  OxEdCommandLine::setCaptureSink(previous);
  ASSERT_FALSE(printed.empty());
  EXPECT_NE(printed.front().find(wideFolder + L"/TRNPipeRules.xml"), std::wstring::npos);
  ASSERT_FALSE(PnMessageService::messages().empty());
  EXPECT_EQ(PnMessageService::messages().back().text, L"The rule catalog holds no rules; no rule was added.");
}

TEST_F(RuleCatalog, ParametersKeepTypeInfoRangeTypeAndChoicesAndTheyAreFiled) {
  // The three parameters differ in what they carry: the integer has type info, range type and
  // choices, the real has type info only, and the text has type info that is not taken over.
  write("TRNPipeRules.xml", R"(<Catalog><Categories><Tools>
    <Tool><ItemID idValue="{C}"/><ItemName resource="101" src="names.dll"/><Resource Module="names.dll"/>
      <Params>
        <P DataType="INT" DisplayName="7" TypeInfo="12" RangeType="3">4
          <Enums><Low DisplayName="101" Description="x">1</Low><High DisplayName="55">2</High></Enums></P>
        <P DataType="DOUBLE" DisplayName="106" TypeInfo="5">0.5</P>
        <P DataType="STRING" DisplayName="8" TypeInfo="9" RangeType="">abc</P>
      </Params></Tool>
  </Tools></Categories></Catalog>)");
  use(&wideFolder);
  const PnXmlPipeRuleTransient* tool = PnXmlPipeRuleCatalog::instance().findById(L"{C}");
  ASSERT_NE(tool, nullptr);
  const PnRuleParameter* choice = tool->parameters.findParameter(L"7", PnRuleParameterKind::eInteger);
  ASSERT_NE(choice, nullptr);
  // The value is the text in front of the Enums element; the line break and blanks after the 4 do
  // no harm.
  EXPECT_EQ(choice->intValue(), 4);
  EXPECT_EQ(choice->typeInfo(), 12);
  EXPECT_EQ(choice->rangeType(), 3);
  // An entry holds the element's name, its display text and its value. 101 is in names.dll and
  // gives "Cover and Slope"; 55 is not, so the number itself is shown.
  const std::vector<PnRuleParameter::EnumEntry> choices = {{L"Low", L"Cover and Slope", 1}, {L"High", L"55", 2}};
  EXPECT_EQ(choice->enumeration(), choices) << "choice texts come from the tool's module, else the number";
  const PnRuleParameter* real = tool->parameters.findParameter(L"106", PnRuleParameterKind::eReal);
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(real->typeInfo(), 5);
  // A missing RangeType attribute reads as 0, and a parameter without Enums has an empty list.
  EXPECT_EQ(real->rangeType(), 0);
  EXPECT_TRUE(real->enumeration().empty());
  const PnRuleParameter* text = tool->parameters.findParameter(L"8", PnRuleParameterKind::eText);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->typeInfo(), 0) << "type info goes with numbers and booleans only";

  // The set files what the catalog gave; a truncated record changes nothing of the reader's set.
  OxDbMemoryFiler filer(OxDb::kFileFiler);
  ASSERT_EQ(tool->parameters.dwgOutFields(&filer, 1103), Oxad::eOk);
  filer.reset();
  PnRuleParameterSet read;
  ASSERT_EQ(read.dwgInFields(&filer, 1103), Oxad::eOk);
  EXPECT_TRUE(read == tool->parameters);
  // Cut halfway: the reader keeps the set it had.
  const std::vector<std::uint8_t> bytes = filer.buffer();
  const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
  OxDbMemoryFiler truncated(OxDb::kFileFiler);
  truncated.setInput(cut.data(), cut.size());
  // The target already holds the full set from the read above. The equality that follows therefore
  // shows that a failed read replaces nothing, not even the parameters before the cut.
  EXPECT_NE(read.dwgInFields(&truncated, 1103), Oxad::eOk);
  EXPECT_TRUE(read == tool->parameters);
}

// Each broken piece is told with the path, and the rest of the file is still read.
TEST_F(RuleCatalog, BrokenPiecesAreToldWithThePathAndTheRestIsRead) {
  // In the broken files this category follows the broken piece, so finding {G} proves that reading
  // went on past it.
  const std::string goodCategory =
      R"(<Categories><Tools><Tool><ItemID idValue="{G}"/><ItemName resource="101" src="names.dll"/></Tool></Tools></Categories>)";
  // One broken file with the string id of the message it must raise, and whether the good tool is
  // still expected. Only a file with no catalog element loses the good tool as well.
  struct Case {
    const char* what;
    std::string xml;
    int stringId;
    bool goodToolRead;
  };
  const Case cases[] = {
      {"no catalog element", "<Other>" + goodCategory + "</Other>", PnXmlPipeRuleCatalog::kNoCatalogStringId, false},
      {"a category without tools", "<Catalog><Categories><Properties/></Categories>" + goodCategory + "</Catalog>",
       PnXmlPipeRuleCatalog::kNoToolsStringId, true},
      {"a tool without a name",
       "<Catalog><Categories><Tools><Tool><ItemID idValue=\"{N}\"/></Tool></Tools></Categories>" + goodCategory +
           "</Catalog>",
       PnXmlPipeRuleCatalog::kToolNameStringId, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("TRNPipeRules.xml", c.xml);
    // Cleared right before the load, so that the message count of 1 belongs to this file alone.
    PnMessageService::clear();
    PnXmlPipeRuleCatalog& catalog = PnXmlPipeRuleCatalog::instance();
    catalog.load(true);
    ASSERT_EQ(PnMessageService::messages().size(), 1u);
    const PnMessageService::Message& message = PnMessageService::messages().front();
    EXPECT_EQ(message.kind, PnXmlPipeRuleCatalog::kMessageKind);
    EXPECT_EQ(message.title, L"Rule catalog");
    // The message is the resource string with the catalog's path put straight behind it.
    EXPECT_EQ(message.text, std::wstring(EvResMgr::loadString(kPnNetworkAppName, c.stringId)) + catalog.path());
    EXPECT_EQ(catalog.findById(L"{G}") != nullptr, c.goodToolRead);
    EXPECT_EQ(catalog.findById(L"{N}"), nullptr);
    // The nameless tool makes no record, so the size is 1 when the good tool was read and 0
    // otherwise.
    EXPECT_EQ(catalog.load().size(), c.goodToolRead ? 1u : 0u);
  }
  // A tool without parameters needs none: it is read without a word.
  write("TRNPipeRules.xml", "<Catalog>" + goodCategory + "</Catalog>");
  PnMessageService::clear();
  PnXmlPipeRuleCatalog::instance().load(true);
  EXPECT_TRUE(PnMessageService::messages().empty());
  EXPECT_NE(PnXmlPipeRuleCatalog::instance().findById(L"{G}"), nullptr);
}

// Records are made on first use, but from the file and content folder as they were at the
// read, with every problem told at the read and none on use.
TEST_F(RuleCatalog, RecordsMadeOnFirstUseShowTheCatalogAsRead) {
  PnXmlPipeRuleCatalog& catalog = PnXmlPipeRuleCatalog::instance();
  // Two problems are built in, the nameless tool {N} and the category without tools. Tools {A} and
  // {B} around them are usable, and {B} names no module for its texts.
  write("TRNPipeRules.xml", R"(<Catalog>
  <Categories><Properties><ItemName resource="7" src="names.dll"/></Properties><Tools>
    <Tool><ItemID idValue="{N}"/></Tool>
    <Tool><ItemID idValue="{A}"/><ItemName resource="101" src="names.dll"/>
      <Macro module="%PNCONTENT_DIR%/r.dll">PipeNetworkRule.CoverSlope</Macro><Domain>pipe</Domain>
      <Resource Module="texts.dll"/><Params><P DataType="DOUBLE" DisplayName="132">0.5</P></Params></Tool>
  </Tools></Categories>
  <Categories><Properties/></Categories>
  <Categories><Properties><ItemName resource="8"/></Properties><Tools>
    <Tool><ItemID idValue="{B}"/><ItemName resource="9"/><Macro>PipeNetworkRule.StructureDrop</Macro></Tool>
  </Tools></Categories>
</Catalog>)");
  // The tool takes its parameter texts from this module, not from names.dll, which supplies its
  // name.
  write("texts.dll", "132\tFallhoehe\n");
  PnMessageService::clear();
  catalog.load(true);
  const int reads = catalog.readCount();
  ASSERT_EQ(PnMessageService::messages().size(), 2u) << "the nameless tool and the category without tools";
  // The read has reported its problems but built no record yet; records appear as lookups ask for
  // them.
  EXPECT_EQ(catalog.madeCount(), 0u);

  // The file and the content folder change after the read, without a reload.
  write("TRNPipeRules.xml", "<Catalog/>");
  const std::wstring elsewhere = wideFolder + L"/elsewhere";
  // The content value and the environment variable both change, so a folder mark expanded only now
  // would give a path under "elsewhere".
  rulestest::setContentValue(&elsewhere);
  winSetEnvironmentVariable(OxHostContentSetup::kContentDirValue, elsewhere);

  const PnXmlPipeRuleTransient* cover = catalog.findById(L"{A}");
  ASSERT_NE(cover, nullptr);
  // Looking up {A} makes that one record and leaves {B} unmade.
  EXPECT_EQ(catalog.madeCount(), 1u);
  EXPECT_EQ(cover->macro, L"PipeNetworkRule.CoverSlope");
  EXPECT_EQ(cover->module, wideFolder + L"/r.dll") << "the folder of the read";
  EXPECT_EQ(cover->category, L"Drainage");
  EXPECT_EQ(cover->domain, 1);
  const PnRuleParameter* drop = cover->parameters.findParameter(L"132", PnRuleParameterKind::eReal);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->displayName(), L"Fallhoehe") << "the tool's string table of the read";
  EXPECT_EQ(drop->realValue(), 0.5);

  // Every way to a record reaches the same one; walking them all makes the rest.
  const PnXmlPipeRuleTransient* structure = catalog.findByMacro(L"PipeNetworkRule.StructureDrop");
  ASSERT_NE(structure, nullptr);
  EXPECT_EQ(structure->id, L"{B}");
  EXPECT_EQ(catalog.findById(L"{B}"), structure);
  EXPECT_EQ(catalog.findByName(L"Cover and Slope"), cover);
  // The category's name has no module, so the number 8 is its text and also its lookup key.
  EXPECT_EQ(catalog.findByCategory(L"8"), structure);
  EXPECT_EQ(catalog.findById(L"{N}"), nullptr);
  std::vector<const PnXmlPipeRuleTransient*> walked;
  // Without a forced read, load hands out the records in file order and makes those still missing.
  // Pointers taken earlier must stay valid, since the walk is compared with them by address.
  for (const PnXmlPipeRuleTransient& record : catalog.load()) walked.push_back(&record);
  EXPECT_EQ(walked, (std::vector<const PnXmlPipeRuleTransient*>{cover, structure})) << "file order";
  EXPECT_EQ(catalog.madeCount(), 2u);
  EXPECT_EQ(catalog.readCount(), reads);
  EXPECT_EQ(PnMessageService::messages().size(), 2u) << "making records tells nothing new";

  // A forced reload reads the file as it is now.
  rulestest::setContentValue(&wideFolder);
  winSetEnvironmentVariable(OxHostContentSetup::kContentDirValue, wideFolder);
  // The file has been an empty catalog since it was overwritten above, so the reload drops the
  // records of the first read.
  EXPECT_TRUE(catalog.load(true).empty());
  EXPECT_EQ(catalog.findById(L"{A}"), nullptr);
}

// Lookup keys are the tools' texts as written: ids and names in any script, a name that is
// no number (or too long a number) as it stands, a number without a string as its text. A
// forced reload replaces every key of the read before.
TEST_F(RuleCatalog, ToolsAreFoundByTheirTextsAsWrittenAndAReloadReplacesEveryKey) {
  // The file is written in UTF-8: the two escaped bytes are one letter, which the lookups expect
  // as a single wide character.
  write("more.dll", "102\tGef\xC3\xA4lle\n");
  // Pairs the id and the resource attribute as written in the file with the wide texts a lookup
  // must accept.
  struct Case {
    const char* id;
    const char* name;
    std::wstring expectedId;
    std::wstring expectedName;
  };
  // Of these names only 102 is in the table and becomes its string. 103 is a number without an
  // entry, "12a" is no number and 1234567890 is too long for one, so they stay as they are. The
  // literal before "berlauf" is split because the compiler would otherwise read the b and e as
  // further hex digits of the escape.
  const Case cases[] = {
      {"{\xC3\x84-1}", "102", L"{\u00c4-1}", L"Gef\u00e4lle"},
      {"{P}", "\xC3\x9C" "berlauf", L"{P}", L"\u00dcberlauf"},
      {"{Q}", "103", L"{Q}", L"103"},
      {"{R}", "12a", L"{R}", L"12a"},
      {"{S}", "1234567890", L"{S}", L"1234567890"},
  };
  std::string tools;
  for (const Case& c : cases)
    tools += std::string("<Tool><ItemID idValue=\"") + c.id + "\"/><ItemName resource=\"" + c.name +
             "\" src=\"more.dll\"/></Tool>";
  write("TRNPipeRules.xml", "<Catalog><Categories><Tools>" + tools + "</Tools></Categories></Catalog>");
  PnXmlPipeRuleCatalog& catalog = PnXmlPipeRuleCatalog::instance();
  ASSERT_EQ(catalog.load(true).size(), std::size(cases));
  for (const Case& c : cases) {
    const PnXmlPipeRuleTransient* byId = catalog.findById(c.expectedId);
    ASSERT_NE(byId, nullptr) << c.id;
    EXPECT_EQ(byId->name, c.expectedName) << c.id;
    // Both lookups must lead to the same record, not to equal copies.
    EXPECT_EQ(catalog.findByName(c.expectedName), byId) << c.id;
  }

  // The new file has one tool, {T}, whose name 102 gives the same text as the first tool of the
  // file before.
  write("TRNPipeRules.xml", R"(<Catalog><Categories><Tools>
    <Tool><ItemID idValue="{T}"/><ItemName resource="102" src="more.dll"/></Tool></Tools></Categories></Catalog>)");
  ASSERT_EQ(catalog.load(true).size(), 1u);
  for (const Case& c : cases) EXPECT_EQ(catalog.findById(c.expectedId), nullptr) << c.id;
  // That name belonged to another tool until the reload, so a key left over from the earlier read
  // would show up here.
  EXPECT_EQ(catalog.findByName(L"Gef\u00e4lle"), catalog.findById(L"{T}"));
  EXPECT_EQ(catalog.findByName(L"\u00dcberlauf"), nullptr);
}

// The reader finds a tool's pieces anywhere below it, the first in file order, and the
// catalog, its categories and their names anywhere below the catalog.
TEST_F(RuleCatalog, PiecesAreFoundAtAnyDepthFirstInFileOrder) {
  // Here the pieces sit below wrapper elements, and name and macro occur twice. The first in the
  // file wins even when it lies deeper: the macro inside Deep comes before the one directly under
  // the tool.
  write("TRNPipeRules.xml", R"(<Root><Catalog><Group>
  <Categories><Extra><Properties><ItemName resource="7" src="names.dll"/></Properties></Extra><Tools>
    <Tool><Wrap><ItemID idValue="{D}"/></Wrap><Info><ItemName resource="101" src="names.dll"/><ItemName resource="9"/></Info>
      <Deep><Macro>PipeNetworkRule.CoverSlope</Macro></Deep><Macro>Second</Macro></Tool>
  </Tools></Categories></Group></Catalog></Root>)");
  PnMessageService::clear();
  PnXmlPipeRuleCatalog& catalog = PnXmlPipeRuleCatalog::instance();
  ASSERT_EQ(catalog.load(true).size(), 1u);
  EXPECT_TRUE(PnMessageService::messages().empty());
  const PnXmlPipeRuleTransient* tool = catalog.findById(L"{D}");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->name, L"Cover and Slope");
  EXPECT_EQ(tool->category, L"Drainage");
  EXPECT_EQ(tool->macro, L"PipeNetworkRule.CoverSlope");
}

// Categories are every Categories element of the file, in file order, wherever they lie:
// outside the catalog element, below another category's tool, after deep or texty
// siblings. A "<Categories" that is no element (in a comment, in character data, the start
// of a longer name) makes none. The same in a file of another encoding than UTF-8.
TEST_F(RuleCatalog, CategoriesAreEveryCategoriesElementInFileOrder) {
  // Tools made here share the name 101 and differ only in id, so the order of ids shows the order
  // of reading.
  const auto tool = [](const char* id) {
    return std::string("<Tool><ItemID idValue=\"") + id + "\"/><ItemName resource=\"101\" src=\"names.dll\"/></Tool>";
  };
  const auto category = [](const std::string& tools) { return "<Categories><Tools>" + tools + "</Tools></Categories>"; };
  struct Case {
    const char* what;
    std::string xml;
    std::vector<std::wstring> ids;
  };
  // Categories at two depths, with text, empty elements and nested siblings between them. The same
  // text is used again below in other encodings.
  const std::string nested =
      "<Catalog>text<Wrap><Leaf/>more<Inner><Leaf><Deep/></Leaf>" + category(tool("{A}")) + "</Inner>" +
      category(tool("{B}")) + "<After/></Wrap><Leaf>t</Leaf>" + category(tool("{C}")) + "<Last><Leaf/></Last></Catalog>";
  // In the second case {B} stands before {C} in the file but is expected last. The outer category
  // opens first and gives its own tools {A} and {C}; only then comes the category nested below
  // {A}.
  const Case cases[] = {
      {"outside the catalog element", "<Root><Catalog/>" + category(tool("{A}")) + "</Root>", {L"{A}"}},
      {"below a tool of another category",
       "<Catalog>" + category("<Tool><ItemID idValue=\"{A}\"/><ItemName resource=\"101\" src=\"names.dll\"/><Params>" +
                              category(tool("{B}")) + "</Params></Tool>" + tool("{C}")) +
           "</Catalog>",
       {L"{A}", L"{C}", L"{B}"}},
      {"deep, after and between siblings of every kind", nested, {L"{A}", L"{B}", L"{C}"}},
      {"a mark that is no element",
       "<!-- <Categories> --><Catalog><!-- " + category(tool("{C}")) + " --><Note><![CDATA[" + category(tool("{D}")) +
           "]]></Note>" + category(tool("{A}")) + "<Note>&lt;Categories&gt;</Note><CategoriesX><Tools>" + tool("{E}") +
           "</Tools></CategoriesX><X a=\"<Categories\"/></Catalog>",
       {L"{A}"}},
  };
  PnXmlPipeRuleCatalog& catalog = PnXmlPipeRuleCatalog::instance();
  const auto idsRead = [&] {
    std::vector<std::wstring> ids;
    // The read is forced on every call because the file has just been rewritten.
    for (const PnXmlPipeRuleTransient& record : catalog.load(true)) ids.push_back(record.id);
    return ids;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("TRNPipeRules.xml", c.xml);
    EXPECT_EQ(idsRead(), c.ids);
  }
  // A category at each of 32 places in the file's bytes.
  for (std::size_t blanks = 0; blanks < 32; ++blanks) {
    // Each extra blank moves the element by one byte, so the 32 rounds cover every remainder of
    // its position modulo 32. A search that works through the bytes in blocks would show a missed
    // boundary here.
    write("TRNPipeRules.xml", "<Catalog>" + std::string(blanks, ' ') + category(tool("{A}")) + "</Catalog>");
    EXPECT_EQ(idsRead(), std::vector<std::wstring>{L"{A}"}) << blanks << " blanks before the category";
  }
  // The tree of a file in UTF-16 or UTF-8 with a byte order mark.
  std::string wide = "\xFF\xFE";
  // Each character is followed by a zero byte, which is UTF-16 in little-endian order after the FF
  // FE mark. This holds because the text is plain ASCII.
  for (const char c : nested) wide += std::string{c, '\0'};
  write("TRNPipeRules.xml", wide);
  const std::vector<std::wstring> nestedIds = {L"{A}", L"{B}", L"{C}"};
  EXPECT_EQ(idsRead(), nestedIds) << "UTF-16";
  write("TRNPipeRules.xml", "\xEF\xBB\xBF" + nested);
  EXPECT_EQ(idsRead(), nestedIds) << "UTF-8 with a byte order mark";
}

TEST_F(RuleCatalog, LegacyKeysBecomeIdsThroughNamesCatalogAndCache) {
  // The maps are taken by reference and passed to each conversion, so a later call can use what an
  // earlier one stored.
  auto& maps = PnDbNetworkRule::getLegacyNameMaps();
  std::wstring key;
  // Only the last piece of the dotted key is translated: "Drop Value" becomes 125 and the class in
  // front is kept.
  ASSERT_TRUE(PnDbNetworkRule::convertLegacyPartParameterKey(maps, L"PipeNetworkRule.PipeToPipeMatch.Drop Value", key, 3));
  EXPECT_EQ(key, L"PipeNetworkRule.PipeToPipeMatch.125");
  const std::wstring drop = L"PipeNetworkRule.StructureDrop";
  const std::wstring match = L"PipeNetworkRule.PipeToPipeMatch";
  // This call has to come before the next one: it finds 132 for the structure drop class and
  // leaves the text in the cache that the next call draws on.
  ASSERT_TRUE(PnDbNetworkRule::convertLegacyParameterKey(maps, L"Fallhoehe", key, 3, &drop));
  EXPECT_EQ(key, L"132");
  ASSERT_TRUE(PnDbNetworkRule::convertLegacyParameterKey(maps, L"Fallhoehe", key, 3, &match));
  EXPECT_EQ(key, L"125") << "from the cache, corrected for the other drop class";
  // A text that matches nothing is reported by false, so key is not looked at afterwards.
  EXPECT_FALSE(PnDbNetworkRule::convertLegacyParameterKey(maps, L"Nothing Like It", key, 3, &drop));

  PnRuleParameterSet set;
  // The set holds the same value twice, as 1.0 under the current key and 1.5 under the legacy
  // name. Conversion must merge them into one parameter, and the legacy value wins.
  set.addParameter(L"111", PnRuleParameterKind::eReal)->setRealValue(1.0);
  set.addParameter(L"Minimum Cover", PnRuleParameterKind::eReal)->setRealValue(1.5);
  // The converter is reached through a function pointer, which is checked before it is called.
  ASSERT_NE(pnPartModelSlots().convertLegacyRuleSet, nullptr);
  pnPartModelSlots().convertLegacyRuleSet(set, false);
  ASSERT_EQ(set.realParameters().size(), 1u);
  EXPECT_DOUBLE_EQ(set.findParameter(L"111", PnRuleParameterKind::eReal)->realValue(), 1.5);
}

// A part's own rule values are keyed by legacy names in drawings before the current keys:
// reading such a drawing converts them through the rules' slots; later records stay as read.
TEST_F(SampleRules, APartReadFromAnOldDrawingGetsItsRuleKeysConverted) {
  for (const std::int16_t version : {std::int16_t{1102}, std::int16_t{1103}}) {
    SCOPED_TRACE(version);
    PnImpPipe written;
    written.setLinePt1Pt2({0, 0, 10}, {50, 0, 9.5});
    // The legacy name is put on the part directly, so that both records contain an old key
    // whatever their version.
    PnRuleParameter* legacy = written.addParameter(L"Minimum Cover", PnRuleParameterKind::eReal);
    ASSERT_NE(legacy, nullptr);
    legacy->setRealValue(1.25);
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    filer.setObjectVersion(version);
    ASSERT_EQ(written.vexOutFields(&filer, version), Oxad::eOk);
    filer.reset();
    // A fresh part does the reading, so the parameters found in it can only come from the record.
    PnImpPipe read;
    ASSERT_EQ(read.vexInFields(&filer, version), Oxad::eOk);
    const PnRuleParameter* converted = read.ruleParams().findParameter(L"111", PnRuleParameterKind::eReal);
    const PnRuleParameter* kept = read.ruleParams().findParameter(L"Minimum Cover", PnRuleParameterKind::eReal);
    // Below this version the value 1.25 moves to key 111 and the old name disappears. From this
    // version on the old name is left as read and no 111 is made.
    if (version < PnDbNetworkRule::kCurrentKeysVersion) {
      ASSERT_NE(converted, nullptr);
      EXPECT_DOUBLE_EQ(converted->realValue(), 1.25);
      EXPECT_EQ(kept, nullptr);
    } else {
      EXPECT_EQ(converted, nullptr);
      EXPECT_NE(kept, nullptr);
    }
  }
}

}  // namespace
