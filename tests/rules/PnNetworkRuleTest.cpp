// Network rules: filing, script paths, copies, audit, conversion and running their scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ev/EvOpenScope.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbTransactionManager.h"
#include "pnv/PnvNameRegistry.h"
#include "rules/PnDbNetworkRule.h"
#include "rules/PnRulesTestSupport.h"
#include "siblings/PnDotNetUtils.h"

namespace {

using rulestest::ContentFolder;

// Sets up a content folder with script files in it and a drawing that is the host's working
// database while a test runs. `addRule` files rules in that drawing, `c` gives the expected path
// of a file in the folder, and `lastMessage` shows what a failed run reported.
class NetworkRule : public ContentFolder {
protected:
  // The base must come first, because `write` needs the folder it prepares. The files contain
  // plain text only: the tests use them by name and place and never load them as libraries.
  void SetUp() override {
    ContentFolder::SetUp();
    write("TRNPipeNetworkRules.dll", "stand-in\n");
    write("a.dll", "a\n");
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
  }
  // Undoes `SetUp` in reverse. The working database is a host-wide pointer to the member `db`, so
  // it must be cleared before the fixture and its drawing are destroyed.
  void TearDown() override {
    oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
    ContentFolder::TearDown();
  }
  // A rule under the drawing's rules root, keyed by `key`.
  OxDbObjectId addRule(const std::wstring& key, const std::wstring& path, const std::wstring& className,
                       const std::wstring& name = L"") {
    // The rule is filed under the drawing's rules root, which is open for writing until this
    // helper returns. Script and name are set before the rule is added.
    const OxDbObjectId root = PnDbNetworkRule::getRulesRootId(&db, true);
    EvWriteScope<PnDbTreeNode> node(root);
    auto* rule = new PnDbNetworkRule;
    rule->setScript(path, className);
    if (!name.empty()) rule->setName(name);
    OxDbObjectId id;
    // An empty key is filed as 0, giving a rule without a key; other texts are turned into ids by
    // the name registry.
    EXPECT_EQ(node->addChild(id, rule, key.empty() ? 0 : PnvNameRegistry::instance().idOf(key)), Oxad::eOk);
    return id;
  }
  // Gives title and text joined by `|`, or an empty string if nothing was reported, so one
  // comparison covers both.
  std::wstring lastMessage() const {
    const auto& all = PnMessageService::messages();
    return all.empty() ? std::wstring() : all.back().title + L"|" + all.back().text;
  }
  std::wstring c(const std::wstring& name) const { return wideFolder + L"/" + name; }

  OxDbDatabase db;
};

// --- Filing. ---------------------------------------------------------------------------------

TEST_F(NetworkRule, FilingKeepsTheOrderParametersFromTheirVersionAndConvertsOnlyDrawingFilesBeforeCurrentKeys) {
  // One round trip: the version written and read, the kind of filer, whether the parameters
  // survive, and the key under which the slope is then found.
  struct Case {
    std::int16_t version;
    OxDb::FilerType filer;
    bool parameters;
    const wchar_t* key;
  };
  // The rows stand on both sides of two limits. Parameters are filed from 423 on, so 422 loses
  // them. Before 1103 a file filer turns the key `Minimum Slope` into `106`; the copy filer at
  // 1102 leaves it alone, and at 1103 it is current and stays.
  const Case cases[] = {{422, OxDb::kFileFiler, false, nullptr},
                        {423, OxDb::kFileFiler, true, L"106"},
                        {1102, OxDb::kFileFiler, true, L"106"},
                        {1102, OxDb::kCopyFiler, true, L"Minimum Slope"},
                        {1103, OxDb::kFileFiler, true, L"Minimum Slope"}};
  for (const Case& test : cases) {
    PnDbNetworkRule source;
    source.setScript(L"/old/x/a.dll", L"PipeNetworkRule.CoverSlope");
    source.setInteger1(1);
    source.setInteger2(2);
    source.setInteger3(3);
    source.setText3(L"three");
    // The lambda is called on the spot to build the set; `addParameter` returns the new parameter,
    // through which the value is set.
    source.setParameters([] {
      PnRuleParameterSet set;
      set.addParameter(L"Minimum Slope", PnRuleParameterKind::eReal)->setRealValue(0.5);
      return set;
    }());
    OxDbMemoryFiler filer(test.filer);
    filer.setObjectVersion(test.version);
    ASSERT_EQ(source.vexOutFields(&filer, test.version), Oxad::eOk);
    // Goes back to the start, so the fields just written are read in the order they were filed.
    filer.reset();
    PnDbNetworkRule read;
    ASSERT_EQ(read.vexInFields(&filer, test.version), Oxad::eOk) << test.version;
    // Reading must use up exactly what was written. A field filed on one side only, or under a
    // different version condition, leaves items over or makes the read fail.
    EXPECT_TRUE(filer.atEnd()) << test.version;
    EXPECT_EQ(read.getInteger3(), 3);
    EXPECT_EQ(read.getText3(), L"three");
    std::wstring path;
    std::wstring className;
    read.getScript(path, className);
    EXPECT_EQ(className, L"PipeNetworkRule.CoverSlope");
    // The old path named another folder, but `a.dll` exists in the content folder, so the reader
    // gets that path.
    EXPECT_EQ(path, c(L"a.dll")) << "the resolved path is written";
    EXPECT_EQ(read.getParameters().isEmpty(), !test.parameters) << test.version;
    // Version 422 has no key to look for, since its parameters are not filed.
    if (test.key != nullptr) {
      EXPECT_NE(read.findParameter(test.key, PnRuleParameterKind::eReal), nullptr) << test.version << " " << test.filer;
    }
  }
}

// A save files the drawing's objects without opening them: the rule's path and with it
// its script kind must survive that, not only a filer run on an open rule.
TEST_F(NetworkRule, ARuleSavedInADrawingKeepsItsResolvedPathAndKind) {
  // The first path moves to the content folder, where `SetUp` wrote `a.dll`. The second names a
  // file `SetUp` does not write there, and must come back unchanged. The kinds show that the
  // extension survives along with the path.
  const struct {
    const wchar_t* stored;
    std::wstring reopened;
    int kind;
  } cases[] = {{L"/old/x/a.dll", c(L"a.dll"), PnDbNetworkRule::kManagedScript},
               {L"/elsewhere/Rules.dvb", L"/elsewhere/Rules.dvb", PnDbNetworkRule::kVbaScript}};
  std::vector<OxDbObjectId> ids;
  // The stored path doubles as the key, which keeps the two rules apart under the root.
  for (const auto& test : cases) ids.push_back(addRule(test.stored, test.stored, L"PipeNetworkRule.CoverSlope"));
  const std::filesystem::path file = folder / "rules.oxd";
  ASSERT_EQ(db.saveAs(file), Oxad::eOk);
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(file), Oxad::eOk);
  // Object ids belong to the drawing in which they were made, while handles are kept in the file.
  // Each rule is therefore looked up in the reopened drawing by the handle of the original.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    OxDbObjectId id;
    ASSERT_EQ(reopened.getOxDbObjectId(id, false, ids[i].handle()), Oxad::eOk);
    EvReadScope<PnDbNetworkRule> rule(id);
    // A failed open must end the test here, before the scope is used as a pointer.
    ASSERT_TRUE(rule.isOpen());
    std::wstring path;
    std::wstring className;
    rule->getScript(path, className);
    EXPECT_EQ(path, cases[i].reopened);
    EXPECT_EQ(className, L"PipeNetworkRule.CoverSlope");
    EXPECT_EQ(rule->getScriptType(), cases[i].kind);
  }
}

TEST_F(NetworkRule, TheExchangeFormNeedsTheRuleMarker) {
  PnDbNetworkRule rule;
  OxDbDxfBagFiler bag;
  ASSERT_EQ(rule.zexOutFields(&bag, PnDbNetworkRule::gCurrentVersion), Oxad::eOk);
  bag.reset();
  PnDbNetworkRule read;
  EXPECT_EQ(read.zexInFields(&bag, PnDbNetworkRule::gCurrentVersion), Oxad::eOk);
  OxDbDxfBagFiler shortened;
  // Copies all items but the last one. Writing the condition as `i + 1 < size` avoids the
  // wrap-around that `size - 1` would have on an empty list.
  for (std::size_t i = 0; i + 1 < bag.items().size(); ++i) shortened.writeItem(bag.items()[i].groupCode, bag.items()[i].value);
  EXPECT_EQ(read.zexInFields(&shortened, PnDbNetworkRule::gCurrentVersion), Oxad::eBadDxfSequence);
}

TEST_F(NetworkRule, ANullReferenceIsRefusedAndLeavesTheOldOne) {
  const OxDbObjectId other = addRule(L"other", L"", L"");
  EvWriteScope<PnDbNetworkRule> rule(addRule(L"held", L"", L""));
  // A valid reference is set first, so that the refusal below has something to leave untouched.
  ASSERT_EQ(rule->setReferencedId(other), Oxad::eOk);
  EXPECT_EQ(rule->setReferencedId(OxDbObjectId::kNull), Oxad::eInvalidReferenceId);
  OxDbObjectId kept;
  rule->getReferencedId(kept);
  EXPECT_EQ(kept, other);
}

// --- Paths and copies. -----------------------------------------------------------------------

TEST_F(NetworkRule, AScriptInTheContentFolderFollowsItAndCopiesTakeTheResolvedPath) {
  const OxDbObjectId id = addRule(L"source", L"/old/x/a.dll", L"PipeNetworkRule.X", L"Source");
  {
    // The block closes the source before `createCopy` is given its id.
    EvWriteScope<PnDbNetworkRule> rule(id);
    std::wstring path;
    rule->getScriptPath(path);
    EXPECT_EQ(path, c(L"a.dll"));
    // Set to something other than 0, so that the 0 found in the copy proves the integer was left
    // out.
    rule->setInteger1(7);
    PnRuleParameterSet set;
    set.addParameter(L"120", PnRuleParameterKind::eReal)->setRealValue(40.0);
    rule->setParameters(set);
  }
  const OxDbObjectId copyId = PnDbNetworkRule::createCopy(id);
  ASSERT_FALSE(copyId.isNull());
  EvWriteScope<PnDbNetworkRule> copy(copyId);
  std::wstring path;
  std::wstring className;
  std::wstring name;
  std::wstring catalogId;
  copy->getScript(path, className);
  copy->getName(name);
  copy->getCatalogId(catalogId);
  EXPECT_EQ(path, c(L"a.dll"));
  EXPECT_EQ(className, L"PipeNetworkRule.X");
  EXPECT_EQ(name, L"Source");
  // 36 characters is the length of a GUID in text form: 32 hex digits and 4 hyphens. The copy is
  // filed under this id, so it does not share the key `source`.
  EXPECT_EQ(catalogId.size(), 36u);
  EXPECT_EQ(copy->getKeyText(), catalogId);
  EXPECT_EQ(copy->getInteger1(), 0) << "integers are not copied";
  EXPECT_NE(copy->findParameter(L"120", PnRuleParameterKind::eReal), nullptr);
}

TEST_F(NetworkRule, WithoutContentFolderThePlaceholderStaysAndDoubledSeparatorsBecomeOne) {
  // Takes the content folder away, so the placeholder in the next path has nothing to stand for.
  use(nullptr);
  PnDbNetworkRule rule;
  std::wstring path;
  rule.setScriptPath(L"%PNCONTENT_DIR%/b.dll");
  rule.getScriptPath(path);
  EXPECT_EQ(path, L"%PNCONTENT_DIR%/b.dll");
  // Once the literal's escapes are read, the text has two backslashes after `C:` and after `x`,
  // but a single one after `y`. Each of these runs must become one forward slash.
  rule.setScriptPath(L"C:\\\\x\\\\y\\b.dll");
  rule.getScriptPath(path);
  EXPECT_EQ(path, L"C:/x/y/b.dll");
}

TEST_F(NetworkRule, ASourceWithoutNameOrKeyGivesNoCopy) {
  // Script path and class are given here, yet they are not enough: with neither name nor key the
  // result is a null id, just as for a null source.
  EXPECT_TRUE(PnDbNetworkRule::createCopy(addRule(L"", L"a.dll", L"X")).isNull());
  EXPECT_TRUE(PnDbNetworkRule::createCopy(OxDbObjectId::kNull).isNull());
}

TEST_F(NetworkRule, KeysSplitAtTheLastDot) {
  std::wstring key;
  // The class name contains a dot itself, so splitting at the first one would give
  // `PipeNetworkRule` and lose the rest.
  EXPECT_EQ(PnDbNetworkRule::splitParameterKey(L"PipeNetworkRule.PipeToPipeMatch.125", key),
            L"PipeNetworkRule.PipeToPipeMatch");
  EXPECT_EQ(key, L"125");
  // Nothing after the last dot means there is no key, and then the class part comes back empty too
  // instead of `CoverSlope`.
  EXPECT_EQ(PnDbNetworkRule::splitParameterKey(L"CoverSlope.", key), L"");
  EXPECT_EQ(key, L"");
  EXPECT_EQ(PnDbNetworkRule::makeParameterKey(L"PipeNetworkRule.StructureDrop", L"132"),
            L"PipeNetworkRule.StructureDrop.132");
}

// --- Audit and conversion. -------------------------------------------------------------------

TEST_F(NetworkRule, AuditFixesAMissingScriptOfAKnownClassOnly) {
  {
    EvWriteScope<PnDbNetworkRule> empty(addRule(L"empty", L"/nowhere/x.dll", L""));
    OxDbAuditInfo info(true);
    // The script file is missing here as well, and fixing is allowed, but without a class name
    // there is nothing to complain about.
    empty->audit(&info);
    EXPECT_EQ(info.numErrors(), 0) << "an empty class name is never an error";
  }
  const OxDbObjectId id = addRule(L"cover", L"/nowhere/missing.dll", L"PipeNetworkRule.CoverSlope");
  {
    EvWriteScope<PnDbNetworkRule> rule(id);
    // The audit first runs without permission to fix and must leave the error in place; the second
    // run then finds the same error and repairs it.
    OxDbAuditInfo report(false);
    EXPECT_EQ(rule->audit(&report), Oxad::eLeftErrorsUnfixed);
    OxDbAuditInfo fix(true);
    EXPECT_EQ(rule->audit(&fix), Oxad::eFixedAllErrors);
    std::wstring path;
    std::wstring className;
    rule->getScript(path, className);
    // The repair points the rule at the library in the content folder, which `SetUp` wrote, and
    // keeps the class name.
    EXPECT_EQ(path, c(L"TRNPipeNetworkRules.dll"));
    EXPECT_EQ(className, L"PipeNetworkRule.CoverSlope");
  }
  // The path is as wrong as before, but the class is not a known one, so even an audit that may
  // fix has to leave the error.
  EvWriteScope<PnDbNetworkRule> unknown(addRule(L"unknown", L"/nowhere/missing.dll", L"PipeNetworkRule.Nothing"));
  OxDbAuditInfo fix(true);
  EXPECT_EQ(unknown->audit(&fix), Oxad::eLeftErrorsUnfixed);
}

TEST_F(NetworkRule, ConvertingToManagedTakesTheClassBeforeTheFirstDot) {
  struct Case {
    const wchar_t* path;
    const wchar_t* className;
    int result;
    const wchar_t* classAfter;
  };
  // The results seen here are 2 for a rule that is managed already, 0 for one converted and 1 for
  // one that cannot be. `StructureDrop.Main` loses its macro part and gains the prefix, becoming
  // `PipeNetworkRule.StructureDrop`. `SumpDepth` has no dot to cut at, so it stays as it is.
  const Case cases[] = {{L"x.dll", L"PipeNetworkRule.CoverSlope", 2, L"PipeNetworkRule.CoverSlope"},
                        {L"x.txt", L"CoverSlope", 1, L"CoverSlope"},
                        {L"p.dvb", L"StructureDrop.Main", 0, L"PipeNetworkRule.StructureDrop"},
                        {L"p.dvb", L"SumpDepth", 1, L"SumpDepth"}};
  int n = 0;
  for (const Case& test : cases) {
    // The counter gives every rule its own key under the shared root.
    EvWriteScope<PnDbNetworkRule> rule(addRule(L"convert" + std::to_wstring(n++), test.path, test.className));
    EXPECT_EQ(rule->convertToDotNet(), test.result) << test.className;
    std::wstring className;
    rule->getClassName(className);
    EXPECT_EQ(className, test.classAfter);
  }
}

// --- Running scripts. ------------------------------------------------------------------------

TEST_F(NetworkRule, TheScriptKindComesFromTheExtensionInAnyCase) {
  // Only the last extension decides: `r.dll.old` is of no known kind although `.dll` occurs in it.
  // A name without an extension gives 0 too.
  const std::pair<const wchar_t*, int> cases[] = {{L"R.DLL", 1}, {L"r.Dvb", 2}, {L"r.dll.old", 0}, {L"r", 0}};
  for (const auto& [path, kind] : cases) {
    PnDbNetworkRule rule;
    rule.setScriptPath(path);
    EXPECT_EQ(rule.getScriptType(), kind) << path;
  }
  EvReadScope<PnDbNetworkRule> none(addRule(L"none", L"r.dll.old", L"X"));
  // A script of unknown kind still returns 0, so the message is the only sign that nothing was
  // run.
  EXPECT_EQ(none->applyRule(), 0);
  EXPECT_EQ(lastMessage(), L"PnDbNetworkRule::runScript|The rule script could not be run: ApplyRule");
}

TEST_F(NetworkRule, VbaIsRefusedWithTheMacroName) {
  EvReadScope<PnDbNetworkRule> rule(addRule(L"vba", L"/p/rules.dvb", L"SumpDepth"));
  // Here the refusal does show in the result, as 2, unlike the script of unknown kind, which
  // returns 0.
  EXPECT_EQ(rule->validateRule(), 2);
  EXPECT_EQ(lastMessage(),
            L"PnDbNetworkRule::runVBAScript|VBA cannot be used; the rule macro was not run: /p/rules.dvb!SumpDepth_ValidateRule");
  // This macro name is built without an underscore: `SumpDepthGetInputParameters` as against
  // `SumpDepth_ValidateRule`. The text is matched exactly, so adding one for uniformity would
  // break this check.
  EXPECT_EQ(rule->getInputParameters(), 2);
  EXPECT_NE(lastMessage().find(L"/p/rules.dvb!SumpDepthGetInputParameters"), std::wstring::npos);
}

// An automation chain of the test's choosing: which link answers, and what.
class TestAutomation : public OxAxOleLinkManager, public OxAxDocument, public OxAxDocumentInterface, public OxAxApplication {
public:
  OxDbDatabase* documentOf = nullptr;  // the drawing that has a document
  OxAx::Status interfaceStatus = OxAx::kOk;
  OxAx::Status applicationStatus = OxAx::kOk;
  // The interface id last asked for, noted even when the request is then refused.
  std::wstring askedInterface;

  // The extra null check matters when `documentOf` is null to say that no drawing has a document:
  // a null `db` would otherwise match it. The returned pointer refers to this object without
  // owning it, so it is not null, yet never deletes an object that lives on the stack.
  std::shared_ptr<OxAxDocument> getDocument(OxDbDatabase* db) override {
    return db == documentOf && db != nullptr ? std::shared_ptr<OxAxDocument>(shared(), static_cast<OxAxDocument*>(this))
                                             : nullptr;
  }
  OxAx::Status queryInterface(const std::wstring& id, std::shared_ptr<OxAxDocumentInterface>& out) override {
    askedInterface = id;
    // `out` is filled only on success, so a caller that ignored the status would be left with a
    // null pointer.
    if (interfaceStatus == OxAx::kOk) out = std::shared_ptr<OxAxDocumentInterface>(shared(), this);
    return interfaceStatus;
  }
  OxAx::Status getApplication(std::shared_ptr<OxAxApplication>& out) override {
    if (applicationStatus == OxAx::kOk) out = std::shared_ptr<OxAxApplication>(shared(), this);
    return applicationStatus;
  }
  OxAx::Status loadProject(const std::wstring&) override { return OxAx::kOk; }
  OxAx::Status runMacro(const std::wstring&) override { return OxAx::kOk; }

private:
  // The chain lives on the test's stack: aliasing pointers that own nothing.
  std::shared_ptr<void> shared() { return std::shared_ptr<void>(); }
};

TEST_F(NetworkRule, TheAutomationApplicationIsFoundThroughTheLinkManagerOrTheFirstFailingStatus) {
  TestAutomation automation;
  struct Case {
    const char* what;
    bool installed;
    bool document;
    OxAx::Status interfaceStatus;
    OxAx::Status applicationStatus;
    OxAx::Status expected;
  };
  // Differs from both `kFail` and `kNoInterface`, so the case can pass only if the property's own
  // status is handed through.
  const OxAx::Status kPropertyFailed = static_cast<OxAx::Status>(0x80020003u);
  // The rows break the chain one link further each time: link manager, document, interface,
  // application. The first two have no status of their own to pass on and give `kFail`; the others
  // return what the failing link answered.
  const Case cases[] = {
      {"no link manager", false, true, OxAx::kOk, OxAx::kOk, OxAx::kFail},
      {"no document for the drawing", true, false, OxAx::kOk, OxAx::kOk, OxAx::kFail},
      {"the interface is refused", true, true, OxAx::kNoInterface, OxAx::kOk, OxAx::kNoInterface},
      {"the property fails", true, true, OxAx::kOk, kPropertyFailed, kPropertyFailed},
      {"every link answers", true, true, OxAx::kOk, OxAx::kOk, OxAx::kOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    automation.documentOf = c.document ? &db : nullptr;
    automation.interfaceStatus = c.interfaceStatus;
    automation.applicationStatus = c.applicationStatus;
    // Keeps the manager that was installed before, which is put back at the end of each round. The
    // checks in between are `EXPECT_` ones, which do not leave the loop, so it is restored even
    // after a failure.
    OxAxOleLinkManager* previous = OxAxSetOleLinkManager(c.installed ? &automation : nullptr);
    std::shared_ptr<OxAxApplication> application;
    EXPECT_EQ(PnDbNetworkRule::getVBAApplication(application, &db), c.expected);
    // An application must come back exactly when the status is success, never alongside a failure.
    EXPECT_EQ(application != nullptr, c.expected == OxAx::kOk);
    OxAxSetOleLinkManager(previous);
  }
  EXPECT_EQ(automation.askedInterface, L"{C5F0E321-B751-49D5-BAAC-DDC2FA67C6D8}");
  // Even with automation installed, VBA stays refused by the base services of this host.
  OxAxOleLinkManager* previous = OxAxSetOleLinkManager(&automation);
  // The last row of the table left every link answering, so the refusal below cannot come from a
  // broken chain.
  EvReadScope<PnDbNetworkRule> rule(addRule(L"vba", L"/p/rules.dvb", L"CoverSlope"));
  EXPECT_EQ(rule->applyRule(), PnDbNetworkRule::kVbaRefused);
  EXPECT_NE(lastMessage().find(L"/p/rules.dvb!CoverSlope_ApplyRule"), std::wstring::npos);
  // The manager is a local object of this test and must not stay installed after it has gone.
  OxAxSetOleLinkManager(previous);
}

// A managed class of the tests that notes each call and the transactions open then.
class ManagedProbe : public NetworkRule {
protected:
  void SetUp() override {
    NetworkRule::SetUp();
    // Builds the function to register for one method. Each call adds the method's name and the
    // number of transactions open at that moment, for example `ApplyRule:1`. Returning true
    // reports success.
    const auto note = [this](const wchar_t* method) {
      return [this, method] {
        calls.push_back(std::wstring(method) + L":" + std::to_wstring(db.transactionManager()->numActiveTransactions()));
        return true;
      };
    };
    // `GetInputParameters` is left out on purpose of the list; a test below calls it as the
    // unknown method.
    PnDotNetUtils::registerClass(L"PipeNetworkRule.Probe", {{L"ApplyRule", note(L"ApplyRule")},
                                                            {L"ValidateRule", note(L"ValidateRule")},
                                                            {L"GetOutputParameters", note(L"GetOutputParameters")}});
  }
  void TearDown() override {
    // The registered functions hold a pointer to this fixture, and the registry outlasts it, so
    // the class must be taken out before the fixture is destroyed.
    PnDotNetUtils::unregisterClass(L"PipeNetworkRule.Probe");
    NetworkRule::TearDown();
  }
  std::vector<std::wstring> calls;
};

TEST_F(ManagedProbe, OnlyApplyRuleRunsInATransactionOfTheWorkingDrawing) {
  // The placeholder leads to the library in the content folder, where the probe class may run.
  EvReadScope<PnDbNetworkRule> rule(addRule(L"probe", L"%PNCONTENT_DIR%/TRNPipeNetworkRules.dll", L"PipeNetworkRule.Probe"));
  EXPECT_EQ(rule->applyRule(), 0);
  EXPECT_EQ(rule->validateRule(), 0);
  EXPECT_EQ(rule->getOutputParameters(), 0);
  // One comparison covers the order of the calls, that each ran once, and the transaction open
  // only during `ApplyRule`.
  EXPECT_EQ(calls, (std::vector<std::wstring>{L"ApplyRule:1", L"ValidateRule:0", L"GetOutputParameters:0"}));
  EXPECT_EQ(db.transactionManager()->numActiveTransactions(), 0);
}

TEST_F(ManagedProbe, AnUnknownMethodOrAForeignAssemblyIsReportedAndTheTransactionEnded) {
  EvReadScope<PnDbNetworkRule> rule(addRule(L"probe", L"%PNCONTENT_DIR%/TRNPipeNetworkRules.dll", L"PipeNetworkRule.Probe"));
  // The class is registered but this method is not. The result is still 0, so the failure can be
  // seen only in the message, which names library, class and method.
  EXPECT_EQ(rule->getInputParameters(), 0);
  EXPECT_EQ(lastMessage(), L"PnDbNetworkRule::runDotNetScript|The rule script could not be run: " +
                               c(L"TRNPipeNetworkRules.dll") + L":PipeNetworkRule.Probe::GetInputParameters");
  // The same file outside the content folder is not the stand-in: nothing runs.
  const std::filesystem::path elsewhere = folder / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  std::filesystem::copy_file(folder / "TRNPipeNetworkRules.dll", elsewhere / "Other.dll");
  EvReadScope<PnDbNetworkRule> foreign(addRule(L"foreign", c(L"elsewhere/Other.dll"), L"PipeNetworkRule.Probe"));
  EXPECT_EQ(foreign->applyRule(), 0);
  // Covers both attempts: neither the unknown method nor the library outside the folder reached a
  // registered function.
  EXPECT_TRUE(calls.empty());
  EXPECT_NE(lastMessage().find(L"Other.dll:PipeNetworkRule.Probe::ApplyRule"), std::wstring::npos);
  EXPECT_EQ(db.transactionManager()->numActiveTransactions(), 0) << "ended after the failure";
}

}  // namespace
