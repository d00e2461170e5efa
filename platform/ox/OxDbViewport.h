// OxDbViewport.h — a window in paper space onto the drawing's model space.
#pragma once
#include "ox/OxDbEntity.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"

// A rectangle of paper space (its centre, width and height) that shows model space
// around the view centre at a scale (paper units per model unit). modelToPaper takes a
// model point to where the viewport shows it on paper.
class OxDbViewport : public OxDbEntity {
  OX_DECLARE_MEMBERS(OxDbViewport)
public:
  static OxRxObject* create() { return new OxDbViewport; }
  OxDbViewport() = default;

  const OxGePoint3d& centerPoint() const { return m_center; }
  double width() const { return m_width; }
  double height() const { return m_height; }
  const OxGePoint2d& viewCenter() const { return m_viewCenter; }
  double customScale() const { return m_scale; }
  // Need write access; a width, height or scale that is not positive is refused
  // (eInvalidInput).
  Oxad::ErrorStatus setCenterPoint(const OxGePoint3d& center);
  Oxad::ErrorStatus setSize(double width, double height);
  Oxad::ErrorStatus setViewCenter(const OxGePoint2d& center);
  Oxad::ErrorStatus setCustomScale(double scale);

  // Model space to paper space: the view centre goes to the viewport's centre, scaled.
  OxGeMatrix3d modelToPaper() const;
  // The rectangle on paper (z of the centre).
  Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const override;

  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  OxGePoint3d m_center;
  double m_width = 0.0;
  double m_height = 0.0;
  OxGePoint2d m_viewCenter;
  double m_scale = 1.0;
};
