// PnDataPfCatInfo.h — a part family's catalog information: name, description, id, version, source.
#pragma once
#include "catalog/PnDataPfSearchAttrs.h"
#include "catalog/PnDataRecordDfExt.h"
#include "ev/EvRmCString.h"

class PnDataField;
class PnDataRawTable;

// A view of the family table's information constants (part name, description, id,
// source catalog id, data version) and, through the search attributes, its flag
// constants. It points into the table; the table must outlive it, and whoever replaces
// the table clears the view first. Status codes as the part family's.
class PnDataPfCatInfo {
public:
  PnDataPfCatInfo() = default;
  // Initializes from the table at once.
  explicit PnDataPfCatInfo(PnDataRawTable* table);
  PnDataPfCatInfo(const PnDataPfCatInfo&) = delete;
  PnDataPfCatInfo& operator=(const PnDataPfCatInfo&) = delete;
  virtual ~PnDataPfCatInfo() = default;

  // Empties both lists and the search attributes and forgets every field.
  void clear();
  // Binds the view: 0, or -201 unless part name, description, id and data version are
  // all among the table's constants (the source catalog id is optional).
  void initialize(int& status, PnDataRawTable* table);

  // -201 when the field is absent or does not hold text.
  void getPartName(int& status, EvRmCString& text) const;
  void getPartDescription(int& status, EvRmCString& text) const;
  void getPartId(int& status, EvRmCString& text) const;
  void getDataVersion(int& status, EvRmCString& text) const;
  // The family id is the part id (context 208).
  void getFamilyId(int& status, EvRmCString& text) const { getPartId(status, text); }
  // -201 when the field is absent; otherwise the field holds the text.
  void setPartName(int& status, const EvRmCString& text);
  void setPartDescription(int& status, const EvRmCString& text);
  void setDataVersion(int& status, const EvRmCString& text);

  // The source catalog id, catalog URL and part URL: the information fields, else the
  // table's constants of those contexts; a field that does not hold text stops with -202,
  // an absent one leaves its text empty.
  void getSourceInfo(int& status, EvRmCString& catalogId, EvRmCString& catalogUrl, EvRmCString& partUrl) const;
  // Sets the three in the same fields; a missing one is made from the catalog definition
  // and added to the table's constants (so the table keeps it); 15 without a table or
  // definition.
  void setSourceInfo(int& status, const EvRmCString& catalogId, const EvRmCString& catalogUrl,
                     const EvRmCString& partUrl);

  // The source table's image and recipe links: 15 without a table; the getters -203 for
  // an empty text.
  void getImageLink(int& status, EvRmCString& link) const;
  void setImageLink(int& status, const EvRmCString& link);
  void getRecipeLink(int& status, EvRmCString& link) const;
  void setRecipeLink(int& status, const EvRmCString& link);
  // 15 without a table; otherwise 0 and whether the table's paths are relative to the catalog.
  void getTableRelativePathPreference(int& status, bool& relativeToCatalog) const;

  // The flag constants: -201 before initialization or for an index not below the count;
  // a negative index raises the invalid-argument exception.
  void getFlagFieldCount(int& status, int& count) const;
  void getFlagFieldAt(int& status, int index, PnDataField*& field) const;

  const PnDataRecordDfExt& getInfoFields() const { return m_infoFields; }
  PnDataPfSearchAttrs& getSearchAttrs() { return m_searchAttrs; }
  PnDataRawTable* getTable() const { return m_table; }

private:
  PnDataField* findInfoField(int contextId) const;
  PnDataField* findSourceField(int contextId) const;

  PnDataPfSearchAttrs m_searchAttrs;
  PnDataRecordDfExt m_infoFields;
  PnDataRecordDfExt* m_flagFields = nullptr;
  PnDataRawTable* m_table = nullptr;
  PnDataField* m_partName = nullptr;
  PnDataField* m_partDescription = nullptr;
  PnDataField* m_partId = nullptr;
  PnDataField* m_sourceCatalogId = nullptr;
  PnDataField* m_dataVersion = nullptr;
};
