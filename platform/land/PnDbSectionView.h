// PnDbSectionView.h — the land module's section view as network parts are projected into it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "ev/EvObjectVersion.h"
#include "ev/PnDbGeo.h"
#include "land/PnLandSectionViewFrame.h"
#include "land/PnLandViewPartList.h"
#include "ox/OxDbObjectId.h"

// A section view shows what a sample line cuts. This stand-in files its sample line and
// its frame; it keeps in memory the section projection parts it shows (with its entry
// for each) and counts the lists of network view parts handed to it and its change
// notifications.
class PnDbSectionView : public PnDbGeo {
  OX_DECLARE_MEMBERS(PnDbSectionView)
public:
  static OxRxObject* create() { return new PnDbSectionView; }
  ~PnDbSectionView() override = default;

  // --- Filing. --------------------------------------------------------------------------
  // After the framework's record, from kFieldsVersion on, the view's own block: its
  // version (kRecordVersion; a later one is refused), the sample line (a hard pointer: a
  // copied view brings its line) and the frame. Records of earlier versions read as a
  // view without line and with the default frame. Fields added later go at the end of
  // the block, raise kRecordVersion and are read only from a block of their version on.
  static constexpr std::int16_t kFieldsVersion = 1215;
  static constexpr std::uint16_t kRecordVersion = 1;
  std::int16_t objectVersion() const override { return std::max(kFieldsVersion, evCurrentObjectVersion()); }
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;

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

  // --- Where the view lies and what it spans (filed). ----------------------------------
  // R: the sample line it cuts along and its frame (location, offset and elevation
  // ranges, its style's vertical exaggeration, hidden objects); the frame's view id is
  // the view's own. W: setting them; a frame that is not valid is refused
  // (eInvalidInput), so every frame a view holds can be read back from its record.
  OxDbObjectId sampleLineId() const { return assertReadEnabled() == Oxad::eOk ? m_sampleLineId : OxDbObjectId(); }
  PnLandSectionViewFrame frame() const;
  Oxad::ErrorStatus setSampleLine(const OxDbObjectId& sampleLineId);
  Oxad::ErrorStatus setFrame(const PnLandSectionViewFrame& frame);

private:
  PnLandViewPartList m_viewParts;
  OxDbObjectId m_sampleLineId;
  PnLandSectionViewFrame m_frame;
};
