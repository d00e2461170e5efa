// PnParamPartClasses.h — the parametric-part module's object kinds, its parameters and its insertion point.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ox/OxDbEntity.h"
#include "ox/OxDbObject.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector2d.h"

class OxDbDatabase;
class OxGeMatrix2d;

// A profile as a content drawing gives it: a closed polygon or a circle in the profile's
// plane, with extents that are computed on request once marked out of date.
struct PnParamProfileShape {
  std::vector<OxGePoint2d> polygon;
  bool isCircle = false;
  OxGePoint2d center;
  double radius = 0.0;
  OxGePoint2d minExtent;
  OxGePoint2d maxExtent;
  bool extentsOutOfDate = true;

  void computeExtents();
  void transformBy(const OxGeMatrix2d& xform);
  void moveBy(const OxGeVector2d& offset);
};

// What every object of the parametric model holds: an order number, the objects it is
// related to, a profile, a body description (a cylinder or a box on a base point whose
// dimensions are constants or named parameters) and how often it was updated. Each kind
// uses what its role needs; all of it is filed, so a content drawing keeps its model.
class PnParamObject : public OxDbEntity {
  OX_DECLARE_MEMBERS(PnParamObject)
public:
  enum class BodyKind : std::int16_t { eNone = 0, eCylinder = 1, eBox = 2 };
  // One dimension: the named parameter's value when the name is not empty, else the constant.
  struct Driver {
    std::wstring parameter;
    double constant = 0.0;
  };

  std::int16_t getOrderNumber() const { return m_orderNumber; }
  Oxad::ErrorStatus setOrderNumber(std::int16_t number);
  // The related objects of the given class (or a class derived from it).
  void getRelatedObjects(const OxRxClass* kind, std::vector<OxDbObjectId>& ids) const;
  Oxad::ErrorStatus addRelatedObject(const OxDbObjectId& id);

  const PnParamProfileShape& getProfile() const { return m_profile; }
  Oxad::ErrorStatus setProfilePolygon(const std::vector<OxGePoint2d>& points);
  // A circle whose diameter is driven: the shape follows the driver on evaluation.
  Oxad::ErrorStatus setProfileCircle(const OxGePoint2d& center, const Driver& diameter);
  // The profile under the transform (the identity gives it as it is).
  PnParamProfileShape getProfileShape(const OxGeMatrix2d& xform) const;

  BodyKind getBodyKind() const { return m_bodyKind; }
  // Cylinder: diameter, height; box: length, width, height.
  Oxad::ErrorStatus setBody(BodyKind kind, const OxGePoint3d& basePoint, const std::array<Driver, 3>& drivers);
  const std::array<double, 3>& getDimensions() const { return m_dimensions; }
  const OxGePoint3d& getBasePoint() const { return m_basePoint; }

  // Re-evaluation: each driven value takes its parameter's value in the drawing.
  Oxad::ErrorStatus evaluate();
  // The dependent geometry's update after the parameters changed.
  Oxad::ErrorStatus updateDependents();
  int getUpdateCount() const { return m_updateCount; }

  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  std::int16_t m_orderNumber = 0;
  std::vector<OxDbObjectId> m_related;
  PnParamProfileShape m_profile;
  Driver m_profileDiameter;
  BodyKind m_bodyKind = BodyKind::eNone;
  OxGePoint3d m_basePoint;
  std::array<Driver, 3> m_drivers;
  std::array<double, 3> m_dimensions{};
  int m_updateCount = 0;
};

// The eight kinds, in the content catalogue's order: model objects, profiles, dependent
// geometry, sketches, constraints, body objects, ordered features and work geometry.
#define PN_PARAM_KIND(NAME)                               \
  class NAME : public PnParamObject {                     \
    OX_DECLARE_MEMBERS(NAME)                              \
  public:                                                 \
    static OxRxObject* create() { return new NAME; }      \
  };
PN_PARAM_KIND(PnParamModel)
PN_PARAM_KIND(PnParamProfile)
PN_PARAM_KIND(PnParamDependent)
PN_PARAM_KIND(PnParamSketch)
PN_PARAM_KIND(PnParamConstraint)
PN_PARAM_KIND(PnParamBody)
PN_PARAM_KIND(PnParamFeature)
PN_PARAM_KIND(PnParamWorkGeometry)
#undef PN_PARAM_KIND

// A parameter of the content drawing's parameter dictionary: a name, the catalog field
// (context id and index) it takes its value from, and the value.
class PnParamParameter : public OxDbObject {
  OX_DECLARE_MEMBERS(PnParamParameter)
public:
  static OxRxObject* create() { return new PnParamParameter; }
  const std::wstring& getName() const { return m_name; }
  int getContextId() const { return m_contextId; }
  std::int16_t getIndex() const { return m_index; }
  double getValue() const { return m_value; }
  Oxad::ErrorStatus set(const std::wstring& name, int contextId, std::int16_t index, double value);
  Oxad::ErrorStatus setValue(double value);
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  std::wstring m_name;
  std::int32_t m_contextId = 0;
  std::int16_t m_index = 0;
  double m_value = 0.0;
};

// The point of a content drawing that becomes the part's origin. Its z may follow a
// parameter, so that the point stays on the top of a body whose height is driven (a
// structure's origin is its rim). Filed from record version 1; older records keep a
// fixed point.
class PnParamInsertionPoint : public OxDbEntity {
  OX_DECLARE_MEMBERS(PnParamInsertionPoint)
public:
  static OxRxObject* create() { return new PnParamInsertionPoint; }
  const OxGePoint3d& getPoint() const { return m_point; }
  Oxad::ErrorStatus setPoint(const OxGePoint3d& point);
  // A driver without parameter name keeps z fixed.
  const PnParamObject::Driver& getZDriver() const { return m_zDriver; }
  Oxad::ErrorStatus setZDriver(const PnParamObject::Driver& driver);
  // z takes the driver's parameter value (nothing changes without a named parameter).
  Oxad::ErrorStatus evaluate();
  static constexpr std::int16_t kZDriverVersion = 1;
  std::int16_t objectVersion() const override { return kZDriverVersion; }
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  OxGePoint3d m_point;
  PnParamObject::Driver m_zDriver;
};

namespace PnParamPart {
// Makes the module's classes known, so content drawings that hold them read.
void registerClasses();
}  // namespace PnParamPart
