// PnImpFeatureLabel.h — the implementation base of feature labels: their data, filing and the hooks label classes fill.
#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "ev/PnImpGeo.h"
#include "land/PnDbFeatureLabel.h"
#include "ox/OxGeMatrix3d.h"
#include "pnv/PnFeatureAnchorDefinition.h"

class EvReferenceCollector;
struct PnvAnchorPosition;

// One anchored component of a label: where it is attached (the anchor definition the
// feature built), its entry of label-local attribute values (entry 0 holds the label's
// own reference alignment), and how the label was moved away from the anchor: by an
// offset, or dragged to a location (with the object its leader points at).
struct PnFeatureLabelComponent {
  bool hasAnchor = false;
  PnFeatureAnchorDefinition anchor;
  std::vector<PnAttribute> attributes;
  OxGeVector3d offset;
  bool dragged = false;
  OxGePoint3d draggedLocation;
  OxDbObjectId draggedTarget;
};

// Holds what every feature label keeps and files it after the base record: the feature
// (id and reference path), the style and the attribute id under which the label shows it,
// the anchor code a pipe-anchored label follows, the label's components, its two
// settings and options, its block transform, and the land module's legacy and dimension
// values. Label classes derive from it and override the hooks below, which the label base
// calls: where an anchor lies (the feature's own evaluation), which objects the label
// depends on, what it does when one of them changes, and how it anchors to a point.
//
// Records: a record version of its own after the base record. Version 1 (placement only)
// still reads: its reference alignment goes to entry 0, its offset and dragged location
// to component 0, its parameter and location to component 0's anchor (of no kind).
// Records written before the placement was filed end with the base record; they read
// with a default label. Version 2 (before labels kept their viewport) reads without one.
class PnImpFeatureLabel : public PnImpGeo {
  OX_DECLARE_MEMBERS(PnImpFeatureLabel)
public:
  static constexpr std::uint16_t kRecordVersion = 3;
  // The first record version that holds the label's viewport.
  static constexpr std::uint16_t kViewportRecordVersion = 3;

  ~PnImpFeatureLabel() override = default;

  // --- Data (the database object checks access before it reaches these). -------------
  const OxDbObjectId& featureId() const { return m_featureId; }
  const std::vector<OxDbObjectId>& featurePath() const { return m_featurePath; }
  void setFeature(const OxDbObjectId& id, std::vector<OxDbObjectId> path) {
    m_featureId = id;
    m_featurePath = std::move(path);
  }
  const OxDbObjectId& styleId() const { return m_styleId; }
  void setStyleId(const OxDbObjectId& id) { m_styleId = id; }
  std::uint32_t styleAttributeId() const { return m_styleAttributeId; }
  void setStyleAttributeId(std::uint32_t id) { m_styleAttributeId = id; }
  std::uint32_t anchorCode() const { return m_anchorCode; }
  void setAnchorCode(std::uint32_t code) { m_anchorCode = code; }
  bool setting(int which) const { return which == 1 ? m_firstSetting : which == 2 && m_secondSetting; }
  void setSetting(int which, bool value);
  // Options of the land module's label schema, by number (0 to 31): the pipe-anchored
  // labels switch kSlidesAlongFeature on when they are made.
  static constexpr int kSlidesAlongFeature = 0;
  // Set on labels that show a dimension value (the label schema's 0x02066039).
  static constexpr int kShowsDimensionValue = 1;
  bool option(int which) const { return which >= 0 && which < 32 && (m_options & (1u << which)) != 0; }
  void setOption(int which, bool value);
  bool legacyOption() const { return m_legacyOption; }
  void setLegacyOption(bool value) { m_legacyOption = value; }
  int dimensionOption() const { return m_dimensionOption; }
  void setDimensionOption(int value) { m_dimensionOption = value; }
  double dimensionValue() const { return m_dimensionValue; }
  void setDimensionValue(double value) { m_dimensionValue = value; }
  const OxGeMatrix3d& blockTransform() const { return m_blockTransform; }
  // The paper-space viewport the label is shown through (null: none).
  const OxDbObjectId& viewportId() const { return m_viewportId; }
  void setViewportId(const OxDbObjectId& id) { m_viewportId = id; }
  void setBlockTransform(const OxGeMatrix3d& xform) { m_blockTransform = xform; }
  const std::set<std::uint32_t>& flagSet() const { return m_flags; }
  bool insertFlag(std::uint32_t flag) { return m_flags.insert(flag).second; }
  // In memory only: the anchor an old drawing's label item held.
  bool hasItemAnchor() const { return m_hasItemAnchor; }
  const PnAttribute& itemAnchor() const { return m_itemAnchor; }
  void setItemAnchor(const PnAttribute& anchor) {
    m_itemAnchor = anchor;
    m_hasItemAnchor = true;
  }

  int componentCount() const { return static_cast<int>(m_components.size()); }
  // Null for an index outside the components.
  const PnFeatureLabelComponent* component(int index) const;
  // The component, made (with those before it) when the index is past the last; null
  // for a negative index.
  PnFeatureLabelComponent* componentForWrite(int index);
  // A label-local attribute of a component's entry: false, `value` untouched, when the
  // entry or the value is missing.
  bool getEntryValue(int index, std::uint32_t id, PnAttribute& value) const;
  // Stores the value in the component's entry (made when missing; false for a negative
  // index), replacing one of that id.
  bool setEntryValue(int index, const PnAttribute& value);
  bool removeEntryValue(int index, std::uint32_t id);

  // A summary of the label for code that reads it as one record (the placement).
  PnFeatureLabelPlacement placement() const;

  // The label's two deferral flags (in memory): set when its own update had to wait for
  // the end of the command, through the base services' first or second queue; the label
  // base clears them when it updates the label. The deferral query: whether the label may
  // still update itself now, i.e. no deferred update of it is waiting.
  bool deferralFlag(int which) const { return which == 1 ? m_firstDeferral : which == 2 && m_secondDeferral; }
  void setDeferralFlag(int which, bool value) {
    if (which == 1) m_firstDeferral = value;
    if (which == 2) m_secondDeferral = value;
  }
  bool canUpdateNow() const { return !m_firstDeferral && !m_secondDeferral; }

  // --- Hooks of the label classes (the base's answers in brackets). ----------------------
  // The objects besides its feature and style whose changes the label is told of
  // (onReferencedObjectChanged), appended to `ids` (none).
  virtual void listDependencies(std::vector<OxDbObjectId>& ids) const {}
  // Where component `index`'s anchor lies, evaluated by the feature the anchor names
  // (eNotImplemented: the base knows no feature; label classes ask theirs).
  virtual Oxad::ErrorStatus evaluateAnchor(int index, PnvAnchorPosition& position) const;
  // The drawing position of a component: its dragged location, else its evaluated
  // anchor (through the block transform) plus its offset. The evaluation's status.
  virtual Oxad::ErrorStatus componentLocation(int index, OxGePoint3d& location) const;
  // The objects the label depends on: its feature and its style (label classes add
  // theirs after the base's).
  virtual void collectReferences(EvReferenceCollector& collector) const;
  // A referenced object changed (reason 1 changed, 2 erased, 4 and 6 as the label
  // classes read them); the base does nothing.
  virtual void referenceChanged(int reason, const OxDbObjectId& id) {}
  // Anchors a component at a point of the label's coordinates, filling `anchor` (the
  // component's anchor to change). eNotImplemented: the base cannot anchor to a point.
  virtual Oxad::ErrorStatus anchorAtPoint(const OxGePoint3d& point, int index, PnFeatureAnchorDefinition& anchor);
  // Moves a component to a point: re-anchored there, not dragged (the base: dragged there).
  virtual Oxad::ErrorStatus moveToPoint(int index, const OxGePoint3d& point);
  // Whether a component may slide along its feature (true when it has an anchor and is
  // not dragged).
  virtual bool isAnchorUnbound(int index) const;
  // The label base's anchor refresh: stores each component's anchor again (eOk).
  virtual Oxad::ErrorStatus refreshAnchor();
  // Whether the label holds state of other drawings, which copies between drawings and
  // unloads of external references must keep: the base's is a feature reached through a
  // path; label classes add their own references.
  virtual bool hasExternalReferenceState() const { return !m_featurePath.empty(); }
  // Whether the label follows an anchor code (every code).
  virtual bool acceptsAnchorCode(std::uint32_t code) const { return true; }
  // The feature's evaluation of an anchor definition, which evaluateAnchor asks for a
  // component's anchor (eNotImplemented: the base knows no feature).
  virtual Oxad::ErrorStatus evaluateDefinition(const PnFeatureAnchorDefinition& anchor,
                                               PnvAnchorPosition& position) const;

  // --- Placement services of the label base (the label classes' placement answers use them).
  // A label may have no dimension anchor option of its own (kNoDimensionOption), or
  // option 3: either way the style's default applies where the option is read.
  static constexpr int kNoDimensionOption = -1;
  static constexpr int kStyleDimensionOption = 3;
  bool hasOwnDimensionOption() const { return m_dimensionOption != kNoDimensionOption; }
  // The label style's default dimension anchor option and value (`hasValue` false when
  // the style gives no value); false when the style does not open as a label style.
  bool getStyleDimensionDefaults(int& option, double& value, bool& hasValue) const;
  // The option in force: the label's own unless it has none or 3, else its style's (1 when
  // the style does not open).
  int effectiveDimensionOption() const;
  // The scale the label is drawn at: its drawing's entity drawing scale when the label is
  // an object of a drawing that sets a drawing scale, else 1.
  double drawingScale() const;
  // The base's anchor frame of a component: its anchor, evaluated.
  Oxad::ErrorStatus defaultAnchorFrame(int index, PnvAnchorPosition& frame) const;
  // The base's placement of a component at its anchor moved by `offset` (no longer
  // dragged); eInvalidIndex for a negative index.
  Oxad::ErrorStatus placeAtAnchor(int index, const OxGeVector3d& offset);
  // Puts a component at a drawing location (`normal` the plane it is drawn in): the offset
  // from its evaluated anchor, or dragged there when the anchor cannot be evaluated.
  Oxad::ErrorStatus setComponentLocation(int index, const OxGePoint3d& location, const OxGeVector3d& normal);

  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

private:
  // Every label field but the base record and the in-memory item anchor.
  void assignLabelData(const PnImpFeatureLabel& label);
  Oxad::ErrorStatus readPlacementRecord(OxDbDwgFiler* filer);
  Oxad::ErrorStatus readLabelRecord(OxDbDwgFiler* filer, std::uint16_t recordVersion);

  OxDbObjectId m_featureId;
  std::vector<OxDbObjectId> m_featurePath;
  OxDbObjectId m_styleId;
  std::uint32_t m_styleAttributeId = 0;
  std::uint32_t m_anchorCode = 0;
  bool m_firstSetting = false;
  bool m_secondSetting = false;
  std::uint32_t m_options = 0;
  bool m_legacyOption = false;
  int m_dimensionOption = 1;
  double m_dimensionValue = 0.0;
  OxGeMatrix3d m_blockTransform;
  OxDbObjectId m_viewportId;
  std::set<std::uint32_t> m_flags;
  std::vector<PnFeatureLabelComponent> m_components;
  bool m_hasItemAnchor = false;
  PnAttribute m_itemAnchor;
  bool m_firstDeferral = false;
  bool m_secondDeferral = false;
};
