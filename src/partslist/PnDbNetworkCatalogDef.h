// PnDbNetworkCatalogDef.h — the drawing's network catalog definition.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"
#include "pnv/PnDbTreeNode.h"
#include "siblings/PnStormSewerSettings.h"

class OxDbDatabase;

// The catalog field definitions the drawing's parts use and the drawing's storm-sewer
// analysis settings, one per drawing. Stored in drawings as
// "PN_NETWORK_PART_CATALOG_DEF_NODE".
//
// So far it holds the analysis settings (which pipes read their return period from) and
// is kept in the drawing's named objects dictionary under its class's drawing-file name.
class PnDbNetworkCatalogDef : public PnDbTreeNode {
  PN_DECLARE_MEMBERS(PnDbNetworkCatalogDef)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The entry of the named objects dictionary that holds it.
  static constexpr const wchar_t* kDictionaryKey = L"PN_NETWORK_PART_CATALOG_DEF_NODE";
  // From this object version on the settings record is filed.
  static constexpr std::int16_t kSettingsRecordVersion = 826;
  // The bytes of the settings that the drawing file carries.
  static constexpr std::size_t kSettingsRecordBytes = 928;

  ~PnDbNetworkCatalogDef() override = default;

  // The drawing's catalog definition: made and entered when it has none and `create`
  // asks for it; the null id without a drawing or when there is none.
  static OxDbObjectId getCatalogDefId(OxDbDatabase* db, bool create);

  // Read access: a copy of the settings (eNotOpenForRead, `settings` untouched).
  Oxad::ErrorStatus getFileInterpreterSettings(PnStormSewerSettings& settings) const;
  // The framework's write check for every attribute, then the settings replaced.
  Oxad::ErrorStatus setFileInterpreterSettings(const PnStormSewerSettings& settings);

  // After the tree node's record, from version 826 the 928-byte settings record (the rest
  // of the settings is the interpreter's working memory and starts as a new value's). A
  // record that does not hold it whole leaves the settings as they were.
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;

private:
  PnStormSewerSettings m_settings;
};
