// PnDbPartPropertyMappings.h — the drawing's part property mappings below the pipe-network settings.
#pragma once
#include <cstdint>
#include <map>

#include "ev/EvRmCString.h"
#include "frame/PnRuntimeClass.h"
#include "parts/PnTypedOpen.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnDbTreeNode.h"
#include "win/WinGuid.h"

class OxDbDatabase;

// The attribute values that parts of a catalog part family receive, per part catalog
// (by its catalog id) and part family (by its family id), keyed by the attribute id they
// set. Keys are kept exactly as inserted and ordered by exact comparison; lookups by a
// catalog or family key ignore case and take the first key of the map order that
// matches, so two keys differing in case may both exist. An entry may hold a pair of
// integers instead of a value of its attribute (attribute id kPairAttributeId, the pair
// packed into the 64-bit value word). One object per drawing, child 30 of node 400 below
// the "PnPipeNetwork" settings node. Holds its data itself. Stored in drawings as
// "PN_PART_PROPERTY_MAPPINGS".
class PnDbPartPropertyMappings : public PnDbTreeNode, public PnTypedOpen<PnDbPartPropertyMappings> {
  PN_DECLARE_MEMBERS(PnDbPartPropertyMappings)
  PN_DECLARE_OBJECT_VERSION()
public:
  using AttributeMap = std::map<std::uint32_t, PnAttribute>;
  using FamilyMap = std::map<EvRmCString, AttributeMap>;
  using CatalogMap = std::map<EvRmCString, FamilyMap>;

  static constexpr std::uint32_t kPairAttributeId = 0x1305C190;
  // Name ids of the container node below the settings node and of the mappings in it.
  static constexpr std::int32_t kContainerNameId = 400;
  static constexpr std::int32_t kMappingsNameId = 30;

  PnDbPartPropertyMappings() = default;
  ~PnDbPartPropertyMappings() override = default;

  static std::int16_t getCurrentVersion() { return gCurrentVersion; }
  // The class has no class id: always eNotImplemented, `classId` untouched.
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;

  // Placement (a null database is the working drawing). The drawing's mappings below its
  // "PnPipeNetwork" settings node; with `create` the settings node, the container and the
  // mappings are made where missing (or erased). Null when there is none, or when the
  // settings node is missing or erased.
  static OxDbObjectId getMappingsId(OxDbDatabase* db, bool create);
  // The container child (name id 400) of a node, made as a plain tree node with `create`.
  static OxDbObjectId getContainerNodeId(const OxDbObjectId& nodeId, bool create);
  // The mappings child (name id 30) of a container, made with `create`.
  static OxDbObjectId getMappingsNodeId(const OxDbObjectId& containerId, bool create);
  static OxDbObjectId getSettingsNodeId(OxDbDatabase* db, bool create);
  // The other placement: the mappings named 400 in the drawing's tree-node root container
  // (both made when missing); null without a root container.
  static OxDbObjectId getRootMappingsId(OxDbDatabase* db);

  // Reading (read access; without it the answers are empty or false).
  // A copy of the family level of the first catalog whose key equals the key without case.
  FamilyMap getMappingsFor(const EvRmCString& catalogKey) const;
  // With the working drawing's current structure catalog id for domain 2, its pipe
  // catalog id for any other domain.
  FamilyMap getMappingsForDomain(int domain) const;
  bool hasMappings(const EvRmCString& catalogKey, const EvRmCString& familyKey) const;
  // The entry's value; true when found and its own id is the attribute id or the pair id.
  bool getMapping(const EvRmCString& catalogKey, const EvRmCString& familyKey, std::uint32_t attributeId,
                  PnAttribute& value) const;
  bool getMappedIntPair(const EvRmCString& catalogKey, const EvRmCString& familyKey, std::uint32_t attributeId,
                        std::int32_t& first, std::int32_t& second) const;
  bool getMappedInteger(const EvRmCString& catalogKey, const EvRmCString& familyKey, std::uint32_t attributeId,
                        std::int32_t& value) const;
  bool getMappedReal(const EvRmCString& catalogKey, const EvRmCString& familyKey, std::uint32_t attributeId,
                     double& value) const;
  const CatalogMap& getAllMappings() const { return m_catalogs; }

  // Writing (write access). Insertions use the keys exactly as given.
  void setMappingsFor(const EvRmCString& catalogKey, const FamilyMap& families);
  void setMappingsForDomain(int domain, const FamilyMap& families);
  // False, changing nothing, for an empty key, a value whose own id is neither the
  // attribute id nor the pair id, or without write access.
  bool setMapping(const EvRmCString& catalogKey, const EvRmCString& familyKey, std::uint32_t attributeId,
                  const PnAttribute& value);
  bool setMappedIntPair(const EvRmCString& catalogKey, const EvRmCString& familyKey, std::uint32_t attributeId,
                        std::int32_t first, std::int32_t second);
  // Only for an attribute id of the integer (real) kind; false otherwise.
  bool setMappedInteger(const EvRmCString& catalogKey, const EvRmCString& familyKey, std::uint32_t attributeId,
                        std::int32_t value);
  bool setMappedReal(const EvRmCString& catalogKey, const EvRmCString& familyKey, std::uint32_t attributeId,
                     double value);
  // Each removes the first entry found without case (the attribute by its exact id).
  void removeCatalog(const EvRmCString& catalogKey);
  void removeFamily(const EvRmCString& catalogKey, const EvRmCString& familyKey);
  void removeMapping(const EvRmCString& catalogKey, const EvRmCString& familyKey, std::uint32_t attributeId);

  // The second integer in the high 32 bits, the bit pattern of the first in the low ones.
  static std::uint64_t packIntPair(std::int32_t first, std::int32_t second);
  static void unpackIntPair(std::uint64_t packed, std::int32_t& first, std::int32_t& second);
  static std::uint32_t getPairAttributeId() { return kPairAttributeId; }

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  // Reads entry by entry (counts are never reserved for) and stops at the first filer
  // error; a repeated attribute id of a family keeps its first value.
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

private:
  // The family level of the first catalog found without case; null for none.
  FamilyMap* familiesOf(const EvRmCString& catalogKey);
  const AttributeMap* findFamily(const EvRmCString& catalogKey, const EvRmCString& familyKey) const;
  const PnAttribute* findEntry(const EvRmCString& catalogKey, const EvRmCString& familyKey,
                               std::uint32_t attributeId) const;

  CatalogMap m_catalogs;
};
