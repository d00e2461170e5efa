// PnDbPartSectionLabel.h — the base of part labels in section views.
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelClassPattern.h"
#include "land/PnDbFeatureLabel.h"
#include "win/WinGuid.h"

class OxGeVector3d;
class PnAttributeTypeInfo;
class PnImpPartSectionLabel;
class PnvObjectReference;

// What the section creators take (the argument list of both classes' create): the
// section pipe network (the feature) and the labelled part, each with its reference path,
// the cut index, the section view with its path, where along the part's label line and
// looking which way, the drawing (null: the working one), the label base's dimension
// anchor option and value, and whether the label goes on the part class's default layer.
struct PnSectionLabelCreation {
  bool closeAfter = false;
  OxDbObjectId styleId;
  OxDbObjectId sectionId;
  std::vector<OxDbObjectId> sectionPath;
  OxDbObjectId partId;
  std::vector<OxDbObjectId> partPath;
  std::uint32_t cutIndex = 0;
  OxDbObjectId viewId;
  std::vector<OxDbObjectId> viewPath;
  double position = 0.5;
  const OxGeVector3d* direction = nullptr;
  OxDbDatabase* database = nullptr;
  int dimensionOption = 1;
  double dimensionValue = 0.0;
  bool applyDefaultLayer = false;
};

// What pipe and structure section labels share: the section view the label is shown in,
// the labelled part and the cut index. It checks access and forwards to
// PnImpPartSectionLabel, which holds its data and files it. Stored in drawings as
// "PN_PART_SECTION_LABEL".
class PnDbPartSectionLabel : public PnDbFeatureLabel {
  PN_DECLARE_MEMBERS(PnDbPartSectionLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbPartSectionLabel)
public:
  ~PnDbPartSectionLabel() override = default;

  // Read access (0 / the null id without it).
  std::uint32_t getCutIndex() const;
  OxDbObjectId getPartReferenceId() const;
  // The part's id, with its path and the status of reading it.
  OxDbObjectId getPartReference(OxDbObjectId& id, std::vector<OxDbObjectId>& path, Oxad::ErrorStatus& status) const;
  OxDbObjectId getViewReferenceId() const;

  // The creators' record from their argument list (as both classes' create take it).
  static PnSectionLabelCreation creation(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& sectionId,
                                         const std::vector<OxDbObjectId>& sectionPath, const OxDbObjectId& partId,
                                         const std::vector<OxDbObjectId>& partPath, std::int32_t cutIndex,
                                         const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& viewPath,
                                         double position, const OxGeVector3d& direction, OxDbDatabase* db,
                                         int dimensionOption, double dimensionValue, bool applyDefaultLayer);

  // Write access (false without it); see PnImpPartSectionLabel for what each answers.
  bool setCutIndex(std::uint32_t index);
  bool setPartReferenceWithPath(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path, OxDbDatabase* db,
                                bool markModified);
  bool setPartReference(const OxDbObjectId& id, bool markModified);
  bool setViewReferenceWithPath(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path, OxDbDatabase* db,
                                bool markModified);
  bool setViewReference(const OxDbObjectId& id, bool markModified);
  // The label's own reference alignment (ReferenceAlignment_Xref of component 0): the
  // store's status; false from the getter when the label has no component (an empty
  // reference when it has none of its own).
  Oxad::ErrorStatus setReferenceAlignment(const PnvObjectReference& alignment);
  bool getReferenceAlignment(PnvObjectReference& alignment) const;

  // Event 2 (erased) from the view or the part erases the label (an open for read is
  // upgraded for it and restored); everything else goes to the label base.
  Oxad::ErrorStatus onReferencedObjectChanged(const OxDbObject* object, int reason) override;

  // --- Attribute bin (PnDbPartSectionLabelAttributes.cpp). Reads need read access. -----
  // The section view that shows the label (a label-base value, set with notice).
  static constexpr std::uint32_t kViewAttr = 0x10066025;
  // Its display name, a text of the land module.
  static constexpr int kViewDisplayName = 5048;
  // The label's own ReferenceAlignment_Xref, the view, ReferenceAlignmentName and a station
  // through the reference alignment's equations (0x02001068); everything else the label
  // base answers. Without an own alignment the section pipe network's ReferenceAlignment
  // serves; an own one set but unresolvable gives no name (0) and leaves a station as it
  // is (1).
  int getAttribute(PnAttribute& attribute, void* context) const override;
  // A concrete class's style (by name or id) and ReferenceAlignment_Xref, then the view
  // (with notice); everything else the label base sets.
  int setAttribute(const PnAttribute& attribute, void* context) override;
  // The label base's description; the view among the drawing's section views; for a
  // concrete class its stations along the station alignment, its style and the feature
  // in the labels' category; ReferenceAlignment_Xref offering the drawing's alignments.
  std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t id) const override;
  // A concrete class's label attribute list (the dimension value where the class lists it
  // and the label base holds it); the label base's otherwise.
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;
  // The label base's ids and ReferenceAlignment_Xref; for a concrete class also the view,
  // the feature, its style and its stations.
  bool acceptsAttribute(std::uint32_t id) const;
  // The concrete class's COM class id (its resource text, parsed once per process);
  // eNotApplicable for this base.
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;
  // The land module's label schema (its ids are the label base's own).
  static constexpr std::uint32_t kLabelSchemaMask = 0x00FFF000;
  static constexpr std::uint32_t kLabelSchemaBlock = 0x00066000;

protected:
  PnImpObj* newImplementation() const override;
  // What tells the concrete section label classes apart: the attribute of their label
  // style (also the context of the style collection), the stations they report along the
  // station alignment, whether their list offers the dimension value, and the resource
  // text of their COM class id. Null for this base.
  struct SectionLabelKind {
    std::uint32_t styleAttribute;
    std::vector<std::uint32_t> stationIds;
    bool listsDimensionValue;
    int classIdResource;
  };
  virtual const SectionLabelKind* sectionLabelKind() const { return nullptr; }
  // The alignment the label's stations and offsets are measured along: the own
  // ReferenceAlignment_Xref, or the section pipe network's ReferenceAlignment when the
  // label has none. False when the own one is set but unresolved or leads through an
  // external drawing.
  bool stationAlignment(OxDbObjectId& alignmentId) const;
  // What the label shows of its part: the section pipe network answers the id at anchor
  // 0 (the cut part's values, else its own); false for the label base's own ids or
  // without an anchor or network.
  bool answerAtAnchor(const PnImpPartSectionLabel& imp, PnAttribute& attribute) const;
  // The side text of the offset the label answers under `offsetId`; false when it does not.
  bool answerSide(PnAttribute& attribute, std::uint32_t offsetId, void* context) const;
  // The creation both section label classes share: null (the label deleted, nothing
  // added) for a null style, network, part or view id, or when the network builds no
  // section anchor (kind 0x8000) for them. The label carries the style under
  // `styleAttributeId`, both label-base settings, the anchor, both references, the cut
  // index and the dimension anchor option and value; open for write unless closed.
  static PnDbPartSectionLabel* createSectionLabel(PnDbPartSectionLabel* label, const PnSectionLabelCreation& args,
                                                  std::uint32_t styleAttributeId, const OxRxClass* layerClass);
};

// The members the concrete section label classes declare alike: their two creators (the
// argument list of the section pipe network's pass, and the creation record) and the
// collector of their labels in a drawing. PN_DEFINE_SECTION_LABEL_CREATORS(CLASS, LAYER)
// defines them, LAYER the part class whose default layer a label may take.
#define PN_DECLARE_SECTION_LABEL_CREATORS(CLASS)                                                                  \
public:                                                                                                         \
  /* A new label of the part cut in a section view (PnDbPartSectionLabel::createSectionLabel), */              \
  /* open for write unless `closeAfter`; null when it cannot be made. */                                        \
  static CLASS* create(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& sectionId,            \
                       const std::vector<OxDbObjectId>& sectionPath, const OxDbObjectId& partId,              \
                       const std::vector<OxDbObjectId>& partPath, std::int32_t& cutIndex,                     \
                       const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& viewPath, double position, \
                       const OxGeVector3d& direction, OxDbDatabase* db, int dimensionOption,                  \
                       double dimensionValue, bool applyDefaultLayer);                                         \
  static CLASS* create(const PnSectionLabelCreation& args);                                                    \
  /* The labels of the class in the drawing, last made first, that match every non-null */                     \
  /* filter (feature, part, view); without `append` the set is emptied first. Whether the */                   \
  /* set holds any id. */                                                                                       \
  static bool getLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& featureId,                      \
                              const OxDbObjectId& partId, const OxDbObjectId& viewId, OxDbDatabase* db,        \
                              bool append);

#define PN_DEFINE_SECTION_LABEL_CREATORS(CLASS, LAYER)                                                           \
  CLASS* CLASS::create(const PnSectionLabelCreation& args) {                                                    \
    CLASS* made = OxHostHeap::make<CLASS>();                                                                    \
    const SectionLabelKind* kind = made != nullptr ? made->sectionLabelKind() : nullptr;                        \
    if (kind == nullptr) {                                                                                      \
      delete made;                                                                                              \
      return nullptr;                                                                                           \
    }                                                                                                           \
    return static_cast<CLASS*>(createSectionLabel(made, args, kind->styleAttribute, LAYER::desc()));            \
  }                                                                                                             \
  CLASS* CLASS::create(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& sectionId,            \
                       const std::vector<OxDbObjectId>& sectionPath, const OxDbObjectId& partId,              \
                       const std::vector<OxDbObjectId>& partPath, std::int32_t& cutIndex,                     \
                       const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& viewPath, double position, \
                       const OxGeVector3d& direction, OxDbDatabase* db, int dimensionOption,                  \
                       double dimensionValue, bool applyDefaultLayer) {                                        \
    return create(creation(closeAfter, styleId, sectionId, sectionPath, partId, partPath, cutIndex, viewId,    \
                           viewPath, position, direction, db, dimensionOption, dimensionValue,                 \
                           applyDefaultLayer));                                                                 \
  }                                                                                                             \
  bool CLASS::getLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& featureId,                      \
                              const OxDbObjectId& partId, const OxDbObjectId& viewId, OxDbDatabase* db,        \
                              bool append) {                                                                    \
    return PnSectionLabelCollector<CLASS>::collect(ids, featureId, partId, viewId, db, append);                \
  }
