// Audit: counts, fixes and report lines.
#include <gtest/gtest.h>

#include "OxDbTestClasses.h"
#include <filesystem>

#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxDbUtil.h"

TEST(OxDbAudit, CleanDrawingReportsNothing) {
  OxDbDatabase db;
  OxDbAuditInfo info(true);
  EXPECT_EQ(db.audit(&info), Oxad::eOk);
  EXPECT_EQ(info.numErrors(), 0);
  EXPECT_TRUE(info.reportLines().empty());
}

TEST(OxDbAudit, DanglingReferencesAreFoundAndFixedOnlyWhenAsked) {
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix ? "fixing" : "checking");
    OxDbDatabase db;
    const OxDbObjectId node = addClosed(db, new TestNode);
    OxDbObjectId entId;
    oxdbAppendToModelSpace(&db, new TestEntity, entId);
    // A reactor and a layer that an aborted transaction took away again.
    db.disableUndoRecording(true);
    db.transactionManager()->startTransaction();
    const OxDbObjectId gone = addClosed(db, new TestPersistentReactor);
    TestNode* n = nullptr;
    oxdbOpenObject(n, node, OxDb::kForWrite);
    n->addPersistentReactor(gone);
    n->close();
    TestEntity* e = nullptr;
    oxdbOpenObject(e, entId, OxDb::kForWrite);
    auto* layerGone = new TestNode;
    const OxDbObjectId layerGoneId = addClosed(db, layerGone);
    e->close();
    db.transactionManager()->abortTransaction();
    db.disableUndoRecording(false);
    (void)layerGoneId;

    OxDbAuditInfo info(fix);
    const Oxad::ErrorStatus es = db.audit(&info);
    EXPECT_EQ(info.numErrors(), 1);
    EXPECT_EQ(info.numFixes(), fix ? 1 : 0);
    EXPECT_EQ(es, fix ? Oxad::eFixedAllErrors : Oxad::eLeftErrorsUnfixed);
    ASSERT_EQ(info.reportLines().size(), 1u);
    EXPECT_NE(info.reportLines()[0].find(L"persistent reactor"), std::wstring::npos);
    oxdbOpenObject(n, node, OxDb::kForRead);
    EXPECT_EQ(n->getPersistentReactors().empty(), fix);
    n->close();
  }
}

// A damaged drawing whose model-space record lost its handle reads (the table keeps an id
// without object), and every lister and drawer starts from the model space: the audit
// reports it. A drawing without paper space in its table is reported as well.
TEST(OxDbAudit, ABlockTableWhoseModelOrPaperSpaceDoesNotOpenIsReported) {
  OxDbDatabase damaged(false);
  ASSERT_EQ(damaged.readVexFile(std::filesystem::path(PN_TEST_DATA_DIR) / "damaged-drawings" / "network" /
                                "dwg-no-model-space.oxd"),
            Oxad::eOk);
  OxDbBlockTableRecord* space = nullptr;
  EXPECT_NE(oxdbOpenObject(space, damaged.modelSpaceId(), OxDb::kForRead), Oxad::eOk);
  OxDbAuditInfo info;
  EXPECT_EQ(damaged.audit(&info), Oxad::eLeftErrorsUnfixed);
  EXPECT_EQ(info.numErrors(), 1);
  ASSERT_EQ(info.reportLines().size(), 1u);
  EXPECT_NE(info.reportLines()[0].find(L"*Model_Space"), std::wstring::npos);

  OxDbDatabase db;
  OxDbBlockTableRecord* paper = nullptr;
  ASSERT_EQ(oxdbOpenObject(paper, db.paperSpaceId(), OxDb::kForWrite), Oxad::eOk);
  ASSERT_EQ(paper->erase(), Oxad::eOk);
  paper->close();
  OxDbAuditInfo missing;
  db.audit(&missing);
  EXPECT_EQ(missing.numErrors(), 1);
  ASSERT_EQ(missing.reportLines().size(), 1u);
  EXPECT_NE(missing.reportLines()[0].find(L"*Paper_Space"), std::wstring::npos);
}
