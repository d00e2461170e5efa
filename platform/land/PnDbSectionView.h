// PnDbSectionView.h — the land module's section view as network parts are projected into it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ev/EvObjectVersion.h"
#include "land/PnDbStyledGeo.h"
#include "land/PnLandSectionViewFrame.h"
#include "land/PnLandSectionGraphItem.h"
#include "land/PnLandViewPartList.h"
#include "land/PnLandPartStyleOverride.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"

class OxDbDatabase;

// A section view shows what a sample line cuts. This stand-in files its sample line, its
// frame, its style, the objects attached to it (the section projection parts it shows),
// their style overrides and its graph items; it keeps in memory its entry for each part
// and counts the lists of network view parts handed to it and its change notifications.
class PnDbSectionView : public PnDbStyledGeo {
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
  static constexpr std::uint16_t kRecordVersion = 3;
  // The block version that added the view's style (a soft pointer, after the frame).
  static constexpr std::uint16_t kStyleRecordVersion = 2;
  // The block version that added, after the style: the attached ids (a UInt32 count,
  // soft pointers), the style overrides (a count; each the object and the style as soft
  // pointers around the set flag) and the graph (a count; each item's offset and
  // elevation ranges, origin and vertical factor; then the layout flag). Copies map the
  // ids, and an object a copy left behind (a null id) is dropped with its override. The
  // counts come from the file: nothing is reserved from them, and the first item that
  // cannot be read ends the read (the view then has none of these).
  static constexpr std::uint16_t kAttachedRecordVersion = 3;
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
  // R: the view's name, which is its sample line's (empty without one).
  std::wstring getName() const;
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
  OxDbObjectId styleId() const override { return assertReadEnabled() == Oxad::eOk ? m_styleId : OxDbObjectId(); }
  Oxad::ErrorStatus setStyleId(const OxDbObjectId& styleId);
  // R: the vertical factor F: the style's kVerticalFactorAttr (a real as it stands,
  // another kind through the value's own conversion, else kUnreadableFactor); the frame's
  // vertical exaggeration when the view has no style that opens or holds the option.
  double verticalFactor() const;
  // R: the style's answer alone: false, `factor` untouched, when the view has no style
  // that opens or holds the option (or is not open for read).
  bool styleVerticalFactor(double& factor) const;
  // R: the view's location point (its lower left corner).
  OxGePoint3d locationPoint() const;
  // R: a point of the section (the station along the alignment, not used by the view;
  // the offset across the section; the elevation) in view coordinates: x from the
  // location by the offset past the view's low offset, y by the elevation above its low
  // elevation times F. `ok` false, x and y untouched, for an offset outside the view's
  // horizontal range (within the tolerance), true otherwise. eOk unless read access is
  // refused.
  Oxad::ErrorStatus convertToView(double station, double offset, double elevation, double& x, double& y,
                                  bool& ok) const;

private:
  OxDbObjectId m_styleId;

public:
  // --- Attached objects, style overrides, graph items (filed). -------------------------
  // The objects a view shows are its attached objects (the ids of getPartIds). Each is
  // one of the view's persistent reactors while listed (addPartId, removePartId), so it
  // hears of the view: attachObject lists the object and tells it that it was attached
  // (change kind kAttached, description 0); detachObject drops it and tells it that it
  // was detached (kDetached, description 0); erasing the view tells every attached
  // object that it was detached. Write access.
  static constexpr int kAttached = 1;
  static constexpr int kDetached = 2;
  Oxad::ErrorStatus attachObject(const OxDbObjectId& id);
  Oxad::ErrorStatus detachObject(const OxDbObjectId& id);

  // A per-object style override: when its flag is set, its style replaces the object's
  // own style in this view. R: false when the object has none. W: sets it.
  bool getStyleOverride(const OxDbObjectId& id, PnLandPartStyleOverride& record) const;
  Oxad::ErrorStatus setStyleOverride(const OxDbObjectId& id, const PnLandPartStyleOverride& record);

  // The view's graph: its items in graph order, each drawing an offset range on a graph
  // of its own. The layout query answers whether the view is laid out in those items
  // (true) or drawn through its frame alone (false). R (empty / false without read
  // access); W to set them, eInvalidInput (nothing set) when an item is not valid.
  const std::vector<PnLandSectionGraphItem>& graphItems() const;
  bool isLaidOutInGraphs() const { return assertReadEnabled() == Oxad::eOk && m_laidOutInGraphs; }
  Oxad::ErrorStatus setGraphItems(std::vector<PnLandSectionGraphItem> items, bool laidOut);

protected:
  Oxad::ErrorStatus subErase(bool erasing) override;

private:
  // Tells one listed object what happened (opened for notify); nothing when it does not open.
  void tellObject(const OxDbObjectId& id, int changeKind) const;
  // The view's block after the framework's record; the attached ids it lists go to
  // `attached`.
  Oxad::ErrorStatus readBlock(OxDbDwgFiler* filer, std::vector<OxDbObjectId>& attached);
  // The block's part from kAttachedRecordVersion on (the ids only when all of it reads).
  Oxad::ErrorStatus writeAttachedFields(OxDbDwgFiler* filer) const;
  Oxad::ErrorStatus readAttachedFields(OxDbDwgFiler* filer, std::vector<OxDbObjectId>& attached);

  std::map<OxDbObjectId, PnLandPartStyleOverride> m_styleOverrides;
  std::vector<PnLandSectionGraphItem> m_graphItems;
  bool m_laidOutInGraphs = false;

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

  // --- Range and drawing graph of projected parts (in memory only). ---------------------
public:
  // R: the view's elevation range; eInvalidInput when its frame's offset or elevation
  // range is reversed (nothing can be placed in it).
  Oxad::ErrorStatus getElevationRange(double& low, double& high) const;
  // R: the items projected parts are drawn in: the graph items, or, for a view that has
  // none, one item of its frame (its ranges and location at the vertical factor).
  std::vector<PnLandSectionGraphItem> drawingGraph() const;

  // --- Map of the parts it shows (in memory only). --------------------------------------
public:
  // Every part drawn in the view needs to know which network parts the view shows and
  // through which projection part; opening all attached objects once per part would make
  // a drawing pass grow with the square of the parts. The view keeps the map `build`
  // makes from its attached ids and gives it back while the drawing is unchanged (its
  // change and content generations, the view's revision and part count), so a pass builds
  // it once. One builder serves all callers. R: empty without read access.
  using PartMap = std::map<OxDbObjectId, OxDbObjectId>;
  using PartMapBuilder = std::function<void(const std::vector<OxDbObjectId>& attachedIds, PartMap& map)>;
  const PartMap& partMap(const PartMapBuilder& build) const;
  // How often the map was built (for tests of its reuse).
  int partMapBuildCount() const { return m_partMapCache.builds; }

private:
  struct PartMapCache {
    PartMap map;
    bool built = false;
    const OxDbDatabase* db = nullptr;
    std::uint64_t changeGeneration = 0, contentGeneration = 0, revision = 0;
    std::size_t partCount = 0;
    int builds = 0;
  };
  mutable PartMapCache m_partMapCache;
};
