// Tree nodes of the base module: names by registry id, owned children, the root container, filing and copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "ev/EvOpenScope.h"
#include "land/PnDbStyle.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbTransactionManager.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnDbSettingsNode.h"
#include "pnv/PnDbXTreeNode.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvNameRegistry.h"

namespace {

// Exercises tree nodes through their whole life in a drawing: adding, finding, renaming, erasing,
// filing, undo, cloning, copying and audit. Nodes hang below one root container per drawing, and a
// node keeps its name as an id of the process-wide registry, while its record carries the text as
// well. Most tests open a node in a scope object and let the scope end before the same node is
// opened again another way. The last tests do the same for settings nodes, which are reached by a
// path instead of a parent.
PnvNameRegistry& names() { return PnvNameRegistry::instance(); }

// A node record made by hand: the host part, then the node part of `recordVersion` up to
// the child count, the children and no stored values.
void craftRecord(OxDbMemoryFiler& filer, std::uint16_t recordVersion, std::int32_t nameId, const wchar_t* name,
                 std::uint32_t childCount, const std::vector<OxDbObjectId>& children = {}) {
  // The fields must be written in exactly the order in which dwgInFields takes them back.
  // childCount is written apart from the children themselves, so a record can claim more children
  // than follow. The reset at the end puts the filer back at the first field, ready for reading.
  filer.writeUInt32(0);
  filer.writeHardOwnershipId(OxDbHardOwnershipId());
  filer.writeUInt16(recordVersion);
  filer.writeInt32(nameId);
  filer.writeString(name);
  filer.writeString(L"");
  filer.writeUInt32(childCount);
  for (const OxDbObjectId& id : children) filer.writeHardOwnershipId(OxDbHardOwnershipId(id));
  filer.writeBool(false);
  filer.reset();
}

// A drawing with the root container; nodes are added below it.
class TreeNodes : public ::testing::Test {
protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can use rootId without
  // checking it for null.
  void SetUp() override {
    PnDbStyle::desc();
    PnDbSettingsNode::desc();
    rootId = PnDbTreeNode::getRootId(&db, true);
    ASSERT_FALSE(rootId.isNull());
  }

  // Opens the parent for write during this call only, so the caller can open it again straight
  // afterwards. idOf gives a new name an id, and once the add succeeds the node belongs to the
  // drawing. The checks are EXPECT because a fatal assertion cannot be used in a function that
  // returns a value.
  OxDbObjectId addNode(const OxDbObjectId& parentId, PnDbTreeNode* node, const wchar_t* name) {
    EvWriteScope<PnDbTreeNode> parent(parentId);
    OxDbObjectId id;
    EXPECT_EQ(parent->addChild(id, node, names().idOf(name)), Oxad::eOk);
    return id;
  }

  OxDbDatabase db;
  OxDbObjectId rootId;
};

TEST(PnvNameRegistry, ReservedIdsKeepTheirTextAndDynamicNamesGetIdsAboveThem) {
  // The registry is one instance for the process and nothing here empties it, so a pair reserved
  // in this test stays taken for the tests that run after it.
  EXPECT_TRUE(names().reserve(901, L"TreeNodeTest.Reserved"));
  EXPECT_TRUE(names().reserve(901, L"TreeNodeTest.Reserved"));   // the same pair again
  EXPECT_FALSE(names().reserve(901, L"TreeNodeTest.Other"));     // the id names something else
  EXPECT_FALSE(names().reserve(902, L"TreeNodeTest.Reserved"));  // the text has an id
  // kFirstDynamicId is itself outside the range open to reservation, which keeps reserved ids
  // apart from those that idOf hands out.
  EXPECT_FALSE(names().reserve(PnvNameRegistry::kFirstDynamicId, L"TreeNodeTest.High"));
  EXPECT_EQ(names().idOf(L"TreeNodeTest.Reserved"), 901);
  const std::int32_t dynamic = names().idOf(L"TreeNodeTest.Dynamic");
  EXPECT_GE(dynamic, PnvNameRegistry::kFirstDynamicId);
  EXPECT_EQ(names().idOf(L"TreeNodeTest.Dynamic"), dynamic);
  // findId only looks a text up and answers kNoName when it is unknown, whereas idOf would have
  // registered the lower-case text as a new name.
  EXPECT_EQ(names().findId(L"treenodetest.dynamic"), PnvNameRegistry::kNoName);  // case matters
  EXPECT_EQ(names().nameOf(dynamic), L"TreeNodeTest.Dynamic");
  EXPECT_EQ(names().idOf(L""), PnvNameRegistry::kNoName);
  EXPECT_EQ(names().nameOf(PnvNameRegistry::kNoName), L"");
}

TEST_F(TreeNodes, TheRootContainerIsOnePerDrawingAndMadeOnlyOnRequest) {
  EXPECT_EQ(PnDbTreeNode::getRootId(&db, false), rootId);
  EXPECT_EQ(PnDbTreeNode::getRootId(&db, true), rootId);
  OxDbDatabase other;
  // Without the request flag a new drawing stays without a container, and without a drawing even
  // the flag yields only a null id.
  EXPECT_TRUE(PnDbTreeNode::getRootId(&other, false).isNull());
  EXPECT_TRUE(PnDbTreeNode::getRootId(nullptr, true).isNull());
}

TEST_F(TreeNodes, TheNameIsARegistryIdAnsweredAsIntegerOrTextThroughTheNameAttribute) {
  const OxDbObjectId id = addNode(rootId, new PnDbTreeNode, L"TreeNodeTest.Named");
  EvWriteScope<PnDbTreeNode> node(id);
  EXPECT_EQ(node->getName(), L"TreeNodeTest.Named");
  PnAttribute asId(PnCommonAttribute::kName);
  ASSERT_TRUE(node->getAttribute(asId, nullptr));
  EXPECT_EQ(asId.intValue(), names().idOf(L"TreeNodeTest.Named"));
  std::wstring text;
  EXPECT_TRUE(IPnAttributeBin::readName(node.get(), text));
  EXPECT_EQ(text, L"TreeNodeTest.Named");
  // An attribute made by kind has no id yet, so setId must follow before the node can tell that
  // its name is meant. The node turns the text into a registry id and keeps that id.
  PnAttribute rename = PnAttribute::forKind(PnAttribute::eString);
  rename.setId(PnCommonAttribute::kName);
  rename.setText(L"TreeNodeTest.Renamed");
  EXPECT_TRUE(node->setAttribute(rename, nullptr));
  EXPECT_EQ(node->getNameId(), names().idOf(L"TreeNodeTest.Renamed"));
}

TEST_F(TreeNodes, ChildrenAreFoundByNameAndANameALiveChildBearsIsRefused) {
  const OxDbObjectId a = addNode(rootId, new PnDbTreeNode, L"TreeNodeTest.A");
  const OxDbObjectId b = addNode(rootId, new PnDbXTreeNode, L"TreeNodeTest.B");
  EvWriteScope<PnDbTreeNode> root(rootId);
  EXPECT_EQ(root->getChildIds(), (std::vector<OxDbObjectId>{a, b}));
  EXPECT_EQ(root->findChild(names().idOf(L"TreeNodeTest.B")), b);
  auto* again = new PnDbTreeNode;
  OxDbObjectId refused;
  // A refused add does not take the node over: the id stays null, the node is in no drawing, and
  // the caller still has to delete it.
  EXPECT_EQ(root->addChild(refused, again, names().idOf(L"TreeNodeTest.A")), Oxad::eDuplicateRecordName);
  EXPECT_TRUE(refused.isNull());
  EXPECT_FALSE(again->isDatabaseResident());
  delete again;
  // Unnamed children may repeat.
  OxDbObjectId first;
  OxDbObjectId second;
  EXPECT_EQ(root->addChild(first, new PnDbTreeNode, PnvNameRegistry::kNoName), Oxad::eOk);
  EXPECT_EQ(root->addChild(second, new PnDbTreeNode, PnvNameRegistry::kNoName), Oxad::eOk);
  // Two named and two unnamed children make 4; the refused node left no entry behind.
  EXPECT_EQ(root->getChildCount(), 4);
  // A child belongs to the node that added it.
  EvReadScope<PnDbTreeNode> child(a);
  EXPECT_EQ(child->ownerId(), rootId);
}

TEST_F(TreeNodes, LookupsByNameFollowRenamesAndErases) {
  const OxDbObjectId a = addNode(rootId, new PnDbTreeNode, L"TreeNodeTest.First");
  const OxDbObjectId b = addNode(rootId, new PnDbTreeNode, L"TreeNodeTest.Second");
  const std::int32_t first = names().idOf(L"TreeNodeTest.First");
  const std::int32_t moved = names().idOf(L"TreeNodeTest.Moved");
  // Opens the root afresh for each lookup and closes it on return, since addNode needs the same
  // root for write between lookups.
  const auto find = [&](std::int32_t nameId) {
    EvReadScope<PnDbTreeNode> root(rootId);
    return root->findChild(nameId);
  };
  // This lookup comes before the rename on purpose of order: if the parent remembers names from an
  // earlier search, the lookups after the rename would show a stale answer.
  EXPECT_EQ(find(first), a);
  // A child renamed on its own is found by its new name only.
  {
    EvWriteScope<PnDbTreeNode> child(a);
    // The new name is set on the child while the parent is not open, so the parent is not told
    // through its own methods and must still answer correctly.
    ASSERT_EQ(child->setNameId(moved), Oxad::eOk);
  }
  EXPECT_EQ(find(moved), a);
  EXPECT_TRUE(find(first).isNull());
  EXPECT_EQ(find(names().idOf(L"TreeNodeTest.Second")), b);
  // An erased child frees its name for a new one.
  {
    EvWriteScope<PnDbTreeNode> child(a);
    ASSERT_EQ(child->erase(), Oxad::eOk);
  }
  EXPECT_TRUE(find(moved).isNull());
  const OxDbObjectId again = addNode(rootId, new PnDbTreeNode, L"TreeNodeTest.Moved");
  EXPECT_EQ(find(moved), again);
}

TEST_F(TreeNodes, RemovingAChildErasesItAndErasingANodeErasesItsChildren) {
  const OxDbObjectId parent = addNode(rootId, new PnDbTreeNode, L"TreeNodeTest.Parent");
  const OxDbObjectId child = addNode(parent, new PnDbTreeNode, L"TreeNodeTest.Child");
  const OxDbObjectId grandchild = addNode(child, new PnDbTreeNode, L"TreeNodeTest.Grandchild");
  {
    EvWriteScope<PnDbTreeNode> node(parent);
    // Only the top node is opened and erased here; the erase has to travel down through child to
    // grandchild by itself.
    node->erase();
  }
  EXPECT_TRUE(child.isErased());
  EXPECT_TRUE(grandchild.isErased());
  {
    EvReadScope<PnDbTreeNode> root(rootId);
    // An erased child can still be asked about by name: isChildErased answers true for it while
    // hasChild already answers false.
    EXPECT_TRUE(root->isChildErased(names().idOf(L"TreeNodeTest.Parent")));
    EXPECT_FALSE(root->hasChild(names().idOf(L"TreeNodeTest.Parent")));
  }
  const OxDbObjectId other = addNode(rootId, new PnDbTreeNode, L"TreeNodeTest.Other");
  EvWriteScope<PnDbTreeNode> root(rootId);
  // grandchild was filed under child and never directly under the root, so the root has no such
  // entry to remove.
  EXPECT_EQ(root->removeChild(grandchild), Oxad::eKeyNotFound);
  EXPECT_EQ(root->removeChild(other), Oxad::eOk);
  EXPECT_TRUE(other.isErased());
  EXPECT_FALSE(root->hasChild(other));
}

TEST_F(TreeNodes, TheRecordReplacesNameTextChildrenAndStoredValues) {
  const OxDbObjectId id = addNode(rootId, new PnDbXTreeNode, L"TreeNodeTest.Filed");
  const OxDbObjectId child = addNode(id, new PnDbTreeNode, L"TreeNodeTest.FiledChild");
  OxDbMemoryFiler filer;
  {
    EvWriteScope<PnDbXTreeNode> node(id);
    node->setNodeText(L"some text");
    node->setItemFlag(false);
    node->setItemReference(rootId);
    PnAttribute value(0x0F05A114);
    value.setObjectIdValue(rootId);
    ASSERT_TRUE(node->setAttribute(value, nullptr));
    ASSERT_EQ(node->dwgOutFields(&filer), Oxad::eOk);
  }
  // This copy never joins the drawing. It takes the child ids from the record as they are, and the
  // child itself goes on belonging to the filed node.
  PnDbXTreeNode copy;
  filer.reset();
  ASSERT_EQ(copy.dwgInFields(&filer), Oxad::eOk);
  EXPECT_EQ(copy.getName(), L"TreeNodeTest.Filed");
  EXPECT_EQ(copy.getNodeText(), L"some text");
  EXPECT_EQ(copy.getChildIds(), std::vector<OxDbObjectId>{child});
  EXPECT_FALSE(copy.getItemFlag());
  EXPECT_EQ(copy.getItemReference(), rootId);
  PnAttribute value(0x0F05A114);
  ASSERT_TRUE(copy.getAttribute(value, nullptr));
  EXPECT_EQ(value.objectIdValue(), rootId);
}

TEST_F(TreeNodes, AFiledNameIsLookedUpByItsTextAndANewerRecordIsRefused) {
  // A record written in another process: the id there means nothing here, the text does.
  OxDbMemoryFiler crafted;
  // The filed number 0x7FFFFFF0 is paired with a text that gets a different id in this registry.
  // The node must end up with the id of the text, otherwise it would bear a wrong name or none.
  craftRecord(crafted, PnDbTreeNode::kRecordVersion, 0x7FFFFFF0, L"TreeNodeTest.FromElsewhere", 0);
  PnDbTreeNode read;
  ASSERT_EQ(read.dwgInFields(&crafted), Oxad::eOk);
  EXPECT_EQ(read.getNameId(), names().idOf(L"TreeNodeTest.FromElsewhere"));

  OxDbMemoryFiler newer;
  newer.writeUInt32(0);
  newer.writeHardOwnershipId(OxDbHardOwnershipId());
  // The record stops right after its version, so the refusal has to come from the version alone,
  // before any later field is read. The name from the previous read must survive it.
  newer.writeUInt16(PnDbTreeNode::kRecordVersion + 1);
  newer.reset();
  EXPECT_EQ(read.dwgInFields(&newer), Oxad::eUnsupportedVersion);
  EXPECT_EQ(read.getName(), L"TreeNodeTest.FromElsewhere");
}

TEST_F(TreeNodes, AChildCountLargerThanTheRecordIsRefusedBeforeAnythingIsMade) {
  OxDbMemoryFiler crafted;
  // The record announces 4294967295 children and holds none. The count has to be held against what
  // the record can contain before room is made for it, or the read would ask for storage for over
  // four billion ids.
  craftRecord(crafted, PnDbTreeNode::kRecordVersion, 0, L"", 0xFFFFFFFF);
  PnDbTreeNode read;
  EXPECT_EQ(read.dwgInFields(&crafted), Oxad::eFilerError);
  EXPECT_EQ(read.getChildCount(), 0);
}

TEST_F(TreeNodes, ATransactionAbortRestoresTheChildren) {
  const OxDbObjectId parent = addNode(rootId, new PnDbTreeNode, L"TreeNodeTest.Undo");
  OxDbTransactionManager* transactions = db.transactionManager();
  transactions->startTransaction();
  // The add changes two things, the new object and the parent's list of children. The abort must
  // take back the second as well, or the parent would go on counting a node that was undone.
  addNode(parent, new PnDbTreeNode, L"TreeNodeTest.Undone");
  transactions->abortTransaction();
  EvReadScope<PnDbTreeNode> node(parent);
  EXPECT_EQ(node->getChildCount(), 0);
}

TEST_F(TreeNodes, ADeepCloneCopiesChildrenAndRenamesACopyWhoseNameIsTaken) {
  const OxDbObjectId source = addNode(rootId, new PnDbTreeNode, L"TreeNodeTest.Cloned");
  addNode(source, new PnDbTreeNode, L"TreeNodeTest.ClonedChild");
  OxDbIdMapping map;
  // The copy lands under the same root as its source, so its name is taken and becomes
  // "TreeNodeTest.Cloned (2)". The child gets a new parent in which nothing bears its name, and so
  // keeps it.
  ASSERT_EQ(db.deepCloneObjects({source}, rootId, map), Oxad::eOk);
  EvReadScope<PnDbTreeNode> root(rootId);
  const OxDbObjectId copy = root->findChild(names().idOf(L"TreeNodeTest.Cloned (2)"));
  ASSERT_FALSE(copy.isNull());
  EvReadScope<PnDbTreeNode> copied(copy);
  ASSERT_EQ(copied->getChildCount(), 1);
  EvReadScope<PnDbTreeNode> child(copied->getChildIds().front());
  EXPECT_EQ(child->getName(), L"TreeNodeTest.ClonedChild");
  // The ownership has to be carried over to the copied parent; pointing at source would leave one
  // child claimed by two nodes.
  EXPECT_EQ(child->ownerId(), copy);
}

TEST_F(TreeNodes, AnAuditDropsChildrenThatNameNoObject) {
  const OxDbObjectId parent = addNode(rootId, new PnDbTreeNode, L"TreeNodeTest.Audited");
  OxDbObjectId dangling;
  // Asking with true yields a usable id for handle 0xFFFFFF although no object stands behind it,
  // which is the kind of reference the audit has to find.
  ASSERT_EQ(db.getOxDbObjectId(dangling, true, OxDbHandle(0xFFFFFF)), Oxad::eOk);
  {
    // A record whose child names a handle the drawing never had.
    EvWriteScope<PnDbTreeNode> node(parent);
    OxDbMemoryFiler crafted;
    // The record repeats the node's own name id and text, so after the read the dangling child is
    // the only thing wrong with the node.
    craftRecord(crafted, PnDbTreeNode::kRecordVersion, node->getNameId(), node->getName().c_str(), 1, {dangling});
    ASSERT_EQ(node->dwgInFields(&crafted), Oxad::eOk);
  }
  OxDbAuditInfo info(true);
  db.audit(&info);
  // The audit goes over the whole drawing, so the test asks for at least one error and then looks
  // at this node's children for the result.
  EXPECT_GE(info.numErrors(), 1);
  EvReadScope<PnDbTreeNode> node(parent);
  EXPECT_EQ(node->getChildCount(), 0);
}

TEST_F(TreeNodes, AStyleFilesItsDescriptionAfterTheItemPart) {
  const OxDbObjectId id = addNode(rootId, new PnDbStyle, L"TreeNodeTest.Style");
  OxDbMemoryFiler filer;
  {
    EvWriteScope<PnDbStyle> style(id);
    EXPECT_EQ(style->setDescription(L"described"), Oxad::eOk);
    style->dwgOutFields(&filer);
  }
  {
    // With the style open for read, setDescription compares the texts before it asks for write
    // access, so an equal text succeeds and only a different one is refused.
    EvReadScope<PnDbStyle> style(id);
    EXPECT_EQ(style->setDescription(L"described"), Oxad::eOk);  // the same text needs no write access
    EXPECT_EQ(style->setDescription(L"other"), Oxad::eNotOpenForWrite);
  }
  PnDbStyle copy;
  filer.reset();
  ASSERT_EQ(copy.dwgInFields(&filer), Oxad::eOk);
  // The name comes from the node part and the description from the end of the record. Both being
  // right shows that writing and reading stay in step over the parts between them.
  EXPECT_EQ(copy.getName(), L"TreeNodeTest.Style");
  EXPECT_EQ(copy.getDescription(), L"described");
}

TEST_F(TreeNodes, ACopyDropsTheChildrenItTookFromItsSource) {
  const OxDbObjectId source = addNode(rootId, new PnDbTreeNode, L"TreeNodeTest.Copied");
  addNode(source, new PnDbTreeNode, L"TreeNodeTest.CopiedChild");
  std::unique_ptr<PnDbTreeNode> copy;
  {
    EvReadScope<PnDbTreeNode> node(source);
    copy.reset(PnDbTreeNode::cast(node->clone()));
    // An empty prefix repeats the name of the source, which the root already holds, so a number is
    // added. With "x." in front the name is free and stays as it is.
    EXPECT_EQ(node->makeCopyName(L"", rootId), L"TreeNodeTest.Copied (2)");
    EXPECT_EQ(node->makeCopyName(L"x.", rootId), L"x.TreeNodeTest.Copied");
  }
  ASSERT_NE(copy, nullptr);
  // The clone repeats the source's list, so it names a child that still belongs to the source. If
  // that entry stayed, two nodes would claim the same child.
  EXPECT_EQ(copy->getChildCount(), 1);
  OxDbObjectId id;
  {
    EvWriteScope<PnDbTreeNode> root(rootId);
    ASSERT_EQ(root->addChild(id, copy.release(), names().idOf(L"TreeNodeTest.Copy")), Oxad::eOk);
  }
  EvWriteScope<PnDbTreeNode> made(id);
  // prepareCopy is called once the copy is in the drawing and open for write; it clears the child
  // taken over from the source.
  made->prepareCopy();
  EXPECT_EQ(made->getChildCount(), 0);
}

TEST(PnDbTreeNodeExchange, TheNodePartGoesToAnExchangeFilerAndComesBack) {
  PnDbTreeNode node;
  // This node is in no drawing, so its setters can be called without a scope and only the exchange
  // filer links it to the node read back.
  node.setName(L"TreeNodeTest.Exchanged");
  node.setNodeText(L"text");
  OxDbDxfBagFiler filer;
  ASSERT_EQ(node.dxfOutFields(&filer), Oxad::eOk);
  filer.reset();
  PnDbTreeNode read;
  ASSERT_EQ(read.dxfInFields(&filer), Oxad::eOk);
  EXPECT_EQ(read.getName(), L"TreeNodeTest.Exchanged");
  EXPECT_EQ(read.getNodeText(), L"text");
}

// --- Settings nodes -----------------------------------------------------------------------

TEST(PnvSettingsNodes, NodesAreMadeOnRequestAndFoundWithoutCase) {
  PnDbSettingsNode::desc();
  OxDbDatabase db;
  EXPECT_TRUE(PnvDrawingSettings::nodeId(&db, L"PnPipeNetwork", false).isNull());
  const OxDbObjectId root = PnvDrawingSettings::nodeId(&db, L"PnPipeNetwork", true);
  // The backslash separates levels: PnPipeNetwork exists already, so only CreateNetwork is made
  // below it, and childNodeIds then lists exactly that one node.
  const OxDbObjectId command = PnvDrawingSettings::nodeId(&db, L"PnPipeNetwork\\CreateNetwork", true);
  ASSERT_FALSE(root.isNull());
  ASSERT_FALSE(command.isNull());
  EXPECT_EQ(PnvDrawingSettings::nodeId(&db, L"pnpipenetwork", false), root);
  EXPECT_EQ(PnvDrawingSettings::nodeId(&db, L"PNPIPENETWORK\\createnetwork", false), command);
  EXPECT_EQ(PnvDrawingSettings::childNodeIds(&db, L"PnPipeNetwork"), std::vector<OxDbObjectId>{command});
  EXPECT_TRUE(PnvDrawingSettings::nodeId(&db, L"", true).isNull());
  EXPECT_TRUE(PnvDrawingSettings::nodeId(nullptr, L"PnPipeNetwork", true).isNull());
  EvReadScope<PnDbSettingsNode> node(command);
  // The text of a settings node holds the whole path in the spelling it was made with, while its
  // name is only the last part.
  EXPECT_EQ(node->getNodeText(), L"PnPipeNetwork\\CreateNetwork");
  EXPECT_EQ(node->getName(), L"CreateNetwork");
}

TEST(PnvSettingsNodes, ObjectIdSettingsLiveOnTheNodeAndGoWithTheDrawingFile) {
  PnDbSettingsNode::desc();
  // The process id in the file name keeps test runs going on at the same time from writing to one
  // another's file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("pn-settings-" + std::to_string(::getpid()) + ".oxd");
  {
    OxDbDatabase db;
    OxDbObjectId value;
    EXPECT_FALSE(PnvDrawingSettings::getObjectId(&db, L"PnPipeNetwork", 0x0F061014, value));
    // This attribute holds a text, so an object id is refused for it instead of being stored under
    // the wrong kind.
    EXPECT_FALSE(PnvDrawingSettings::setObjectId(&db, L"PnPipeNetwork", 0x0405C130, db.layerZeroId()));  // a text
    ASSERT_TRUE(PnvDrawingSettings::setObjectId(&db, L"PnPipeNetwork\\CreateNetwork", 0x0F061014, db.layerZeroId()));
    ASSERT_TRUE(PnvDrawingSettings::getObjectId(&db, L"PnPipeNetwork\\CreateNetwork", 0x0F061014, value));
    EXPECT_EQ(value, db.layerZeroId());
    ASSERT_EQ(db.saveAs(file), Oxad::eOk);
  }
  OxDbDatabase reread(false);
  ASSERT_EQ(reread.readVexFile(file), Oxad::eOk);
  OxDbObjectId value;
  ASSERT_TRUE(PnvDrawingSettings::getObjectId(&reread, L"PnPipeNetwork\\CreateNetwork", 0x0F061014, value));
  // An object id is good only within its own drawing. The value is therefore compared with layer
  // zero of the reread drawing, which shows that the reference was translated on loading.
  EXPECT_EQ(value, reread.layerZeroId());
  std::filesystem::remove(file);
}

}  // namespace
