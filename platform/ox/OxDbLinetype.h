// OxDbLinetype.h — a linetype of a drawing, kept in its linetype dictionary.
#pragma once
#include <string>

#include "ox/OxDbObject.h"

class OxDbDatabase;

// A named linetype. The two logical linetypes "ByLayer" and "ByBlock" (the line drawn in
// the linetype of the layer, or of the block reference holding it) exist in every drawing
// that asks for them; they are made in the linetype dictionary (named objects dictionary
// entry kDictionaryKey) on first request.
class OxDbLinetype : public OxDbObject {
  OX_DECLARE_MEMBERS(OxDbLinetype)
public:
  static constexpr const wchar_t* kDictionaryKey = L"OX_LINETYPE";
  static constexpr const wchar_t* kByLayerName = L"ByLayer";
  static constexpr const wchar_t* kByBlockName = L"ByBlock";

  static OxRxObject* create() { return new OxDbLinetype; }

  // The linetype of the name in `db`, made when missing (except while the drawing is
  // being read: then null unless it exists); null without a drawing.
  static OxDbObjectId getId(OxDbDatabase* db, const std::wstring& name);
  static OxDbObjectId byLayerId(OxDbDatabase* db) { return getId(db, kByLayerName); }
  static OxDbObjectId byBlockId(OxDbDatabase* db) { return getId(db, kByBlockName); }

  // Read access for the getter (empty without it); write access for the setter.
  std::wstring name() const;
  Oxad::ErrorStatus setName(const std::wstring& name);

  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  std::wstring m_name;
};
