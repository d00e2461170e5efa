// PnPartFactoryStructures.h — the structure factory: record, bounding solid and body of a structure definition.
#pragma once
#include <vector>

#include "parts/PnNetworkPartViewDef.h"
#include "partslist/PnPartFactory.h"

// Fills the definition's record (with the bounding shape and the body dimensions), builds
// a bounding solid from those dimensions and takes the body from the content drawing or
// from the generic content tool. A row with a "Geometry_Engine" field never reads a
// content drawing. It can also give a structure a definition without content (the null
// structure) and rebuild the body of a definition.
class PnPartFactoryStructures : public PnPartFactory {
public:
  using ConnectionPoints = std::vector<PnNetworkPartViewDef::ConnectionPoint>;

  explicit PnPartFactoryStructures(OxDbDatabase* db) : PnPartFactory(db) {}
  void createPart(int& status, PnDataExpandedTable* sizeTable, PnDataRecord* sizeRow, PnDbNetworkPartBase* part,
                  bool openedByCaller = false) override;
  void createPartWithoutContent(int& status, PnDataRecord* sizeRow, PnDbNetworkPartBase* part);
  void rebuildPartBody(int& status, PnDataExpandedTable* sizeTable, PnDataRecord* sizeRow, PnDbNetworkPartBase* part);
  // A new block holding the bounding solid of the row's shape and dimensions.
  void buildBoundingSolidBlock(int& status, OxDbObjectId& blockId);
  void createContentBody(int& status, OxDbObjectId& blockId, const OxDbObjectId& layerId, ConnectionPoints& points);
  // The generic content tool's body for the row: 0 with a block, 2 without.
  virtual void requestGenericContentBody(int& status, const PnDataRecord* sizeRow, OxDbObjectId& blockId,
                                         ConnectionPoints& points);
  static bool recordHasGeometryEngineField(const PnDataRecord* row);
  bool isPartComplete() const { return m_partComplete; }
  bool isBodyWithoutContent() const { return m_bodyWithoutContent; }

protected:
  void createPartBody(int& status, const OxDbObjectId& layerId) override;
  void setBodyBlock(int& status, const OxDbObjectId& blockId) override;
  void completePart(int& status) override;
  void fillPartRecord(int& status, const OxDbObjectId& partDefId) override;

private:
  bool m_partComplete = false;
  bool m_bodyWithoutContent = false;
};
