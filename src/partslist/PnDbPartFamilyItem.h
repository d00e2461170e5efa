// PnDbPartFamilyItem.h — a part family of a parts list.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "ev/EvRmCString.h"
#include "frame/PnRuntimeClass.h"
#include "parts/PnTypedOpen.h"
#include "ox/OxDbObjectId.h"
#include "pnv/PnDbXTreeNode.h"
#include "win/WinGuid.h"

class PnDataRecord;
class PnDbPartSizeFilter;

// One catalog part family of one domain (1 pipes, 2 structures) in a parts list, named and
// identified by the catalog's family id, with its part type, its shape and its position
// (order index) in the list. Its children are the size filters that list the family's
// sizes offered, addressed by their order index. It also answers which style, rule set
// or material new sizes of the family get by default, from the drawing's pipe-network
// command settings. Holds its data itself. Stored in drawings as
// "PN_NETWORK_PART_FAMILY_ITEM".
class PnDbPartFamilyItem : public PnDbXTreeNode, public PnTypedOpen<PnDbPartFamilyItem> {
  PN_DECLARE_MEMBERS(PnDbPartFamilyItem)
  PN_DECLARE_OBJECT_VERSION()
public:
  // From this version on records hold the part type and shape names (before, two old
  // values that are skipped), and from kFirstVersionWithOrderIndex the order index.
  static constexpr std::int16_t kFirstVersionWithNames = 350;
  static constexpr std::int16_t kFirstVersionWithOrderIndex = 336;
  static constexpr int kClassIdStringId = 1161;
  // The settings node that default ids come from.
  static constexpr const wchar_t* kSettingsNodePath = L"PnPipeNetwork";

  PnDbPartFamilyItem() = default;
  ~PnDbPartFamilyItem() override = default;

  static std::int16_t getCurrentVersion() { return gCurrentVersion; }
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;

  // Getters read without an access check; setters compare first (texts exactly) and ask
  // for write access only for another value.
  const EvRmCString& getFamilyName() const { return m_familyName; }
  Oxad::ErrorStatus setFamilyName(const EvRmCString& name);
  const EvRmCString& getFamilyId() const { return m_familyId; }
  Oxad::ErrorStatus setFamilyId(const EvRmCString& id);
  std::int32_t getOrderIndex() const { return m_orderIndex; }
  Oxad::ErrorStatus setOrderIndex(std::int32_t orderIndex);
  std::int32_t getDomain() const { return m_domain; }
  Oxad::ErrorStatus setDomain(std::int32_t domain);
  // The PartType id of the stored name; the setter stores the name of the id.
  int getPartType() const;
  Oxad::ErrorStatus setPartType(int partTypeId);
  const EvRmCString& getPartTypeName() const { return m_partTypeName; }
  // The shape id of the stored name (SweptShape for domain 1, BoundingShape for 2, 0 for
  // others); the setter stores the name of the domain's vocabulary, empty for others.
  int getShape() const;
  Oxad::ErrorStatus setShape(int domain, int shapeId);
  const EvRmCString& getShapeName() const { return m_shapeName; }
  // Not filed and not checked: the node default ids are read from.
  void setSettingsNodeId(const OxDbObjectId& id) { m_settingsNodeId = id; }
  const OxDbObjectId& getSettingsNodeId() const { return m_settingsNodeId; }
  // The default style, rule set or material for new sizes of the family: the settings
  // node's value of the attribute (the node looked up first, in the item's drawing, when
  // none is set), else the drawing's default for the attribute (standard pipe or
  // structure style or rule set, the current material), which is then stored on the
  // node; null when there is none.
  OxDbObjectId getDefaultSettingId(std::uint32_t attributeId);

  // What a size search asks of each size filter: whether the catalog size record the
  // filter resolves to is the size looked for.
  class PartSizeTester {
  public:
    virtual ~PartSizeTester() = default;
    virtual bool test(const OxDbObjectId& sizeFilterId, const PnDataRecord& candidate) = 0;
  };
  // Size records already resolved, by size filter (an entry without record: the filter
  // resolved to none), kept by a caller that searches many times.
  using ResolvedSizes = std::unordered_map<OxDbObjectId, std::unique_ptr<PnDataRecord>>;
  // The first size filter, in child order, whose catalog size record the tester accepts:
  // each filter resolved through a part manager of the working drawing's catalog (pipes
  // the family's current row for the filter, structures the first row of the filter's
  // search); null for a domain other than 1 and 2 or when none is accepted. With
  // `resolved`, records are taken from it and added to it.
  OxDbObjectId findSizeFilter(PartSizeTester& tester, ResolvedSizes* resolved = nullptr) const;

  // The tree: the size filters by order index.
  OxDbObjectId getSizeFilterAt(int orderIndex) const;
  int getSizeFilterCount() const;
  // Adds a new size filter with the next order index, giving it the defaults of the
  // family for a style, rule set or material it lacks; its id, null for no filter.
  OxDbObjectId addSizeFilter(OxDbObjectId& id, PnDbPartSizeFilter* filter);
  // Removes the filter and moves the ones behind it up by one order index.
  void removeSizeFilter(const OxDbObjectId& filterId);

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;
  // The extended tree node's audit, then the size filters against their class.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  bool clonesChildren() const override { return true; }

private:
  EvRmCString m_familyName;
  EvRmCString m_familyId;
  std::int32_t m_orderIndex = 0;
  std::int32_t m_domain = 0;
  EvRmCString m_partTypeName;
  EvRmCString m_shapeName;
  OxDbObjectId m_settingsNodeId;
};
