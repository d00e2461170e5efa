// The plan symbol of a structure style sized to a structure's part: its dimensions reach the sizing rule.
#include <gtest/gtest.h>

#include "PnStructureTestSupport.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbLine.h"
#include "structure/PnStructureSlots.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

namespace {

namespace Opt = PnStructureStyleOption;

PnDataField mm(const wchar_t* context, double value) { return pntest::makeReal(context, 0, value, L"mm"); }
PnDataField shape(const wchar_t* name) { return pntest::textField(L"StructBoundingShape", name); }

class StructureSymbolSizing : public pntest::StructureDrawing {
protected:
  // The stub keeps a real resize from changing the structure while the test sets it up. It sits in
  // a slot shared across tests, so TearDown must restore the saved function.
  void SetUp() override {
    StructureDrawing::SetUp();
    m_savedResize = pnStructureSlots().resizeStructure;
    pnStructureSlots().resizeStructure = [](PnDbStructure*, bool) { return Oxad::eOk; };
  }
  void TearDown() override {
    pnStructureSlots().resizeStructure = m_savedResize;
    StructureDrawing::TearDown();
  }
  // Makes a block whose extents are exactly w by h by d: a single line runs from the origin to the
  // opposite corner. The record and the line are closed rather than deleted, since they belong to
  // the drawing once added.
  OxDbObjectId symbolBlock(double w, double h, double d) {
    EvWriteScope<OxDbBlockTable> table(db.blockTableId());
    auto* block = new OxDbBlockTableRecord;
    block->setName(L"Symbol");
    OxDbObjectId id;
    EXPECT_EQ(table->add(id, block), Oxad::eOk);
    auto* line = new OxDbLine({0, 0, 0}, {w, h, d});
    block->appendOxDbEntity(line);
    line->close();
    block->close();
    return id;
  }
  Oxad::ErrorStatus (*m_savedResize)(PnDbStructure*, bool) = nullptr;
};

TEST_F(StructureSymbolSizing, ScaledToThePartTheSymbolTakesTheStructuresDimensions) {
  const OxDbObjectId definition =
      addDefinitionOf(L"Manhole", L"Structure_Domain", L"Struct_General",
                      {shape(L"BoundingShape_Cylinder"), mm(L"StructDiameter", 900), mm(L"StructHeight", 2000)});
  const OxDbObjectId structureId = addStructure({0, 0, 10}, 0.0, 10.0, 8.0, definition);
  const OxDbObjectId styleId = PnDbStructureStyle::getDefaultStyleId(&db, true);
  EvWriteScope<PnDbStructureStyle> style(styleId);
  // The symbol measures 1.8 by 1.8 by 1.0 and the part 0.9 across and 2.0 high, so the scales in
  // plan and in height must differ.
  PnStyleOptionTable::setId(*style.get(), Opt::kPlanSymbolBlockId, symbolBlock(1.8, 1.8, 1.0));
  PnStyleOptionTable::setInt(*style.get(), Opt::kPlanSizeType, 4);
  EvReadScope<PnDbStructure> structure(structureId);
  ASSERT_TRUE(structure.isOpen());
  EvStreamOxad stream;
  const PnDbStructureStyle::PlanSymbolTarget target = PnDbStructureStyle::planSymbolTargetOf(*structure.get(), &stream);
  EXPECT_EQ(target.curvePass, 2);
  EXPECT_FALSE(target.bodyExtents.has_value());
  ASSERT_TRUE(target.dimensions.has_value());
  // The scales start at 1.0, which none of the expected results equals, so a value left untouched
  // would fail.
  double x = 1.0;
  double y = 1.0;
  double z = 1.0;
  style->getPlanSymbolScales(target, x, y, z);
  // Each scale is the part's dimension divided by the symbol's: 0.9 / 1.8 = 0.5 in x and y,
  // because a cylinder's length is its diameter, and 2.0 / 1.0 = 2 in z.
  EXPECT_NEAR(x, 0.5, 1e-9);
  EXPECT_NEAR(y, 0.5, 1e-9);
  EXPECT_NEAR(z, 2.0, 1e-9);
}

}  // namespace
