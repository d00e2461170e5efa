// PnImpPipeAndStructureTable.h — the data, cells and filing of pipe and structure tables.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "land/PnImpScheduleTable.h"
#include "land/PnTableCellComponentsData.h"

class OxDbDatabase;
class PnDbStructure;

// The implementation half of the split: made by class, it holds the table's kind after
// the table base's data and files it after the base's record. It fills the table base's
// hooks: the cells of every column (one per listed part, in source order and, for
// networks, in the network's part order), the objects the table depends on, the sources
// it accepts, its named references (the chosen parts) and its table-level text.
//
// A pipe cell is the column's content text resolved against the pipe. A structure cell
// is composed from the column's components (only component columns give structure
// cells): a component of a connected-pipe list attribute gives one line per entry (its
// text resolved for that entry, empty results left out), any other component its text
// resolved against the structure, appended without a separator.
class PnImpPipeAndStructureTable : public PnImpScheduleTable {
  PN_DECLARE_MEMBERS(PnImpPipeAndStructureTable)
public:
  // The connected-pipe list attributes whose components give one line per entry.
  static constexpr std::uint32_t kListAttributes[] = {0x1905D124, 0x1905D125, 0x1905D126, 0x1905D133};
  // The line separator of a cell's entries.
  static constexpr const wchar_t* kLineSeparator = L"\r\n";

  PnImpPipeAndStructureTable() : PnImpScheduleTable(332) {}
  explicit PnImpPipeAndStructureTable(std::uint32_t typeCode) : PnImpScheduleTable(typeCode) {}
  ~PnImpPipeAndStructureTable() override = default;

  std::uint32_t kind() const override { return m_kind; }
  Oxad::ErrorStatus setKind(std::uint32_t kind) override {
    m_kind = kind;
    return Oxad::eOk;
  }

  void buildCells() override;
  void collectReferences(std::vector<OxDbObjectId>& ids) const override;
  // Opens the source as an entity: the open status (eWasProxy, eNotThatKindOfClass for a
  // non-entity); an object the kind accepts has its id written. eOk whether or not it fits.
  Oxad::ErrorStatus resolveSource(const OxDbObjectId& source, OxDbObjectId& id) const override;
  // The base's text; outside the columns resolved against the first listed part.
  std::wstring tableText(int index) const override;
  // The base's references, then for kinds 1 and 3 one per chosen part (empty name, the
  // part, 0): the number of chosen parts.
  int buildNamedReferences() override;
  // The base's copy; a pipe and structure table target takes the kind too.
  Oxad::ErrorStatus copySettingsTo(PnDbScheduleTable* target) const override;

  // The cell of one structure for a component column.
  static std::wstring structureCell(const PnDbStructure& structure, const std::vector<PnTableCellComponent>& components);

  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

private:
  // The part whose values table-level text shows: the first pipe or structure of the
  // first source network, or the first source itself; null when there is none.
  OxDbObjectId firstListedPart() const;

  std::uint32_t m_kind = 0;
};
