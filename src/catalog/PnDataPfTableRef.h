// PnDataPfTableRef.h — a part family's reference to its table and to the object that names its content.
#pragma once

class PnDataField;
class PnDataRawTable;

// Holds the family table's pointer once the family has bound its views, and the content
// object: the catalog field whose text is the path of the family's content drawing. The
// content object is not owned and stays null until the content catalogue supplies one.
class PnDataPfTableRef {
public:
  // 15 for a null table, the old pointer staying; otherwise 0.
  void initialize(int& status, PnDataRawTable* table);
  void clear() { m_table = nullptr; }
  PnDataRawTable* getTable() const { return m_table; }
  const PnDataField* getContentObject() const { return m_contentObject; }
  void setContentObject(const PnDataField* object) { m_contentObject = object; }

private:
  const PnDataField* m_contentObject = nullptr;
  PnDataRawTable* m_table = nullptr;
};
