// PnDbPipeAndStructureTable.h — the schedule table of pipes and structures.
#pragma once
#include <cstdint>
#include <string>

#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelClassPattern.h"
#include "land/PnDbScheduleTable.h"
#include "pnv/PnvAttributeCategory.h"

class OxDbDatabase;

// Lists pipes or structures, one row per part: by its kind, the pipes (0) or structures
// (2) of its source networks, or chosen pipes (1) or structures (3). Its columns come
// from the table base; a cell shows the column's text resolved against the part. It
// checks access and forwards to PnImpPipeAndStructureTable, which holds its kind and
// files it. Stored in drawings as "PN_PIPE_STRUCTURE_TABLE".
class PnDbPipeAndStructureTable : public PnDbScheduleTable {
  PN_DECLARE_MEMBERS(PnDbPipeAndStructureTable)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbPipeAndStructureTable)
public:
  // The style contexts of pipe tables (kinds 0, 1; also the type code of every new
  // table) and of structure tables (kinds 2, 3).
  static constexpr std::uint32_t kPipeTableContext = 332;
  static constexpr std::uint32_t kStructureTableContext = 335;
  enum Kind : std::uint32_t { kNetworkPipes = 0, kChosenPipes = 1, kNetworkStructures = 2, kChosenStructures = 3 };
  // The attribute category every table's attributes are listed under.
  static constexpr const wchar_t* kCategoryName = L"PnPipeNetwork";

  PnDbPipeAndStructureTable() : PnDbPipeAndStructureTable(kPipeTableContext) {}
  explicit PnDbPipeAndStructureTable(std::uint32_t contextCode) : PnDbScheduleTable(contextCode) {}
  ~PnDbPipeAndStructureTable() override = default;

  // A new table of the context code from the host's heap (the argument is the table
  // base's and not read here); null when the host refuses the allocation.
  static PnDbPipeAndStructureTable* create(std::uint32_t contextCode, std::int32_t argument);

  // R: the kind (0 without read access). W: any value is stored.
  std::uint32_t getKind() const;
  Oxad::ErrorStatus setKind(std::uint32_t kind);
  // R: the style context of the table's kind (332, 335; 0 for an unknown kind).
  std::uint32_t getStyleContext() const;
  static std::uint32_t styleContextOf(std::uint32_t kind);
  // The category the table's attributes belong to: the base module's category object of
  // kCategoryName built for the table's drawing (the working drawing when it is in none).
  PnvAttributeCategory getAttributeCategory() const;
  OxDbDatabase* getCategoryDatabase() const;

  // W: the table becomes a persistent reactor of each network it lists (the source
  // networks of kinds 0 and 2, the networks of the chosen parts of kinds 1 and 3), so that
  // their changes reach it; a network it is one of already, or that cannot be opened for
  // write, is left as it is. eNotInDatabase for a table outside a drawing. An update of a
  // table in a drawing registers it.
  Oxad::ErrorStatus registerOnNetworks();
  // A network the table lists reports a change (reason 1, not while undoing): the table's
  // graphics are marked out of date and its rows rebuilt, so that it shows the network as
  // it is now; a table told as a reactor (open for notify) takes a write opening of its
  // own for the step, and stays as it was when it cannot. Other objects and reasons
  // change nothing.
  Oxad::ErrorStatus onReferencedObjectChanged(const OxDbObject* object, int reason);
  void modified(const OxDbObject* object) override;

protected:
  PnImpObj* newImplementation() const override;
  void updated() override;

private:
  void markOutOfDate();
};
