// The structure reactor, the capture of the plan outlines and the labels queued by old records.
#include <gtest/gtest.h>

#include "PnStructureTestSupport.h"
#include "frame/PnServiceLookup.h"
#include "labels/PnDbStructureLabel.h"
#include "land/PnDbFeatureLabel.h"
#include "land/PnLandLegacyItem.h"
#include "land/PnLandOutlineCapture.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxDbLayerTable.h"
#include "ox/OxDbTransactionManager.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnBaseServices.h"
#include "structure/PnDbStructureReactor.h"

namespace {

// Checks what follows from a structure's changes and old records: events and re-sorting through
// its reactor, plan outlines through a capture, and label objects through a queue. The base
// fixture makes a network with one structure and attaches a reactor to it; two further fixtures
// add a hidden layer and a builder of queued labels. Reactor work happens as a modified structure
// closes, so tests change it in an inner scope and look at flags, order and event counts after it.
// Event counts are compared as differences, because the counter belongs to a service that other
// work also uses.
class StructureReactorTest : public pntest::StructureDrawing {
protected:
  void SetUp() override {
    StructureDrawing::SetUp();
    network = addNetwork(L"Sewer");
    structure = addStructureTo(network, L"S1", 10.0);
    PnOpenedObject<PnDbStructure> opened(structure, OxDb::kForRead);
    opened->addReactor(new PnDbStructureReactor);
  }
  std::size_t modify(const OxGePoint3d& location) {
    const std::size_t before = getBaseServices()->objectEventPostCount();
    PnOpenedObject<PnDbStructure> opened(structure, OxDb::kForWrite);
    EXPECT_EQ(opened->setLocation(location), Oxad::eOk);
    opened->setMoved(true);
    return getBaseServices()->objectEventPostCount() - before;
  }
  bool moved() {
    PnOpenedObject<PnDbStructure> opened(structure, OxDb::kForRead);
    return opened->isMoved();
  }

  OxDbObjectId network;
  OxDbObjectId structure;
};

}  // namespace

TEST_F(StructureReactorTest, AModificationPostsUnlessUndoneAndAMoveReSortsTheNetworkOnceAndClearsTheFlag) {
  const OxDbObjectId higher = addStructureTo(network, L"S2", 12.0);
  // Highest first: the structure at 12 stands before the one at 10, although it was added later.
  EXPECT_EQ(structuresOf(network), (std::vector<OxDbObjectId>{higher, structure}));
  {
    const std::size_t before = getBaseServices()->objectEventPostCount();
    {
      PnOpenedObject<PnDbStructure> opened(structure, OxDb::kForWrite);
      ASSERT_EQ(opened->setLocation({0, 0, 20}), Oxad::eOk);
      // The flag is still up while the structure is open; it is closing that re-sorts the network
      // and clears it.
      EXPECT_TRUE(opened->isMoved());
    }
    EXPECT_EQ(getBaseServices()->objectEventPostCount() - before, 1u);
  }
  EXPECT_FALSE(moved());
  // At 20 the moved structure now stands above the one at 12, so the order is reversed.
  EXPECT_EQ(structuresOf(network), (std::vector<OxDbObjectId>{structure, higher}));

  OxDbTransactionManager* transactions = db.transactionManager();
  transactions->startTransaction();
  modify({0, 0, 30});
  // Counted again after the change, so that the comparison below covers the undo alone.
  const std::size_t before = getBaseServices()->objectEventPostCount();
  ASSERT_EQ(transactions->abortTransaction(), Oxad::eOk);
  EXPECT_EQ(getBaseServices()->objectEventPostCount(), before) << "an undo posts nothing";
}

TEST_F(StructureReactorTest, TheMovedFlagIsClearedAlsoWhenTheNetworkDoesNotOpen) {
  {
    // Holding the network open for writing keeps the reactor from opening it when the structure
    // closes. The flag must still go down, or the structure would count as moved from then on.
    PnOpenedObject<PnDbNetwork> held(network, OxDb::kForWrite);
    ASSERT_TRUE(held);
    modify({0, 0, 5});
  }
  EXPECT_FALSE(moved());
}

TEST_F(StructureReactorTest, GoodbyeDetachesTheReactor) {
  auto* reactor = new PnDbStructureReactor;
  // Called with no object first: the reactor is not attached to anything yet and must cope with
  // that.
  reactor->goodbye(nullptr);
  PnOpenedObject<PnDbStructure> opened(structure, OxDb::kForRead);
  opened->addReactor(reactor);
  // Counts this reactor and the one from SetUp, so the drop by exactly one shows that the other
  // stays attached.
  const std::size_t attached = opened->reactors().size();
  reactor->goodbye(opened.get());
  EXPECT_EQ(opened->reactors().size(), attached - 1);
}

namespace {

// Adds a layer that is off and frozen and puts the structure on it, so that a capture has to show
// the layer for a while and then hide it again. Tests replace the tracing step with a function of
// their own, which sees the structure's mode and the layer's state in the middle of the capture.
class OutlineCaptureTest : public StructureReactorTest {
protected:
  void SetUp() override {
    StructureReactorTest::SetUp();
    OxDbObjectId layerId;
    auto* layer = new OxDbLayerTableRecord;
    layer->setName(L"Structures");
    layer->setIsOff(true);
    layer->setIsFrozen(true);
    {
      PnOpenedObject<OxDbLayerTable> table(db.layerTableId(), OxDb::kForWrite);
      ASSERT_EQ(table->add(layerId, layer), Oxad::eOk);
      layer->close();
    }
    m_layerId = layerId;
    PnOpenedObject<PnDbStructure> opened(structure, OxDb::kForWrite);
    ASSERT_EQ(opened->setLayer(layerId), Oxad::eOk);
  }
  void TearDown() override {
    // The tracer is set for the whole class and the tests' functions refer to their local
    // variables, so it must be taken away before another test captures.
    PnLandOutlineCapture::setTracer({});
    StructureReactorTest::TearDown();
  }
  void expectLayerOffAndFrozen() {
    PnOpenedObject<OxDbLayerTableRecord> layer(m_layerId, OxDb::kForRead);
    EXPECT_TRUE(layer->isOff());
    EXPECT_TRUE(layer->isFrozen());
  }
  OxDbObjectId m_layerId;
};

}  // namespace

TEST_F(OutlineCaptureTest, AFailedCaptureAnswersItsStatusAndPutsTheLayerBack) {
  std::vector<std::uint32_t> modes;
  std::vector<bool> layerShown;
  PnLandOutlineCapture::setTracer([&](const OxDbEntity& entity, EvPlanOutline&) {
    modes.push_back(PnImpStructure::cast(PnDbStructure::cast(&entity)->implementation())->getOutlineCaptureMode());
    PnOpenedObject<OxDbLayerTableRecord> layer(m_layerId, OxDb::kForRead);
    layerShown.push_back(!layer->isOff() && !layer->isFrozen());
    // Fails after noting what it saw, so the test can check both the state during the capture and
    // the cleanup after a failure.
    return Oxad::eInvalidExtents;
  });
  PnOpenedObject<PnDbStructure> opened(structure, OxDb::kForWrite);
  EXPECT_EQ(opened->captureOutlines(), Oxad::eInvalidExtents);
  EXPECT_EQ(opened->getOutlineCaptureMode(), PnImpStructure::kNormalDrawing);
  // One entry only: once the first outline fails, the second is not tried.
  EXPECT_EQ(modes, std::vector<std::uint32_t>{PnImpStructure::kCapturingFirst});
  EXPECT_EQ(layerShown, std::vector<bool>{true});
  EXPECT_EQ(opened->copyFirstOutline(), nullptr);
  expectLayerOffAndFrozen();
}

TEST_F(OutlineCaptureTest, ASuccessfulCaptureKeepsBothOutlines) {
  std::vector<std::uint32_t> modes;
  PnLandOutlineCapture::setTracer([&](const OxDbEntity& entity, EvPlanOutline& outline) {
    const std::uint32_t mode = PnImpStructure::cast(PnDbStructure::cast(&entity)->implementation())->getOutlineCaptureMode();
    modes.push_back(mode);
    // The mode sets the size, so the two outlines can be told apart: the first pass gives a square
    // of side 1, the second one of side 2.
    outline.appendRing(EvPlanRing::rectangle({0, 0}, {1.0 + mode, 1.0 + mode}));
    return Oxad::eOk;
  });
  PnOpenedObject<PnDbStructure> opened(structure, OxDb::kForWrite);
  EXPECT_EQ(opened->captureOutlines(), Oxad::eOk);
  EXPECT_EQ(opened->getOutlineCaptureMode(), PnImpStructure::kNormalDrawing);
  EXPECT_EQ(modes, (std::vector<std::uint32_t>{PnImpStructure::kCapturingFirst, PnImpStructure::kCapturingSecond}));
  ASSERT_NE(opened->copyFirstOutline(), nullptr);
  ASSERT_NE(opened->copySecondOutline(), nullptr);
  // The copies are compared by their content, since a copy never shares its address with the
  // stored outline.
  EXPECT_EQ(*opened->copyFirstOutline(), EvPlanOutline({EvPlanRing::rectangle({0, 0}, {1, 1})}));
  EXPECT_EQ(*opened->copySecondOutline(), EvPlanOutline({EvPlanRing::rectangle({0, 0}, {2, 2})}));
  expectLayerOffAndFrozen();
}

namespace {

// Builds label requests and finds the labels made from them. A request carries a ray direction, a
// position along it and a bag of attributes for style, dragged flag, offset and dragged location;
// createQueuedLabels turns such requests into label objects and empties the queue.
class QueuedLabelTest : public StructureReactorTest {
protected:
  PnImpStructure::QueuedLabel queued(const OxDbObjectId& styleId, bool dragged) {
    PnImpStructure::QueuedLabel label;
    label.direction = {3, 4, 0};
    label.position = 0.5;
    label.properties = std::make_unique<PnLandLegacyItem>();
    // Without a style the attribute is left out altogether, which is how a test gets a request
    // that makes no label.
    if (styleId.isValid()) {
      PnAttribute style(0x1000B400);
      style.setObjectIdValue(styleId);
      label.properties->setAttribute(style, nullptr);
    }
    PnAttribute flag(0x0300B213);
    flag.setBoolValue(dragged);
    label.properties->setAttribute(flag, nullptr);
    PnAttribute offset(0x0900B208);
    offset.setVectorValue({1, 2, 0});
    label.properties->setAttribute(offset, nullptr);
    // Stored whether or not the label is dragged; the flag decides if the place is used.
    PnAttribute place(0x0800B212);
    place.setPointValue({30, 40, 0});
    label.properties->setAttribute(place, nullptr);
    return label;
  }
  // Searches the whole database by class, so the count covers every structure label there, not
  // just those of this structure.
  std::vector<OxDbObjectId> labels() {
    std::vector<OxDbObjectId> ids;
    db.appendObjectIdsOfClass(PnDbStructureLabel::desc(), ids);
    return ids;
  }
};

}  // namespace

TEST_F(QueuedLabelTest, OnlyLabelsWithAStyleAreMadeOnTheStructuresLayerAndTheQueueEmpties) {
  // The style only has to be a valid id in these tests, and a pipe's id serves as one.
  const OxDbObjectId styleId = addPipe({0, 0, 0}, {1, 0, 0});
  {
    PnOpenedObject<PnDbStructure> opened(structure, OxDb::kForWrite);
    imp(*opened)->queueLabel(queued(styleId, false));
    imp(*opened)->queueLabel(queued(OxDbObjectId::kNull, true));
  }
  PnOpenedObject<PnDbStructure> opened(structure, OxDb::kForRead);
  EXPECT_EQ(opened->createQueuedLabels(), 1);
  // The request without a style is gone too: it made no label, but it is not kept for a later try.
  EXPECT_TRUE(imp(*opened)->labelQueue().empty());
  const std::vector<OxDbObjectId> made = labels();
  ASSERT_EQ(made.size(), 1u);
  {
    PnOpenedObject<PnDbFeatureLabel> label(made[0], OxDb::kForRead);
    EXPECT_EQ(label->layer(), opened->layer());
    const PnFeatureLabelPlacement placement = label->placement();
    EXPECT_EQ(placement.featureId, structure);
    EXPECT_EQ(placement.styleId, styleId);
    PnFeatureAnchorDefinition anchor;
    ASSERT_TRUE(label->getFirstAnchorDefinition(anchor));
    double position = -1.0;
    OxGeVector3d direction;
    anchor.getReal(PnFeatureAnchorDefinition::kParameterId, position);
    anchor.getVector(PnFeatureAnchorDefinition::kDirectionId, direction);
    EXPECT_EQ(position, 0.5) << "the queued position along the ray";
    // The queued (3, 4, 0) has length 5, which gives (0.6, 0.8, 0).
    EXPECT_TRUE(direction.isEqualTo(OxGeVector3d(0.6, 0.8, 0))) << "the queued direction, normalised";
    EXPECT_FALSE(placement.dragged);
    EXPECT_EQ(placement.offset, OxGeVector3d(1, 2, 0));
  }
  // A second call finds the queue empty and makes no duplicate.
  EXPECT_EQ(opened->createQueuedLabels(), 0);
}

TEST_F(QueuedLabelTest, ADraggedLabelGoesToItsDraggedLocation) {
  const OxDbObjectId styleId = addPipe({0, 0, 0}, {1, 0, 0});
  PnOpenedObject<PnDbStructure> opened(structure, OxDb::kForWrite);
  imp(*opened)->queueLabel(queued(styleId, true));
  EXPECT_EQ(opened->createQueuedLabels(), 1);
  PnOpenedObject<PnDbFeatureLabel> label(labels().at(0), OxDb::kForRead);
  EXPECT_TRUE(label->placement().dragged);
  // The label takes the stored place (30, 40, 0) because the request was flagged as dragged.
  EXPECT_EQ(label->placement().draggedLocation, OxGePoint3d(30, 40, 0));
}
