// PnDbSectionView.h — the land module's section view as network parts are projected into it.
#pragma once
#include <vector>

#include "ev/PnDbGeo.h"
#include "land/PnLandViewPartList.h"
#include "ox/OxDbObjectId.h"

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

private:
  PnLandViewPartList m_viewParts;
};
