// PnTableCellComponentsData.cpp — filing of component columns.
#include "land/PnTableCellComponentsData.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"

// Files a component column as the base column's fields, a 32-bit count, then an id and a text for
// each component. Reading follows the same order, so a change to one side needs the same change in
// the other.
void PnTableCellComponentsData::writeFields(OxDbDwgFiler* filer) const {
  PnTableSegmentData::writeFields(filer);
  filer->writeUInt32(static_cast<std::uint32_t>(m_components.size()));
  for (const PnTableCellComponent& component : m_components) {
    filer->writeUInt32(component.attributeId);
    filer->writeString(component.text);
  }
}

bool PnTableCellComponentsData::readFields(OxDbDwgFiler* filer) {
  if (!PnTableSegmentData::readFields(filer)) return false;
  std::uint32_t count = 0;
  // Each component is at least an id and a string's length.
  if (filer->readUInt32(&count) != Oxad::eOk || !oxdbCheckCount(filer, count, 8)) return false;
  // Components gather in a local list, so a read that fails part-way leaves m_components as it
  // was; a count of zero empties it.
  std::vector<PnTableCellComponent> read;
  for (std::uint32_t i = 0; i < count; ++i) {
    PnTableCellComponent component;
    if (filer->readUInt32(&component.attributeId) != Oxad::eOk || filer->readString(&component.text) != Oxad::eOk)
      return false;
    read.push_back(std::move(component));
  }
  m_components = std::move(read);
  return true;
}
