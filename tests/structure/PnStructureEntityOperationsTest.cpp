// The structure's description, its two shared framework entity operations and the base module's class object.
#include <gtest/gtest.h>

#include "PnStructureTestSupport.h"
#include "ev/PnDbEntity.h"
#include "ox/OxDbLayerTable.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxRxPublishedService.h"
#include "parts/PnEntityOperations.h"
#include "pnv/PnSubEntServices.h"
#include "pnv/PnvClassObjects.h"
#include "sectionview/PnDbSectionProjectionNetworkPart.h"
#include "structure/PnBaseProtocolsPnDbStructure.h"

namespace {

// Adds nothing to the shared drawing; it gives these tests a suite name of their own.
class StructureEntityTest : public pntest::StructureDrawing {};

}  // namespace

TEST_F(StructureEntityTest, TheDescriptionIsStoredOnlyWhenItDiffersAndOnlyWithWriteAccess) {
  const OxDbObjectId id = addStructure({0, 0, 10}, 0.0, 12.0, 9.0);
  {
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
    ASSERT_EQ(structure->setDescription(L"Manhole at the corner"), Oxad::eOk);
    EXPECT_EQ(structure->describedChangeCount(), 1u);
    // The change is recorded under code 10, which is how the test tells it from a change of
    // another property.
    EXPECT_EQ(structure->lastDescribedChange().code, 10);
    // The same text records no change.
    ASSERT_EQ(structure->setDescription(L"Manhole at the corner"), Oxad::eOk);
    EXPECT_EQ(structure->describedChangeCount(), 1u);
    // Read from the implementation object, to show that the structure and its implementation hold
    // the same text.
    EXPECT_EQ(imp(*structure.get())->getDescription(), L"Manhole at the corner");
  }
  PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
  EXPECT_EQ(structure->getDescription(), L"Manhole at the corner");
  // A different text is used so that the refusal can be put down to the missing write access and
  // not to the text being unchanged.
  EXPECT_EQ(structure->setDescription(L"Other"), Oxad::eNotOpenForWrite);
  EXPECT_EQ(structure->getDescription(), L"Manhole at the corner");
}

TEST_F(StructureEntityTest, CopyingPropertiesAssertsWriteAccessFirstThenCopiesLayerAndColour) {
  const OxDbObjectId id = addStructure({0, 0, 10}, 0.0, 12.0, 9.0);
  const OxDbObjectId pipeId = addPipe({0, 0, 10}, {10, 0, 9});
  const OxDbObjectId layerId = addLayer(L"Storm");
  {
    // The pipe gets a layer and a colour of its own. With default values a copy could not be told
    // from no copy.
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    ASSERT_EQ(pipe->setLayer(layerId), Oxad::eOk);
    ASSERT_EQ(pipe->setColorIndex(3), Oxad::eOk);
  }
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  {
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
    // The source is valid here, so the status comes from the target being open for reading. Its
    // layer must then be unchanged.
    EXPECT_EQ(structure->setPropertiesFrom(pipe.get()), Oxad::eNotOpenForWrite);
    EXPECT_NE(structure->layerId(), layerId);
  }
  {
    // The write check comes before the source is looked at: it marks the structure
    // modified even for a missing source, where the framework's own copy would not.
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
    EXPECT_EQ(structure->setPropertiesFrom(nullptr), Oxad::eInvalidInput);
    EXPECT_TRUE(structure->isModified());
    ASSERT_EQ(structure->setPropertiesFrom(pipe.get()), Oxad::eOk);
    EXPECT_EQ(structure->layerId(), layerId);
    EXPECT_EQ(structure->colorIndex(), 3);
  }
  PnDbEntity plain;
  // The qualified name calls the framework's version directly, bypassing an override. The entity
  // is in no drawing, and the missing source leaves it unmodified.
  EXPECT_EQ(plain.PnDbEntity::setPropertiesFrom(nullptr), Oxad::eInvalidInput);
  EXPECT_FALSE(plain.isModified());
}

TEST_F(StructureEntityTest, RenewedSubEntitiesOfModuleEntitiesReachTheSubEntityServices) {
  // An ASSERT, because the next line takes a reference to the published object and needs one to
  // exist.
  ASSERT_TRUE(OxRxPublishedService<PnSubEntServices>::isPublished());
  PnSubEntServices& services = OxRxPublishedService<PnSubEntServices>::object();
  // The entity operations look the service up by this type name, so it has to equal the key under
  // which the service is published.
  EXPECT_EQ(PnEntityOperations::subEntServicesTypeName(), OxRxPublishedService<PnSubEntServices>::key());
  const OxDbObjectId id = addStructure({0, 0, 10}, 0.0, 12.0, 9.0);
  OxDbObjectId projectionId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbSectionProjectionNetworkPart, projectionId), Oxad::eOk);
  // One mark on each entity, with different numbers. The marks let the test see which entity a
  // renewal reached.
  services.markSubEntity(id, 2);
  services.markSubEntity(projectionId, 1);
  {
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
    // Other modes only reach the framework.
    ASSERT_EQ(structure->subEntitiesChanged(0), Oxad::eOk);
    // Mode 0 succeeds without renewing anything, so the mark is still there. Mode 1 is the one
    // passed on to the services.
    EXPECT_EQ(services.renewalCount(id), 0u);
    EXPECT_TRUE(services.isMarked(id, 2));
    ASSERT_EQ(structure->subEntitiesChanged(1), Oxad::eOk);
    // Both calls are counted, so the framework is notified in mode 1 as well, in addition to the
    // services.
    EXPECT_EQ(structure->subEntityNotificationCount(), 2u);
  }
  EXPECT_EQ(services.renewalCount(id), 1u);
  // A renewal drops the marks of the entity it was called on. The projection's mark survives until
  // the projection makes its own call.
  EXPECT_FALSE(services.isMarked(id, 2));
  // The section projection part shares the code.
  EXPECT_TRUE(services.isMarked(projectionId, 1));
  PnOpenedObject<PnDbSectionProjectionNetworkPart> projection(projectionId, OxDb::kForRead);
  // Read access is enough for this call, as it was for the structure.
  ASSERT_EQ(projection->subEntitiesChanged(1), Oxad::eOk);
  EXPECT_FALSE(services.isMarked(projectionId, 1));
}

TEST_F(StructureEntityTest, TheProtocolExtensionFindsTheClassObjectWithoutMakingIt) {
  PnBaseProtocolsPnDbStructure protocols;
  EXPECT_TRUE(protocols.getClassObjectId(&db).isNull());
  // Asked a second time because a first call that quietly created the object would still have
  // answered null.
  EXPECT_TRUE(protocols.getClassObjectId(&db).isNull());
  EXPECT_TRUE(PnvClassObjects::find(&db, L"PnDbStructure").isNull());
  // obtain creates the class object when it is missing and returns the existing one afterwards, so
  // the second call gives the same id. From then on the protocol extension finds it too.
  const OxDbObjectId made = PnvClassObjects::obtain(&db, L"PnDbStructure");
  ASSERT_TRUE(made.isValid());
  EXPECT_EQ(PnvClassObjects::obtain(&db, L"PnDbStructure"), made);
  EXPECT_EQ(protocols.getClassObjectId(&db), made);
  // Another class has its own; no drawing has none.
  EXPECT_NE(PnvClassObjects::obtain(&db, L"PnDbPipe"), made);
  // A null drawing gives a null id even though the class object exists in another drawing by now.
  EXPECT_TRUE(protocols.getClassObjectId(nullptr).isNull());
}
