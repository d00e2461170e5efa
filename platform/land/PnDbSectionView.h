// PnDbSectionView.h — the land module's section view as network parts are projected into it.
#pragma once
#include <cstdint>
#include <vector>

#include "ev/PnDbGeo.h"
#include "land/PnLandSectionViewFrame.h"
#include "land/PnLandViewPartList.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"

// A section view shows what a sample line cuts. This stand-in keeps, in memory, the
// section projection parts it shows (with its entry for each) and counts the lists of
// network view parts handed to it and its change notifications.
class PnDbSectionView : public PnDbGeo {
  OX_DECLARE_MEMBERS(PnDbSectionView)
public:
  static OxRxObject* create() { return new PnDbSectionView; }
  ~PnDbSectionView() override = default;

  // --- Network view parts. ------------------------------------------------------------
  // W: adding (once) and removing a section projection part; the view's entry for a
  // part, made when missing; handing the view a list of network view parts; telling
  // the view that it changed.
  Oxad::ErrorStatus addPartId(const OxDbObjectId& projectionPartId);
  Oxad::ErrorStatus removePartId(const OxDbObjectId& projectionPartId);
  PnLandViewPartEntry* obtainPartEntry(const OxDbObjectId& projectionPartId);
  Oxad::ErrorStatus attachNetworkParts(const std::vector<OxDbObjectId>& projectionPartIds);
  Oxad::ErrorStatus notifyChanged();
  // R (eNotOpenForRead without it; the queries answer empty then).
  Oxad::ErrorStatus getPartIds(std::vector<OxDbObjectId>& ids) const;
  const PnLandViewPartList& viewParts() const { return m_viewParts; }

  // --- Where the view lies and what it spans (in memory only). ------------------------
  // R: the sample line it cuts along and its frame (location, offset and elevation
  // ranges, its style's vertical exaggeration, hidden objects); the frame's view id is
  // the view's own. W: setting them.
  OxDbObjectId sampleLineId() const { return assertReadEnabled() == Oxad::eOk ? m_sampleLineId : OxDbObjectId(); }
  PnLandSectionViewFrame frame() const;
  Oxad::ErrorStatus setSampleLine(const OxDbObjectId& sampleLineId);
  Oxad::ErrorStatus setFrame(const PnLandSectionViewFrame& frame);

private:
  PnLandViewPartList m_viewParts;
  OxDbObjectId m_sampleLineId;
  PnLandSectionViewFrame m_frame;

  // --- Section coordinates in the view (in memory only). ------------------------------
public:
  // The real option of the view's style by which elevations are drawn.
  static constexpr std::uint32_t kVerticalFactorAttr = 0x02016001;
  // A stored factor that cannot be taken as a real reads as this.
  static constexpr double kUnreadableFactor = -1e20;
  // R: the view's style (null when unset); W: setting it.
  OxDbObjectId styleId() const { return assertReadEnabled() == Oxad::eOk ? m_styleId : OxDbObjectId(); }
  Oxad::ErrorStatus setStyleId(const OxDbObjectId& styleId);
  // R: the vertical factor F: the style's kVerticalFactorAttr (a real as it stands,
  // another kind through the value's own conversion, else kUnreadableFactor); the frame's
  // vertical exaggeration when the view has no style that opens or holds the option.
  double verticalFactor() const;
  // R: the view's location point (its lower left corner).
  OxGePoint3d locationPoint() const;
  // R: a point of the section (the station along the alignment, not used by the view;
  // the offset across the section; the elevation) in view coordinates: x from the
  // location by the offset past the view's low offset, y by the elevation above its low
  // elevation times F. `ok` false, x and y untouched, for an offset outside the view's
  // horizontal range (within the tolerance). eOk unless read access is refused.
  Oxad::ErrorStatus convertToView(double station, double offset, double elevation, double& x, double& y,
                                  bool& ok) const;

private:
  OxDbObjectId m_styleId;

  // --- Extents (in memory only). -----------------------------------------------------
public:
  // The view's frame in the drawing: from its location across its offset range and up
  // its elevation range times F (the frame's exaggeration where F is not above 0).
  // eInvalidExtents without read access.
  Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const override;

  // --- Sections listed by the view (in memory only). -----------------------------------
public:
  struct SectionEntry {
    OxDbObjectId sectionId;
    bool shown = true;
  };
  // R: the view's (section, shown) entries in the order they were listed.
  Oxad::ErrorStatus getSectionEntries(std::vector<SectionEntry>& entries) const;
  // W: the entry of the section, made when missing.
  Oxad::ErrorStatus setSectionShown(const OxDbObjectId& sectionId, bool shown);

private:
  std::vector<SectionEntry> m_sectionEntries;
};
