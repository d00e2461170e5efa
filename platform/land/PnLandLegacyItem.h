// PnLandLegacyItem.h — the land module's label item that old drawings kept inside the objects they label.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ox/OxRxObject.h"
#include "ox/OxadErrorStatus.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttributeBin.h"

class OxDbDwgFiler;

// Before labels were objects of their own, an annotated object carried a list of these
// items in its record: each holds the label's values (style, anchor, placement, reference
// alignment, ...) by attribute id and reads and writes its own part of the owner's record.
// The owner keeps them until it turns them into labels.
class PnLandLegacyItem : public OxRxObject, public IPnAttributeBin {
  OX_DECLARE_MEMBERS(PnLandLegacyItem)
public:
  PnLandLegacyItem();
  ~PnLandLegacyItem() override;

  // IPnAttributeBin: the values the item holds; an id it does not hold answers 0.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  // 0 for id 0.
  int setAttribute(const PnAttribute& attribute, void* context) override;
  std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t id) const override;
  void doAttributeAction(int) override {}
  // The ids of the values it holds, in id order; for templates the same.
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override { m_values.appendIds(ids); }
  void listTemplateFields(const PnvNameTemplateContext&, std::vector<std::uint32_t>& ids) const override {
    listAttributeIds(ids);
  }

  std::size_t valueCount() const { return m_values.size(); }

  // The item's record inside its owner's record, at the owner's record version: its
  // values. Reading replaces them; a damaged record leaves the item as it was and stops
  // at the filer's first error, its count checked against the data left.
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer, std::int16_t version);
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer, std::int16_t version) const;
  // The fewest bytes an item's record takes (no values).
  static std::size_t minRecordBytes();

private:
  PnAttributeBin m_values;
};
