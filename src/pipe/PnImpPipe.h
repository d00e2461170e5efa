// PnImpPipe.h — the data and filing of a pipe: its centreline, stored values and hydraulic record.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "ev/EvRequestRecord.h"
#include "ev/EvRmCString.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"
#include "parts/PnImpNetworkPart.h"
#include "pipe/PnPipeBaseHelper.h"
#include "siblings/PnFiPipeHydraulics.h"

class OxGeExtents3d;
class OxGeMatrix3d;
class PnLandLegacyItem;

// The implementation half of the split: the network part's data, then the pipe's own:
// the centreline holder (its last base), the stored values its attributes read (entity
// before and after, flow-direction method, hold on resize, catalog description, rule set,
// cover caches), the hydraulic record of the file interpreter with the six legacy
// hydraulic values that mirror it in old records, and the label items of records older
// than version 512 until they are converted. It files all of it after the network part's
// record, each field from the version that added it.
class PnImpPipe : public PnImpNetworkPart, public PnPipeBaseHelper {
  PN_DECLARE_MEMBERS(PnImpPipe)
public:
  // Versions from which fields are in the record.
  static constexpr std::int16_t kFlowDirectionMethodVersion = 339;
  static constexpr std::int16_t kCoverVersion = 355;
  static constexpr std::int16_t kHoldOnResizeVersion = 447;
  // Records below this version carry the legacy label items.
  static constexpr std::int16_t kLegacyItemsEndVersion = 512;
  // Records in this range carry the six legacy hydraulic values.
  static constexpr std::int16_t kFirstLegacyHydraulicsVersion = 710;
  static constexpr std::int16_t kLastLegacyHydraulicsVersion = 738;
  static constexpr std::int16_t kHydraulicRecordVersion = 717;

  // The default flow-direction method: decided by the end elevations.
  static constexpr std::uint32_t kFlowByElevations = 3;
  // The framework request a pipe answers (getRequestValue).
  static constexpr std::int32_t kAnsweredRequestType = 42;
  // The section elevation kind at which getPointAtParam adds no offset.
  static constexpr int kCentrelineSection = 1;

  // Where the legacy hydraulic values are in their list (the third and sixth are only filed).
  enum LegacyHydraulic : std::size_t { kLegacyHglUp = 0, kLegacyHglDown = 1, kLegacyEglUp = 3, kLegacyEglDown = 4 };
  using LegacyHydraulics = std::array<double, 6>;
  using LegacyItem = std::pair<double, std::unique_ptr<PnLandLegacyItem>>;

  PnImpPipe();
  ~PnImpPipe() override;

  // --- Framework operations. ---------------------------------------------------------
  // The network part's copy, then every pipe value of a pipe source (the legacy items are
  // the source's own and stay with it).
  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  // The record after the network part's, each field from its version (a record below 512
  // gets an empty legacy item list). Reading stops at the first filer error and leaves the
  // pipe's own values as they were; a complete record replaces them, the ends placed
  // start first so the profile fits both elevations. A record below 512 registers the
  // pipe with the drawing record of the network services for the conversion of its items;
  // a pipe read from a drawing file gets its pipe reactor.
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  // The network part's exchange form and the marker "PnImpPipe"; the exchange file on disk
  // is refused as by every network part.
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

  // --- The centreline holder's hooks. ---------------------------------------------------
  // Clamped to [0, 1]: the point at t on the 3D segment, or on the plan arc with the
  // elevation graded between the ends; for a section kind other than the centreline the
  // section offset is added along the perpendicular of the direction at t, when both can
  // be had. eOk.
  Oxad::ErrorStatus getPointAtParam(double t, OxGePoint3d& point, int sectionKind, const OxGeVector3d& cutDirection,
                                    OxGeVector3d* offset) const override;
  void onGeometryChanged() override {}
  // The elevation offset of a section kind along a cut direction, and the unit 3D direction
  // at a normalised parameter: the pipe's cover and measure code gives them; until then
  // they answer eNotImplemented, leaving the outputs as they are.
  virtual Oxad::ErrorStatus getSectionElevationOffset(int sectionKind, const OxGeVector3d& cutDirection,
                                                      double& offset) const;
  virtual Oxad::ErrorStatus getDirectionAt(double t, OxGeVector3d& direction) const;

  // Moves, rotates, scales or mirrors the centreline; a mirroring turns the bulge. eOk.
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform);

  // --- Overrides of the network part. --------------------------------------------------------
  // Only a pipe style (or a proxy) that opens is taken: eInvalidInput otherwise, the old
  // style kept.
  Oxad::ErrorStatus setStyleId(const OxDbObjectId& styleId) override;
  OxDbObjectId getRuleSetId() const override { return m_ruleSetId; }
  void setRuleSetId(const OxDbObjectId& ruleSetId) override { m_ruleSetId = ruleSetId; }

  // --- Stored values. --------------------------------------------------------------------------
  bool answerTrue() const { return true; }
  // The pipe's description text (the framework's description).
  EvRmCString getDescription() const { return EvRmCString(description()); }
  void setDescription(const EvRmCString& text) { PnImpGeo::setDescription(text); }
  const EvRmCString& getCatalogDescription() const { return m_catalogDescription; }
  void setCatalogDescription(const EvRmCString& text) { m_catalogDescription = text; }
  std::uint32_t getFlowDirectionMethod() const { return m_flowDirectionMethod; }
  // A different method is stored and raises the owning network's update flag.
  void setFlowDirectionMethod(std::uint32_t method);
  std::uint32_t getHoldOnResize() const { return m_holdOnResize; }
  void setHoldOnResize(std::uint32_t hold) { m_holdOnResize = hold; }
  std::int32_t getEntityBefore() const { return m_entityBefore; }
  void setEntityBefore(std::int32_t value) { m_entityBefore = value; }
  std::int32_t getEntityAfter() const { return m_entityAfter; }
  void setEntityAfter(std::int32_t value) { m_entityAfter = value; }
  std::int32_t getCrossSectionShape() const { return m_crossSectionShape; }
  bool getReservedFlag() const { return m_reservedFlag; }
  void setReservedFlag(bool flag) { m_reservedFlag = flag; }
  double getMinimumCoverCache() const { return m_minimumCover; }
  double getMaximumCoverCache() const { return m_maximumCover; }
  void setCoverCaches(double minimum, double maximum) {
    m_minimumCover = minimum;
    m_maximumCover = maximum;
  }
  // The value when the request is of kind 1 or 10, flagged, of type 42; else 0.
  std::int64_t getRequestValue(const EvRequestRecord& request) const;

  // --- Hydraulic record. ----------------------------------------------------------------------
  // The whole record: the interpreter's copy and its status.
  Oxad::ErrorStatus getHydraulicRecord(PnFiPipeHydraulics& record) const { return m_hydraulics.copyTo(record); }
  // Replaces the whole record and clears the owning network's update flag; the copy's
  // status (a network that does not open leaves the flag as it is).
  Oxad::ErrorStatus setHydraulicRecord(const PnFiPipeHydraulics& record);
  // Single values. The grade-line getters also copy the value read into its legacy
  // mirror, and their setters store it there first, whatever follows. A setter changes the
  // record only for a value that differs, and then raises the network's update flag. eOk.
  double getFlowRate() const { return m_hydraulics.getDouble(PnFiPipeHydraulics::kFlowRate); }
  Oxad::ErrorStatus setFlowRate(double value);
  double getJunctionLossCoefficient() const {
    return m_hydraulics.getDouble(PnFiPipeHydraulics::kJunctionLossCoefficient);
  }
  Oxad::ErrorStatus setJunctionLossCoefficient(double value);
  double getHglDown();
  Oxad::ErrorStatus setHglDown(double value);
  double getHglUp();
  Oxad::ErrorStatus setHglUp(double value);
  double getEglDown();
  Oxad::ErrorStatus setEglDown(double value);
  double getEglUp();
  Oxad::ErrorStatus setEglUp(double value);
  const LegacyHydraulics& getLegacyHydraulicValues() const { return m_legacyHydraulics; }
  void setLegacyHydraulicValues(const LegacyHydraulics& values) { m_legacyHydraulics = values; }
  // The drawing's return period, kept once per drawing in the analysis settings of its
  // network catalog definition (made when missing) in the drawing of the owning network:
  // 0 when there is none to be had.
  std::int32_t getReturnPeriod() const;
  // Stores a different period there and raises the network's update flag: eInvalidInput
  // when the catalog definition cannot be had; the status of a failed upgrade to write
  // (other than eWasOpenForWrite, which means it is open for write already); else eOk.
  Oxad::ErrorStatus setReturnPeriod(std::int32_t period);
  // Makes a pipe plan label for every legacy item with a style, on the pipe's layer and
  // placed as the item says, and deletes every item; the number of labels made (0 for a
  // pipe that is no feature).
  int convertLegacyItems();
  // Sets the owning network's update flag: eInvalidInput when the network does not open
  // for write, else the network's answer (eOk).
  Oxad::ErrorStatus setNetworkUpdateFlag(bool flag) const;
  // Lists the pipe in its owning network's pipe list (where an id is listed once):
  // eNullObjectId, nothing changed, when the network does not open for write or the pipe
  // has no id; else the network's answer (eLockedReferenceCopy for a locked reference copy).
  Oxad::ErrorStatus addToNetwork() const;

  // --- Extents and crossings. ---------------------------------------------------------------
  // Extends the extents by the centreline's plan box (the two plan ends, or the plan arc's
  // box) with z from the lower to the higher end elevation.
  void getPipeExtents(OxGeExtents3d& extents) const;
  // The centreline point above a plan point of the plan arc or segment, by its share of
  // the plan centreline (elevations graded between the ends).
  OxGePoint3d liftOntoCentreline(const OxGePoint2d& planPoint) const;

  // --- Legacy items (records older than version 512). -----------------------------------------
  std::size_t getLegacyItemCount() const { return m_legacyItems.size(); }
  const PnLandLegacyItem* getLegacyItem(std::size_t index) const;
  double getLegacyItemParameter(std::size_t index) const;

private:
  // Stores one double field of the record as the single-value setters do.
  Oxad::ErrorStatus setRecordValue(std::size_t offset, double value);
  double readGradeLine(std::size_t offset, LegacyHydraulic mirror);
  Oxad::ErrorStatus setGradeLine(std::size_t offset, LegacyHydraulic mirror, double value);
  void registerForLegacyConversion(std::int16_t version) const;

  std::int32_t m_entityBefore = 1;
  std::int32_t m_entityAfter = 1;
  PnFiPipeHydraulics m_hydraulics;
  EvRmCString m_catalogDescription;
  std::int32_t m_crossSectionShape = 0;
  std::uint32_t m_flowDirectionMethod = kFlowByElevations;
  std::uint32_t m_holdOnResize = 0;
  OxDbHardPointerId m_ruleSetId;
  bool m_reservedFlag = false;
  std::vector<LegacyItem> m_legacyItems;
  double m_minimumCover = 0.0;
  double m_maximumCover = 0.0;
  LegacyHydraulics m_legacyHydraulics{};
};
