// PnvAttributeCategory.cpp — the category object of a drawing.
#include "pnv/PnvAttributeCategory.h"

#include <utility>

#include "ox/OxDbHostApplicationServices.h"
#include "pnv/PnvDrawingSettings.h"

// Ties a category name to one drawing and answers its settings through PnvDrawingSettings, after
// checking that both are present.
PnvAttributeCategory::PnvAttributeCategory(OxDbDatabase* db, std::wstring name)
    : m_database(db != nullptr ? db : oxdbHostApplicationServices()->workingDatabase()), m_name(std::move(name)) {}

OxDbObjectId PnvAttributeCategory::settingsNodeId() const {
  if (!isValid()) return OxDbObjectId();
  return PnvDrawingSettings::nodeId(m_database, EvRmCString(m_name), false);
}

bool PnvAttributeCategory::getString(std::uint32_t attributeId, EvRmCString& value) const {
  // The validity test comes first, so without a drawing or a name the settings are not asked and
  // the value stays untouched.
  return isValid() && PnvDrawingSettings::getString(m_database, EvRmCString(m_name), attributeId, value);
}
