// PnDbNetworkCatalogDef.h — the drawing's network catalog definition.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "ev/EvRmCString.h"
#include "frame/PnRuntimeClass.h"
#include "parts/PnTypedOpen.h"
#include "pnv/PnDbTreeNode.h"
#include "siblings/PnStormSewerSettings.h"

class PnDataField;
class PnDataRecord;
class PnNetworkPartRecord;

// The one object per drawing under which its parts lists live (its children), found by
// name id 310 in the drawing's tree-node root container. It keeps the definitions of the
// catalog fields the drawing's size filters, part definitions and parts use (a part
// data record; on reading they join the process-wide definitions), the names of the
// attributes that dynamic catalog fields are shown under, and the drawing's storm-sewer
// analysis settings (the one store of the drawing's return period, which its pipes read
// and write through their slots). Holds its data itself. Stored in drawings as
// "PN_NETWORK_PART_CATALOG_DEF_NODE".
class PnDbNetworkCatalogDef : public PnDbTreeNode, public PnTypedOpen<PnDbNetworkCatalogDef> {
  PN_DECLARE_MEMBERS(PnDbNetworkCatalogDef)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The name id of the object in the root container.
  static constexpr std::int32_t kNameId = 310;
  // Record versions: up to kLastVersionWithNamesOnly only the attribute field names;
  // before kFirstVersionWithSettings no storm-sewer settings; up to kLastLegacyVersion the
  // legacy settings block; from kFirstVersionWithRecord the 928-byte settings record
  // (before it, from kFirstVersionWithImage, the settings image).
  static constexpr std::int16_t kLastVersionWithNamesOnly = 335;
  static constexpr std::int16_t kFirstVersionWithSettings = 719;
  static constexpr std::int16_t kLastLegacyVersion = 799;
  static constexpr std::int16_t kFirstVersionWithImage = 800;
  static constexpr std::int16_t kFirstVersionWithRecord = 826;
  // Records of these versions may hold fields that are no longer catalog fields.
  static constexpr std::int16_t kFirstVersionWithRetiredFields = 1016;
  static constexpr std::int16_t kLastVersionWithRetiredFields = 1026;
  // The image sizes the 32-bit and 64-bit platforms wrote.
  static constexpr std::size_t kImageSize32 = 936;
  // Rainfall texts this long or longer do not fit the 16-bit count.
  static constexpr std::size_t kRainfallLimit = 32767;

  // One name of a dynamic catalog field: its attribute id, context name and display name.
  struct FieldName {
    std::uint32_t attributeId = 0;
    EvRmCString name;
    EvRmCString displayName;
  };
  using FieldNames = std::vector<FieldName>;

  PnDbNetworkCatalogDef();
  ~PnDbNetworkCatalogDef() override;

  static std::int16_t getCurrentVersion() { return gCurrentVersion; }

  // The drawing's catalog definition (made, with the root container, when missing and
  // `create` is set); null without a drawing or when there is none.
  static OxDbObjectId getCatalogDefId(OxDbDatabase* db, bool create);

  // Read access: the settings flag (record offset 155); 0 without access.
  std::uint8_t getSettingsFlag() const;
  // Read access: a copy of the settings (eNotOpenForRead, `settings` untouched).
  Oxad::ErrorStatus getFileInterpreterSettings(PnStormSewerSettings& settings) const;
  // The framework's write check for every attribute, then the settings replaced.
  Oxad::ErrorStatus setFileInterpreterSettings(const PnStormSewerSettings& settings);

  // The name of the first attribute field name of that attribute id; empty for none.
  EvRmCString getFieldNameForAttribute(std::uint32_t attributeId) const;
  // The same as the catalog asks it: false when there is no entry of that key.
  bool findStringPair(std::uint32_t key, EvRmCString& contextName) const;
  const FieldNames& getAttributeFieldNames() const { return m_fieldNames; }

  // The owned record of field definitions (no access check).
  PnNetworkPartRecord* getCatalogFieldRecord() const { return m_record.get(); }
  // Rebuilds the record from the process-wide catalog definition: the definitions of the
  // field contexts the drawing uses, in the definitions' order. Needs write access and a
  // drawing; false, changing nothing, when the used contexts cannot be collected.
  bool syncWithCatalog();
  // The same from the given definitions.
  bool syncWithDefinitions(const PnDataRecord& definitions);
  // The field contexts the drawing of the definition uses: every field of the part records
  // of its part definitions, network parts and size filters (objects that do not open are
  // passed over). Empty for a definition outside a drawing.
  static bool collectUsedContextIds(const PnDbNetworkCatalogDef& definition, std::unordered_set<int>& contextIds);

  // One entry per field: the context id as key, the header's code and description.
  // Answers whether the list holds an entry.
  static bool fillFieldNames(const std::vector<const PnDataField*>& fields, FieldNames& names);
  // Parses the text into the field by its data type (reals and whole numbers as the base
  // module reads them, booleans stored as 0 or 1, texts as they are); false with a message
  // when the text is no value of the type or the type has no text form.
  static bool setFieldValueFromText(PnDataField& field, const EvRmCString& text, EvRmCString& message);

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

private:
  void writeFieldNames(OxDbDwgFiler* filer) const;
  void readFieldNames(OxDbDwgFiler* filer);
  void writeSettings(OxDbDwgFiler* filer, std::int16_t version) const;
  // Into `settings`, which the caller takes only from a whole read.
  void readSettings(OxDbDwgFiler* filer, std::int16_t version, PnStormSewerSettings& settings) const;
  static void readRainfallText(OxDbDwgFiler* filer, PnStormSewerSettings& settings);
  void removeRetiredFields();
  void addToProcessDefinitions() const;

  std::unique_ptr<PnNetworkPartRecord> m_record;
  FieldNames m_fieldNames;
  PnStormSewerSettings m_settings;
};
