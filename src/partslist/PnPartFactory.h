// PnPartFactory.h — the part factory: from a chosen catalog size to the part definition a part uses.
#pragma once
#include <memory>

#include "ev/EvRmCString.h"
#include "ox/OxDbObjectId.h"
#include "partslist/PnColInformation.h"

class OxDbDatabase;
class PnDataExpandedTable;
class PnDataField;
class PnDataPartFamily;
class PnDataRecord;
class PnDataRecordDfExt;
class PnDbNetworkPartBase;

// Given a family's size table, the chosen size row and the part (open for write), it
// names the definition after the row, reuses the definition of that name in the drawing's
// definition dictionary or makes it (reading the part's content drawing, writing the
// row's values into its parameters, filling the record and building the body) and gives
// it to the part. Pipes and structures fill the record and build the body their own way.
// One factory serves one creation at a time and keeps nothing between creations.
class PnPartFactory {
public:
  // Statuses of the factory beyond the host's.
  enum Status : int { eNoDefinitionName = -201, eShapeMissing = -203, eShapeUnknown = -211, eNoContentBody = -310 };

  explicit PnPartFactory(OxDbDatabase* db);
  PnPartFactory(const PnPartFactory&) = delete;
  PnPartFactory& operator=(const PnPartFactory&) = delete;
  virtual ~PnPartFactory();

  // The creation sequence; `openedByCaller` is not used.
  virtual void createPart(int& status, PnDataExpandedTable* sizeTable, PnDataRecord* sizeRow,
                          PnDbNetworkPartBase* part, bool openedByCaller = false);
  virtual void createPartAtRow(int& status, PnDataExpandedTable* sizeTable, int rowIndex, PnDbNetworkPartBase* part);
  OxDbDatabase* getContentDatabase() const { return m_contentDb; }
  // A content drawing of the caller's: kept, never reread or deleted. 15 for null.
  void setContentDatabase(int& status, OxDbDatabase* db);
  void reset();
  EvRmCString getPartDefName() const { return m_partDefName; }
  OxDbObjectId getPartDefId() const { return m_partDefId; }
  PnDbNetworkPartBase* getPart() const { return m_part; }
  OxDbDatabase* getDatabase() const { return m_database; }
  const PnColInformation& getColInformation() const { return m_colInformation; }
  PnDataPartFamily* getPartFamily() const { return m_partFamily.get(); }
  PnDataExpandedTable* getSizeTable() const { return m_sizeTable; }
  PnDataRecord* getSizeRow() const { return m_sizeRow; }
  PnDataRecordDfExt* getFamilySizeRow() const { return m_familySizeRow; }
  // How many content drawings this factory read from a file (borrowed ones excluded).
  int getContentReadCount() const { return m_contentReads; }

  // The content path: the family's content, else the size table's recipe; false for none.
  bool getContentPath(EvRmCString& path) const;
  void loadContentDrawing(int& status);
  void releaseContentDrawing(int& status);
  void applyContentParameters(int& status);
  bool findPartDef(OxDbObjectId& partDefId) const;
  // 0 with a new definition, 23 with the existing one; the dictionary's failure else.
  void getOrCreatePartDef(int& status, OxDbObjectId& partDefId);
  void applyParameter(int& status, const OxDbObjectId& parameterId);
  const PnDataField* findSizeField(int contextId) const;
  const PnDataField* findSizeField(int contextId, int index) const;
  // The definition name from the row (see the source); false, the name unchanged, when
  // the row gives none.
  bool buildPartDefName(const PnDataRecord* sizeRow);

  // The shape id of the factory's part family: the text of its table's "StructBoundingShape"
  // column as a BoundingShape id for structures, of its "SweptShape" column as a SweptShape
  // id for pipes; 0 without a family table, for another domain, or when that column is
  // missing, no text or names no shape.
  int getFamilyShapeId() const;

  // The dimensions the structure factory takes from the row (drawing units; -1 unset).
  int getBoundingShapeKind() const { return m_boundingShape; }
  double getBodyDiameter() const { return m_bodyDiameter; }
  double getBodyHeight() const { return m_bodyHeight; }
  double getBodyWidth() const { return m_bodyWidth; }
  double getBodyLength() const { return m_bodyLength; }

protected:
  virtual void createPartBody(int& status, const OxDbObjectId& layerId) = 0;
  virtual void setBodyBlock(int& status, const OxDbObjectId& blockId);
  virtual void completePart(int& status);
  virtual void fillPartRecord(int& status, const OxDbObjectId& partDefId) = 0;

  // Steps shared by the sequences: checks, family and its one-row size list, the name.
  bool beginCreation(int& status, PnDataExpandedTable* sizeTable, PnDataRecord* sizeRow, PnDbNetworkPartBase* part);
  // Reads the content drawing and writes the size row into its parameters; a drawing read
  // here is released again when writing fails. Whether both went well.
  bool readContent(int& status);
  // Gives the part the definition; remembers the part's previous one for an undo.
  int assignDefinition(const OxDbObjectId& partDefId);
  // A definition this creation made is taken out of the dictionary again after a later
  // step failed, and the part gets its previous definition back.
  void discardNewDefinition();
  static bool isWritablePart(const PnDbNetworkPartBase* part);
  // The part's layer (null without a part).
  OxDbObjectId partLayerId() const;

  int m_boundingShape = 0;
  double m_bodyDiameter = -1.0;
  double m_bodyHeight = -1.0;
  double m_bodyWidth = -1.0;
  double m_bodyLength = -1.0;
  PnDbNetworkPartBase* m_part = nullptr;
  PnDataRecord* m_sizeRow = nullptr;
  EvRmCString m_partDefName;
  OxDbObjectId m_partDefId;
  std::unique_ptr<PnDataPartFamily> m_partFamily;
  PnDataExpandedTable* m_sizeTable = nullptr;
  PnDataRecordDfExt* m_familySizeRow = nullptr;
  OxDbDatabase* m_database = nullptr;
  OxDbDatabase* m_contentDb = nullptr;
  PnColInformation m_colInformation;
  bool m_contentBorrowed = false;
  int m_contentReads = 0;
  // The definition this creation made, and the part's definition before it.
  OxDbObjectId m_createdDefId;
  OxDbObjectId m_previousDefId;
};
