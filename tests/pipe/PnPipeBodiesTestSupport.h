// PnPipeBodiesTestSupport.h — sized pipes, structures with cylinder bodies and surfaces, for the body, trim and cover tests.
#pragma once
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "ev/EvCurveSet.h"
#include "land/PnDbSurface.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGeCircArc3d.h"
#include "parts/PnNetworkPartAttributeIds.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnPlacedPartsTestSupport.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"

namespace pntest {

// Builds the catalog definitions, solid-bodied parts and surfaces that the tests place in a
// drawing, and hands them on as object ids. A part is made in layers: a definition with its data
// fields, then the shape or block set on its view definition, then the entity placed from that
// definition by the inherited helpers. The cylinder and box helpers differ in the body they pass
// to the common structure builder. Joining a pipe to a structure and giving it a reference surface
// come last, since both need ids that already exist.
class PipeBodiesDrawing : public PlacedPartsDrawing {
protected:
  static constexpr double kPi = std::numbers::pi;

  // Tags the number as millimetres without converting it, so callers holding metres multiply by
  // 1000 first: a 0.3 m diameter is passed as 300.
  static PnDataField mm(const wchar_t* context, double value) { return makeReal(context, 0, value, L"mm"); }
  // A circular pipe definition of the inner diameter and wall (metres).
  OxDbObjectId circularPipeDefinition(double innerDiameter, double wall) {
    // Counts across calls, so each definition gets its own name even when the sizes repeat.
    static int count = 0;
    const OxDbObjectId definition =
        addDefinition(L"Circular " + std::to_wstring(++count),
                      {mm(L"PipeInnerDiameter", innerDiameter * 1000), mm(L"WallThickness", wall * 1000),
                       textField(L"SweptShape", L"SweptShape_Circular")});
    EvCurveSet shape;
    // The shape is drawn in metres, unlike the data fields: an inner diameter of 0.3 gives a
    // circle of radius 0.15. The wall is not drawn.
    shape.addCircle(OxGeCircArc3d(OxGePoint3d::kOrigin, OxGeVector3d::kZAxis, OxGeVector3d::kXAxis, innerDiameter / 2),
                    1);
    EvWriteScope<PnDbNetworkPartDef> part(definition);
    EXPECT_EQ(part->getViewDefForWrite()->setShape(&shape), Oxad::eOk);
    return definition;
  }
  OxDbObjectId curvedPipe(const OxGePoint3d& start, const OxGePoint3d& end, double bulge,
                          const OxDbObjectId& definitionId) {
    // The pipe is placed between its ends first and bent afterwards, which needs a bulge other
    // than 0. EXPECT is used because ASSERT cannot return from a function with a result.
    const OxDbObjectId id = addPipe(start, end, definitionId);
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    EXPECT_EQ(pipe->setEntityType(PnPipeBaseHelper::kCurvedPipe), Oxad::eOk);
    EXPECT_EQ(pipe->setCurvePt1Pt2Bulge(start, end, bulge), Oxad::eOk);
    return id;
  }
  // A structure whose body is an upright cylinder about its location reaching `depth`
  // below it, with the wall (none when 0) in its part data; Struct_Null when `null`.
  OxDbObjectId cylinderStructure(const OxGePoint3d& location, double radius, double wall, double depth = 5.0,
                                 bool null = false) {
    return bodyStructure(L"Cylinder", GkiBody::cylinder(0, 0, -depth, radius, depth), location, 0.0, wall, depth, null);
  }
  // A structure turned by `rotation` whose body is a box dx by dy about its location,
  // reaching `depth` below it.
  OxDbObjectId boxStructure(const OxGePoint3d& location, double rotation, double dx, double dy, double depth) {
    // The corner lies half a side back, so the box is centred and turns about its own axis: dx 2
    // and dy 4 span -1..1 and -2..2.
    return bodyStructure(L"Box", GkiBody::box(-dx / 2.0, -dy / 2.0, -depth, dx, dy, depth), location, rotation, 0.0,
                         depth, false);
  }
  OxDbObjectId bodyStructure(const wchar_t* kind, const GkiBody& body, const OxGePoint3d& location, double rotation,
                             double wall, double depth, bool null) {
    static int count = 0;
    const std::wstring name = kind + (L" " + std::to_wstring(++count));
    const OxDbObjectId block = addBlock(db, name, {{body}});
    // Without a wall the field is left out altogether, not filed as 0.
    const OxDbObjectId definition =
        wall > 0.0 ? addDefinitionOf(name, L"Structure_Domain", null ? L"Struct_Null" : L"Struct_General",
                                     {mm(L"WallThickness", wall * 1000)})
                   : addDefinitionOf(name, L"Structure_Domain", null ? L"Struct_Null" : L"Struct_General", {});
    {
      // The braces end the write access to the definition before a structure is placed from it.
      EvWriteScope<PnDbNetworkPartDef> part(definition);
      EXPECT_EQ(part->getViewDefForWrite()->setBlockId(block), Oxad::eOk);
    }
    // The two elevations match the extent of the body: a location at z 12 with depth 5 gives 12
    // and 7.
    return addStructure(location, rotation, location.z, location.z - depth, definition);
  }
  static void join(const OxDbObjectId& pipeId, int end, const OxDbObjectId& structureId) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    ASSERT_TRUE(pipe);
    ASSERT_EQ(pipe->connectTo(end, PnPartSlot{structureId, 0}), Oxad::eOk);
  }
  static void setReferenceSurface(const OxDbObjectId& pipeId, const OxDbObjectId& surfaceId) {
    PnAttribute reference(PnNetworkPartAttribute::kReferenceSurface);
    reference.setObjectIdValue(surfaceId);
    ASSERT_EQ(writeAttribute(pipeId, reference), 1);
  }
  OxDbObjectId planeSurface(double z) {
    const OxDbObjectId id = addSurface(L"Plane");
    EvWriteScope<PnDbSurface> surface(id);
    EXPECT_EQ(surface->setPlane(z, 0.0, 0.0), Oxad::eOk);
    return id;
  }
  // A terrain over x 0..10, y -5..5 with vertices on the line y = 0: elevation `middle`
  // along x = 5 and `ends` elsewhere.
  OxDbObjectId strip(double ends, double middle) {
    const OxDbObjectId id = addSurface(L"Strip");
    std::vector<OxGePoint3d> vertices;
    // Vertices are laid out column by column along x, so the vertex at (i, j) has index 3 * i + j;
    // index 4 is the centre (5, 0).
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) vertices.emplace_back(5.0 * i, -5.0 + 5.0 * j, i == 1 ? middle : ends);
    std::vector<PnLandTin::Triangle> triangles;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        // The cell's corner nearest the origin of the grid. For a = 0 the triangles are 0-3-4 and
        // 0-4-1, both counter-clockwise from above and sharing the diagonal 0-4.
        const int a = 3 * i + j;
        triangles.push_back({a, a + 3, a + 4});
        triangles.push_back({a, a + 4, a + 1});
      }
    EvWriteScope<PnDbSurface> surface(id);
    EXPECT_EQ(surface->setTriangles(vertices, triangles), Oxad::eOk);
    return id;
  }
  static double volumeOf(const OxDb3dSolid& solid) { return solid.body().volume(); }
};

}  // namespace pntest
