// OxDb3dSolid.h — a 3D solid entity.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ox/OxDbModelerEntity.h"
#include "ox/OxGePoint3d.h"

class OxDbBody;
class OxGePlane;

// A closed modeler body in a block: part bodies, interference solids.
class OxDb3dSolid : public OxDbModelerEntity {
  OX_DECLARE_MEMBERS(OxDb3dSolid)
public:
  static OxRxObject* create() { return new OxDb3dSolid; }

  // Takes the other entity's body (a solid's or a body entity's); needs write access.
  Oxad::ErrorStatus copyFrom(const OxDbModelerEntity& other) { return setBody(other.body()); }
  // This solid becomes its union with `other`; leaving it unchanged, eNotApplicable
  // when either body is damaged and eInvalidInput when the modeler cannot unite them
  // (or runs past its time limit).
  Oxad::ErrorStatus booleanUnion(const OxDbModelerEntity& other);
  // This solid becomes itself less `other` (write access); an empty `other` leaves it as
  // it is. eNotApplicable when either body is damaged, eInvalidInput when the modeler
  // cannot subtract; the body then unchanged.
  Oxad::ErrorStatus booleanSubtract(const OxDbModelerEntity& other);

  // The host's solid interference check (read access). The distance between the bodies is
  // asked first; only where they meet (a distance of 0, also when one holds the other) is
  // their common part built, and they interfere when it has volume. With `makeCommon` an
  // interfering pair's common part is handed over in `common` (a new solid the caller
  // owns); without, it is dropped. `interferes` is false and `common` empty unless the
  // answer is eOk with a clash. eInvalidExtents for an empty solid on either side,
  // eGeneralModelingFailure when the modeler cannot evaluate the pair.
  Oxad::ErrorStatus checkInterference(const OxDb3dSolid& other, bool makeCommon, bool& interferes,
                                      std::unique_ptr<OxDb3dSolid>& common) const;
  // The checks made since the process started (or the count was reset).
  static std::uint64_t interferenceCheckCount();
  static void resetInterferenceCheckCount();
  // Test hook: the next `count` checks answer eGeneralModelingFailure without asking the
  // modeler (0 ends it).
  static void failNextInterferenceChecks(int count);

  // Moves the body by a rotation, a uniform scaling and a translation (write access);
  // eInvalidInput, the body unchanged, for a transform that scales unevenly, shears or
  // mirrors, eNotApplicable for a damaged body. An empty solid answers eOk.
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;
  // The corner points of the body (read access); empty for an empty solid.
  std::vector<OxGePoint3d> vertices() const;

  // The body becomes a box of the three spans centred at the origin (write access);
  // eInvalidInput, the body unchanged, for a span not greater than 0.
  Oxad::ErrorStatus createBox(double dx, double dy, double dz);
  // The body becomes a frustum of the height centred at the origin along Z, elliptic base
  // radii in X and Y and the top radius in X (write access); eInvalidInput unless the
  // height and base radii are positive and the top radius not negative.
  Oxad::ErrorStatus createFrustum(double height, double xRadius, double yRadius, double topXRadius);
  // The body becomes a sphere about the origin (write access); eInvalidInput unless the
  // radius is positive.
  Oxad::ErrorStatus createSphere(double radius);
  // Keeps the part of the body on the side of the plane its normal points to (write
  // access); eNothingToCut, the body unchanged, for an empty solid or one with nothing on
  // that side.
  Oxad::ErrorStatus slice(const OxGePlane& plane);
  // The region where the plane cuts the body, as a new body entity of planar faces that
  // the caller owns (read access); eNothingToCut when the plane misses the body.
  Oxad::ErrorStatus getSection(const OxGePlane& plane, std::unique_ptr<OxDbBody>& region) const;
  // The separate solids of the body, each in a new solid the caller owns (read access).
  Oxad::ErrorStatus separateBody(std::vector<std::unique_ptr<OxDb3dSolid>>& bodies) const;
  // Scales the body about the point by one factor per axis (write access); eInvalidInput,
  // the body unchanged, for a factor not above 0 or a body the modeler cannot scale.
  Oxad::ErrorStatus scaleAbout(const OxGePoint3d& centre, double sx, double sy, double sz);
  // The shell of the body with none of its faces opened (write access): a negative offset
  // makes the body hollow, a wall of that thickness inside its faces. eInvalidInput, the
  // body unchanged, for an offset not below 0 or a body the modeler cannot shell;
  // eNothingToCut for an empty solid.
  Oxad::ErrorStatus shell(double offset);

  // The entity's linetype name and lineweight, filed after the body unless they are the
  // defaults (ByLayer, -1); a record that ends with its body, as older files hold them,
  // reads the defaults.
  const std::wstring& linetype() const { return m_linetype; }
  Oxad::ErrorStatus setLinetype(const std::wstring& name);
  int lineWeight() const { return m_lineWeight; }
  // The material drawn with (its name; kept in memory with the entity).
  const std::wstring& material() const { return m_material; }
  void setMaterial(const std::wstring& name) { m_material = name; }
  Oxad::ErrorStatus setLineWeight(int weight);
  static constexpr const wchar_t* kByBlockLinetype = L"ByBlock";
  static constexpr const wchar_t* kByLayerLinetype = L"ByLayer";
  static constexpr int kLineWeightByBlock = -2;
  static constexpr int kLineWeightByLayer = -1;

  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;

private:
  std::wstring m_linetype = kByLayerLinetype;
  int m_lineWeight = kLineWeightByLayer;
  std::wstring m_material;
};
