// PnLabelProtocolOperations.h — the label protocol operations every label class of the module answers alike.
#pragma once
#include "pnv/PnBaseProtocolsPnDbLabeling.h"

class OxRxClass;

// The one implementation of the family's label protocol that the protocol classes of all
// the module's label kinds share: each operation answers its neutral result at once for a
// null label (or an entity that is no feature label) and otherwise hands its arguments to
// the label's own operation of the same meaning (PnDbFeatureLabel) and answers its
// result. The flag word packs the label's eight state queries. The one operation that
// differs by kind looks the drawing's class object up for the class of parts the labels
// annotate (labelledPartClass, given by each protocol class).
class PnLabelProtocolOperations : public PnBaseProtocolsPnDbLabeling {
public:
  std::uint16_t getStateFlags(const OxDbEntity* label) const override;
  bool isDragged(const OxDbEntity* label) const override;
  bool hasAnchor(const OxDbEntity* label) const override;
  bool hasStyle(const OxDbEntity* label) const override;
  bool isAnchoredOnOutline(const OxDbEntity* label) const override;
  bool hasOffset(const OxDbEntity* label) const override;
  bool isFeatureExternal(const OxDbEntity* label) const override;
  bool usesLegacyOption(const OxDbEntity* label) const override;
  bool isTransformed(const OxDbEntity* label) const override;

  int getComponentCount(const OxDbEntity* label) const override;
  Oxad::ErrorStatus getComponentLocation(const OxDbEntity* label, int index, OxGePoint3d& location) const override;
  Oxad::ErrorStatus setComponentOffset(OxDbEntity* label, int index, const OxGeVector3d& offset) const override;
  Oxad::ErrorStatus setComponentDraggedLocation(OxDbEntity* label, int index,
                                                const OxGePoint3d& location) const override;
  Oxad::ErrorStatus setAnchorCode(OxDbEntity* label, std::uint32_t code) const override;
  Oxad::ErrorStatus prepareLabel(OxDbEntity* label) const override;
  Oxad::ErrorStatus completeLabel(OxDbEntity* label) const override;
  Oxad::ErrorStatus updateLabel(OxDbEntity* label) const override;
  OxGeMatrix3d getBlockTransform(const OxDbEntity* label) const override;
  OxDbObjectId getFeatureId(const OxDbEntity* label) const override;
  PnvObjectReference getFeatureReference(const OxDbEntity* label) const override;
  bool getAnchorCode(const OxDbEntity* label, std::uint32_t& code) const override;
  bool exchangeStyleAttributeId(OxDbEntity* label, std::uint32_t& id) const override;
  bool getLabelRecord(const OxDbEntity* label, PnvLabelRecord& record) const override;
  bool refreshLabelAnchor(OxDbEntity* label) const override;
  void insertLabelFlag(OxDbEntity* label, std::uint32_t flag) const override;

  OxDbObjectId getLabelledClassObject(OxDbDatabase* db) const override;

protected:
  // The class of parts the labels of this kind annotate.
  virtual const OxRxClass* labelledPartClass() const = 0;
};
