// PnDbPartPropertyMappings.h — the drawing's part property mappings below the pipe-network settings.
#pragma once
#include <cstdint>
#include <map>

#include "frame/PnRuntimeClass.h"
#include "pnv/PnDbTreeNode.h"
#include "structure/PnPartFamilyMapping.h"

class OxDbDatabase;

// Maps described properties of parts to part-data fields: for a catalog and a part family,
// structure attributes and where each takes its value from (PnPartFamilyMapping). One per
// drawing, kept in its named objects dictionary. Stored in drawings as
// "PN_PART_PROPERTY_MAPPINGS".
//
// The families are held in memory while the drawing is open; the mappings editor files
// them with the object when it is built, until then a saved drawing keeps the object only.
class PnDbPartPropertyMappings : public PnDbTreeNode {
  PN_DECLARE_MEMBERS(PnDbPartPropertyMappings)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr const wchar_t* kDictionaryKey = L"PN_PART_PROPERTY_MAPPINGS";

  ~PnDbPartPropertyMappings() override = default;

  // The drawing's mappings object, made when missing and `create` is set: eOk; eNoDatabase
  // without a drawing, eKeyNotFound when it has none and none is to be made.
  static Oxad::ErrorStatus getMappingsId(OxDbObjectId& id, OxDbDatabase* db, bool create);
  static std::uint32_t getFieldReferenceAttributeId() { return PnPartFamilyMapping::kFieldReferenceAttribute; }
  static void decodeFieldReference(std::int64_t value, int& contextId, int& index) {
    PnPartFamilyMapping::decodeFieldReference(value, contextId, index);
  }

  // R: a copy of the families of the catalog (compared without case); empty for none.
  void getFamilyMappings(PnPartFamilyMappings& families, const EvRmCString& catalogId) const;
  // W: the entry of a family of a catalog, replacing one there.
  Oxad::ErrorStatus setFamilyMapping(const EvRmCString& catalogId, const EvRmCString& familyId,
                                     const PnPartFamilyMapping& mapping);

private:
  // Catalog id (folded for case) -> families.
  std::map<std::wstring, PnPartFamilyMappings> m_catalogs;
};
