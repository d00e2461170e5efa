// PnImpLandReference.h — the data of a land object that network parts refer to: its name.
#pragma once
#include <string>

#include "ev/PnImpGeo.h"

// Surfaces and alignments keep more than this in the land module; what the objects that
// refer to them read is the name, which is filed after the base record.
class PnImpLandReference : public PnImpGeo {
  OX_DECLARE_MEMBERS(PnImpLandReference)
public:
  ~PnImpLandReference() override = default;

  const std::wstring& name() const { return m_name; }
  void setName(std::wstring name) { m_name = std::move(name); }

  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

private:
  std::wstring m_name;
};
