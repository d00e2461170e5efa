// PnDbDispRepStructureDrawing.cpp — what a structure draws: symbol block, part body and blocks, simple solids, plan outline and hatch.
#include "display/PnDbDispRepStructure.h"

#include <algorithm>
#include <cmath>

#include "display/PnComponentEntityProps.h"
#include "display/PnDispRepTDataStructure.h"
#include "display/PnStructurePlanProfiles.h"
#include "ev/EvDisplayComponent.h"
#include "ev/EvHatchComponent.h"
#include "ev/EvPlanOutline.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbHatch.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeLineSeg2d.h"
#include "ox/OxGeExtents3d.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbStructureStyle.h"

namespace {

// Null when no style is held, which isVisible reads as hidden. The draw steps use these two
// helpers together, so a structure without a style shows no symbol and no hatch.
const EvDisplayComponent* componentOf(const PnDispRepTDataStructure& data, int index, int view) {
  return data.style != nullptr ? data.style->getDisplayComponent(index, view) : nullptr;
}
int viewKindOf(const PnDispRepTDataStructure& data) {
  return data.planView ? PnDbStyle::kPlanView : PnDbStyle::kModelView;
}
bool isVisible(const EvDisplayComponent* component) { return component != nullptr && component->isVisible(); }

// Turned about Z by the structure's rotation, then moved to the point.
OxGeMatrix3d placement(const PnDbStructure& structure, const OxGePoint3d& at) {
  // The right factor acts first, so the turn is about the origin before the move. In the other
  // order the point itself would swing round the origin: with a quarter turn, a structure at (10,
  // 0) would land at (0, 10).
  return OxGeMatrix3d::translation(at.asVector()) *
         OxGeMatrix3d::rotation(structure.getRotation(), OxGeVector3d::kZAxis, OxGePoint3d::kOrigin);
}

// Called after the component's properties are applied, so that the structure's own material is set
// last. When getMaterial returns false the solid keeps what it has.
void giveMaterial(OxDb3dSolid& solid, const PnDbStructure& structure) {
  if (EvRmCString material; structure.getMaterial(material)) solid.setMaterial(material.c_str());
}

// Draws the solid placed with the body component's properties.
bool drawPlacedSolid(EvStreamOxad& stream, const PnDispRepTDataStructure& data, OxDb3dSolid& solid,
                     const OxGePoint3d& at) {
  // Moves the caller's solid itself, so a solid can be passed here only once. It must still be in
  // coordinates relative to the structure's location and unturned, since the whole placement is
  // added here.
  if (solid.transformBy(placement(*data.entity, at)) != Oxad::eOk) return false;
  PnComponentEntityProps::applyTo(solid, componentOf(data, PnDbDispRepStructure::kBody, viewKindOf(data)));
  giveMaterial(solid, *data.entity);
  return PnComponentEntityProps::draw(stream, solid, PnDbDispRepStructure::kBody);
}

// A block reference at the structure with its rotation and the given component's
// properties (all of them, or only the colour).
bool drawBlockAtStructure(EvStreamOxad& stream, const PnDispRepTDataStructure& data, const OxDbObjectId& blockId,
                          bool colourOnly) {
  // False tells drawPartBlock and drawSolidBlock, and through them their callers, that the
  // structure has no such block and nothing was drawn.
  if (!blockId.isValid()) return false;
  OxDbBlockReference reference(data.entity->getLocation(), blockId);
  reference.setRotation(data.entity->getRotation());
  const EvDisplayComponent* component = componentOf(data, PnDbDispRepStructure::kBody, viewKindOf(data));
  // With colourOnly the reference gets nothing but the component's colour index. Without a
  // component it is still drawn, with the colour it was created with.
  if (colourOnly) {
    if (component != nullptr) reference.setColorIndex(component->color().colorIndex());
  } else {
    PnComponentEntityProps::applyTo(reference, component);
  }
  return PnComponentEntityProps::draw(stream, reference, PnDbDispRepStructure::kBody);
}

}  // namespace

// Returns false only for a missing style. A missing block or structure, a view other than plan and
// a hidden outline component all give true with nothing drawn.
bool PnDbDispRepStructure::drawPlanSymbolBlock(EvStreamOxad& stream, PnDispRepTDataStructure& data,
                                               bool applyScales) const {
  if (data.style == nullptr) return false;
  if (!data.planSymbolBlock.isValid() || data.entity == nullptr) return true;
  // The reference starts at the origin because the placement below brings in both the rotation and
  // the location. Creating it at the location would add the location twice.
  OxDbBlockReference reference(OxGePoint3d::kOrigin, data.planSymbolBlock);
  bool uniform = false;
  // The block is opened only to learn whether it must scale uniformly, and closed at once. If it
  // cannot be opened, the three scales are used separately.
  if (OxDbBlockTableRecord* block = nullptr;
      oxdbOpenObject(block, data.planSymbolBlock, OxDb::kForRead) == Oxad::eOk) {
    uniform = block->blockScaling() == OxDbBlockTableRecord::kUniform;
    block->close();
  }
  if (applyScales) {
    const double tol = OxGeContext::gTol.equalPoint();
    // The loop runs over pointers into the record, so a scale of about zero is replaced by 1 in
    // the record itself and stays so after the draw. Negative scales pass, as the test is on the
    // absolute value: 0 becomes 1, -2 stays -2.
    for (double* scale : {&data.scaleX, &data.scaleY, &data.scaleZ})
      if (std::fabs(*scale) <= tol) *scale = 1.0;
    // A uniformly scaling block takes the x scale on all axes: scales 2, 3, 1 become 2, 2, 2.
    reference.setScaleFactors(uniform ? OxGeVector3d(data.scaleX, data.scaleX, data.scaleX)
                                      : OxGeVector3d(data.scaleX, data.scaleY, data.scaleZ));
  }
  // Must follow the scale factors, so that they act along the block's own axes before the
  // reference is turned.
  reference.transformBy(placement(*data.entity, data.entity->getLocation()));
  const EvDisplayComponent* component = componentOf(data, kOutline, PnDbStyle::kPlanView);
  if (data.planView && isVisible(component)) {
    PnComponentEntityProps::applyTo(reference, component);
    PnComponentEntityProps::draw(stream, reference, kOutline);
  }
  return true;
}

bool PnDbDispRepStructure::drawPartBlock(EvStreamOxad& stream, PnDispRepTDataStructure& data) const {
  if (data.entity == nullptr) return false;
  return drawBlockAtStructure(stream, data, data.entity->getPartBlockId(), false);
}

bool PnDbDispRepStructure::drawSolidBlock(EvStreamOxad& stream, PnDispRepTDataStructure& data) const {
  if (data.entity == nullptr) return false;
  return drawBlockAtStructure(stream, data, data.entity->getPartBodyBlockId(), true);
}

bool PnDbDispRepStructure::drawPartBody(EvStreamOxad& stream, PnDispRepTDataStructure& data) const {
  if (data.entity == nullptr) return false;
  OxDb3dSolid body;
  Oxad::ErrorStatus status = Oxad::eOk;
  data.entity->getDisplayBody(status, body);
  // A body that is read without error but has no vertices counts as no body, so the caller learns
  // that nothing was drawn.
  if (status != Oxad::eOk || body.vertices().empty()) return false;
  return drawPlacedSolid(stream, data, body, data.entity->getLocation());
}

bool PnDbDispRepStructure::drawPartSolids(EvStreamOxad& stream, PnDispRepTDataStructure& data) const {
  // The body the definition keeps is the one its body block's solids make.
  return drawPartBody(stream, data);
}

bool PnDbDispRepStructure::drawSimpleSolid(EvStreamOxad& stream, PnDispRepTDataStructure& data) const {
  switch (data.modelSimpleSolidType) {
    case kBox: return drawBox(stream, data);
    case kCylinder: return drawCylinder(stream, data);
    case kSphere: return drawSphere(stream, data);
    // Gives false even when the part's solids were drawn, the same result as for an unknown type.
    // True can come only from the box, the cylinder and the sphere.
    case kPartSolids: drawPartSolids(stream, data); return false;
    default: return false;
  }
}

bool PnDbDispRepStructure::drawBox(EvStreamOxad& stream, PnDispRepTDataStructure& data) const {
  return drawSizedSolid(stream, data, kBox);
}
bool PnDbDispRepStructure::drawCylinder(EvStreamOxad& stream, PnDispRepTDataStructure& data) const {
  return drawSizedSolid(stream, data, kCylinder);
}
bool PnDbDispRepStructure::drawSphere(EvStreamOxad& stream, PnDispRepTDataStructure& data) const {
  return drawSizedSolid(stream, data, kSphere);
}

// Builds a plain solid from the extents of the structure's display body, measured before the
// rotation, which drawPlacedSolid adds. False means no structure. A missing style, a body without
// extents or a solid that cannot be made gives true with nothing drawn.
bool PnDbDispRepStructure::drawSizedSolid(EvStreamOxad& stream, PnDispRepTDataStructure& data, int kind) const {
  if (data.style == nullptr) return true;
  if (data.entity == nullptr) return false;
  OxDb3dSolid body;
  Oxad::ErrorStatus status = Oxad::eOk;
  data.entity->getDisplayBody(status, body);
  OxGeExtents3d extents;
  if (status != Oxad::eOk || body.getGeomExtents(extents) != Oxad::eOk) return true;
  const OxGeVector3d size = extents.maxPoint() - extents.minPoint();
  const double dx = size.x, dy = size.y, dz = size.z;
  OxDb3dSolid solid;
  // Starts as an error so that a kind matching none of the tests below ends without drawing an
  // empty solid.
  Oxad::ErrorStatus made = Oxad::eInvalidInput;
  if (kind == kBox) made = solid.createBox(dx, dy, dz);
  // The full larger extent, not half of it, as structures have always been drawn.
  if (kind == kCylinder) made = solid.createFrustum(dz, std::max(dx, dy), std::max(dx, dy), std::max(dx, dy));
  // The largest extent is the diameter: extents 2, 3 and 4 give a radius of 2.
  if (kind == kSphere) made = solid.createSphere(std::max({dx, dy, dz}) * 0.5);
  if (made != Oxad::eOk) return true;
  const OxGePoint3d location = data.entity->getLocation();
  // The solid's origin goes half the body height below the structure's location, turned like the
  // body: a location at z 100 and a height of 4 give z 98.
  drawPlacedSolid(stream, data, solid, OxGePoint3d(location.x, location.y, location.z - dz * 0.5));
  return true;
}

bool PnDbDispRepStructure::drawPlanOutline(EvStreamOxad& stream, PnDispRepTDataStructure& data) const {
  if (data.entity == nullptr) return false;
  const PnDbStructure& structure = *data.entity;
  // Pipes that join their walls at a null structure draw the joint themselves.
  if (data.planView && structure.isNullStructure() && hasSwitchedPipe(structure)) return true;
  // The mask profile is preferred. When there is none, or it is empty, buildPlanOutline fills an
  // outline instead, so outline is never null from here on.
  std::unique_ptr<EvPlanOutline> outline = PnStructurePlanProfiles::createPlanMaskProfile(structure);
  if (outline == nullptr) outline = std::make_unique<EvPlanOutline>();
  if (outline->isEmpty()) PnStructurePlanProfiles::buildPlanOutline(structure, *outline);
  // restoreComponent belongs inside this branch, as it undoes an applyComponent that succeeded.
  // When the component is not applied the result is still true.
  if (stream.applyComponent(componentOf(data, kOutline, viewKindOf(data)), kOutline)) {
    const double z = structure.getLocation().z;
    for (const EvPlanRing& ring : outline->rings()) {
      std::vector<OxGePoint3d> points;
      // The outline is flat, so each point takes the elevation of the structure's location.
      for (const OxGePoint2d& p : ring.polygon()) points.emplace_back(p.x, p.y, z);
      stream.polyline(points, true);
    }
    stream.restoreComponent();
  }
  return true;
}

bool PnDbDispRepStructure::drawPlanHatch(EvStreamOxad& stream, PnDispRepTDataStructure& data) const {
  if (data.entity == nullptr || data.style == nullptr) return false;
  // The passes that collect outlines get true here without a hatch, as does a hidden hatch
  // component.
  if (data.curvePass != kNormalPass || !isVisible(componentOf(data, kHatch, viewKindOf(data)))) return true;
  const PnDbStructure& structure = *data.entity;
  const PnDbStructureStyle& style = *data.style;
  const OxGePoint3d location = structure.getLocation();
  std::unique_ptr<EvPlanOutline> outline;
  // The style decides which outline is hatched: with a plan symbol scale it is the symbol, joined
  // with the body where that shows in plan, otherwise the plan mask.
  if (double sx = 1.0, sy = 1.0; style.getPlanSymbolViewScale(sx, sy, &stream)) {
    std::unique_ptr<EvPlanOutline> symbol = PnStructurePlanProfiles::createSymbolProfile(structure);
    std::unique_ptr<EvPlanOutline> body = PnStructurePlanProfiles::createBodyProfile(structure);
    if (symbol != nullptr) {
      // Scaling about the location keeps the symbol in place: with the location at x 10 and sx 2,
      // a point at x 11 moves to 12. The body is united afterwards and so keeps its real size.
      symbol->transformBy(OxGeMatrix3d::scaling(sx, sy, 1.0, location));
      if (body != nullptr && isVisible(style.getDisplayComponent(kBody, PnDbStyle::kPlanView)))
        outline = std::make_unique<EvPlanOutline>(symbol->unite(*body, OxGeContext::gTol.equalPoint()));
      else
        outline = std::move(symbol);
    }
  } else {
    // The mask is scaled by the symbol scale only in a paper layout, also about the location.
    // Elsewhere it is hatched at its own size.
    outline = PnStructurePlanProfiles::createPlanMaskProfile(structure);
    if (double r = 1.0; outline != nullptr && stream.isPaperLayout() && style.getSymbolScale(r, &stream))
      outline->transformBy(OxGeMatrix3d::scaling(r, location));
  }
  // False means there is no area to hatch. Missing hatch properties or a component that cannot be
  // applied give true below.
  if (outline == nullptr || outline->isEmpty()) return false;
  const EvHatchComponent* properties = style.getHatchComponent(0, viewKindOf(data));
  if (properties == nullptr) return true;
  const EvDisplayComponent* component = componentOf(data, kHatch, viewKindOf(data));
  // From here to restoreComponent there must be no early return, or the hatch component would stay
  // applied to the stream for whatever is drawn next.
  if (!stream.applyComponent(component, kHatch)) return true;
  OxDbHatch hatch;
  for (const EvPlanRing& ring : outline->rings()) {
    std::vector<std::unique_ptr<OxGeCurve2d>> edges;
    std::vector<int> types;
    // Arcs are kept as arcs, unlike in drawPlanOutline, which draws the ring's polygon. The edges
    // and types lists must stay in step, one type per edge. A piece that is not a segment is taken
    // as an arc, and std::get throws if it is neither.
    for (const EvPlanRing::Piece& piece : ring.pieces()) {
      if (const auto* segment = std::get_if<OxGeLineSeg2d>(&piece)) {
        edges.push_back(std::make_unique<OxGeLineSeg2d>(*segment));
        types.push_back(OxDbHatch::kLine);
      } else {
        edges.push_back(std::make_unique<OxGeCircArc2d>(std::get<OxGeCircArc2d>(piece)));
        types.push_back(OxDbHatch::kCirArc);
      }
    }
    hatch.appendLoop(OxDbHatch::kExternal, std::move(edges), types);
  }
  hatch.setColorIndex(component->color().colorIndex());
  hatch.setElevation(location.z);
  // The pattern is laid from the outline's centre and turns with the structure.
  const OxGeExtents2d box = [&] {
    OxGeExtents2d all;
    for (const EvPlanRing& ring : outline->rings()) all.addExt(ring.extents());
    return all;
  }();
  // The centre is that of the box around all rings: a box from (0, 0) to (4, 2) gives (2, 1).
  hatch.setOrigin(OxGePoint2d((box.minPoint().x + box.maxPoint().x) * 0.5, (box.minPoint().y + box.maxPoint().y) * 0.5));
  hatch.setPatternAngle(properties->angle() + structure.getRotation());
  hatch.setPatternScale(properties->scale());
  hatch.setPatternSpacing(properties->spacing());
  // Type 3 is a solid fill, 0 a user-defined pattern without a name, 1 a predefined pattern and
  // any other value a custom one. The last two take their name from the style.
  if (properties->patternType() == 3) hatch.setPattern(OxDbHatch::kPreDefined, L"SOLID");
  else if (properties->patternType() == 0) hatch.setPattern(OxDbHatch::kUserDefined, L"");
  else hatch.setPattern(properties->patternType() == 1 ? OxDbHatch::kPreDefined : OxDbHatch::kCustomDefined,
                        properties->patternName());
  // A hatch that cannot be evaluated is skipped, but the component is still restored and the
  // result is true.
  if (hatch.evaluateHatch() == Oxad::eOk) PnComponentEntityProps::draw(stream, hatch, kHatch);
  stream.restoreComponent();
  return true;
}
