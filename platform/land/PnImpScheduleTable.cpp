// PnImpScheduleTable.cpp — schedule table data, layout and filing.
#include "land/PnImpScheduleTable.h"

#include <algorithm>

#include "ev/EvClassReadScope.h"
#include "land/PnDbScheduleTable.h"
#include "land/PnTableCellComponentsData.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxDbObject.h"
#include "ox/OxRxClass.h"

// Keeps a schedule table's columns, cell texts and sources, lays them out as lines and texts, and
// files them. Cells are lists per column, with the heading first and the entries after it.
// buildCells or a read fills the cells, refresh turns them into a drawable, and drawable() makes
// that layout late when none is held yet. The layout is derived data: it is shared between copies,
// replaced as a whole and not filed. A table linked to another keeps the cells it has instead of
// building them from its columns.
OX_DEFINE_MEMBERS(PnImpScheduleTable, PnImpGeo)

namespace {

// Layout proportions, in text heights.
constexpr double kLineSpacing = 1.6;
constexpr double kMargin = 0.5;
constexpr double kCharacterWidth = 0.7;

// Splits at each CR LF pair only; a lone line feed stays inside its line. The result has at least
// one line: empty text gives one empty line, and "A\r\n" gives "A" and an empty line, which still
// takes up height in the layout.
std::vector<std::wstring> splitLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(L"\r\n", start);
    lines.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    if (end == std::wstring::npos) return lines;
    start = end + 2;
  }
}

void writeIds(OxDbDwgFiler* filer, const std::vector<OxDbObjectId>& ids) {
  filer->writeUInt32(static_cast<std::uint32_t>(ids.size()));
  for (const OxDbObjectId& id : ids) filer->writeSoftPointerId(id);
}

// Reads what writeIds wrote. The count is checked before the loop, so a damaged count cannot drive
// it; on false the list may be partly filled, which is why callers read into a scratch table.
bool readIds(OxDbDwgFiler* filer, std::vector<OxDbObjectId>& ids) {
  std::uint32_t count = 0;
  if (filer->readUInt32(&count) != Oxad::eOk || !oxdbCheckCount(filer, count, 4)) return false;
  ids.clear();
  for (std::uint32_t i = 0; i < count; ++i) {
    OxDbSoftPointerId id;
    if (filer->readSoftPointerId(&id) != Oxad::eOk) return false;
    ids.push_back(id);
  }
  return true;
}

// The kind byte written ahead of the column's fields picks the class that reads them. An unknown
// kind has to end the read, since the length of its fields, and so the start of the next column,
// is not known.
std::unique_ptr<PnTableSegmentData> readColumn(OxDbDwgFiler* filer) {
  std::uint8_t kind = 0;
  if (filer->readUInt8(&kind) != Oxad::eOk) return nullptr;
  std::unique_ptr<PnTableSegmentData> column;
  if (kind == PnTableSegmentData::kPlainColumn)
    column = std::make_unique<PnTableSegmentData>();
  else if (kind == PnTableSegmentData::kComponentsColumn)
    column = std::make_unique<PnTableCellComponentsData>();
  else {
    filer->setError(Oxad::eInvalidInput, L"a schedule table column of kind " + std::to_wstring(kind) + L" is unknown");
    return nullptr;
  }
  return column->readFields(filer) ? std::move(column) : nullptr;
}

}  // namespace

// The base part starts fresh here and is left alone by the assignment below; copyFrom is the way
// that copies the base data too.
PnImpScheduleTable::PnImpScheduleTable(const PnImpScheduleTable& other) : PnImpGeo() { assignTableData(other); }

PnImpScheduleTable& PnImpScheduleTable::operator=(const PnImpScheduleTable& other) {
  if (this != &other) assignTableData(other);
  return *this;
}

void PnImpScheduleTable::assignTableData(const PnImpScheduleTable& other) {
  m_typeCode = other.m_typeCode;
  m_linkId = other.m_linkId;
  m_sources = other.m_sources;
  m_chosenParts = other.m_chosenParts;
  m_columns.clear();
  // Columns are owned singly, so each is cloned and the two tables can change theirs
  // independently.
  for (const auto& column : other.m_columns) m_columns.push_back(column->clone());
  m_cells = other.m_cells;
  m_refresh = other.m_refresh;
  m_title = other.m_title;
  m_position = other.m_position;
  m_textHeight = other.m_textHeight;
  m_namedReferences = other.m_namedReferences;
  // Both tables share one finished layout. That holds because it is const once stored: refresh
  // puts a new one in place and does not edit the old.
  m_drawable = other.m_drawable;
}

// Lays the table out on demand, as after a read. With the refresh flag off or no cells, it returns
// what is held, which may be null.
std::shared_ptr<const PnLandTableDrawable> PnImpScheduleTable::drawable() const {
  if (m_drawable == nullptr && m_refresh && !m_cells.empty()) refresh();
  return m_drawable;
}

// Keeps the list free of null and repeated ids, in order of adding; false means nothing was added.
bool PnImpScheduleTable::addSource(const OxDbObjectId& id) {
  if (id.isNull() || std::find(m_sources.begin(), m_sources.end(), id) != m_sources.end()) return false;
  m_sources.push_back(id);
  return true;
}

bool PnImpScheduleTable::addChosenPart(const OxDbObjectId& id) {
  if (id.isNull() || std::find(m_chosenParts.begin(), m_chosenParts.end(), id) != m_chosenParts.end()) return false;
  m_chosenParts.push_back(id);
  return true;
}

void PnImpScheduleTable::buildCells() {
  if (!m_linkId.isNull()) return;
  m_cells.clear();
  // Each list starts with the column's heading alone, so the table has no entry rows at this
  // point.
  for (const auto& column : m_columns) m_cells.push_back({column->text(false)});
  if (m_refresh) refresh();
}

void PnImpScheduleTable::collectReferences(std::vector<OxDbObjectId>& ids) const {
  if (!m_linkId.isNull()) ids.push_back(m_linkId);
}

// Opens the source only to confirm that it can be opened and to take its id; on failure `id` is
// untouched.
Oxad::ErrorStatus PnImpScheduleTable::resolveSource(const OxDbObjectId& source, OxDbObjectId& id) const {
  OxDbObject* object = nullptr;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(object, source, OxDb::kForRead); es != Oxad::eOk) return es;
  id = object->objectId();
  object->close();
  return Oxad::eOk;
}

// An index outside the columns, such as the -1 that refresh passes, asks for the title.
std::wstring PnImpScheduleTable::tableText(int index) const {
  if (index >= 0 && static_cast<std::size_t>(index) < m_columns.size()) return m_columns[index]->text(false);
  return m_title;
}

// Rebuilt from the link on each call, so repeated calls add no duplicates; returns the number of
// entries, 0 or 1.
int PnImpScheduleTable::buildNamedReferences() {
  m_namedReferences.clear();
  if (m_linkId.isNull()) return 0;
  m_namedReferences.push_back({L"LinkedTable", m_linkId, 0});
  return 1;
}

Oxad::ErrorStatus PnImpScheduleTable::copySettingsTo(PnDbScheduleTable* target) const {
  if (target == nullptr) return Oxad::eInvalidInput;
  std::vector<std::unique_ptr<PnTableSegmentData>> columns;
  for (const auto& column : m_columns) columns.push_back(column->clone());
  // The columns go first because the target may refuse them, and then its title and text height
  // stay as they were. The target gets clones, as it takes ownership.
  if (const Oxad::ErrorStatus es = target->setColumns(std::move(columns)); es != Oxad::eOk) return es;
  target->setTitle(m_title);
  target->setTextHeight(m_textHeight);
  return target->setRefreshFlag(m_refresh);
}

void PnImpScheduleTable::refresh() const {
  auto drawable = std::make_shared<PnLandTableDrawable>();
  const double h = m_textHeight;
  const double margin = kMargin * h;
  // The title shows as the table class resolves it.
  const std::wstring title = m_title.empty() ? std::wstring() : tableText(-1);
  // Rows: the title (when there is one), the headings, then the entries.
  std::size_t entryRows = 0;
  // The longest list sets the row count, less its heading: lists of 4 and 2 cells give 3 entry
  // rows. An empty list counts as 0, since size() - 1 would wrap around.
  for (const auto& list : m_cells) entryRows = std::max(entryRows, list.empty() ? 0 : list.size() - 1);
  const std::size_t columns = m_cells.size();
  std::vector<double> widths(columns, 0.0);
  for (std::size_t c = 0; c < columns; ++c) {
    // A positive width set on the column wins. Otherwise the longest line decides: with h = 2, ten
    // characters take 10 * 0.7 * 2 plus margins of 2 * 1, which is 16.
    double width = c < m_columns.size() ? m_columns[c]->width() : 0.0;
    if (width <= 0.0)
      for (const std::wstring& cell : m_cells[c])
        for (const std::wstring& line : splitLines(cell))
          width = std::max(width, static_cast<double>(line.size()) * kCharacterWidth * h + 2.0 * margin);
    // Leaves room for at least one text height between the margins, so an empty column does not
    // collapse.
    widths[c] = std::max(width, 2.0 * margin + h);
  }
  double totalWidth = 0.0;
  for (const double width : widths) totalWidth += width;
  // A long title widens the frame but not `widths`; the last column takes up the extra space, as
  // its right edge is the frame.
  totalWidth = std::max(totalWidth, static_cast<double>(title.size()) * kCharacterWidth * h + 2.0 * margin);
  std::vector<double> rowHeights;
  if (!title.empty()) rowHeights.push_back(kLineSpacing * h + margin);
  for (std::size_t r = 0; r < entryRows + 1; ++r) {
    // Starting at 1 gives a row height even where no list reaches it. With h = 2, a row of two
    // lines is 2 * 1.6 * 2 + 1 = 7.4 high.
    std::size_t lines = 1;
    for (const auto& list : m_cells)
      if (r < list.size()) lines = std::max(lines, splitLines(list[r]).size());
    rowHeights.push_back(static_cast<double>(lines) * kLineSpacing * h + margin);
  }
  double totalHeight = 0.0;
  for (const double height : rowHeights) totalHeight += height;

  const double left = m_position.x, top = m_position.y, z = m_position.z;
  // The position is the upper left corner; the table grows to the right and downwards, so y
  // decreases.
  const double right = left + totalWidth, bottom = top - totalHeight;
  // The outer frame first (the highlight redraws it), then the row and column lines.
  drawable->addLine({left, top, z}, {right, top, z});
  drawable->addLine({right, top, z}, {right, bottom, z});
  drawable->addLine({right, bottom, z}, {left, bottom, z});
  drawable->addLine({left, bottom, z}, {left, top, z});
  double y = top;
  // Stops before the last row, whose lower edge is the frame's bottom line.
  for (std::size_t r = 0; r + 1 < rowHeights.size(); ++r) {
    y -= rowHeights[r];
    drawable->addLine({left, y, z}, {right, y, z});
  }
  // Column lines and cell texts start below the title row, which spans the full width.
  const double columnTop = title.empty() ? top : top - rowHeights.front();
  double x = left;
  for (std::size_t c = 0; c + 1 < columns; ++c) {
    x += widths[c];
    drawable->addLine({x, columnTop, z}, {x, bottom, z});
  }
  // Texts stand on the baseline of each line of their cell.
  if (!title.empty()) drawable->addText({left + margin, top - margin - h, z}, h, title);
  x = left;
  for (std::size_t c = 0; c < columns; ++c) {
    double rowTop = columnTop;
    for (std::size_t r = 0; r < entryRows + 1; ++r) {
      if (r < m_cells[c].size()) {
        // The first baseline lies one margin and one text height below the row's top, and later
        // ones step down by the line spacing used for the row heights. Empty lines draw nothing
        // but still step.
        double baseline = rowTop - margin - h;
        for (std::wstring& line : splitLines(m_cells[c][r])) {
          if (!line.empty()) drawable->addText({x + margin, baseline, z}, h, std::move(line));
          baseline -= kLineSpacing * h;
        }
      }
      // With a title, rowHeights holds the title row at index 0, so heading row r = 0 is found at
      // index 1.
      rowTop -= rowHeights[r + (title.empty() ? 0 : 1)];
    }
    x += widths[c];
  }
  // Stored only when complete; a caller still holding the former layout keeps it intact.
  m_drawable = std::move(drawable);
}

Oxad::ErrorStatus PnImpScheduleTable::copyFrom(const PnImpObj* source) {
  if (const Oxad::ErrorStatus es = PnImpGeo::copyFrom(source); es != Oxad::eOk) return es;
  const PnImpScheduleTable* other = PnImpScheduleTable::cast(source);
  if (other == nullptr) return Oxad::eInvalidInput;
  assignTableData(*other);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpScheduleTable::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpGeo::vexOutFields(filer, version); es != Oxad::eOk) return es;
  // The order from here on is the record's format and must match vexInFields. A change to it needs
  // a new record version. Named references and the layout are left out.
  filer->writeUInt16(kRecordVersion);
  filer->writeUInt32(m_typeCode);
  filer->writeSoftPointerId(m_linkId);
  writeIds(filer, m_sources);
  writeIds(filer, m_chosenParts);
  filer->writeUInt32(static_cast<std::uint32_t>(m_columns.size()));
  for (const auto& column : m_columns) {
    filer->writeUInt8(column->columnKind());
    column->writeFields(filer);
  }
  filer->writeUInt32(static_cast<std::uint32_t>(m_cells.size()));
  for (const auto& list : m_cells) {
    filer->writeUInt32(static_cast<std::uint32_t>(list.size()));
    for (const std::wstring& cell : list) filer->writeString(cell);
  }
  filer->writeBool(m_refresh);
  filer->writeString(m_title);
  filer->writePoint3d(m_position);
  filer->writeDouble(m_textHeight);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpScheduleTable::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, L"PnImpScheduleTable");
  if (const Oxad::ErrorStatus es = PnImpGeo::vexInFields(filer, version); es != Oxad::eOk) return es;
  std::uint16_t recordVersion = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt16(&recordVersion); es != Oxad::eOk) return es;
  if (recordVersion == 0 || recordVersion > kRecordVersion) {
    filer->setError(Oxad::eUnsupportedVersion,
                    L"a schedule table record of version " + std::to_wstring(recordVersion) + L" is not supported");
    return filer->filerStatus();
  }
  // Read into a copy so that a damaged record leaves the table as it was.
  PnImpScheduleTable read;
  OxDbSoftPointerId link;
  filer->readUInt32(&read.m_typeCode);
  filer->readSoftPointerId(&link);
  read.m_linkId = link;
  if (!readIds(filer, read.m_sources) || !readIds(filer, read.m_chosenParts)) return filer->filerStatus();
  std::uint32_t count = 0;
  if (filer->readUInt32(&count) != Oxad::eOk || !oxdbCheckCount(filer, count, 16)) return filer->filerStatus();
  for (std::uint32_t i = 0; i < count; ++i) {
    std::unique_ptr<PnTableSegmentData> column = readColumn(filer);
    // A column can refuse its fields without the filer holding an error; the fallback keeps that
    // from being returned as eOk.
    if (column == nullptr) return filer->filerStatus() != Oxad::eOk ? filer->filerStatus() : Oxad::eFilerError;
    read.m_columns.push_back(std::move(column));
  }
  if (filer->readUInt32(&count) != Oxad::eOk || !oxdbCheckCount(filer, count, 4)) return filer->filerStatus();
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t cells = 0;
    if (filer->readUInt32(&cells) != Oxad::eOk || !oxdbCheckCount(filer, cells, 4)) return filer->filerStatus();
    std::vector<std::wstring> list;
    for (std::uint32_t j = 0; j < cells; ++j) {
      std::wstring cell;
      if (filer->readString(&cell) != Oxad::eOk) return filer->filerStatus();
      list.push_back(std::move(cell));
    }
    read.m_cells.push_back(std::move(list));
  }
  filer->readBool(&read.m_refresh);
  filer->readString(&read.m_title);
  filer->readPoint3d(&read.m_position);
  filer->readDouble(&read.m_textHeight);
  // The four reads above ignore their own results, so this check must come before anything is
  // assigned to the table.
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  // Laid out on the first draw: the title may ask other objects, which a read must not open.
  read.m_drawable.reset();
  assignTableData(read);
  return Oxad::eOk;
}
