// PartSizeFinder.h — the parts-list size filter of a carried part's definition, found by its catalog size.
#pragma once
#include <map>

#include "catalog/PnDataList.h"
#include "catalog/PnDataRecord.h"
#include "ev/EvRmCString.h"
#include "ox/OxDbObjectId.h"
#include "partslist/PnDbPartFamilyItem.h"

// Made on the stack for one parts list by a pass that carries parts into a network: for
// each part definition it finds the size filter whose catalog size is the part's, in two
// stages (the family item by catalog identity, then the size filter by the catalog record
// the part manager resolves for it), and the style the filter names. Answers are kept per
// part definition, and resolved size records per size filter, for the finder's life; a
// definition whose search failed is searched again.
class PartSizeFinder : public PnDataList, public PnDbPartFamilyItem::PartSizeTester {
public:
  explicit PartSizeFinder(const OxDbObjectId& partsListId) : m_partsListId(partsListId) {}
  ~PartSizeFinder() override = default;

  // True when a size filter was found: then `sizeFilterId` is it and `styleId` its style
  // (null when the filter does not open).
  bool find(const OxDbObjectId& partDefId, OxDbObjectId& sizeFilterId, OxDbObjectId& styleId);
  // The match of the current part record in the parts list.
  bool findInPartsList(OxDbObjectId& sizeFilterId);
  // The record's Catalog_BasicTableRowID text (context 211, index 0, a string).
  static bool getBasicTableRowId(const PnDataRecord& record, EvRmCString& text);
  static OxDbObjectId getStyleIdOfSizeFilter(const OxDbObjectId& sizeFilterId);
  // A candidate is the part's size when its row id equals the part's (without case) or,
  // for a part without row id, when every size field of the part (inner diameter, height
  // and width, and the basic-table and fixed-list fields) equals the candidate's first
  // field of its context.
  bool test(const OxDbObjectId& sizeFilterId, const PnDataRecord& candidate) override;

private:
  OxDbObjectId m_partsListId;
  EvRmCString m_rowId;
  // The current part's catalog record, a copy of its definition's (null without one).
  const PnDataRecord* m_partRecord = nullptr;
  PnDataRecord m_partRecordCopy;
  std::map<OxDbObjectId, OxDbObjectId> m_answers;
  PnDbPartFamilyItem::ResolvedSizes m_resolvedSizes;
};
