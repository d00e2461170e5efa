// PnDbImportStormSewerDefaults.h — the defaults for importing storm-sewer data.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ev/EvRmCString.h"
#include "frame/PnRuntimeClass.h"
#include "parts/PnTypedOpen.h"
#include "pnv/PnDbTreeNode.h"
#include "pnv/PnvEnumValueList.h"
#include "pnv/PnvIdNameList.h"
#include "win/WinGuid.h"

class OxDbDatabase;

// How storm-sewer design data become parts of the drawing's catalog: the catalog family
// id used for each of the 19 storm-sewer shapes (16 structure shapes, then 3 pipe
// shapes), and for every pipe and structure family of the catalog the shape it stands
// for (two maps keyed by family id, exact case). Older drawings kept one shape index per
// family kind of the standard catalogs (20 kinds); those are read, moved into the maps and
// still answered as attributes. One object per drawing: child 30 of the node named 364 in
// the tree-node root container. Stored in drawings as "PN_IMPORT_STORM_SEWER_DEFAULTS".
class PnDbImportStormSewerDefaults : public PnDbTreeNode, public PnTypedOpen<PnDbImportStormSewerDefaults> {
  PN_DECLARE_MEMBERS(PnDbImportStormSewerDefaults)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr int kShapeCount = 19;
  static constexpr int kFirstPipeShape = 16;
  static constexpr int kNoStructureShape = 10;
  static constexpr int kFamilyKindCount = 20;
  static constexpr int kNullStructureKind = 12;
  // Record versions: the shape texts after kLastVersionWithoutShapes, the legacy indexes
  // up to kLastLegacyVersion, the maps after it.
  static constexpr std::int16_t kLastVersionWithoutShapes = 709;
  static constexpr std::int16_t kLastLegacyVersion = 844;
  // Name ids of the node in the root container and of the defaults below it.
  static constexpr std::int32_t kNodeNameId = 364;
  static constexpr std::int32_t kDefaultsNameId = 30;
  // The pipe-network settings that name the storm-sewer parts list and this object.
  static constexpr std::uint32_t kImportPartsListSetting = 0x1005C167;
  static constexpr std::uint32_t kDefaultsSetting = 0x1005C168;
  // Setting a text that is no text kind.
  static constexpr int kNotATextValue = 1000002;

  using FamilyMap = std::map<EvRmCString, std::int32_t>;

  // Default families for the working drawing's unit system, the legacy defaults, the
  // display-text flag clear, the maps filled from the current catalog.
  explicit PnDbImportStormSewerDefaults(std::int32_t nodeKind = 0);
  ~PnDbImportStormSewerDefaults() override = default;

  static std::int16_t getCurrentVersion() { return gCurrentVersion; }
  // The class has no class id: always eNotImplemented, `classId` untouched.
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;

  // The family id of a family kind by its attribute id, of the working drawing's unit
  // set; empty for any other id (the null structure's kind included).
  static EvRmCString getFamilyGuid(std::uint32_t attributeId);
  void setDefaultFamilies();
  // Adds the current catalog's pipe families with shape 16 and structure families with
  // shape 0; entries present keep their values.
  void fillFamilyMaps();
  // Each legacy index of the kinds 1..13, 18, 19 whose family the maps hold becomes that
  // family's shape index (kinds 1..12 in the structure map, the others in the pipe map).
  void convertLegacyValues();

  const std::array<EvRmCString, kShapeCount>& getShapeFamilies() const { return m_shapeFamilies; }
  const std::array<std::int32_t, kFamilyKindCount>& getLegacyShapeIndexes() const { return m_legacyIndexes; }
  const FamilyMap& getPipeMap() const { return m_pipeMap; }
  const FamilyMap& getStructureMap() const { return m_structureMap; }
  // While set, shape texts are shown as family names and set from them.
  bool getDisplayTextFlag() const { return m_displayText; }
  void setDisplayTextFlag(bool on) { m_displayText = on; }

  // Attributes: the 19 shape texts and the 20 legacy indexes; other ids go to the node.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int setAttribute(const PnAttribute& attribute, void* context) override;
  // Appends the 39 ids, texts first.
  static void getAttributeIds(std::vector<std::uint32_t>& ids);
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;
  static void registerAttributeNames();
  static void registerAttributeTypes();
  // Names and types, as the frame's attribute initializer asks.
  static void registerAttributeSchema();
  // The shape enumeration of pipes (1) or structures (2); null for another domain.
  static std::unique_ptr<PnvEnumValueList> makeShapeEnumeration(int domain);
  // The family names of the current catalog's structures (2) or pipes (any other),
  // each under its position in the listing, hidden families included.
  static std::unique_ptr<PnvIdNameList> getFamilyNameChoices(int domain);
  // The text into the value: status 0, or kNotATextValue (value untouched) when the
  // value's kind is neither text nor side text.
  static void setStringAttributeValue(PnAttribute& attribute, int& status, const EvRmCString& text);

  // Placement. The node named 364 in the database's root container, made with `create`;
  // null without a root container or when absent.
  static OxDbObjectId getDefaultsNode(OxDbDatabase* db, bool create);
  // Its child named 30, made when missing; null without the node.
  static OxDbObjectId getDefaultsId(OxDbDatabase* db, bool create);
  // Makes sure the node named 364 exists and hands it with the argument to the base
  // module, answering its result; 0 when the node cannot be had (no root container).
  static int ensureDefaults(int argument, OxDbDatabase* db);
  // The id the working drawing's "PnPipeNetwork" settings node holds for this object.
  static OxDbObjectId getIdFromSettings();
  static void setIdInSettings(const OxDbObjectId& id);

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  // Counts come from the file: pairs are read one by one, the first of a repeated key
  // kept, and reading stops at the first filer error.
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

private:
  FamilyMap m_structureMap;
  FamilyMap m_pipeMap;
  std::array<EvRmCString, kShapeCount> m_shapeFamilies;
  std::array<std::int32_t, kFamilyKindCount> m_legacyIndexes{};
  bool m_displayText = false;
};
