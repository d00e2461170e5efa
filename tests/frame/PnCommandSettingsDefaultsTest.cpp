// PnCommandSettingsDefaultsTest.cpp — the defaults the command-settings nodes take, their
// schema, and that a drawing files them.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "catalog/PnPartCatalogId.h"
#include "ev/EvOpenScope.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnCommandSettingsAttr.h"
#include "frame/PnCsiPipeNetwork.h"
#include "frame/PnCsiPipeStructure.h"
#include "frame/PnStructureSettings.h"
#include "frame/PnSettingsInitializers.h"
#include "land/PnDbLabelStyle.h"
#include "land/PnDbRenderMaterialMapping.h"
#include "land/PnLandDefaultStyles.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbUtil.h"
#include "parts/PnNetworkUtils.h"
#include "ox/OxDbDatabase.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnAttributeTypeInfoObjectId.h"
#include "pnv/PnDbSettingsNode.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvSettingsNodeRecord.h"
#include "pnv/PnvSettingsTree.h"

namespace A = PnCommandSettingsAttr;

namespace {

using Initializer = bool (*)(OxDbObject*);

// A drawing in the given linear unit and its node of a command.
class SettingsDrawing {
public:
  // The unit is set before a node exists, because nodes can be filled with unit-dependent defaults
  // as they are made, and held values are not replaced later.
  explicit SettingsDrawing(int unit) { PnvDrawingUnits::setDrawingUnit(&db, unit); }
  // The last argument asks for missing nodes to be made. That includes the PnPipeNetwork root on
  // the way, which receives its own defaults.
  OxDbObjectId node(const wchar_t* command) {
    return PnvDrawingSettings::nodeId(&db, std::wstring(L"PnPipeNetwork\\") + command, true);
  }
  // Runs the initializer on the node, open for write.
  bool init(const OxDbObjectId& id, Initializer initializer) {
    // False means either that the node did not open or that the initializer refused it. The open
    // state is tested first, so the initializer is not called on a node that failed to open.
    EvWriteScope<PnDbSettingsNode> node(id);
    return node.isOpen() && initializer(node.get());
  }
  // The value the node holds, or nothing.
  static bool read(const OxDbObjectId& id, PnAttribute& value) {
    // The value goes in carrying the id to look for and comes back filled; a result of 0 means the
    // node holds nothing under that id.
    EvReadScope<PnDbSettingsNode> node(id);
    return node.isOpen() && node->getAttribute(value, nullptr) != 0;
  }
  static bool holds(const OxDbObjectId& id, std::uint32_t attribute) {
    PnAttribute value(attribute);
    return read(id, value);
  }
  static double real(const OxDbObjectId& id, std::uint32_t attribute) {
    PnAttribute value(attribute);
    // A missing value is reported as a failure, but the helper still returns what an unfilled
    // attribute gives. The id is printed in hex to show which setting was absent.
    EXPECT_TRUE(read(id, value)) << std::hex << attribute;
    return value.realValue();
  }
  static int integer(const OxDbObjectId& id, std::uint32_t attribute) {
    PnAttribute value(attribute);
    EXPECT_TRUE(read(id, value)) << std::hex << attribute;
    return value.intValue();
  }
  static OxDbObjectId objectId(const OxDbObjectId& id, std::uint32_t attribute) {
    PnAttribute value(attribute);
    EXPECT_TRUE(read(id, value)) << std::hex << attribute;
    return value.objectIdValue();
  }
  static void store(const OxDbObjectId& id, const PnAttribute& value) {
    EvWriteScope<PnDbSettingsNode> node(id);
    // A failed ASSERT leaves this helper only; the calling test goes on and its own checks then
    // fail.
    ASSERT_TRUE(node.isOpen());
    node->setAttribute(value, nullptr);
  }

  OxDbDatabase db;
};

// The double nearest to 1/24, written with the seventeen digits needed to get the same bits back.
// The table test compares it bit for bit.
constexpr double kOneTwentyFourth = 0.041666666666666664;

}  // namespace

TEST(PnCommandSettingsDefaults, AnalysisValuesAreTheUnitSystemsColumnUnconvertedWithThreeColours) {
  struct Case {
    int unit;
    double curbOpeningHeight;
    double maxV;
  };
  // The centimetre row repeats the metre row. The unit picks the metric or the imperial column,
  // and the numbers are stored without scaling: 4.6 stays 4.6 and does not become 460.
  const Case cases[] = {{PnvLinearUnit::eFeet, 4.0, 15.0},
                        {PnvLinearUnit::eMeters, 100.0, 4.6},
                        {PnvLinearUnit::eCentimeters, 100.0, 4.6}};
  for (const Case& c : cases) {
    SettingsDrawing d(c.unit);
    const OxDbObjectId node = d.node(L"PnAnalyzeNetwork");
    ASSERT_TRUE(d.init(node, &initAnalyzeNetworkSettings));
    EXPECT_EQ(d.real(node, A::kCurbOpeningHeight), c.curbOpeningHeight) << c.unit;
    EXPECT_EQ(d.real(node, A::kMaxV), c.maxV) << c.unit;
    EXPECT_EQ(d.real(node, A::kDefaultN), 0.012) << c.unit;
    EXPECT_EQ(d.integer(node, A::kHgl), 150);
    EXPECT_EQ(d.integer(node, A::kEgl), 2);
    EXPECT_EQ(d.integer(node, A::kNewPipeSize), 92);
  }
}

TEST(PnCommandSettingsDefaults, ATableNodeTakesItsKindsDefaultStyleAndLayoutAndKeepsAHeldStyle) {
  SettingsDrawing d(PnvLinearUnit::eMeters);
  // Added before the table node is made, so that it is there to be found as the default style of
  // its kind. No style is added for structure tables, which gives the null case below.
  const OxDbObjectId pipeStyle = PnDbLabelStyle::addToCollection(&d.db, A::kPipeTableKind, new PnDbLabelStyle);
  ASSERT_FALSE(pipeStyle.isNull());

  struct Case {
    const wchar_t* command;
    Initializer initializer;
    OxDbObjectId style;  // the drawing has no structure table style: null, still its kind
    int kind;
  };
  const Case cases[] = {{L"PnAddNetworkPipeTable", &initPipeTableSettings, pipeStyle, A::kPipeTableKind},
                        {L"PnAddNetworkStructTable", &initStructureTableSettings, OxDbObjectId::kNull,
                         A::kStructureTableKind}};
  // The table-style kinds the land module was asked for since `from` lookups.
  using Kinds = std::vector<std::uint32_t>;
  // The land module keeps a growing log of the kinds it was asked for. This returns its tail: with
  // 3 entries noted before a step and 6 after it, the result is the last 3.
  const auto askedSince = [&d](std::size_t from) {
    const Kinds all = PnLandDefaultStyles::tableKindsAsked(&d.db);
    // A starting point past the end gives an empty list, so no iterator is formed outside the log.
    return from <= all.size() ? Kinds(all.begin() + static_cast<std::ptrdiff_t>(from), all.end()) : Kinds{};
  };
  // The log's present length, noted before a step and handed to askedSince after it.
  const auto asked = [&d] { return PnLandDefaultStyles::tableKindsAsked(&d.db).size(); };
  const std::uint32_t pipeKind = A::kPipeTableKind;
  const std::uint32_t structureKind = A::kStructureTableKind;
  for (const Case& c : cases) {
    // Made as the base module makes it, the node is prepared: both kinds are asked, then
    // its own for the style it lacks.
    std::size_t from = asked();
    const OxDbObjectId node = d.node(c.command);
    EXPECT_EQ(askedSince(from), (Kinds{pipeKind, structureKind, static_cast<std::uint32_t>(c.kind)})) << c.kind;
    // Run again on the filled node, it asks both kinds and writes nothing more.
    from = asked();
    ASSERT_TRUE(d.init(node, c.initializer));
    EXPECT_EQ(askedSince(from), (Kinds{pipeKind, structureKind})) << c.kind;
    // Holding a null id and holding nothing are different states. The structure table node must
    // hold the setting even though its value is null.
    ASSERT_TRUE(d.holds(node, A::kTableStyle));
    EXPECT_EQ(d.objectId(node, A::kTableStyle), c.style);
    EXPECT_EQ(d.integer(node, A::kTableKindCode), c.kind);
    EXPECT_EQ(d.integer(node, A::kTableDynamic), 1);
    EXPECT_EQ(d.integer(node, A::kTableMaxRows), 20);
    EXPECT_EQ(d.integer(node, A::kTableColumns), 3);
    // Compares the bit patterns, so even a difference in the last place fails; a comparison with a
    // tolerance would let it pass.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(d.real(node, A::kTableRowHeight)),
              std::bit_cast<std::uint64_t>(kOneTwentyFourth));
    EXPECT_EQ(d.integer(node, A::kTableSplitOrder), 0);
  }

  // A node that holds a style keeps it, and the kind's code is not written.
  const OxDbObjectId held = d.node(L"PnEditNetworkPipeTable");
  PnAttribute style(A::kTableStyle);
  // A stored null counts as a held style. The initializer then leaves both the style and the kind
  // code alone, but still fills the rest, such as the 20 rows.
  style.setObjectIdValue(OxDbObjectId::kNull);
  d.store(held, style);
  const std::size_t from = asked();
  ASSERT_TRUE(d.init(held, &initPipeTableSettings));
  // Two lookups and no third: with a style already held, the node's own kind is not asked for
  // again.
  EXPECT_EQ(askedSince(from), (Kinds{pipeKind, structureKind}));
  EXPECT_TRUE(d.objectId(held, A::kTableStyle).isNull());
  EXPECT_FALSE(d.holds(held, A::kTableKindCode));
  EXPECT_EQ(d.integer(held, A::kTableMaxRows), 20);
}

TEST(PnCommandSettingsDefaults, InterferenceCriteriaTakeTheirDistanceInTheDrawingsUnits) {
  struct Case {
    int unit;
    double distance;
  };
  // Each distance is a round figure in its own unit system, converted to the drawing's unit: 3
  // metres are 300 centimetres, and 10 feet are 10 x 12 = 120 inches.
  const Case cases[] = {{PnvLinearUnit::eCentimeters, 300.0}, {PnvLinearUnit::eFeet, 10.0},
                        {PnvLinearUnit::eInches, 120.0}, {PnvLinearUnit::eMeters, 3.0}};
  // The command's settings and its criteria have separate initializers, which must write the same
  // four values.
  for (const Initializer initializer : {&initInterferenceCheckSettings, &initInterferenceCheckCriteria}) {
    for (const Case& c : cases) {
      // A new drawing for each run. In a shared one, the distance held from the previous case
      // would be kept and the new unit would have no effect.
      SettingsDrawing d(c.unit);
      const OxDbObjectId node = d.node(L"PnCreateInterferenceCheck");
      ASSERT_TRUE(d.init(node, initializer));
      EXPECT_DOUBLE_EQ(d.real(node, A::kProximityDistance), c.distance) << c.unit;
      EXPECT_EQ(d.integer(node, A::kApplyProximity), 0);
      EXPECT_EQ(d.integer(node, A::kUseDistanceOrScaleFactor), 0);
      EXPECT_EQ(d.real(node, A::kProximityScaleFactor), 2.0);
    }
  }
}

TEST(PnCommandSettingsDefaults, NetworkCommandsTakeTheirFlagsAndLayoutCommandAndAlignmentItsOption) {
  SettingsDrawing d(PnvLinearUnit::eMeters);
  // One list serves both commands: creating a network writes all five flags as 0, while editing
  // one must write none of them.
  const std::uint32_t flags[] = {A::kAutoPipePlanLabels, A::kAutoPipeProfileLabels, A::kAutoLabelFlag,
                                 A::kAutoStructurePlanLabels, A::kAutoStructureProfileLabels};
  const OxDbObjectId create = d.node(L"PnCreateNetwork");
  ASSERT_TRUE(d.init(create, &initCreateNetworkSettings));
  for (const std::uint32_t id : flags) EXPECT_EQ(d.integer(create, id), 0) << std::hex << id;
  EXPECT_EQ(d.integer(create, A::kDefaultLayoutCommand), 100);

  const OxDbObjectId edit = d.node(L"PnEditNetwork");
  ASSERT_TRUE(d.init(edit, &initEditNetworkSettings));
  EXPECT_EQ(d.integer(edit, A::kDefaultLayoutCommand), 100);
  // Checks absence and not the value 0, since a flag held as false would look the same to
  // integer().
  for (const std::uint32_t id : flags) EXPECT_FALSE(d.holds(edit, id)) << std::hex << id;

  const OxDbObjectId align = d.node(L"PnCreateAlignFromNetwork");
  ASSERT_TRUE(d.init(align, &initAlignFromNetworkSettings));
  EXPECT_EQ(d.integer(align, A::kAlignmentOption), 4);
}

TEST(PnCommandSettingsDefaults, AHeldValueStaysAndASecondRunChangesNothing) {
  SettingsDrawing d(PnvLinearUnit::eFeet);
  const OxDbObjectId node = d.node(L"PnAnalyzeNetwork");
  PnAttribute maxV(A::kMaxV);
  maxV.setRealValue(-1.0);  // outside anything sensible, kept all the same
  d.store(node, maxV);
  ASSERT_TRUE(d.init(node, &initAnalyzeNetworkSettings));
  ASSERT_TRUE(d.init(node, &initAnalyzeNetworkSettings));
  // The defaults for this setting are 15 and 4.6, so -1 can only be the stored value, left alone
  // by both runs. The curb opening height beneath it shows that the missing settings were filled
  // all the same.
  EXPECT_EQ(d.real(node, A::kMaxV), -1.0);
  EXPECT_EQ(d.real(node, A::kCurbOpeningHeight), 4.0);
}

TEST(PnCommandSettingsDefaults, TheStructureNodeTakesItsElevenValuesUnconvertedByUnitSystem) {
  // The three arrays are read in step by index, so their order must stay matched. Entry 3 is
  // 0x02061033, with 0.1 in the metric column and 1/3 in the imperial one.
  const std::uint32_t ids[] = {0x02061030, 0x02061031, 0x02061032, 0x02061033, 0x02061034, 0x02061036,
                               0x02061037, 0x02061038, 0x02061039, 0x0206103A, 0x02061035};
  const double metric[] = {0.6, 0.6, 0.186, 0.1, 1.2, 0.02, 0.05, 0.6, 0.02, 0.013, 0.0};
  const double imperial[] = {2.0, 2.0, 2.0, 1.0 / 3.0, 4.0, 0.02, 0.05, 2.0, 0.02, 0.013, 0.0};
  struct Case {
    int unit;
    const double* values;
  };
  // Centimetres stand for the metric system here: a value of 0.6 must arrive as 0.6 and not as 60.
  for (const Case& c : {Case{PnvLinearUnit::eCentimeters, metric}, Case{PnvLinearUnit::eFeet, imperial}}) {
    SettingsDrawing d(c.unit);
    // This node stands at the top of the tree, not under PnPipeNetwork, so it is looked up by its
    // full path and not through d.node().
    const OxDbObjectId node = PnvDrawingSettings::nodeId(&d.db, L"PnPipeStructure", true);
    ASSERT_TRUE(d.init(node, &initPipeStructureSettings));
    for (std::size_t i = 0; i < std::size(ids); ++i) EXPECT_EQ(d.real(node, ids[i]), c.values[i]) << std::hex << ids[i];
  }
  SettingsDrawing feet(PnvLinearUnit::eFeet);
  const OxDbObjectId node = PnvDrawingSettings::nodeId(&feet.db, L"PnPipeStructure", true);
  PnAttribute width(A::kStructureGrateWidth);
  width.setRealValue(0.9);
  // Stored before the initializer is run, so the 0.9 must outlast the imperial defaults.
  feet.store(node, width);
  ASSERT_TRUE(feet.init(node, &initPipeStructureSettings));
  EXPECT_EQ(feet.real(node, A::kStructureGrateWidth), 0.9);
  // These are the bits of the double nearest to 1/3. The height must be the full quotient and not
  // a shortened decimal such as 0.333.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(feet.real(node, A::kStructureCurbOpeningHeight)), 0x3FD5555555555555u);
}

TEST(PnCommandSettingsDefaults, TheFilledValuesReadBackFromTheSavedDrawing) {
  // The process id in the name keeps test processes that run at the same time from writing to each
  // other's file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("pn-command-settings-" + std::to_string(::getpid()) + ".oxd");
  SettingsDrawing d(PnvLinearUnit::eCentimeters);
  // The style has to exist before the table node is filled. A node that found none would hold null
  // from then on, and the handle check after reopening would fail.
  const OxDbObjectId style = PnDbLabelStyle::addToCollection(&d.db, A::kPipeTableKind, new PnDbLabelStyle);
  struct Node {
    const wchar_t* path;
    Initializer initializer;
  };
  const Node nodes[] = {{L"PnPipeNetwork\\PnAnalyzeNetwork", &initAnalyzeNetworkSettings},
                        {L"PnPipeNetwork\\PnAddNetworkPipeTable", &initPipeTableSettings},
                        {L"PnPipeNetwork\\PnCreateInterferenceCheck", &initInterferenceCheckSettings},
                        {L"PnPipeNetwork\\PnCreateNetwork", &initCreateNetworkSettings},
                        {L"PnPipeStructure", &initPipeStructureSettings}};
  for (const Node& n : nodes) ASSERT_TRUE(d.init(PnvDrawingSettings::nodeId(&d.db, n.path, true), n.initializer));
  // The root node, made on the way to the commands' nodes, took its defaults then.
  const OxDbObjectId root = PnvDrawingSettings::nodeId(&d.db, L"PnPipeNetwork", false);
  const OxDbObjectId pipeStyle = SettingsDrawing::objectId(root, A::kPipeDefaultStyle);
  // Keeps the catalog id and the name template as they stood before saving, to compare their texts
  // with the reopened drawing.
  PnAttribute catalog(A::kPipeCatalogId);
  PnAttribute pipeName(A::kPipeNameTemplate);
  ASSERT_TRUE(SettingsDrawing::read(root, catalog) && SettingsDrawing::read(root, pipeName));
  ASSERT_EQ(d.db.saveAs(file), Oxad::eOk);

  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(file), Oxad::eOk);
  // The drawing has been read by now, so the file can go before the checks start.
  std::filesystem::remove(file);
  // Looks up without creating. Were a lost node made here, it could be filled with the same
  // defaults, and the loss would go unnoticed.
  auto node = [&reopened](const wchar_t* path) { return PnvDrawingSettings::nodeId(&reopened, path, false); };
  EXPECT_EQ(SettingsDrawing::real(node(L"PnPipeNetwork\\PnAnalyzeNetwork"), A::kCurbOpeningHeight), 100.0);
  EXPECT_EQ(SettingsDrawing::integer(node(L"PnPipeNetwork\\PnAnalyzeNetwork"), A::kHgl), 150);
  // Compared by handle: an object id belongs to the open database that gave it out, whereas the
  // handle is filed with the object and is the same after reopening.
  EXPECT_EQ(SettingsDrawing::objectId(node(L"PnPipeNetwork\\PnAddNetworkPipeTable"), A::kTableStyle).handle(),
            style.handle());
  // The literal is the value of kPipeTableKind as the drawing files it. A changed constant would
  // therefore fail here, even where tests that use the constant on both sides still pass.
  EXPECT_EQ(SettingsDrawing::integer(node(L"PnPipeNetwork\\PnAddNetworkPipeTable"), A::kTableKindCode), 332);
  EXPECT_EQ(SettingsDrawing::real(node(L"PnPipeNetwork\\PnAddNetworkPipeTable"), A::kTableRowHeight),
            kOneTwentyFourth);
  EXPECT_DOUBLE_EQ(SettingsDrawing::real(node(L"PnPipeNetwork\\PnCreateInterferenceCheck"), A::kProximityDistance),
                   300.0);
  EXPECT_EQ(SettingsDrawing::integer(node(L"PnPipeNetwork\\PnCreateNetwork"), A::kDefaultLayoutCommand), 100);
  EXPECT_EQ(SettingsDrawing::real(node(L"PnPipeStructure"), A::kStructureCurbOpeningHeight), 0.1);
  EXPECT_EQ(SettingsDrawing::objectId(node(L"PnPipeNetwork"), A::kPipeDefaultStyle).handle(), pipeStyle.handle());
  EXPECT_EQ(SettingsDrawing::integer(node(L"PnPipeNetwork"), A::kNetworkUtilityType), 1);
  // These two settings are text, so the text itself is compared, under the same id in the reopened
  // root node.
  for (const PnAttribute& held : {catalog, pipeName}) {
    PnAttribute back(held.id());
    ASSERT_TRUE(SettingsDrawing::read(node(L"PnPipeNetwork"), back)) << std::hex << held.id();
    EXPECT_EQ(back.text(), held.text());
  }
}

TEST(PnCommandSettingsSchema, NamesAreRegisteredOnceWithThePlanLabelFlagsFirst) {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  registerPipeNetworkSettingNames();
  const std::vector<std::uint32_t>& order = registry.nameOrder();
  std::vector<std::uint32_t> ours;
  // The first mask drops the kind byte and the index, and the second keeps indexes below 0x30.
  // 0x0D061001 passes, as its middle part is 0x061000 and its index 0x01. 0x02061033 does not: its
  // index, 0x33, is in the range of the structure settings.
  for (const std::uint32_t id : order)
    if ((id & 0x00FFFF00u) == 0x00061000u && (id & 0xFFu) < 0x30) ours.push_back(id);
  ASSERT_EQ(ours.size(), 43u);
  // The list gives the order of registration, not of number: indexes 08 and 0A come ahead of 09
  // and 0B.
  EXPECT_EQ(std::vector<std::uint32_t>(ours.begin(), ours.begin() + 4),
            (std::vector<std::uint32_t>{0x03061008, 0x0306100A, 0x03061009, 0x0306100B}));
  EXPECT_EQ(registry.getName(0x0D061001), L"CmdPipeNetworkPipeProfileDimAnchorOption");
  // This setting goes without a name although the next test finds type information for it, which
  // agrees with 43 names here and 44 types there.
  EXPECT_TRUE(registry.getName(0x03061016).empty());

  // A second call registers nothing: a name changed since stays changed.
  const EvRmCString name = registry.getName(0x0206101F);
  const EvRmCString display = registry.getDisplayName(0x0206101F);
  // Plants a name that the registration would not write. If the second call did its work again,
  // this would be overwritten.
  registry.registerName(0x0206101F, L"Changed", display);
  registerPipeNetworkSettingNames();
  EXPECT_EQ(registry.getName(0x0206101F), L"Changed");
  // The registry is shared by the whole process, so the real name goes back for the tests that run
  // later.
  registry.registerName(0x0206101F, name, display);
}

TEST(PnCommandSettingsSchema, TypeInformationFollowsTheFamiliesAndASecondRegistrationMakesNewOnes) {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  registerPipeNetworkSettingTypes();
  const std::uint32_t unnamed = 0x03061016;
  ASSERT_NE(registry.getTypeInfo(unnamed), nullptr);
  EXPECT_EQ(registry.getTypeInfo(unnamed)->kind(), PnAttributeTypeInfo::Kind::eBoolean);
  // The type information carries a display text of its own, so a setting with no registered name
  // can still be shown.
  EXPECT_EQ(registry.getTypeInfo(unnamed)->displayNameResource(), 2457);
  EXPECT_EQ(registry.getTypeInfo(unnamed)->groupCode(), 316u);

  const PnAttributeTypeInfo* anchor = registry.getTypeInfo(0x0D061001);
  ASSERT_NE(anchor, nullptr);
  ASSERT_NE(anchor->enumValues(), nullptr);
  // The choices are not consecutive: 3 is missing, so a value must not be taken for its position
  // in the list.
  EXPECT_EQ(anchor->enumValues()->order(), (std::vector<int>{0, 1, 2, 4, 5}));
  EXPECT_EQ(anchor->enumValues()->moduleKey(), L"PnLand130");

  // The section anchors take the profile settings' name texts as their first texts.
  const std::uint32_t sectionAnchors[] = {0x0D06100C, 0x0206100D, 0x0206100E, 0x0D06100F,
                                          0x02061010, 0x02061011, 0x0D061012};
  // The text numbers rise by one along the array, from 2411 for the first id to 2417 for the
  // seventh. The array must therefore stay in this order.
  int text = 2411;
  for (const std::uint32_t id : sectionAnchors) {
    ASSERT_NE(registry.getTypeInfo(id), nullptr) << std::hex << id;
    EXPECT_EQ(registry.getTypeInfo(id)->displayNameResource(), text++) << std::hex << id;
    EXPECT_EQ(registry.getTypeInfo(id)->groupCode(), 327u);
  }
  // The mode exists on the object-id type only. The cast gives null for a missing entry as well as
  // for one of another type, and the assertion catches both.
  const auto* partsList = dynamic_cast<const PnAttributeTypeInfoObjectId*>(registry.getTypeInfo(A::kDefaultPartsList));
  ASSERT_NE(partsList, nullptr);
  EXPECT_EQ(partsList->mode(), 1);
  EXPECT_EQ(registry.getTypeInfo(0x02061003)->kind(), PnAttributeTypeInfo::Kind::eDrawingScaleSize);
  EXPECT_EQ(registry.getTypeInfo(0x02061025)->kind(), PnAttributeTypeInfo::Kind::eKnownFlow);
  EXPECT_EQ(registry.getTypeInfo(A::kHgl)->kind(), PnAttributeTypeInfo::Kind::eColor);
  EXPECT_EQ(registry.getTypeInfo(A::kHgl)->displayNameModule(), L"PnUiNetwork130");

  int typed = 0;
  // Tries each index with each of the five kinds, 47 x 5 = 235 ids, and counts those that have a
  // type. It stops at 0x2F because the structure settings begin at 0x30.
  for (std::uint32_t index = 0x01; index <= 0x2F; ++index)
    for (const std::uint32_t kind : {0x02u, 0x03u, 0x0Du, 0x0Eu, 0x0Fu})
      if (registry.getTypeInfo((kind << 24) | 0x061000u | index) != nullptr) ++typed;
  EXPECT_EQ(typed, 44);

  registerPipeNetworkSettingTypes();
  // Registering types replaces the entries, whereas registering names a second time does nothing.
  // A pointer from getTypeInfo is therefore out of date after another registration; here it is
  // compared and no longer followed.
  EXPECT_NE(registry.getTypeInfo(0x0D061001), anchor);
}

TEST(PnCommandSettingsSchema, StructureSettingsHaveElevenNamesAndABoundedRoughness) {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  registerStructureSettingNames();
  registerStructureSettingTypes();
  int named = 0;
  // Indexes 0x30 to 0x3A are eleven ids, all of the real kind, so a full count means that none of
  // them lacks a name.
  for (std::uint32_t index = 0x30; index <= 0x3A; ++index)
    if (!registry.getName(0x02061000u | index).empty()) ++named;
  EXPECT_EQ(named, 11);
  EXPECT_EQ(registry.getName(0x02061033), L"SettingsStructureCurbOpeningHeight");
  const PnAttributeTypeInfo* roughness = registry.getTypeInfo(0x0206103A);
  ASSERT_NE(roughness, nullptr);
  // The range is optional and reached through a pointer, so it is checked before its bounds are
  // read. The default of 0.013 that the node takes lies within 0 to 1.
  ASSERT_NE(roughness->range(), nullptr);
  EXPECT_EQ(roughness->range()->lower, 0.0);
  EXPECT_EQ(roughness->range()->upper, 1.0);
  EXPECT_EQ(roughness->groupCode(), 4075u);
  EXPECT_EQ(registry.getTypeInfo(0x02061032)->kind(), PnAttributeTypeInfo::Kind::eArea);
}

namespace {

// A drawing with an empty node of its own (no initializer ran on it), the working drawing
// while the test runs.
class RootNodeTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The working drawing is a setting of the whole process. The old one is kept so that TearDown
    // can put it back before this fixture's drawing is destroyed.
    m_working = oxdbHostApplicationServices()->workingDatabase();
    oxdbHostApplicationServices()->setWorkingDatabase(&d.db);
    node = PnvDrawingSettings::nodeId(&d.db, L"PnRootUnderTest", true);
  }
  void TearDown() override { oxdbHostApplicationServices()->setWorkingDatabase(m_working); }
  bool init() { return d.init(node, &initPipeNetworkSettings); }
  // Files the object in the drawing's named objects under the key. If that fails, the failure is
  // recorded and the id may come back null.
  OxDbObjectId addObject(const wchar_t* key, OxDbObject* object) {
    OxDbObjectId id;
    EXPECT_EQ(oxdbAddToNamedObjects(&d.db, key, object, id), Oxad::eOk);
    return id;
  }
  std::wstring text(std::uint32_t id) {
    PnAttribute value(id);
    EXPECT_TRUE(d.read(node, value)) << std::hex << id;
    return value.text();
  }

  SettingsDrawing d{PnvLinearUnit::eMeters};
  OxDbObjectId node;

private:
  OxDbDatabase* m_working = nullptr;
};

// The settings written from the drawing's standard objects, each through its slot.
struct GetterRow {
  // A pointer to a member of the callback table. With it, one loop can read, replace and put back
  // any slot through slots.*row.slot.
  PnFrameCallbacks::DefaultObjectGetter PnFrameCallbacks::*slot;
  std::uint32_t id;
};
const GetterRow kGetterRows[] = {
    {&PnFrameCallbacks::getDefaultPipeStyleId, A::kPipeDefaultStyle},
    {&PnFrameCallbacks::getDefaultStructureStyleId, A::kStructureDefaultStyle},
    {&PnFrameCallbacks::getDefaultPipeRulesId, A::kPipeDefaultRules},
    {&PnFrameCallbacks::getImportStormSewerDefaultsId, A::kImportStormSewerDefaults},
    {&PnFrameCallbacks::getDefaultPartsListId, A::kImportStormSewerPartsList},
    {&PnFrameCallbacks::getDefaultStructureRulesId, A::kStructureDefaultRules},
    {&PnFrameCallbacks::getDefaultInterferenceStyleId, A::kInterferenceDefaultStyle},
    {&PnFrameCallbacks::getPropertyMappingsId, A::kStructurePropertyMappings},
};

OxDbObjectId g_answer;
bool g_createAsked = false;
OxDbObjectId recordingGetter(OxDbDatabase*, bool create) {
  g_createAsked = create;
  return g_answer;
}

}  // namespace

// The root node's flags, options and lengths, with the value each step writes.
struct ScalarRow {
  // The value column is a double for all rows; the kind within the id decides whether the test
  // reads a real or an integer.
  std::uint32_t id;
  double value;
};
const ScalarRow kScalarRows[] = {
    {0x0305C189, 0}, {0x0305C18E, 1},   {0x0305C18C, 1},   {0x0D05C18D, 1},   {0x0305C18A, 1},   {0x0305C18B, 0},
    {0x0D061001, 0}, {0x02061002, 0.0}, {0x02061003, 0.0}, {0x0D061004, 0},   {0x02061005, 0.0}, {0x02061006, 0.0},
    {0x0D061007, 1}, {0x0D06100C, 0},   {0x0206100D, 0.0}, {0x0206100E, 0.0}, {0x0D06100F, 0},   {0x02061010, 0.0},
    {0x02061011, 0.0}, {0x0D061012, 1}, {0x0D061013, 1},
};

// The name templates: the text that begins each, then the counter field.
struct TemplateRow {
  std::uint32_t id;
  const wchar_t* text;
};
const TemplateRow kTemplateRows[] = {
    {0x0405A116, L"Pipe"},         {0x0405B10B, L"Structure"},          {0x0405C102, L"Network"},
    {0x04062110, L"Interference"}, {0x04067110, L"Interference Check"},
};

TEST_F(RootNodeTest, AnEmptyNodeGetsEveryDefaultButLabelStylesTheDrawingLacks) {
  ASSERT_TRUE(init());
  for (const GetterRow& row : kGetterRows) {
    EXPECT_FALSE(d.objectId(node, row.id).isNull()) << std::hex << row.id;
  }
  for (const ScalarRow& row : kScalarRows) {
    // 0x02061002 is of the real kind and goes through real(). 0x0D061001 and the 0x03 flags are
    // not, so they go through integer() with the expected value cast to int.
    if (PnAttribute::kindOf(row.id) == PnAttribute::eReal) EXPECT_EQ(d.real(node, row.id), row.value) << std::hex << row.id;
    else EXPECT_EQ(d.integer(node, row.id), static_cast<int>(row.value)) << std::hex << row.id;
  }
  // The common tail of the templates. With it, the pipe template reads "Pipe - (", then the
  // counter field, then ")".
  const std::wstring counter = L" - (" + PnvNameTemplates::counterFieldText() + L")";
  for (const TemplateRow& row : kTemplateRows) EXPECT_EQ(text(row.id), row.text + counter) << std::hex << row.id;
  // The network part template has the network's name in brackets of its own ahead of the counter,
  // so it does not fit the table above.
  EXPECT_EQ(text(A::kNetworkPartNameTemplate), L"Network Part - (<[NetworkName]>)" + counter);
  // objectId() also demands that the value is held. The parts list is therefore written as null
  // and not left out, unlike the label styles below.
  EXPECT_TRUE(d.objectId(node, A::kDefaultPartsList).isNull());
  EXPECT_EQ(d.objectId(node, PnRenderMaterialAttribute::kMaterialOfEntity), d.db.currentMaterialId());
  EXPECT_EQ(d.objectId(node, A::kInterferenceRenderMaterialStyle), d.db.currentMaterialId());
  EXPECT_FALSE(text(A::kStructureCatalogId).empty());
  EXPECT_FALSE(text(A::kPipeCatalogId).empty());

  // The drawing has no label styles: those seven settings stay missing, and the node holds
  // the other 40 steps' values and nothing more.
  for (const std::uint32_t id : {0x1005C10Fu, 0x1005C113u, 0x1005C115u, 0x1005C110u, 0x1005C114u, 0x1005C116u,
                                 0x1005C18Du})
    EXPECT_FALSE(d.holds(node, id)) << std::hex << id;
  EvReadScope<PnDbSettingsNode> n(node);
  std::vector<std::uint32_t> ids;
  n->listAttributeIds(ids);
  // The sum is 8 standard objects, 21 scalars, 5 templates, the network part template, the parts
  // list, 2 materials and 2 catalog ids: 8 + 21 + 5 + 1 + 1 + 2 + 2 = 40. A setting added to the
  // initializer has to be added here too.
  EXPECT_EQ(ids.size(), 40u);
}

TEST_F(RootNodeTest, LabelStylesAreTheirKindsDefaultAndAHeldValueStaysEvenNull) {
  // Gives the drawing a style of one label kind only, so the pipe plan label can be filled while
  // the structure plan label has to stay missing.
  const OxDbObjectId pipeLabels = PnDbLabelStyle::addToCollection(&d.db, 0x0F00B43B, new PnDbLabelStyle);
  PnAttribute held(A::kPipeDefaultStyle);
  held.setObjectIdValue(OxDbObjectId::kNull);
  d.store(node, held);
  PnAttribute old(PnRenderMaterialAttribute::kMappingOfEntity);
  old.setObjectIdValue(pipeLabels);
  d.store(node, old);
  ASSERT_TRUE(init());
  EXPECT_EQ(d.objectId(node, A::kPipePlanLabelStyle), pipeLabels);
  EXPECT_FALSE(d.holds(node, A::kStructurePlanLabelStyle));
  EXPECT_TRUE(d.objectId(node, A::kPipeDefaultStyle).isNull());
  // The exception to keeping held values: the mapping setting is taken off the node by the run,
  // whatever it held.
  EXPECT_FALSE(d.holds(node, PnRenderMaterialAttribute::kMappingOfEntity));
}

TEST_F(RootNodeTest, ARenderMaterialMappingGivesWayToItsMaterialAndAMaterialStays) {
  const OxDbObjectId material = d.db.globalMaterialId();
  const OxDbObjectId current = d.db.currentMaterialId();
  auto* withMaterial = new PnDbRenderMaterialMapping;
  const OxDbObjectId mapped = addObject(L"mapped", withMaterial);
  {
    // The scope closes the mapping again before the initializer has to look inside it for the
    // material.
    EvWriteScope<PnDbRenderMaterialMapping> m(mapped);
    ASSERT_TRUE(m.isOpen());
    m->setMaterialId(material);
  }
  const OxDbObjectId empty = addObject(L"empty", new PnDbRenderMaterialMapping);
  struct Case {
    OxDbObjectId stored;
    OxDbObjectId expected;
  };
  // A mapping gives way to the material it names, one that names none gives way to the drawing's
  // current material, and a plain material is left as it is.
  const Case cases[] = {{mapped, material}, {empty, current}, {material, material}};
  for (const Case& c : cases) {
    PnAttribute value(A::kInterferenceRenderMaterialStyle);
    value.setObjectIdValue(c.stored);
    // Overwrites the previous case's result, so the same node can serve all three cases.
    d.store(node, value);
    ASSERT_TRUE(init());
    EXPECT_EQ(d.objectId(node, A::kInterferenceRenderMaterialStyle), c.expected);
  }
}

TEST_F(RootNodeTest, CatalogIdsAreUpperCasedForAMetricDrawingOnlyAndReadBackAsTheDrawingsCatalog) {
  struct Case {
    int unit;
    const wchar_t* structureId;
    const wchar_t* pipeId;
  };
  // The two metric ids are in capitals throughout, while the ids for feet keep their small
  // letters, as in 466f and 484b. The structure id's text is compared exactly, so upper-casing
  // both systems would fail.
  const Case cases[] = {
      {PnvLinearUnit::eMeters, L"F1FEBE2D-D589-4F85-BF8E-650ED06A5EA5", L"F670B5B9-DA12-476D-B461-4FB5C5650A82"},
      {PnvLinearUnit::eFeet, L"DCE203A2-D381-466f-A23E-08A9D9F8FDBD", L"16C49365-B844-484b-92CE-9A8ACE681B57"}};
  for (const Case& c : cases) {
    // Set before the ids are cleared and filled again, because the unit at the time of the run
    // decides which catalog is written.
    PnvDrawingUnits::setDrawingUnit(&d.db, c.unit);
    const OxDbObjectId root = PnvDrawingSettings::nodeId(&d.db, L"PnPipeNetwork", true);
    {
      // The root node as the previous case left it; cleared so the units of this case count.
      EvWriteScope<PnDbSettingsNode> n(root);
      ASSERT_TRUE(n.isOpen());
      // The bin is null on a node that holds no values, and then there is nothing to clear.
      // Without the removal, the ids from the metre case would be held and kept in the feet case.
      if (PnAttributeBin* bin = PnAttributeBin::of(n->implementation())) {
        bin->removeAttribute(A::kStructureCatalogId);
        bin->removeAttribute(A::kPipeCatalogId);
      }
    }
    ASSERT_TRUE(d.init(root, &initPipeNetworkSettings));
    PnAttribute structure(A::kStructureCatalogId);
    ASSERT_TRUE(d.read(root, structure));
    EXPECT_EQ(structure.text(), c.structureId);
    PnPartCatalogId ids;
    // Asks for the drawing's catalog the way other code would, not through the node. A comparison
    // result of 0 means that the structure and pipe ids both match.
    PnNetworkUtils::getCatalogIdsOfDrawing(&d.db, ids);
    EXPECT_EQ(ids.compare(PnPartCatalogId(c.structureId, c.pipeId)), 0) << c.unit;
  }
}

TEST_F(RootNodeTest, EachStandardObjectComesThroughItsSlotWithCreationAsked) {
  PnFrameCallbacks& slots = pnFrameCallbacks();
  // The object's class does not matter here: the test only follows its id from the slot into the
  // setting.
  g_answer = addObject(L"answer", new PnDbRenderMaterialMapping);
  int index = 0;
  for (const GetterRow& row : kGetterRows) {
    // A new node for each slot, because a setting already held would keep the initializer from
    // calling the getter at all.
    const OxDbObjectId fresh = PnvDrawingSettings::nodeId(&d.db, L"PnRootForSlot" + std::to_wstring(++index), true);
    const auto saved = slots.*row.slot;
    slots.*row.slot = &recordingGetter;
    g_createAsked = false;
    const bool done = d.init(fresh, &initPipeNetworkSettings);
    slots.*row.slot = saved;
    ASSERT_TRUE(done);
    EXPECT_TRUE(g_createAsked) << std::hex << row.id;
    EXPECT_EQ(d.objectId(fresh, row.id), g_answer) << std::hex << row.id;
  }
}

namespace {

// Every value a node holds, in the node's order.
std::vector<PnAttribute> valuesOf(const OxDbObjectId& id) {
  EvReadScope<PnDbSettingsNode> n(id);
  EXPECT_TRUE(n.isOpen());
  std::vector<PnAttribute> values;
  // The failure is already recorded above; returning here avoids using a node that did not open.
  if (!n.isOpen()) return values;
  std::vector<std::uint32_t> ids;
  n->listAttributeIds(ids);
  for (const std::uint32_t attribute : ids) {
    PnAttribute value(attribute);
    n->getAttribute(value, nullptr);
    values.push_back(value);
  }
  return values;
}

void expectSameValues(const std::vector<PnAttribute>& now, const std::vector<PnAttribute>& before) {
  // The loop indexes both lists by the length of one, so unequal lengths must stop it here.
  ASSERT_EQ(now.size(), before.size());
  for (std::size_t i = 0; i < now.size(); ++i) {
    // Position counts as well: the same values in another order are taken as a change.
    EXPECT_EQ(now[i].id(), before[i].id());
    EXPECT_TRUE(now[i].hasSameValue(before[i])) << std::hex << before[i].id();
  }
}

}  // namespace

TEST_F(RootNodeTest, ASecondRunChangesNothing) {
  ASSERT_TRUE(init());
  // Takes the values as copies, so the second run cannot alter what it is compared with.
  const std::vector<PnAttribute> first = valuesOf(node);
  ASSERT_TRUE(init());
  expectSameValues(valuesOf(node), first);
}

// What a host gets: the base module makes the root node (here, on the way to a command's
// node) and runs the node's initializer on it.
TEST(PnCommandSettingsDefaults, TheBaseModulePreparesANewRootNodeWithItsDefaults) {
  SettingsDrawing d(PnvLinearUnit::eMeters);
  OxDbDatabase* working = oxdbHostApplicationServices()->workingDatabase();
  oxdbHostApplicationServices()->setWorkingDatabase(&d.db);
  // Added before the root is made, since label styles are looked up when the node is filled. Only
  // this one kind is present, so the pipe plan label must stay missing.
  const OxDbObjectId style = PnDbLabelStyle::addToCollection(&d.db, 0x0F00B43C, new PnDbLabelStyle);
  // The returned id is not needed: the call is made for its side effect of creating the parent,
  // which is looked up next.
  d.node(L"PnCreateNetwork");
  const OxDbObjectId root = PnvDrawingSettings::nodeId(&d.db, L"PnPipeNetwork", false);
  ASSERT_FALSE(root.isNull());

  for (const GetterRow& row : kGetterRows) {
    const OxDbObjectId made = d.objectId(root, row.id);
    // An id that is not null could still name nothing. Opening the object proves that it was
    // really made.
    EXPECT_TRUE(EvReadScope<OxDbObject>(made).isOpen()) << std::hex << row.id << ": not made in the drawing";
  }
  EXPECT_EQ(d.objectId(root, A::kStructurePlanLabelStyle), style);
  EXPECT_FALSE(d.holds(root, A::kPipePlanLabelStyle));
  PnAttribute pipes(A::kPipeCatalogId);
  ASSERT_TRUE(d.read(root, pipes));
  EXPECT_EQ(pipes.text(), L"F670B5B9-DA12-476D-B461-4FB5C5650A82");
  PnAttribute name(A::kPipeNameTemplate);
  ASSERT_TRUE(d.read(root, name));
  EXPECT_EQ(name.text(), L"Pipe - (" + PnvNameTemplates::counterFieldText() + L")");

  // The node's own initializer, run again as the base module would, changes nothing.
  const std::vector<PnAttribute> first = valuesOf(root);
  const PnvSettingsTree::Node* declared = PnvSettingsTree::current().findByPath(L"PnPipeNetwork");
  // A path in the tree may have no record behind it, so both pointers are checked before the
  // initializer is taken from it.
  ASSERT_TRUE(declared != nullptr && declared->record != nullptr);
  // Takes the initializer from the settings tree and not by name, so the test runs the one that is
  // actually declared for this node.
  ASSERT_TRUE(d.init(root, declared->record->initializer()));
  expectSameValues(valuesOf(root), first);
  // Sets the previous drawing back while d still exists; afterwards the host service would point
  // to a destroyed database.
  oxdbHostApplicationServices()->setWorkingDatabase(working);
}
