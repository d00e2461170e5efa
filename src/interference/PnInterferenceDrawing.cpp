// PnInterferenceDrawing.cpp — style settings, clash pieces, spheres and solids drawn for the interference representations.
#include "interference/PnInterferenceDrawing.h"

#include "ev/EvDisplayComponent.h"
#include "ev/EvStreamOxad.h"
#include "interference/PnDbInterference.h"
#include "interference/PnDbInterferenceStyle.h"
#include "interference/PnInterferenceAttributeIds.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeMatrix3d.h"
#include "pnv/PnAttribute.h"
#include "style/PnStyleOptionTable.h"

namespace {

namespace Opt = PnInterferenceStyleAttribute;

// The first two are values of the size options, the third is a value of the size type: the two
// zeros belong to different settings and are not interchangeable.
constexpr int kAbsoluteSize = 0;
constexpr int kDrawingScaleSize = 1;
constexpr int kDiagonalSize = 0;

}  // namespace

void PnInterferenceDrawing::readModelSettings(const PnDbInterferenceStyle& style, std::int32_t& modelOptions,
                                              std::int32_t& sizeType, std::int32_t& sizeOptions, double& size) {
  PnStyleOptionTable::readInt(style, Opt::kModelOptions, modelOptions);
  PnStyleOptionTable::readInt(style, Opt::kModelSizeType, sizeType);
  PnStyleOptionTable::readInt(style, Opt::kModelSizeOptions, sizeOptions);
  // The size options choose the attribute that holds the size, and a value other than these two
  // leaves `size` alone. When the style gives no size options the caller's own value is tested
  // here, so all three integers and the size must be set before the call.
  if (sizeOptions == kAbsoluteSize)
    PnStyleOptionTable::readReal(style, Opt::kModelSizeAbsolute, size);
  else if (sizeOptions == kDrawingScaleSize)
    PnStyleOptionTable::readReal(style, Opt::kModelSizeVexScale, size);
}

bool PnInterferenceDrawing::openStyle(const PnDbInterference& interference, PnDbInterferenceStyle*& style) {
  // On success the style is left open: closing it is the caller's part.
  if (PnDbInterferenceStyle::open(style, interference.getStyleId(), OxDb::kForRead) == Oxad::eOk) return true;
  style = nullptr;
  return false;
}

OxDbObjectId PnInterferenceDrawing::markerStyleId(const PnDbInterferenceStyle& style) {
  OxDbObjectId id;
  // The result of the read decides, not what it may have left in `id`.
  if (!PnStyleOptionTable::readId(style, Opt::kMarkerStyleId, id)) return OxDbObjectId::kNull;
  return id;
}

bool PnInterferenceDrawing::clashPieces(const PnDbInterference& interference,
                                        std::vector<std::unique_ptr<OxDb3dSolid>>& pieces) {
  pieces.clear();
  std::unique_ptr<OxDb3dSolid> copy = interference.getSolid();
  if (copy == nullptr || copy->isNull()) return false;
  copy->cleanBody();
  // A failed separation may leave part of a list behind. It is dropped, so that the whole copy is
  // drawn below instead of some pieces only.
  if (copy->separateBody(pieces) != Oxad::eOk) pieces.clear();
  // The host hands out every piece and leaves the copy whole: the copy itself is drawn
  // only when it gave none.
  if (pieces.empty()) pieces.push_back(std::move(copy));
  return true;
}

OxDbObjectId PnInterferenceDrawing::renderMaterial(const PnDbInterference& interference) {
  PnAttribute material(PnInterferenceFrameworkAttribute::kRenderMaterial);
  // The kind is tested before the value is taken, so an attribute that holds something other than
  // an object id counts as no material.
  if (interference.getAttribute(material, nullptr) == 0 || !PnAttribute::isObjectIdKind(material.kind()))
    return OxDbObjectId::kNull;
  return material.objectIdValue();
}

bool PnInterferenceDrawing::extentsOf(const OxDb3dSolid& solid, OxGeExtents3d& extents) {
  // Both tests are needed: centreOf and makeSphere calculate with the two corners and do not check
  // them again.
  return solid.getGeomExtents(extents) == Oxad::eOk && extents.isValid();
}

OxGePoint3d PnInterferenceDrawing::centreOf(const OxGeExtents3d& extents) {
  const OxGePoint3d& low = extents.minPoint();
  const OxGePoint3d& high = extents.maxPoint();
  return OxGePoint3d((low.x + high.x) * 0.5, (low.y + high.y) * 0.5, (low.z + high.z) * 0.5);
}

// The properties are written onto the solid itself, so this has to come before drawSolid, which
// draws the solid at once and is told only the component's index.
void PnInterferenceDrawing::giveComponentProperties(OxDb3dSolid& solid, const EvDisplayComponent& component) {
  solid.setColorIndex(component.color().colorIndex(), true);
  solid.setLayer(component.layerId(), true);
  solid.setLinetype(component.linetypeId(), true);
  solid.setLineWeight(component.lineweight(), true);
  solid.setLinetypeScale(component.linetypeScale(), true);
}

bool PnInterferenceDrawing::drawSolid(EvStreamOxad& stream, const OxDb3dSolid& solid, int componentIndex) {
  // The stream's component index is borrowed for this one entity and put back whether or not it
  // was drawn. Without that, whatever is drawn next would be counted to this component.
  const int before = stream.traits().component;
  stream.traits().component = componentIndex;
  const bool drawn = stream.drawEntity(solid, true);
  stream.traits().component = before;
  return drawn;
}

bool PnInterferenceDrawing::makeSphere(OxDb3dSolid& piece, const OxGeExtents3d& extents, std::int32_t sizeType,
                                       double size, double rotation, const OxGePoint3d& base) {
  // The span comes from the extents handed in, which must be measured before the call, because
  // createSphere replaces the body of the piece. Extents of 3 by 4 by 12 have a diagonal of 13, so
  // size type 0 gives a sphere of radius 6.5.
  const OxGeVector3d span = extents.maxPoint() - extents.minPoint();
  const double diameter = sizeType == kDiagonalSize ? span.length() : size;
  if (piece.createSphere(diameter * 0.5) != Oxad::eOk) return false;
  const OxGeMatrix3d turn = OxGeMatrix3d::rotation(rotation, OxGeVector3d::kZAxis, OxGePoint3d::kOrigin);
  // With a piece 12 high and `base` at z 100 the centre lies at z 94. The product turns first,
  // while the sphere is still at the origin, and moves afterwards; the other order would swing the
  // placed sphere around the drawing's Z axis.
  const OxGeMatrix3d move = OxGeMatrix3d::translation(OxGeVector3d(base.x, base.y, base.z - span.z * 0.5));
  return piece.transformBy(move * turn) == Oxad::eOk;
}
