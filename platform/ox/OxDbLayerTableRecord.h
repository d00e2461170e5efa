// OxDbLayerTableRecord.h — a layer: name, colour index, on/off, frozen and locked.
#pragma once
#include <cstdint>

#include "ox/OxDbSymbolTableRecord.h"

// Entities name their layer by a hard pointer to one of these.
class OxDbLayerTableRecord : public OxDbSymbolTableRecord {
  OX_DECLARE_MEMBERS(OxDbLayerTableRecord)
public:
  static OxRxObject* create() { return new OxDbLayerTableRecord; }

  std::int16_t colorIndex() const { return m_colorIndex; }
  Oxad::ErrorStatus setColorIndex(std::int16_t index);
  bool isOff() const { return m_off; }
  Oxad::ErrorStatus setIsOff(bool off);
  bool isFrozen() const { return m_frozen; }
  Oxad::ErrorStatus setIsFrozen(bool frozen);
  // Entities on a locked layer cannot be opened for write.
  bool isLocked() const { return m_locked; }
  Oxad::ErrorStatus setIsLocked(bool locked);

  // Records from this version on hold the locked state; older ones read as unlocked.
  static constexpr std::int16_t kLockedVersion = 1;
  std::int16_t objectVersion() const override { return kLockedVersion; }
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  OxDbObjectId tableIdIn(const OxDbDatabase* db) const override;

private:
  std::int16_t m_colorIndex = 7;
  bool m_off = false;
  bool m_frozen = false;
  bool m_locked = false;
};
