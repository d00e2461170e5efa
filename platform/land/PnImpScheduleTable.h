// PnImpScheduleTable.h — the implementation base of schedule tables: sources, columns, cells, layout and filing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ev/PnImpGeo.h"
#include "land/PnLandTableDrawable.h"
#include "land/PnTableSegmentData.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"

class PnDbScheduleTable;

// One entry of a table's named references: a name, the object and a value.
struct PnScheduleNamedReference {
  std::wstring name;
  OxDbObjectId id;
  std::int32_t value = 0;
  bool operator==(const PnScheduleNamedReference&) const = default;
};

// Holds what every schedule table keeps: its type code (the style context it was made
// for), the id of a table it is linked to (a linked table shows that table's contents
// and gathers nothing itself), its sources and chosen objects (ordered, each once), its
// columns, the cell store (per column the heading, then one text per entry), the title,
// where it stands and its text height. Table classes derive from it and fill the hooks:
// which cells the sources give, which objects the table depends on, which sources it
// accepts, its kind, and the table-level text.
//
// Update runs buildCells; when the refresh flag is set (the default) the table is then
// laid out again into its drawable: a title row, a heading row and one row per entry,
// each row as high as its tallest cell's lines.
//
// Records: a record version of its own after the base record; the cell store is filed
// too, so a reopened table shows what it showed when saved.
class PnImpScheduleTable : public PnImpGeo {
  OX_DECLARE_MEMBERS(PnImpScheduleTable)
public:
  static constexpr std::uint16_t kRecordVersion = 1;
  static constexpr double kDefaultTextHeight = 2.5;

  PnImpScheduleTable() = default;
  explicit PnImpScheduleTable(std::uint32_t typeCode) : m_typeCode(typeCode) {}
  PnImpScheduleTable(const PnImpScheduleTable& other);
  PnImpScheduleTable& operator=(const PnImpScheduleTable& other);
  ~PnImpScheduleTable() override = default;

  // --- Data (the database object checks access before it reaches these). -------------
  std::uint32_t typeCode() const { return m_typeCode; }
  void setTypeCode(std::uint32_t code) { m_typeCode = code; }
  const OxDbObjectId& linkId() const { return m_linkId; }
  void setLinkId(const OxDbObjectId& id) { m_linkId = id; }
  const std::vector<OxDbObjectId>& sources() const { return m_sources; }
  // False (nothing added) for the null id or one already there.
  bool addSource(const OxDbObjectId& id);
  void clearSources() { m_sources.clear(); }
  const std::vector<OxDbObjectId>& chosenParts() const { return m_chosenParts; }
  bool addChosenPart(const OxDbObjectId& id);
  const std::vector<std::unique_ptr<PnTableSegmentData>>& columns() const { return m_columns; }
  void addColumn(std::unique_ptr<PnTableSegmentData> column) { m_columns.push_back(std::move(column)); }
  void clearColumns() { m_columns.clear(); }
  const std::vector<std::vector<std::wstring>>& cells() const { return m_cells; }
  std::vector<std::vector<std::wstring>>& cells() { return m_cells; }
  bool refreshFlag() const { return m_refresh; }
  void setRefreshFlag(bool refresh) { m_refresh = refresh; }
  const std::wstring& title() const { return m_title; }
  void setTitle(std::wstring title) { m_title = std::move(title); }
  const OxGePoint3d& position() const { return m_position; }
  void setPosition(const OxGePoint3d& point) { m_position = point; }
  double textHeight() const { return m_textHeight; }
  void setTextHeight(double height) { m_textHeight = height > 0.0 ? height : kDefaultTextHeight; }
  const std::vector<PnScheduleNamedReference>& namedReferences() const { return m_namedReferences; }
  std::vector<PnScheduleNamedReference>& namedReferences() { return m_namedReferences; }
  // The last layout; a table read from a file is laid out on the first request (null
  // without cells or with the refresh flag off).
  std::shared_ptr<const PnLandTableDrawable> drawable() const;

  // --- What table classes fill. --------------------------------------------------------
  // The table's kind (what it lists); the base has none: 0, and setting answers
  // eNotApplicable.
  virtual std::uint32_t kind() const { return 0; }
  virtual Oxad::ErrorStatus setKind(std::uint32_t) { return Oxad::eNotApplicable; }
  // Rebuilds the cell store; the base gives every column its heading alone (nothing when
  // linked), then refreshes when the flag is set.
  virtual void buildCells();
  // Appends the ids whose change must update the table: the base's own are the linked
  // table's id.
  virtual void collectReferences(std::vector<OxDbObjectId>& ids) const;
  // Opens the source for read: its status; the base accepts any object and writes its id.
  virtual Oxad::ErrorStatus resolveSource(const OxDbObjectId& source, OxDbObjectId& id) const;
  // The text of an index: a column's heading for an index of a column, the title for any
  // other index.
  virtual std::wstring tableText(int index) const;
  // Rebuilds the list of named references: the base's is the linked table ("LinkedTable")
  // when there is one. The number of entries the class added.
  virtual int buildNamedReferences();
  // Copies the table settings (columns, title, text height, refresh flag) to another
  // table; eInvalidInput for a null target, else the target's write status.
  virtual Oxad::ErrorStatus copySettingsTo(PnDbScheduleTable* target) const;

  // Lays the cell store out into a new drawable (the cache of the layout).
  void refresh() const;
  // Rebuilds the cells (and, with the refresh flag, the layout).
  void update() { buildCells(); }

  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

private:
  void assignTableData(const PnImpScheduleTable& other);

  std::uint32_t m_typeCode = 0;
  OxDbObjectId m_linkId;
  std::vector<OxDbObjectId> m_sources;
  std::vector<OxDbObjectId> m_chosenParts;
  std::vector<std::unique_ptr<PnTableSegmentData>> m_columns;
  std::vector<std::vector<std::wstring>> m_cells;
  bool m_refresh = true;
  std::wstring m_title;
  OxGePoint3d m_position;
  double m_textHeight = kDefaultTextHeight;
  std::vector<PnScheduleNamedReference> m_namedReferences;
  mutable std::shared_ptr<const PnLandTableDrawable> m_drawable;
};
