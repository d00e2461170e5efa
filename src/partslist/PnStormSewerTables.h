// PnStormSewerTables.h — the storm-sewer shapes and the family kinds of the standard catalogs.
#pragma once
#include <cstdint>

// Constant-initialized tables the storm-sewer import defaults are built from.
namespace PnStormSewerTable {

// A storm-sewer shape: its name (also its attribute's name), the attribute of its family
// text, the family kind it defaults to (-1: the null structure), its display resource and
// the schema category and value source of its attribute.
struct Shape {
  const wchar_t* name;
  // The ids count in decimal-looking digits: 0x0405C159 is followed by 0x0405C160. They cannot be
  // worked out by adding a row index to the first id.
  std::uint32_t attributeId;
  // Index into kKinds: the headwall shape's 1 leads to QorConcreteRectHeadwall. The value -1 must
  // be tested for before indexing.
  int defaultKind;
  int displayResource;
  // One of the four constants kCircular, kRectangular, kNone and kPipes. The headwall is filed
  // under the rectangular ones, and the pipe shapes share one category whatever their
  // cross-section.
  int category;
  int valueSource;
};

// A family kind of the standard catalogs: its attribute (the legacy shape index), name,
// display resource, family ids for imperial (A) and other (B) drawings and its legacy
// default shape index.
struct FamilyKind {
  // Not in step with the row order: the null structure sits at index 12 with 0x0D05C188, while the
  // pipe row after it has 0x0D05C181. Take the id from the row, never from its position.
  std::uint32_t attributeId;
  const wchar_t* name;
  int displayResource;
  // Null, like the other id, for QorNullStructure, which has no catalog family; check before using
  // it as text.
  const wchar_t* imperialId;
  // Differs from the imperial id in each row that has ids, so an id picked for one kind of drawing
  // does not match the other.
  const wchar_t* metricId;
  // Index into kShapes: 17 for QorConcreteBoxCulvert is StormSewerPipeBox. It does not simply
  // reverse defaultKind. Shapes 12 and 14 both default to kind 9, which points back to 12 only,
  // and the null structure points to shape 10, whose own default is -1.
  std::int32_t legacyDefault;
};

// Categories for the attributes of shapes; the family kinds have their own two, further down.
inline constexpr int kCircular = 366, kRectangular = 367, kNone = 365, kPipes = 368;
inline constexpr int kStructureSource = 34, kPipeSource = 33;

// The row order is part of the data, because legacyDefault refers to shapes by position. A row
// inserted in the middle would shift the meaning of each index after it. The structure shapes are
// rows 0 to 15 and the pipe shapes 16 to 18.
inline constexpr Shape kShapes[] = {
    {L"StormSewerStructManholeCircular", 0x0405C148, 11, 1322, kCircular, kStructureSource},
    {L"StormSewerStructManholeRectangle", 0x0405C149, 8, 1323, kRectangular, kStructureSource},
    {L"StormSewerStructCurbInletHorizontalCircular", 0x0405C150, 3, 1281, kCircular, kStructureSource},
    {L"StormSewerStructCurbInletHorizontalRectangle", 0x0405C151, 10, 1282, kRectangular, kStructureSource},
    {L"StormSewerStructGrateInletCircular", 0x0405C152, 7, 1302, kCircular, kStructureSource},
    {L"StormSewerStructGrateInletRectangle", 0x0405C153, 10, 1303, kRectangular, kStructureSource},
    {L"StormSewerStructCombinationInletCircular", 0x0405C154, 2, 1272, kCircular, kStructureSource},
    {L"StormSewerStructCombinationInletRectangle", 0x0405C155, 10, 1273, kRectangular, kStructureSource},
    {L"StormSewerStructGenericInletCircular", 0x0405C156, 4, 1299, kCircular, kStructureSource},
    {L"StormSewerStructGenericInletRectangle", 0x0405C157, 10, 1300, kRectangular, kStructureSource},
    {L"StormSewerStructNone", 0x0405C158, -1, 1340, kNone, kStructureSource},
    {L"StormSewerStructHeadwall", 0x0405C159, 1, 1304, kRectangular, kStructureSource},
    {L"StormSewerStructDropCurbCircular", 0x0405C160, 9, 1289, kCircular, kStructureSource},
    {L"StormSewerStructDropCurbRectangle", 0x0405C161, 5, 1290, kRectangular, kStructureSource},
    {L"StormSewerStructDropGrateCircular", 0x0405C162, 9, 1291, kCircular, kStructureSource},
    {L"StormSewerStructDropGrateRectangle", 0x0405C163, 6, 1292, kRectangular, kStructureSource},
    {L"StormSewerPipeCircular", 0x0405C164, 13, 1271, kPipes, kPipeSource},
    {L"StormSewerPipeBox", 0x0405C165, 19, 1265, kPipes, kPipeSource},
    {L"StormSewerPipeElliptical", 0x0405C166, 18, 1296, kPipes, kPipeSource},
};

// Here too position is meaning: defaultKind holds indexes into this table, and structures must
// stay ahead of pipes. Adding a structure family before the pipes means raising kFirstPipeKind and
// the pipe shapes' defaults 13, 19 and 18 by one.
inline constexpr FamilyKind kKinds[] = {
    {0x0D05C169, L"QorConcreteRectHeadwallVarHeight", 1280, L"F531E184-9B94-4C07-9E8C-23B8CFB2564A",
     L"F26EF489-FE01-4546-9397-53B1C5F9E8E5", 11},
    {0x0D05C170, L"QorConcreteRectHeadwall", 1279, L"1E8D9D89-ECB0-4D90-86DB-ABD08C8DB55D",
     L"122E7F3A-B4D4-44E0-9326-0BCE8EF4FD3D", 11},
    {0x0D05C171, L"QorConcentricCylStruct", 1274, L"CFDB68E2-8070-4463-8BA0-F44037BAF991",
     L"F4657229-FA05-4718-9B1A-9230101749E6", 6},
    {0x0D05C172, L"QorCylStructSlabTopCircularFrame", 1554, L"D1F70D20-48EA-459E-BEE3-33EEB7274DE0",
     L"D0F590F0-0250-436D-B660-347AD681DC3C", 2},
    {0x0D05C173, L"QorEccentricCylStruct", 1294, L"CDDA3357-DB83-4B96-B177-5181978C1E1D",
     L"A160595E-3B24-4B41-AA42-5183FB59E938", 8},
    {0x0D05C174, L"QorRectStructSlabTopCircFrame", 1539, L"591334A2-6E38-4A3D-A10A-1FC248BA71E8",
     L"4432305F-A745-445A-9CD9-2FB8E1EDD048", 13},
    {0x0D05C175, L"QorRectStructSlabTopRectFrame", 1540, L"BE7C6F86-58D4-419B-BF71-CE5261D5B768",
     L"A90411C9-3E16-48CA-BBFA-5FED1B7BC242", 15},
    {0x0D05C176, L"QorEccentricCylTwoTierCircFrame", 1295, L"96687C16-D953-4AC9-AF53-338951DA21C9",
     L"F4CD9C5C-0EAF-4C3A-BC34-BD8713278B68", 4},
    {0x0D05C177, L"QorRectCylTwoTierCircFrame", 1537, L"112AAC17-CBCB-4B43-838A-2B38C17B3ABC",
     L"69E31713-3BEA-4BB3-9BAF-3AD51780D5C5", 1},
    {0x0D05C178, L"QorCylJunctionStructNF", 1283, L"1D412393-942C-400E-AC7D-CECB4D23AEE4",
     L"068A9DC3-FBB1-47B6-AAFE-67AA722BF948", 12},
    {0x0D05C179, L"QorRectJunctionStructNF", 1538, L"66EEE218-0614-4786-9332-16B26174275F",
     L"1CF61C61-F401-48C2-B423-7EFEDA40B164", 7},
    {0x0D05C180, L"QorConcentricCylStructureNF", 1275, L"AF5BE1DC-149C-45F4-98FF-D13D93495727",
     L"9D1237FA-055D-459C-AAF0-ECD78CC03743", 0},
    {0x0D05C188, L"QorNullStructure", 1341, nullptr, nullptr, 10},
    {0x0D05C181, L"QorConcretePipe", 1278, L"30921980-2D9B-493A-88C5-6D10AEA8B835",
     L"C71BCD45-9DB0-468E-8A26-D364D8AF42BD", 16},
    {0x0D05C182, L"QorDuctileIronPipe", 1293, L"83918D30-A182-479F-8DB8-F0D62E41D107",
     L"8712CB88-0FA2-4785-99CF-B96A262FEF2A", 16},
    {0x0D05C183, L"QorPVCPipe", 1536, L"2588E334-29D8-4398-973B-A6D2458D46C3",
     L"94680C6E-30DB-4DBB-9F1B-48CC0DBF0368", 16},
    {0x0D05C184, L"QorConcreteEggShapedCulvert", 1276, L"57264385-1E5B-43B1-93C6-8B682D4153F7",
     L"9414AE68-4DA3-4513-A04A-252EAFC191DE", 16},
    {0x0D05C185, L"QorConcreteEllipticalCulvert", 1277, L"842725BA-C412-4BD4-9114-195957F7E79D",
     L"7AEF5481-C58F-4A64-A98B-45DA96EF4241", 18},
    {0x0D05C186, L"QorConcreteHorizEllipticalCulvert", 1305, L"C5631856-4AFD-4824-80A0-E02580FE3794",
     L"D27E8546-4734-4B60-9B77-24D91EE3B947", 18},
    {0x0D05C187, L"QorConcreteBoxCulvert", 1266, L"4A71162E-70BB-4AE4-A7D5-0F9227F3D4B1",
     L"E0156B07-4726-443F-88E5-F725B7B32298", 17},
};

// Kinds 0..12 are structure families (category 370), 13..19 pipe families (369).
inline constexpr int kFirstPipeKind = 13;
// The category follows from the index alone: kind 12 is still a structure, kind 13 the first pipe.
inline constexpr int kStructureKindCategory = 370, kPipeKindCategory = 369;

// Stops the build when a row is added or lost without the counts being updated. It does not notice
// rows that changed places, which would silently redirect the indexes between the two tables.
static_assert(sizeof(kShapes) / sizeof(kShapes[0]) == 19 && sizeof(kKinds) / sizeof(kKinds[0]) == 20);

}  // namespace PnStormSewerTable
