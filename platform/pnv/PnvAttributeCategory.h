// PnvAttributeCategory.h — the base module's category object: a named category of attributes and settings of one drawing.
#pragma once
#include <cstdint>
#include <string>

#include "ev/EvRmCString.h"
#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// What a property display or a table style editor asks of an object to know where its
// attributes belong: a category name ("PnPipeNetwork" for the network module) built for
// one drawing, whose command-settings node of that name holds the category's settings
// (units, precisions and the like the module keeps for the drawing). A plain value.
class PnvAttributeCategory {
public:
  PnvAttributeCategory() = default;
  // For `db`, the working drawing when null.
  PnvAttributeCategory(OxDbDatabase* db, std::wstring name);

  OxDbDatabase* database() const { return m_database; }
  const std::wstring& name() const { return m_name; }
  // Made for a drawing and with a name.
  bool isValid() const { return m_database != nullptr && !m_name.empty(); }
  // The drawing's settings node of the category (never made here; null when missing).
  OxDbObjectId settingsNodeId() const;
  // A text setting of the category's node; false, `value` untouched, without one.
  bool getString(std::uint32_t attributeId, EvRmCString& value) const;

private:
  OxDbDatabase* m_database = nullptr;
  std::wstring m_name;
};
