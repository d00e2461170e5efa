// PnDbPartSizeFilter.h — a size filter of a parts-list family item.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "parts/PnTypedOpen.h"
#include "ox/OxDbObjectId.h"
#include "pnv/PnDbXTreeNode.h"
#include "siblings/PnPayItemId.h"
#include "win/WinGuid.h"

class PnDataField;
class PnNetworkPartRecord;

// One size of a part family offered by a parts list, a child of its family item: a part
// data record with the catalog values that select the size (plus fields written onto
// parts at run time), the style, rule set and render material of parts of this size, and
// its pay items. Holds its data itself (no implementation object). Stored in drawings as
// "PN_PART_SIZE_FILTER".
class PnDbPartSizeFilter : public PnDbXTreeNode, public PnTypedOpen<PnDbPartSizeFilter> {
  PN_DECLARE_MEMBERS(PnDbPartSizeFilter)
  PN_DECLARE_OBJECT_VERSION()
public:
  // Records above this version carry the order index, the ids and (below) pay items.
  static constexpr std::int16_t kLastVersionWithoutIds = 335;
  static constexpr std::int16_t kFirstVersionWithPayItems = 744;
  // The module's resource string holding the class's COM class id.
  static constexpr int kClassIdStringId = 1163;

  PnDbPartSizeFilter();
  ~PnDbPartSizeFilter() override;

  static std::int16_t getCurrentVersion() { return gCurrentVersion; }
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;

  // Accessors: getters answer the stored value; setters compare first and ask for write
  // access only for another value.
  std::int32_t getOrderIndex() const { return m_orderIndex; }
  Oxad::ErrorStatus setOrderIndex(std::int32_t orderIndex);
  OxDbObjectId getStyleId() const { return m_styleId; }
  Oxad::ErrorStatus setStyleId(const OxDbObjectId& id);
  OxDbObjectId getRuleSetId() const { return m_ruleSetId; }
  Oxad::ErrorStatus setRuleSetId(const OxDbObjectId& id);
  OxDbObjectId getMaterialId() const { return m_materialId; }
  Oxad::ErrorStatus setMaterialId(const OxDbObjectId& id);
  std::vector<PnPayItemId> getPayItems() const { return m_payItems; }
  Oxad::ErrorStatus setPayItems(const std::vector<PnPayItemId>& payItems);

  // The owned record itself (no access check).
  PnNetworkPartRecord* getPartDataRecord() const { return m_record.get(); }
  int getPartDataFieldCount() const;
  // Copies field `index` of the record into `field` (a header of its own and the value):
  // -201 for an empty record or an index not below the count, 15 for a negative index,
  // 0 otherwise (also for a field without header, which copies nothing).
  int getPartDataField(int index, PnDataField& field) const;
  // Write access; appends a copy through the record's add operation and answers its
  // status (0 without a record).
  int addPartDataField(const PnDataField& field);
  // Write access; removes the record's field of that key: -211 when there is none.
  int removePartDataField(int contextId, int index);

  // The catalog's names for the same: the field count, a deep copy of the field at a
  // position (status as getPartDataField), removing a field by key, adding a field.
  int getCatalogFieldCount() const { return getPartDataFieldCount(); }
  void getCatalogField(int& status, int position, PnDataField& field) const { status = getPartDataField(position, field); }
  void partDataRecordForWrite(int& status, int contextId, int index) { status = removePartDataField(contextId, index); }
  void setPartDataValue(int& status, const PnDataField& field) { status = addPartDataField(field); }

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

private:
  // A material reference read from a drawing: a land material style stands for the
  // material it carries (the global one when it carries none); no material at all
  // becomes the global material of the rule set's drawing.
  void resolveMaterialRead();
  // Pay items read item by item: a count larger than the record can hold, or the first
  // filer error, ends the list.
  void readPayItems(OxDbDwgFiler* filer, std::int16_t version);

  std::int32_t m_orderIndex = 0;
  std::unique_ptr<PnNetworkPartRecord> m_record;
  OxDbObjectId m_materialId;
  OxDbObjectId m_ruleSetId;
  OxDbObjectId m_styleId;
  std::vector<PnPayItemId> m_payItems;
};
