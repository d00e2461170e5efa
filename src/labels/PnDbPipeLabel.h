// PnDbPipeLabel.h — the plan label of a pipe.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelClassPattern.h"
#include "land/PnDbFeatureLabel.h"
#include "win/WinGuid.h"

class PnAttributeTypeInfo;

// Labels a pipe in plan. It checks access and forwards to PnImpPipeLabel, which keeps the
// label's data in the land module's label base and files it. Its text components read the
// pipe's values through the label's bin: the label answers the stations, offsets and sides
// that depend on a reference alignment of its own (ReferenceAlignment_Xref, entry 0), its
// style and that reference, and hands every other id to the pipe, then to the label base.
// It follows the point of the pipe its style asks for (its anchor code). Stored in drawings
// as "PN_PIPE_LABEL".
class PnDbPipeLabel : public PnDbFeatureLabel {
  PN_DECLARE_MEMBERS(PnDbPipeLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbPipeLabel)
public:
  static constexpr int kClassIdResource = 1165;

  PnDbPipeLabel() = default;
  ~PnDbPipeLabel() override = default;

  // --- Creation (both forms: 13 steps of PnLabelCreation with the pipe's anchor). ----------
  // A new label of the style on the pipe at the parameter along it (not clamped), anchored
  // with the code its style asks for; the feature reached through the path (empty for a
  // pipe of the drawing itself); added to the database (the working drawing when null); on
  // the pipe class's default label layer when asked and `db` names one. Open for write, or
  // closed when asked (the pointer then only tells the id); null when the style or pipe id
  // is null, the id is no pipe, the anchor cannot be built, the host refuses the allocation
  // or the label cannot be added.
  static PnDbPipeLabel* create(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& pipeId,
                               const std::vector<OxDbObjectId>& path, double& parameter, OxDbDatabase* db,
                               bool applyDefaultLayer);
  // The id form: the label made by the object form, closed; its id, or null.
  static OxDbObjectId create(const OxDbObjectId& styleId, const OxDbObjectId& pipeId,
                             const std::vector<OxDbObjectId>& path, double& parameter, OxDbDatabase* db,
                             bool applyDefaultLayer);

  // --- Collectors (PnPlanLabelCollectors). -------------------------------------------------
  // The set is cleared unless appending; false for a null database. True when the set is
  // not empty afterwards.
  static bool getLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& partId, OxDbDatabase* db, bool append);
  static bool getAllLabels(std::set<OxDbObjectId>& ids, OxDbDatabase* db, bool append);

  // --- The label's own reference alignment (shared with structure labels). -------------------
  // W: the reference stored into entry 0 as ReferenceAlignment_Xref, the graphics marked
  // out of date; the write check's status.
  Oxad::ErrorStatus setReferenceAlignment(const PnvObjectReference& alignment);
  Oxad::ErrorStatus setReferenceAlignment(const OxDbObjectId& alignmentId) {
    return setReferenceAlignment(PnvObjectReference::fromId(alignmentId));
  }
  // R: false without entry 0 (or read access); else true with the reference (null when
  // entry 0 holds none).
  bool getReferenceAlignment(PnvObjectReference& alignment) const;

  // R: the name of the pipe's network; false, the text empty, without a feature or when it
  // does not open as a pipe.
  bool getNetworkName(std::wstring& name) const;

  // The COM class id from kClassIdResource, parsed once per process; the parser's status
  // (class id untouched) when the text does not parse.
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;

  // --- Attribute bin (PnDbPipeLabelAttributes.cpp). -------------------------------------------
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int setAttribute(const PnAttribute& attribute, void* context) override;
  std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t id) const override;
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;
  // The label base's answer (every id it lists), else the pipe label's own ids.
  bool acceptsAttribute(std::uint32_t id) const;

  // Pipe-anchored labels are never anchored on an outline (read access asserted).
  bool isAnchoredOnOutline() const override;
  // The style's change re-attaches the label (PnLabelAnchoring) when it is not erased, the
  // reason is kReasonModified and neither the style nor the label is being undone; then
  // the label base's handling.
  Oxad::ErrorStatus onReferencedObjectChanged(const OxDbObject* object, int reason) override;

protected:
  PnImpObj* newImplementation() const override;
};
