// True sections of cut parts: the band cut of each part's solid per section segment, its entities, styles and refreshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ev/EvTrueSectionBlock.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxGeExtents3d.h"
#include "win/ScratchFolder.h"
#include "sectionview/PnTrueSectionTestSupport.h"

namespace pntest {
namespace {

// The area a closed polyline in a vertical plane encloses.
double areaOf(const OxDb3dPolyline& pline) {
  // Half the length of the summed cross products of neighbouring vertices is the area in whatever
  // plane the polyline lies. The modulo adds the closing edge from the last vertex to the first. A
  // unit square in the xz plane sums to (0, -2, 0), so its area is 1. The length drops the winding
  // direction, so the result is not negative.
  OxGeVector3d sum;
  const auto& v = pline.vertices();
  for (std::size_t i = 0; i < v.size(); ++i) sum += v[i].asVector().crossProduct(v[(i + 1) % v.size()].asVector());
  return sum.length() / 2.0;
}

// Fixture for cutting parts along a line with two legs on the x axis. The helpers open the
// true-section object only for the length of one call, so a test can open it for read straight
// after a refresh and look at the records and entities it left.
class TrueSectionGeneration : public TrueSectionDrawing {
protected:
  void SetUp() override {
    TrueSectionDrawing::SetUp();
    // Left end (-8, 0), centre (0, 0), right end (12, 0): segment 0 left, segment 1 right.
    lineId = addSampleLine({{-8, 0}}, {0, 0}, {{12, 0}});
    sectionId = addSection(lineId);
    trueSectionId = addTrueSection(sectionId);
  }

  // Replaces the whole set of records: a part that is not in the list loses its record and
  // entities, as the height test below shows with a distant pipe.
  Oxad::ErrorStatus refresh(const std::vector<OxDbObjectId>& ids) {
    PnOpenedObject<TrueSection> ts(trueSectionId, OxDb::kForWrite);
    return ts->refreshTrueSections(ids);
  }
  Oxad::ErrorStatus refreshPart(const OxDbObjectId& id) {
    PnOpenedObject<TrueSection> ts(trueSectionId, OxDb::kForWrite);
    return ts->refreshPartTrueSection(id);
  }
  // The record belongs to the map inside the true-section object. Use the pointer only while that
  // object is open, and do not keep it across a refresh. A part without a record gives null.
  const PnTrueSectionPartRecord* recordOf(const PnDbTrueSectionPipeNetwork& ts, const OxDbObjectId& id) {
    const auto found = ts.parts().find(id);
    return found == ts.parts().end() ? nullptr : found->second.get();
  }
  // Measures the outer radius on the body solid instead of deriving it from the definition's
  // sizes. Half the z extent is the radius only for a horizontal pipe, which is how the caller
  // places it.
  double bodyRadius(const OxDbObjectId& pipeId) {
    OxDb3dSolid solid;
    EXPECT_EQ(getNetworkPartBodySolid(pipeId, solid), Oxad::eOk);
    OxGeExtents3d box;
    EXPECT_EQ(solid.getGeomExtents(box), Oxad::eOk);
    return (box.maxPoint().z - box.minPoint().z) / 2.0;
  }

  OxDbObjectId lineId;
  OxDbObjectId sectionId;
  OxDbObjectId trueSectionId;
};

TEST_F(TrueSectionGeneration, AnEmptyListIsRefusedAndASectionThatDoesNotOpenHasNoGeometry) {
  EXPECT_EQ(refresh({}), Oxad::eInvalidInput);
  const OxDbObjectId pipe = addPipe({2, -5, 10}, {2, 5, 10}, pipeDefinition(1.0, 0.1));
  // The object itself is valid, and only its owner has the wrong class. Both refresh calls must
  // therefore report eNoResult and leave the records empty.
  const OxDbObjectId stray = addTrueSection(lineId);  // owned by something that is no section
  PnOpenedObject<TrueSection> ts(stray, OxDb::kForWrite);
  EXPECT_EQ(ts->refreshTrueSections({pipe}), Oxad::eNoResult);
  EXPECT_EQ(ts->refreshPartTrueSection(pipe), Oxad::eNoResult);
  EXPECT_TRUE(ts->parts().empty());
}

TEST_F(TrueSectionGeneration, ALineWithoutALegGivesNoRecords) {
  // With both vertex lists empty, addSampleLine skips setGeometry, so the line has no leg and
  // there is no segment to cut. The refresh still succeeds, unlike the case of an owner that is no
  // section.
  const OxDbObjectId bare = addSection(addSampleLine({}, {0, 0}, {}));
  const OxDbObjectId ts = addTrueSection(bare);
  const OxDbObjectId pipe = addPipe({2, -5, 10}, {2, 5, 10}, pipeDefinition(1.0, 0.1));
  PnOpenedObject<TrueSection> opened(ts, OxDb::kForWrite);
  EXPECT_EQ(opened->refreshTrueSections({pipe}), Oxad::eOk);
  EXPECT_TRUE(opened->parts().empty());
}

TEST_F(TrueSectionGeneration, APipeIsCutAcrossAsItsWallAndAPipeWithoutWallAsADisc) {
  struct Case {
    double wall;
    std::size_t outlines;
  };
  // A wall of 0 leaves one closed boundary, the disc. A wall of 0.1 leaves two, the outer and the
  // inner circle, still filled by a single hatch.
  for (const Case& c : {Case{0.0, 1}, Case{0.1, 2}}) {
    const OxDbObjectId pipe = addPipe({2, -5, 10}, {2, 5, 10}, pipeDefinition(1.0, c.wall));
    ASSERT_EQ(refresh({pipe}), Oxad::eOk);
    PnOpenedObject<TrueSection> ts(trueSectionId, OxDb::kForRead);
    const PnTrueSectionPartRecord* part = recordOf(*ts, pipe);
    ASSERT_NE(part, nullptr) << c.wall;
    // The pipe crosses the line at x = 2, which lies on the right leg from 0 to 12. Its record is
    // therefore keyed by segment index 1, and the left leg adds no empty entry.
    ASSERT_EQ(part->segments.size(), 1U) << "only the right segment meets the pipe";
    const PnTrueSectionSegmentRecord& segment = *part->segments.at(1);
    ASSERT_EQ(segment.outlineIds.size(), c.outlines) << c.wall;
    EXPECT_EQ(segment.hatchIds.size(), 1U);
    EXPECT_EQ(ts->blockId(), EvTrueSectionBlock::obtain(&db));
    double area = 0.0;
    for (std::size_t i = 0; i < segment.outlineIds.size(); ++i) {
      PnOpenedObject<OxDb3dPolyline> outline(segment.outlineIds[i], OxDb::kForRead);
      ASSERT_TRUE(outline);
      EXPECT_EQ(outline->ownerId(), ts->blockId());
      // The first outline counts as positive and later ones as negative, so the sum is the ring
      // between the two circles. The fabs in the check below makes the result independent of which
      // circle comes first.
      area += (i == 0 ? 1.0 : -1.0) * areaOf(*outline);
    }
    const double r = bodyRadius(pipe);
    // For a body radius of 0.6 and a wall of 0.1 this is pi * (0.36 - 0.25), about 0.346. With no
    // wall the formula gives 0, so the check uses the full disc instead. The tolerance of one
    // hundredth of r squared leaves room for the circle being drawn as straight chords.
    const double expected = std::numbers::pi * (r * r - (r - c.wall) * (r - c.wall));
    EXPECT_NEAR(std::fabs(area), c.wall > 0.0 ? expected : std::numbers::pi * r * r, 0.01 * r * r) << c.wall;
  }
}

TEST_F(TrueSectionGeneration, AStructureIsCutOverItsWholeHeightAndRefreshingTwiceKeepsTheEntityCount) {
  const OxDbObjectId structure = cylinderStructure({5, 0, 44}, 1.0, 0.0, 4.0);  // body z 40..44
  ASSERT_EQ(refresh({structure}), Oxad::eOk);
  const OxDbObjectId block = EvTrueSectionBlock::obtain(&db);
  const std::size_t count = liveEntityCount(block);
  EXPECT_EQ(count, 2U) << "one outline, one hatch";
  {
    PnOpenedObject<TrueSection> ts(trueSectionId, OxDb::kForRead);
    const PnTrueSectionPartRecord* part = recordOf(*ts, structure);
    ASSERT_NE(part, nullptr);
    // The structure stands at x = 5 on the right leg, hence segment index 1. The outline must span
    // the full body height, from the base at 40 to the top at 44.
    PnOpenedObject<OxDbEntity> outline(part->segments.at(1)->outlineIds.at(0), OxDb::kForRead);
    OxGeExtents3d box;
    ASSERT_EQ(outline->getGeomExtents(box), Oxad::eOk);
    EXPECT_NEAR(box.minPoint().z, 40.0, 1e-6);
    EXPECT_NEAR(box.maxPoint().z, 44.0, 1e-6);
  }
  ASSERT_EQ(refresh({structure}), Oxad::eOk);
  EXPECT_EQ(liveEntityCount(block), count) << "the earlier entities are erased";
  // Refreshing the single part must also replace its old entities and not add to them, so the
  // count stays at two.
  ASSERT_EQ(refreshPart(structure), Oxad::eOk);
  EXPECT_EQ(liveEntityCount(block), count);
  // A refresh of other parts erases the structure's entities too.
  const OxDbObjectId far = addPipe({2, 50, 10}, {3, 60, 10}, pipeDefinition(1.0, 0.1));
  // The distant pipe lies at y 50 to 60, away from the line, and yields no entities of its own.
  // The structure is not in the list, so its two entities go and the block ends up empty.
  ASSERT_EQ(refresh({far}), Oxad::eOk);
  EXPECT_EQ(liveEntityCount(block), 0U);
  PnOpenedObject<TrueSection> ts(trueSectionId, OxDb::kForRead);
  EXPECT_TRUE(ts->parts().empty()) << "a part the bands miss keeps no record";
}

TEST_F(TrueSectionGeneration, ABlockThatIsNoBlockTakesNoEntities) {
  const OxDbObjectId structure = cylinderStructure({5, 0, 44}, 1.0, 0.0, 4.0);
  const OxDbObjectId notABlock = addPipe({50, 50, 0}, {60, 50, 0});
  {
    // The object read from a record whose block id names a pipe.
    PnOpenedObject<TrueSection> ts(trueSectionId, OxDb::kForWrite);
    // Builds the stored form by hand in the order dwgInFields expects: base fields, version, block
    // id, then the number of parts. Changing the record layout means changing this sequence too.
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    filer.setDatabase(&db);
    // The qualified call writes the base class fields only. A plain call would go to the override
    // and write the object's own fields, including its real block id.
    ts->OxDbObject::dwgOutFields(&filer);
    filer.writeInt16(TrueSection::gCurrentVersion);
    filer.writeHardPointerId(OxDbHardPointerId(notABlock));
    filer.writeUInt32(0);
    // Goes back to the start, so that the read begins at the first field written.
    filer.reset();
    ASSERT_EQ(ts->dwgInFields(&filer), Oxad::eOk);
  }
  // The cut itself succeeds, so the part still gets a record. The entities cannot be appended to a
  // pipe, and the segment that would have held them is dropped.
  ASSERT_EQ(refreshPart(structure), Oxad::eOk);
  PnOpenedObject<TrueSection> ts(trueSectionId, OxDb::kForRead);
  const PnTrueSectionPartRecord* part = recordOf(*ts, structure);
  ASSERT_NE(part, nullptr);
  EXPECT_TRUE(part->segments.empty()) << "the segment lost its new entities";
  EXPECT_EQ(liveEntityCount(EvTrueSectionBlock::obtain(&db)), 0U);
}

TEST_F(TrueSectionGeneration, StylesGiveTheEntitiesTheirSectionPropertiesInPlace) {
  const OxDbObjectId styleId = PnDbPipeStyle::getDefaultStyleId(&db, true);
  const OxDbObjectId layer = addLayer(L"Walls");
  {
    PnOpenedObject<OxDbLayerTableRecord> record(layer, OxDb::kForWrite);
    record->setColorIndex(3);
  }
  {
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForWrite);
    // For a pipe style the section hatch is component 13, the section outline component 12 and the
    // hatch definition number 2. The refreshStyle loop below addresses the same numbers.
    const SectionItems items = sectionItems(*style, 13, 12, 2);
    items.outline->setColorIndex(5);
    items.outline->setLineweight(35);
    items.outline->setLinetypeScale(2.5);
    items.outline->setLayerId(layer);
    // The hatch gets no colour of its own, so the expected 3 can only come from the Walls layer
    // set up above. The outline keeps its explicit 5 although it lies on the same layer.
    items.hatch->setColorIndex(OxCmColor::kByLayer);
    items.hatch->setLayerId(layer);
    items.definition->setPatternType(3);
    items.definition->setAngle(0.5);
  }
  const OxDbObjectId pipe = stylePipe({2, -5, 10}, {2, 5, 10}, pipeDefinition(1.0, 0.1), styleId);
  ASSERT_EQ(refresh({pipe}), Oxad::eOk);
  // The ids are kept beyond the scope so that the loop below can open the very same entities after
  // each restyling.
  OxDbObjectId outlineId;
  OxDbObjectId hatchId;
  {
    PnOpenedObject<TrueSection> ts(trueSectionId, OxDb::kForRead);
    outlineId = recordOf(*ts, pipe)->segments.at(1)->outlineIds.at(0);
    hatchId = recordOf(*ts, pipe)->segments.at(1)->hatchIds.at(0);
  }
  {
    PnOpenedObject<OxDbEntity> outline(outlineId, OxDb::kForRead);
    EXPECT_EQ(outline->colorIndex(), 5);
    EXPECT_EQ(outline->lineweight(), 35);
    EXPECT_DOUBLE_EQ(outline->linetypeScale(), 2.5);
    EXPECT_EQ(outline->layerId(), layer);
    PnOpenedObject<OxDbHatch> hatch(hatchId, OxDb::kForRead);
    EXPECT_EQ(hatch->colorIndex(), 3) << "by layer: the component layer's colour";
    EXPECT_TRUE(hatch->isSolidFill());
    EXPECT_DOUBLE_EQ(hatch->patternAngle(), 0.5);
    EXPECT_TRUE(hatch->isEvaluated());
  }
  struct Case {
    std::int32_t type;
    OxDbHatch::PatternType expected;
    const wchar_t* name;
  };
  // Type 0 maps to a user-defined pattern, 1 to a predefined one, 2 to a custom one and 3 to the
  // predefined SOLID. Ending with 3 also shows that the solid fill overrides the name stored in
  // the style.
  for (const Case& c : {Case{1, OxDbHatch::kPreDefined, L"ANSI31"}, Case{0, OxDbHatch::kUserDefined, L""},
                        Case{2, OxDbHatch::kCustomDefined, L"MINE"}, Case{3, OxDbHatch::kPreDefined, L"SOLID"}}) {
    {
      PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForWrite);
      EvHatchComponent* definition = style->getHatchComponent(2, 3);
      definition->setPatternType(c.type);
      definition->setPatternName(c.type == 3 ? L"ignored" : c.name);
      definition->setSpacing(0.75);
      style->getDisplayComponent(12, 3)->setColorIndex(6);
    }
    {
      PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForRead);
      // Open for read is enough, because restyling changes the drawn entities and not the records
      // that list them.
      PnOpenedObject<TrueSection> ts(trueSectionId, OxDb::kForRead);
      ts->refreshStyle(style.get());
    }
    PnOpenedObject<OxDbHatch> hatch(hatchId, OxDb::kForRead);
    ASSERT_TRUE(hatch) << "restyled in place, not rebuilt";
    EXPECT_EQ(hatch->patternType(), c.expected) << c.type;
    EXPECT_EQ(hatch->patternName(), std::wstring(c.name)) << c.type;
    // Spacing is checked for the user-defined type alone, although the style stores 0.75 in every
    // case.
    if (c.type == 0) {
      EXPECT_DOUBLE_EQ(hatch->patternSpacing(), 0.75);
    }
    PnOpenedObject<OxDbEntity> outline(outlineId, OxDb::kForRead);
    EXPECT_EQ(outline->colorIndex(), 6);
  }
}

// Each hatch's loops as their edge counts and the points of their edges.
std::vector<std::vector<OxGePoint2d>> loopsOf(const OxDbHatch& hatch) {
  std::vector<std::vector<OxGePoint2d>> loops;
  for (int i = 0; i < hatch.numLoops(); ++i) {
    std::vector<OxGePoint2d>& points = loops.emplace_back();
    // Each edge gives its two end points, so a loop of n edges yields 2n points and neighbouring
    // edges repeat their common corner. The point counts thus also compare the number of edges. A
    // change between the ends of a curved edge would not show.
    for (const auto& edge : hatch.loopAt(i).edges) {
      points.push_back(edge->evalPoint(edge->interval().lowerBound()));
      points.push_back(edge->evalPoint(edge->interval().upperBound()));
    }
  }
  return loops;
}

TEST_F(TrueSectionGeneration, ASavedAndReopenedDrawingKeepsEveryLoopOfTheTrueSectionHatches) {
  const OxDbObjectId pipe = addPipe({2, -5, 10}, {2, 5, 10}, pipeDefinition(1.0, 0.1));
  const OxDbObjectId structure = cylinderStructure({5, 0, 44}, 1.0, 0.0, 4.0);
  ASSERT_EQ(refresh({pipe, structure}), Oxad::eOk);
  // By handle: the hatches as generated, with their loops.
  std::vector<std::pair<OxDbHandle, std::vector<std::vector<OxGePoint2d>>>> generated;
  // Object ids belong to one open database, while handles are stored in the file. The object and
  // its entities are therefore looked up by handle after reopening.
  OxDbHandle trueSectionHandle;
  {
    PnOpenedObject<TrueSection> ts(trueSectionId, OxDb::kForRead);
    trueSectionHandle = ts->getDbHandle();
    for (const auto& [partId, part] : ts->parts())
      for (const auto& [index, segment] : part->segments)
        for (const OxDbObjectId& hatchId : segment->hatchIds) {
          PnOpenedObject<OxDbHatch> hatch(hatchId, OxDb::kForRead);
          ASSERT_TRUE(hatch);
          ASSERT_TRUE(hatch->isEvaluated());
          generated.emplace_back(hatch->getDbHandle(), loopsOf(*hatch));
        }
  }
  ASSERT_EQ(generated.size(), 2U) << "one hatch each";
  // The entities' styling, as a style gives it, is kept too.
  std::vector<OxDbHandle> styled;
  {
    PnOpenedObject<TrueSection> ts(trueSectionId, OxDb::kForRead);
    for (const auto& [partId, part] : ts->parts())
      for (const auto& [index, segment] : part->segments)
        for (const auto& ids : {segment->outlineIds, segment->hatchIds})
          for (const OxDbObjectId& id : ids) {
            // The values are set straight on the entities and not through a style, so what is read
            // back must come from each entity's own saved fields.
            PnOpenedObject<OxDbEntity> entity(id, OxDb::kForWrite);
            ASSERT_EQ(entity->setLineweight(35), Oxad::eOk);
            ASSERT_EQ(entity->setLinetypeScale(2.5), Oxad::eOk);
            styled.push_back(entity->getDbHandle());
          }
  }
  ScratchFolder folder;
  const auto path = folder.path() / "true-sections.oxd";
  ASSERT_EQ(db.saveAs(path), Oxad::eOk);
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(path), Oxad::eOk);
  OxDbObjectId reopenedId;
  ASSERT_EQ(reopened.getOxDbObjectId(reopenedId, false, trueSectionHandle), Oxad::eOk);
  PnOpenedObject<TrueSection> ts(reopenedId, OxDb::kForRead);
  ASSERT_TRUE(ts);
  std::size_t hatches = 0;
  for (const auto& [partId, part] : ts->parts())
    for (const auto& [index, segment] : part->segments)
      for (const OxDbObjectId& hatchId : segment->hatchIds) {
        PnOpenedObject<OxDbHatch> hatch(hatchId, OxDb::kForRead);
        ASSERT_TRUE(hatch);
        // The parts may come in another order in the reopened database, so hatches are matched by
        // handle and not by position.
        const auto found = std::find_if(generated.begin(), generated.end(),
                                        [&](const auto& entry) { return entry.first == hatch->getDbHandle(); });
        ASSERT_NE(found, generated.end());
        EXPECT_TRUE(hatch->isEvaluated()) << "drawn after the reopening";
        const auto loops = loopsOf(*hatch);
        // The sizes are asserted first because the loops below index both sides with the same
        // counters.
        ASSERT_EQ(loops.size(), found->second.size());
        for (std::size_t i = 0; i < loops.size(); ++i) {
          ASSERT_EQ(loops[i].size(), found->second[i].size());
          for (std::size_t j = 0; j < loops[i].size(); ++j) EXPECT_TRUE(loops[i][j].isEqualTo(found->second[i][j]));
        }
        ++hatches;
      }
  // Without this count a reopened object that had lost its parts would pass, since the loops above
  // would have nothing to check.
  EXPECT_EQ(hatches, generated.size());
  ASSERT_EQ(styled.size(), 5U) << "a pipe's two walls and hatch, a structure's outline and hatch";
  for (const OxDbHandle& handle : styled) {
    OxDbObjectId id;
    ASSERT_EQ(reopened.getOxDbObjectId(id, false, handle), Oxad::eOk);
    PnOpenedObject<OxDbEntity> entity(id, OxDb::kForRead);
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->lineweight(), 35);
    EXPECT_DOUBLE_EQ(entity->linetypeScale(), 2.5);
  }
}

}  // namespace
}  // namespace pntest
