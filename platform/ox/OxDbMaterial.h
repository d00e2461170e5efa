// OxDbMaterial.h — a render material of a drawing, kept in its material dictionary.
#pragma once
#include <string>

#include "ox/OxDbObject.h"

// A named material. Every drawing built by the host has the material "Global" in the
// material dictionary (named objects dictionary entry kDictionaryKey); objects without
// a material of their own are drawn with it.
class OxDbMaterial : public OxDbObject {
  OX_DECLARE_MEMBERS(OxDbMaterial)
public:
  static constexpr const wchar_t* kDictionaryKey = L"OX_MATERIAL";
  static constexpr const wchar_t* kGlobalName = L"Global";

  static OxRxObject* create() { return new OxDbMaterial; }

  // Read access for the getter (empty without it); write access for the setter.
  std::wstring name() const;
  Oxad::ErrorStatus setName(const std::wstring& name);

  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  std::wstring m_name;
};
