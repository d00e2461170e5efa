// HostDemoMarker.h — the entity the host shell's demo drawing is made of.
#pragma once
#include <string>

#include "ox/OxDbEntity.h"
#include "ox/OxGePoint3d.h"

// A labelled point with a count: enough fields to show a drawing surviving a
// save and a reopen. Files at version 2; the count exists from version 2 on.
class HostDemoMarker : public OxDbEntity {
  OX_DECLARE_MEMBERS(HostDemoMarker)
public:
  static OxRxObject* create() { return new HostDemoMarker; }
  static constexpr std::int16_t kVersion = 2;

  std::int16_t objectVersion() const override { return kVersion; }
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;

  const std::wstring& label() const { return m_label; }
  const OxGePoint3d& position() const { return m_position; }
  std::int32_t count() const { return m_count; }
  Oxad::ErrorStatus set(const std::wstring& label, const OxGePoint3d& position, std::int32_t count);

private:
  std::wstring m_label;
  OxGePoint3d m_position;
  std::int32_t m_count = 0;
};
