// OxDbViewport.h — a paper-space viewport: a window on a layout that shows part of model space.
#pragma once
#include "ox/OxDbEntity.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"

// A rectangle on a layout (its centre, width and height in paper units) that shows the
// model around a view centre at a view height: model space appears in it scaled by
// height / view height. Getters need read access, setters write access.
class OxDbViewport : public OxDbEntity {
  OX_DECLARE_MEMBERS(OxDbViewport)
public:
  static OxRxObject* create() { return new OxDbViewport; }
  OxDbViewport() = default;
  ~OxDbViewport() override = default;

  OxGePoint3d centerPoint() const;
  double width() const;
  double height() const;
  OxGePoint2d viewCenter() const;
  double viewHeight() const;
  Oxad::ErrorStatus setCenterPoint(const OxGePoint3d& point);
  Oxad::ErrorStatus setWidth(double width);
  Oxad::ErrorStatus setHeight(double height);
  Oxad::ErrorStatus setViewCenter(const OxGePoint2d& point);
  Oxad::ErrorStatus setViewHeight(double height);

  // From the model it shows to its layout: the view centre goes to the centre point,
  // scaled by height / view height. False, `xform` untouched, for a view height of 0.
  bool modelToPaper(OxGeMatrix3d& xform) const;
  // The rectangle on the layout; eInvalidExtents for a viewport of no size.
  Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const override;

  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  OxGePoint3d m_center;
  double m_width = 0.0;
  double m_height = 0.0;
  OxGePoint2d m_viewCenter;
  double m_viewHeight = 0.0;
};
