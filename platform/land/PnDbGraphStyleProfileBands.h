// PnDbGraphStyleProfileBands.h — the base of profile-view band styles.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "land/PnDbStyle.h"

class EvStreamOxad;
class PnDbBandStyleSetData;
class PnDbProfileView;
class PnFeatureAnchorDefinition;
class PnLandBandRenderer;
struct PnLandBandLabelContext;
struct PnLandBandViewContext;

// What an edit of a band style's options reaches: the object showing the band (a view's
// band set) hears of the change by a code and is asked to refresh its bands.
class PnLandBandEditTarget {
public:
  virtual ~PnLandBandEditTarget() = default;
  virtual void notifyChange(int code) = 0;
  virtual void refreshBands(int mode) = 0;
};

// A band style decides what a band along a profile view shows. The base keeps what every
// band kind has: its kind, the default text height of its labels and three default tick
// sizes (top, middle, bottom), filed after the style's part; the label styles its labels
// use (settled from the drawing's band label styles, made by the band kind when missing);
// and the three operations by which the land module's band drawing uses a band kind. The
// base draws nothing: a band kind that does not draw answers eNotImplemented.
class PnDbGraphStyleProfileBands : public PnDbStyle {
  OX_DECLARE_MEMBERS(PnDbGraphStyleProfileBands)
public:
  // Attributes every band style has.
  static constexpr std::uint32_t kBandKindAttr = 0x01001017;
  static constexpr std::uint32_t kTitleTextAttr = 0x18017004;
  static constexpr std::uint32_t kBandSwitchAttr = 0x0301700B;
  // The label style of the band's own labels.
  static constexpr std::uint32_t kBandLabelStyleAttr = 0x1001700A;
  // The version of the base's own part of a record; a later one is refused.
  static constexpr std::int32_t kRecordVersion = 1;
  static constexpr double kDefaultTextHeight = 2.5;
  static constexpr double kDefaultTopTickSize = 2.0;
  static constexpr double kDefaultMiddleTickSize = 1.0;
  static constexpr double kDefaultBottomTickSize = 2.0;

  PnDbGraphStyleProfileBands();
  ~PnDbGraphStyleProfileBands() override = default;

  // The fields of the base (read access to get; write access to set).
  std::int32_t bandKind() const;
  Oxad::ErrorStatus setBandKind(std::int32_t kind);
  double defaultTextHeight() const;
  Oxad::ErrorStatus setDefaultTextHeight(double height);
  double defaultTopTickSize() const;
  double defaultMiddleTickSize() const;
  double defaultBottomTickSize() const;
  Oxad::ErrorStatus setDefaultTickSizes(double top, double middle, double bottom);

  // The preparation of a band style before its label styles are made (also of a style
  // that never joins a drawing): the base's fields to their defaults.
  void prepare();

  // Settles the label style that the attribute refers to: when it names no label style
  // (or, with `recheck`, one that is erased or gone), the drawing's band label styles
  // (the style's drawing, else the working one) get the band kind's defaults for the
  // attribute through createDefaultLabelStyle, and the attribute refers to the first one
  // made. eNoDatabase without a drawing; otherwise the maker's status.
  Oxad::ErrorStatus settleLabelStyle(std::uint32_t attributeId, bool recheck);
  // The band kind's default label styles of an attribute group, made in the collection.
  virtual Oxad::ErrorStatus createDefaultLabelStyle(const OxDbObjectId& collectionId, std::uint32_t attributeId);
  // The attributes that refer to label styles, appended: the base's own first.
  virtual void getLabelStyleAttributeIds(std::vector<std::uint32_t>& ids) const;

  // The editing of a band after an option changed: the target refreshes its bands.
  void editBand(PnLandBandEditTarget* target, int mode);
  virtual void onEditAttribute(PnLandBandEditTarget* target, std::uint32_t attributeId);

  // The land module registers the property definitions of a band kind's location groups
  // by (group, tick kind) pairs, in order; the pairs registered so far, for the property
  // pages.
  static void registerLocationProperties(std::initializer_list<std::pair<int, int>> pairs);
  static const std::vector<std::pair<int, int>>& locationProperties();

  // --- The band kind's part of the land module's band drawing. --------------------------
  virtual Oxad::ErrorStatus drawBand(EvStreamOxad* stream, PnLandBandRenderer* renderer,
                                     const PnLandBandViewContext& view, const PnDbBandStyleSetData* entry,
                                     PnLandBandLabelContext& labels) const;
  // The band items labels anchor to (feature-anchor records appended to `items`); `extra`
  // is the caller's real for pipe items and the band's flags for structure items.
  virtual Oxad::ErrorStatus getPipeBandItems(std::uint32_t itemKey, const PnDbProfileView* view,
                                             std::int64_t context, std::int32_t unused,
                                             const OxDbObjectId& networkId, double extra,
                                             std::vector<PnFeatureAnchorDefinition>& items) const;
  virtual Oxad::ErrorStatus getStructureBandItems(std::uint32_t itemKey, const PnDbProfileView* view,
                                                  std::int64_t context, std::int32_t unused,
                                                  const OxDbObjectId& networkId, std::uint32_t flags,
                                                  std::vector<PnFeatureAnchorDefinition>& items) const;

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

private:
  std::int32_t m_bandKind = 0;
  double m_defaultTextHeight = kDefaultTextHeight;
  double m_topTickSize = kDefaultTopTickSize;
  double m_middleTickSize = kDefaultMiddleTickSize;
  double m_bottomTickSize = kDefaultBottomTickSize;
};
