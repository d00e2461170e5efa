// PnTableCellComponentsData.h — a schedule table column whose cells are built from text components.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "land/PnTableSegmentData.h"

// One text component of a cell: the attribute it shows and its text (with fields).
struct PnTableCellComponent {
  std::uint32_t attributeId = 0;
  std::wstring text;
  bool operator==(const PnTableCellComponent&) const = default;
};

// A column whose cell text is composed, component by component, by the table class
// (multi-valued attributes give one line per value).
class PnTableCellComponentsData : public PnTableSegmentData {
public:
  using PnTableSegmentData::PnTableSegmentData;

  const std::vector<PnTableCellComponent>& components() const { return m_components; }
  void addComponent(std::uint32_t attributeId, std::wstring text) { m_components.push_back({attributeId, std::move(text)}); }

  std::unique_ptr<PnTableSegmentData> clone() const override { return std::make_unique<PnTableCellComponentsData>(*this); }
  std::uint8_t columnKind() const override { return kComponentsColumn; }
  void writeFields(OxDbDwgFiler* filer) const override;
  bool readFields(OxDbDwgFiler* filer) override;

private:
  std::vector<PnTableCellComponent> m_components;
};
