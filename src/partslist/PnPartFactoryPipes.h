// PnPartFactoryPipes.h — the pipe factory: a pipe definition's record and its cross-section profile.
#pragma once
#include <memory>

#include "partslist/PnPartFactory.h"

class EvCurveSet;

// Fills the definition's record from the size row and keeps the content drawing's first
// profile, centred on the origin, as the definition's shape.
class PnPartFactoryPipes : public PnPartFactory {
public:
  explicit PnPartFactoryPipes(OxDbDatabase* db) : PnPartFactory(db) {}
  bool isPartComplete() const { return m_partComplete; }
  // The content drawing's first profile with its extents centred on the origin, as
  // curves; null without a profile.
  std::unique_ptr<EvCurveSet> getCrossSectionProfile() const;

protected:
  void createPartBody(int& status, const OxDbObjectId& layerId) override;
  void completePart(int& status) override;
  void fillPartRecord(int& status, const OxDbObjectId& partDefId) override;

private:
  bool m_partComplete = false;
};
