// PnDbScheduleTable.h — the land module's base of schedule tables.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ev/PnDbGeo.h"
#include "land/PnImpScheduleTable.h"

class PnTableSegmentData;

// Tables that list objects with one row per object and one column per value. It checks
// access and forwards to PnImpScheduleTable (or the implementation class a derived
// class pairs with itself): readers need read access and answer a neutral value without
// it, writers need write access and answer the check's status. Table classes fill the
// implementation's hooks; update runs them.
class PnDbScheduleTable : public PnDbGeo {
  OX_DECLARE_MEMBERS(PnDbScheduleTable)
public:
  // A new table's type code: the style context it is made for (its implementation takes
  // it when first made).
  explicit PnDbScheduleTable(std::uint32_t typeCode = 0) : m_initialTypeCode(typeCode) {}
  ~PnDbScheduleTable() override = default;

  // --- Reads (R). ------------------------------------------------------------------------
  std::uint32_t getTypeCode() const;
  OxDbObjectId getLinkId() const;
  std::vector<OxDbObjectId> getSources() const;
  std::vector<OxDbObjectId> getChosenParts() const;
  int getColumnCount() const;
  // The cell store: per column its heading, then one text per entry.
  std::vector<std::vector<std::wstring>> getCells() const;
  // A column's heading for a column index, the table-level text for any other.
  std::wstring getTableText(int index) const;
  std::wstring getTitle() const;
  OxGePoint3d getPosition() const;
  std::vector<PnScheduleNamedReference> getNamedReferences() const;
  std::shared_ptr<const PnLandTableDrawable> getDrawable() const;
  // The ids whose change must update the table.
  void collectReferences(std::vector<OxDbObjectId>& ids) const;
  // A source's acceptable object (its id into `id`); the open status of the source.
  Oxad::ErrorStatus resolveSource(const OxDbObjectId& source, OxDbObjectId& id) const;
  Oxad::ErrorStatus copySettingsTo(PnDbScheduleTable* target) const;

  // --- Writes (W). -----------------------------------------------------------------------
  Oxad::ErrorStatus setTypeCode(std::uint32_t code);
  Oxad::ErrorStatus setLinkId(const OxDbObjectId& id);
  // eInvalidInput (nothing added) for the null id or one the table holds.
  Oxad::ErrorStatus addSource(const OxDbObjectId& id);
  Oxad::ErrorStatus clearSources();
  Oxad::ErrorStatus addChosenPart(const OxDbObjectId& id);
  Oxad::ErrorStatus addColumn(std::unique_ptr<PnTableSegmentData> column);
  Oxad::ErrorStatus setColumns(std::vector<std::unique_ptr<PnTableSegmentData>> columns);
  Oxad::ErrorStatus setTitle(const std::wstring& title);
  Oxad::ErrorStatus setPosition(const OxGePoint3d& point);
  Oxad::ErrorStatus setTextHeight(double height);
  Oxad::ErrorStatus setRefreshFlag(bool refresh);
  // Rebuilds the cells and the layout (the table class's buildCells), then tells the
  // table class (updated).
  Oxad::ErrorStatus update();
  // Rebuilds the named references; the number the table class added (-1 without write
  // access).
  int buildNamedReferences();

protected:
  PnImpObj* newImplementation() const override;
  std::uint32_t initialTypeCode() const { return m_initialTypeCode; }
  // Runs after update has rebuilt the table, in the same write opening: table classes
  // keep up what depends on the rebuilt contents (the base: nothing).
  virtual void updated() {}

private:
  template <class Change>
  Oxad::ErrorStatus change(Change change);

  std::uint32_t m_initialTypeCode;
};
