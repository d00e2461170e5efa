// The interference style: defaults by drawing units, components, the upgrade of old records, its listing and collection.
#include <gtest/gtest.h>

#include "PnInterferenceTestSupport.h"
#include "interference/PnDbInterferenceStyle.h"
#include "land/PnDbMarkerStyle.h"
#include "ox/OxDbDxfTextFiler.h"
#include "ox/OxDbUndoFiler.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvDrawingUnits.h"
#include "style/PnStyleOptionTable.h"

namespace {

using Style = PnDbInterferenceStyle;
namespace Attr = PnInterferenceStyleAttribute;

// What readReal returns is dropped. The value starts at -1, which is none of the sizes expected
// below, so an option the call leaves unwritten fails the comparison instead of passing by chance.
double real(const Style& style, std::uint32_t id) {
  double value = -1.0;
  PnStyleOptionTable::readReal(style, id, value);
  return value;
}

// Starts at -1 because 0 is a valid expectation here (kModelSizeOptions): a start of 0 would hide
// an option that was not written.
std::int32_t integer(const Style& style, std::uint32_t id) {
  std::int32_t value = -1;
  PnStyleOptionTable::readInt(style, id, value);
  return value;
}

}  // namespace

// The expected size is 5 feet in a metric drawing, so 1.524 in metres and 1524 in millimetres. In
// a drawing in feet it is 1.5 metres, which is about 4.92 and not 5.
TEST(InterferenceStyle, ANewStandardStyleTakesItsSizesFromTheDrawingsUnits) {
  struct Case {
    int unit;
    double size;
  } cases[] = {{PnvLinearUnit::eMeters, 5.0 * 0.3048}, {PnvLinearUnit::eMillimeters, 5.0 * 304.8},
               {PnvLinearUnit::eFeet, 1.5 / 0.3048}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    OxDbDatabase db;
    // The unit has to be set before the next call, because that call creates the style and its
    // sizes are fixed from the unit then. For the same reason each case has a database of its own.
    PnvDrawingUnits::setDrawingUnit(&db, c.unit);
    const OxDbObjectId id = Style::getDefaultStyleId(&db, true);
    ASSERT_FALSE(id.isNull());
    // Asking again without permission to create must find the style just made.
    EXPECT_EQ(Style::getDefaultStyleId(&db, false), id);
    PnOpenedObject<Style> style(id, OxDb::kForRead);
    EXPECT_NEAR(real(*style, Attr::kModelSizeAbsolute), c.size, 1e-9);
    EXPECT_NEAR(real(*style, Attr::kModelSizeVexScale), c.size, 1e-9);
    EXPECT_EQ(integer(*style, Attr::kModelOptions), Style::kDrawSpheres);
    EXPECT_EQ(integer(*style, Attr::kModelSizeType), 1);
    EXPECT_EQ(integer(*style, Attr::kModelSizeOptions), 0);
    OxDbObjectId marker;
    ASSERT_TRUE(PnStyleOptionTable::readId(*style, Attr::kMarkerStyleId, marker));
    // The marker style is looked up without creating it, so it must already exist as a result of
    // making the interference style.
    EXPECT_EQ(marker, PnDbMarkerStyle::getDefaultMarkerStyleId(&db, false));
    EXPECT_FALSE(marker.isNull());
  }
}

TEST(InterferenceStyle, AskingWithoutCreatingInAnEmptyDrawingMakesNothing) {
  OxDbDatabase db;
  const std::size_t objects = db.numObjects();
  EXPECT_TRUE(Style::getDefaultStyleId(&db, false).isNull());
  EXPECT_TRUE(Style::getStyleCollectionId(&db, false).isNull());
  EXPECT_FALSE(Style::findInCollection(L"Standard", &db));
  // The three lookups above must not leave even an empty collection behind, which the object count
  // would show.
  EXPECT_EQ(db.numObjects(), objects);
}

TEST(InterferenceStyle, MarkerAndModelBodyComponentsInPlanModelAndSectionViews) {
  OxDbDatabase db;
  PnOpenedObject<Style> style(Style::getDefaultStyleId(&db, true), OxDb::kForRead);
  ASSERT_TRUE(style);
  // Index 0 is the marker and index 1 the model body. The marker shows in plan and section, the
  // body only in the model view. The body has colour 3 in plan and model but 1 in section.
  struct Case {
    int view;
    int index;
    bool visible;
    std::int16_t color;
  } cases[] = {{PnDbStyle::kPlanView, 0, true, OxCmColor::kByLayer},    {PnDbStyle::kPlanView, 1, false, 3},
               {PnDbStyle::kModelView, 0, false, OxCmColor::kByLayer},  {PnDbStyle::kModelView, 1, true, 3},
               {PnDbStyle::kSectionView, 0, true, OxCmColor::kByLayer}, {PnDbStyle::kSectionView, 1, false, 1}};
  for (const Case& c : cases) {
    // Folds view and index into one number for the failure message: view 2 with index 1 reads 21.
    // This is unambiguous as long as the index stays below 10.
    SCOPED_TRACE(c.view * 10 + c.index);
    const EvDisplayComponent* component = style->getDisplayComponent(c.index, c.view);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->isVisible(), c.visible);
    EXPECT_EQ(component->color().colorIndex(), c.color);
    EXPECT_EQ(component->lineweight(), EvDisplayComponent::kLineweightByLayer);
  }
  EXPECT_EQ(style->displayComponentCount(PnDbStyle::kProfileView), 0);
  EXPECT_FALSE(style->getComponentName(0, PnDbStyle::kPlanView).empty());
  // Index 2 is one past the last component; the name comes back empty.
  EXPECT_TRUE(style->getComponentName(2, PnDbStyle::kPlanView).empty());
}

TEST(InterferenceStyle, RecordsBefore641GainTheSectionComponentsAndLaterOnesStayAsRead) {
  OxDbDatabase db;
  for (const auto& [version, gains] : {std::pair{std::int16_t{640}, true}, std::pair{std::int16_t{641}, false}}) {
    SCOPED_TRACE(version);
    Style written;
    // Only a plan component is written, so section components found after reading can only have
    // been added by the read itself.
    written.addDisplayComponent(Style::kMarkerComponent, PnDbStyle::kPlanView);
    OxDbUndoFiler filer;
    filer.setObjectVersion(version);
    ASSERT_EQ(written.vexOutFields(&filer, version), Oxad::eOk);
    // Goes back to the start of the filer, so that the read begins with the first field written.
    filer.reset();
    Style read;
    ASSERT_EQ(read.vexInFields(&filer, version), Oxad::eOk);
    // Both records lack section components, yet only version 640 gains them: the version decides,
    // not the absence.
    EXPECT_EQ(read.displayComponentCount(PnDbStyle::kSectionView), gains ? 2 : 0);
    // A record of version 641 has no section components, so the lookups below would have nothing
    // to point to.
    if (!gains) continue;
    EXPECT_TRUE(read.getDisplayComponent(Style::kMarkerComponent, PnDbStyle::kSectionView)->isVisible());
    EXPECT_FALSE(read.getDisplayComponent(Style::kModelBodyComponent, PnDbStyle::kSectionView)->isVisible());
    EXPECT_EQ(read.getDisplayComponent(Style::kModelBodyComponent, PnDbStyle::kSectionView)->color().colorIndex(), 1);
  }
}

TEST(InterferenceStyle, ItsOptionsAreListedAfterTheBaseStylesAndItsKindIsNamed) {
  Style style;
  std::vector<std::uint32_t> ids;
  style.listAttributeIds(ids);
  // Two options of the base style come first, then the six of this style, compared below in exact
  // order.
  ASSERT_EQ(ids.size(), 8u);
  EXPECT_EQ(std::vector<std::uint32_t>(ids.begin() + 2, ids.end()),
            (std::vector<std::uint32_t>{Attr::kMarkerStyleId, Attr::kModelOptions, Attr::kModelSizeAbsolute,
                                        Attr::kModelSizeVexScale, Attr::kModelSizeOptions, Attr::kModelSizeType}));
  PnAttribute kind(PnCommonAttribute::kTypeName);
  ASSERT_EQ(style.getAttribute(kind, nullptr), 1);
  EXPECT_FALSE(kind.text().empty());
  OxDbDxfTextFiler file;
  // Writing and reading DXF are both refused, each with its own status.
  EXPECT_EQ(style.dxfOutFields(&file), Oxad::eNotImplemented);
  EXPECT_EQ(style.dxfInFields(&file), Oxad::eBadDxfSequence);
}
