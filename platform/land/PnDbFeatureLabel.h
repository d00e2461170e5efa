// PnDbFeatureLabel.h — the land module's base of labels attached to a feature.
#pragma once
#include <cstdint>
#include <vector>

#include "ev/PnDbGeo.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBinBase.h"
#include "pnv/PnvObjectReference.h"

class EvStreamOxad;
class PnFeatureAnchorDefinition;

// A label read as one record: its feature and style, its reference alignment (the
// ReferenceAlignment_Xref of attribute entry 0), how its first component was moved away
// from its anchor (an offset, or dragged to a location, with the object the leader points
// at), and the land module's legacy option and dimension values.
struct PnFeatureLabelPlacement {
  OxDbObjectId featureId;
  OxDbObjectId styleId;
  OxDbObjectId referenceAlignmentId;
  std::uint32_t anchorCode = 0;
  OxGeVector3d offset;
  bool dragged = false;
  OxGePoint3d draggedLocation;
  OxDbObjectId draggedTarget;
  bool legacyOption = false;
  // Kept in memory only: the anchor an old drawing's label item held.
  bool hasItemAnchor = false;
  PnAttribute itemAnchor;
  // The dimension anchor option and value of the land module's label schema.
  int enumerationSetting = 1;
  double realSetting = 0.0;
};

// Labels that annotate one feature object in plan, profile or section. The label base
// holds (in PnImpFeatureLabel) and files what every such label keeps: the feature it is
// attached to, its label style, the anchor of each component, label-local attribute
// values per component, offsets and dragged locations. Label classes derive from it and
// from PnImpFeatureLabel; the drawing of a label is its display representation's, from
// the style's components and the label's anchors (PnDbViewLabeling).
//
// Every operation checks access first: readers need read access and answer a neutral
// value without it, writers need write access and answer the check's status.
class PnDbFeatureLabel : public PnDbGeo, public PnAttributeBinBase {
  OX_DECLARE_MEMBERS(PnDbFeatureLabel)
public:
  // The label-local attribute of entry 0 that holds the label's own reference alignment.
  static constexpr std::uint32_t kReferenceAlignmentXref = 0x1A05C131;
  // The land module's label attributes: the dragged state of a component and the point
  // kept with it.
  static constexpr std::uint32_t kDraggedAttr = 0x03066002;
  static constexpr std::uint32_t kDraggedPointAttr = 0x08066009;
  // The labelled part (the feature id), the pipe-anchored labels' option of sliding along
  // their feature, and the dimension value of the land module's label schema.
  static constexpr std::uint32_t kLabelledPartAttr = 0x1006600D;
  static constexpr std::uint32_t kSlidesAlongFeatureAttr = 0x03066003;
  static constexpr std::uint32_t kDimensionValueAttr = 0x02066039;
  // What a referenced object reports to its labels (referenceChanged, onReferencedObjectChanged).
  static constexpr int kReasonModified = 1;
  static constexpr int kReasonErased = 2;

  ~PnDbFeatureLabel() override = default;

  // Registers the descriptions of the label schema's object ids the label base answers
  // (the labelled part and the view a label is shown in) with the attribute registry,
  // once, when the land module loads; label classes change them to their own wording.
  static void registerSchemaDescriptions();
  // The view a label of a view (profile, section) is shown in.
  static constexpr std::uint32_t kLabelViewAttr = 0x10066025;

  // --- Reads (R). ------------------------------------------------------------------------
  PnFeatureLabelPlacement placement() const;
  OxDbObjectId getFeatureId() const;
  // The feature as a reference: its id, its path and this label's database.
  PnvObjectReference getFeatureReference() const;
  OxDbObjectId getStyleId() const;
  std::uint32_t getStyleAttributeId() const;
  // False, `code` untouched, without read access.
  bool getAnchorCode(std::uint32_t& code) const;
  int getComponentCount() const;
  // The anchor definition of a component: false without one.
  bool getAnchorDefinition(int index, PnFeatureAnchorDefinition& anchor) const;
  bool getFirstAnchorDefinition(PnFeatureAnchorDefinition& anchor) const { return getAnchorDefinition(0, anchor); }
  OxGeVector3d getOffset(int index) const;
  bool isDragged(int index = 0) const;
  // False when the component is not dragged.
  bool getDraggedLocation(int index, OxGePoint3d& location) const;
  // A label-local attribute of a component's entry (false without the entry or value).
  bool getEntryValue(int index, std::uint32_t id, PnAttribute& value) const;
  bool hasAttributeEntry(int index) const { return index >= 0 && index < getComponentCount(); }
  // The drawing position of a component (PnImpFeatureLabel::componentLocation).
  Oxad::ErrorStatus getComponentLocation(int index, OxGePoint3d& location) const;
  OxGeMatrix3d getBlockTransform() const;
  // The paper-space viewport the label is shown through (null: none).
  OxDbObjectId getViewportId() const;
  bool getSetting(int which) const;
  bool getOption(int which) const;

  // The eight state queries of the label (the protocol's flag word packs them in order):
  // dragged, anchored, styled, anchored on the feature's outline (the first setting; the
  // label classes anchored on pipes answer false), moved by an offset, attached through a
  // reference path, marked with the legacy option, placed by a block transform.
  bool hasAnchor() const;
  bool hasStyle() const;
  virtual bool isAnchoredOnOutline() const;
  bool hasOffset() const;
  bool isFeatureExternal() const;
  // Whether the label holds state of other drawings (PnImpFeatureLabel::hasExternalReferenceState).
  bool hasExternalReferenceState() const;
  bool usesLegacyOption() const;
  bool isTransformed() const;

  // --- Writes (W). -----------------------------------------------------------------------
  // The style initialisation (a new label takes the style's defaults: it starts with no
  // anchor code of its own) and the style setter.
  Oxad::ErrorStatus initializeStyle(const OxDbObjectId& styleId);
  Oxad::ErrorStatus setStyleId(const OxDbObjectId& styleId);
  Oxad::ErrorStatus setStyleAttributeId(std::uint32_t id);
  Oxad::ErrorStatus setAnchorCode(std::uint32_t code);
  // Stores a component's anchor; with `apply` the component follows it at once (its
  // graphics are marked out of date).
  Oxad::ErrorStatus setAnchorDefinition(int index, const PnFeatureAnchorDefinition& anchor, bool apply);
  // The feature: its id, the path by which the label reaches it and the database the path
  // is read in (the label's own when null); with `notify` the label's graphics follow.
  Oxad::ErrorStatus setFeature(const OxDbObjectId& featureId, const std::vector<OxDbObjectId>& path,
                               OxDbDatabase* db, bool notify);
  Oxad::ErrorStatus setSetting(int which, bool value);
  Oxad::ErrorStatus setOption(int which, bool value);
  Oxad::ErrorStatus setOffset(int index, const OxGeVector3d& offset);
  Oxad::ErrorStatus setDragged(int index, bool dragged);
  // Drags the component to the location (the leader pointing at `target`, null for none).
  Oxad::ErrorStatus setDraggedLocation(int index, const OxGePoint3d& location, const OxDbObjectId& target);
  // The label-local attribute store (the flag asks for the entry to be made when missing).
  Oxad::ErrorStatus setEntryValue(int index, const PnAttribute& value, bool makeEntry);
  Oxad::ErrorStatus removeEntryValue(int index, std::uint32_t id);
  Oxad::ErrorStatus setBlockTransform(const OxGeMatrix3d& xform);
  Oxad::ErrorStatus setViewportId(const OxDbObjectId& viewportId);
  // Inserts a value into the label's set of flags (nothing when it is there).
  Oxad::ErrorStatus insertFlag(std::uint32_t flag);
  // The preparation before the label is appended (it gets its first component, so that
  // entry 0 exists), the completion after it was appended (it becomes a dependent of the
  // objects it references), and the update after its data changed (it is drawn again).
  Oxad::ErrorStatus prepare();
  Oxad::ErrorStatus complete();
  Oxad::ErrorStatus update();
  // Anchors a component at a point, moves it to a point, or by a displacement (PnImpFeatureLabel).
  Oxad::ErrorStatus anchorAtPoint(const OxGePoint3d& point, int index);
  Oxad::ErrorStatus moveToPoint(int index, const OxGePoint3d& point);
  Oxad::ErrorStatus moveBy(int index, const OxGeVector3d& displacement);

  // The older single-record operations (W), on component 0 and entry 0.
  Oxad::ErrorStatus setReferenceAlignment(const OxDbObjectId& alignmentId);
  Oxad::ErrorStatus setLabelOffset(const OxGeVector3d& offset);
  Oxad::ErrorStatus setDraggedLocation(const OxGePoint3d& location, const OxDbObjectId& target) {
    return setDraggedLocation(0, location, target);
  }
  Oxad::ErrorStatus applyLegacyOption();
  Oxad::ErrorStatus setItemAnchor(const PnAttribute& anchor);
  Oxad::ErrorStatus setEnumerationSetting(int value);
  Oxad::ErrorStatus setRealSetting(double value);

  // Appends a new label to the drawing's model space and opens it again for write; null,
  // the label deleted, when it cannot be appended or reopened.
  static PnDbFeatureLabel* appendOpen(OxDbDatabase* db, PnDbFeatureLabel* label);

  // --- The label base's attribute bin (read access to get, write access to set). ----------
  // Answers the land schema's ids above and the dragged state of component 0; every other
  // id the feature's bin answers (so that the style's fields show the labelled object's
  // values), else the framework's stored values of the label.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int setAttribute(const PnAttribute& attribute, void* context) override;
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;

  // --- Notifications. ---------------------------------------------------------------------
  // The handler of a change of an object the label depends on (reason kReasonModified or
  // kReasonErased, or the kind a related-object notice gives); the base hands it to the
  // implementation's referenceChanged. Label classes run their own handling first.
  virtual Oxad::ErrorStatus onReferencedObjectChanged(const OxDbObject* object, int reason);
  void modified(const OxDbObject* object) override;
  void erased(const OxDbObject* object, bool erasing) override;
  void handleRelatedObjectEx(const OxDbObject* related, int changeKind, std::uint32_t description) override;

protected:
  PnImpObj* newImplementation() const override;
  PnImpObj* attributeImplementation() const override { return implementation(); }

private:
  template <class Change>
  Oxad::ErrorStatus change(Change change);
};
