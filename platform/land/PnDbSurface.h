// PnDbSurface.h — the land module's surface class as network parts refer to it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ev/EvObjectVersion.h"
#include "land/PnDbLandReference.h"
#include "land/PnLandTin.h"
#include "ox/OxGePoint3d.h"

// A terrain surface: parts and networks name it as their reference surface, show its
// name and ask it for elevations. This stand-in models the terrain as one plane
// z = z0 + gx * x + gy * y or as triangles over vertices; a surface without a model
// answers no elevation. The model is filed after the land objects' shared record from
// kModelVersion on: records of earlier versions hold the name only and read as a
// surface without a model.
class PnDbSurface : public PnDbLandReference {
  OX_DECLARE_MEMBERS(PnDbSurface)
public:
  static OxRxObject* create() { return new PnDbSurface; }
  ~PnDbSurface() override;

  // The object version from which a surface record carries its model (one past the
  // framework's version when the model came in; surfaces file at the higher of the two,
  // so a raise of the framework's version keeps the model), and the version of the model
  // block that follows (a later block is refused).
  static constexpr std::int16_t kModelVersion = 1215;
  static constexpr std::uint16_t kModelRecordVersion = 1;
  std::int16_t objectVersion() const override { return std::max(kModelVersion, evCurrentObjectVersion()); }
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;

  // Write access; each replaces the model and reports a data change to the dependents.
  Oxad::ErrorStatus setPlane(double z0, double gradientX, double gradientY);
  Oxad::ErrorStatus setTriangles(std::vector<OxGePoint3d> vertices, const std::vector<PnLandTin::Triangle>& triangles);
  // Read access: false off the terrain, without a model (or read access), `z` untouched.
  bool findElevationAtXY(double x, double y, double& z) const;
  // Appends the surface points along the plan segment between the points (their z not
  // used), in order from `from`: for a plane its two ends, for triangles the ends on the
  // terrain and every crossing with a triangle edge. eInvalidInput without a model.
  Oxad::ErrorStatus sampleElevations(const OxGePoint3d& from, const OxGePoint3d& to,
                                     std::vector<OxGePoint3d>& points) const;

  // The model as it stands (read access; false / null without one or without access).
  bool getPlane(double& z0, double& gradientX, double& gradientY) const;
  const PnLandTin* tin() const;

private:
  enum class ModelKind : std::uint8_t { kNone = 0, kPlane = 1, kTriangles = 2 };
  Oxad::ErrorStatus readTriangles(OxDbDwgFiler* filer);

  struct Plane {
    double z0;
    double gx;
    double gy;
  };
  std::optional<Plane> m_plane;
  std::unique_ptr<PnLandTin> m_tin;
};
