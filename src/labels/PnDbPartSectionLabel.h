// PnDbPartSectionLabel.h — the base of part labels in section views.
#pragma once
#include <cstdint>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelClassPattern.h"
#include "land/PnDbFeatureLabel.h"

class PnvObjectReference;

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

  // Write access (false without it); see PnImpPartSectionLabel for what each answers.
  bool setCutIndex(std::uint32_t index);
  bool setPartReferenceWithPath(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path, OxDbDatabase* db,
                                bool markModified);
  bool setPartReference(const OxDbObjectId& id, bool markModified);
  bool setViewReferenceWithPath(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path, OxDbDatabase* db,
                                bool markModified);
  bool setViewReference(const OxDbObjectId& id, bool markModified);

  // Event 2 (erased) from the view or the part erases the label (an open for read is
  // upgraded for it and restored); everything else goes to the label base.
  Oxad::ErrorStatus onReferencedObjectChanged(const OxDbObject* object, int reason) override;

protected:
  PnImpObj* newImplementation() const override;
};
