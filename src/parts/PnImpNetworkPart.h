// PnImpNetworkPart.h — the data, slots and drawing-file record of a network part.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalog/PnDataRecord.h"
#include "frame/PnRuntimeClass.h"
#include "parts/PnConnectablePart.h"
#include "parts/PnConnectorLink.h"
#include "parts/PnImpNetworkPartBase.h"
#include "parts/PnPartSlot.h"
#include "pnv/IPnRuntimeParams.h"
#include "pnv/PnRuleParameterSetParams.h"
#include "pnv/PnCorvelScriptParamStringMap.h"
#include "pnv/PnRuleParameterSet.h"
#include "win/WinGuid.h"

class EvReferenceCollector;
class OxDb3dSolid;
class OxDbBody;
class OxGePlane;

// The implementation every pipe and structure derives from. Beside the base's data it
// holds the part's name, flag word, section views, style, GUID, own rules and the three
// rule parameter maps, and it files the whole record of the part (the base's fields
// too). Its connection slots join it to other parts through connector entities: slot N
// names the part's connector for it, and two parts are joined when their connectors name
// each other. Rule scripts reach the parameters through IPnRuntimeParams.
class PnImpNetworkPart : public PnImpNetworkPartBase, public PnRuleParameterSetParams, public PnConnectablePart {
  PN_DECLARE_MEMBERS(PnImpNetworkPart)
  PN_DECLARE_OBJECT_VERSION()
public:
  // Versions from which fields are in the record.
  static constexpr std::int16_t kAuxiliaryIdVersion = 406;
  static constexpr std::int16_t kGuidVersion = 413;
  static constexpr std::int16_t kRulesVersion = 423;
  static constexpr std::int16_t kRuleStringsVersion = 431;
  static constexpr std::int16_t kRuleCheckParamsVersion = 440;
  static constexpr std::int16_t kUsesOwnRulesVersion = 531;
  static constexpr std::int16_t kReferenceNamesVersion = 534;
  static constexpr std::int16_t kSectionViewsVersion = 628;
  // Records below this version hold rule parameters under their legacy keys.
  static constexpr std::int16_t kCurrentRuleKeysVersion = 1103;
  // Records in this range may name a render-material mapping instead of a material.
  static constexpr std::int16_t kFirstMaterialMappingVersion = 358;
  static constexpr std::int16_t kLastMaterialMappingVersion = 512;
  // The category of rule parameters that a rule run clears first.
  static constexpr int kRunParameterCategory = 3;
  static constexpr Oxad::ErrorStatus kNotANetworkPart = static_cast<Oxad::ErrorStatus>(-113);
  static constexpr Oxad::ErrorStatus kNoRuleSet = static_cast<Oxad::ErrorStatus>(-201);

  // The bits getFlagList reports, in its order; bits 1, 2, 4, 16 and 32 have names.
  static constexpr std::uint32_t kListedFlagBits[] = {1, 2, 4, 8, 16, 32};

  // A new part: an empty part data record of its own, no slots, no views, flags 0 and a
  // new GUID (all zero when the generator fails).
  PnImpNetworkPart();
  ~PnImpNetworkPart() override;

  static std::int16_t getClassVersion() { return gCurrentVersion; }

  // --- Framework operations. -------------------------------------------------------
  // Runs the base copy; eInvalidInput for a source that is no network part. Copies none
  // of the part's own fields.
  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  // The record: the base record, then every field of the part as its version gates it;
  // through the copy filer also the part's own id, read back as the source id. Reading
  // stops at the first filer error and checks each count against the data left before
  // anything is made for it. Drawing files from before the current rule keys have their
  // rule parameters converted by the rule service (pnPartModelSlots), and records that
  // named a render-material mapping give the part the mapping's material.
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  // The exchange form holds the two subclass markers only; the exchange file on disk is
  // refused: writing answers eNotImplemented and writes nothing, reading eBadDxfSequence.
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;
  // Checks every id the part holds (network and its listing, definition, slots, view
  // parts and views, style), reports each bad one and, when fixing, repairs it: a part
  // outside its network or without definition is erased, a bad slot gets a new
  // connector, dangling view ids go, a bad style becomes the drawing's standard one.
  // eFixedAllErrors / eLeftErrorsUnfixed after errors; else the base's status, or the
  // style check's code (the style report counts as no error found).
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;

  virtual OxDbObjectId getStyleId() const { return m_styleId; }
  // eNullObjectId for the null id, the style unchanged.
  virtual Oxad::ErrorStatus setStyleId(const OxDbObjectId& styleId);
  IPnRuntimeParams* getRuntimeParams() { return this; }
  const IPnRuntimeParams* getRuntimeParams() const { return this; }

  // --- Identity and caches. --------------------------------------------------------
  const wchar_t* getName() const override { return m_name.c_str(); }
  void setName(const EvRmCString& name) override { m_name = name; }
  // Looked up (while the part has a valid definition) from the part data fields
  // Catalog_Domain and Catalog_PartType through their vocabularies; cached once found.
  int getPartDomain() const override;
  int getPartType() const override;
  // Read from the part data fields Catalog_ID, Catalog_PartID, Catalog_PartName and
  // Catalog_PartDesc on first need; a missing field is looked for again next time.
  EvRmCString getCatalogId() const override;
  EvRmCString getCatalogPartId() const override;
  EvRmCString getCatalogPartName() const override;
  EvRmCString getCatalogPartDesc() const override;

  OxDbObjectId getAuxiliaryId() const { return m_auxiliaryId; }
  Oxad::ErrorStatus setAuxiliaryId(const OxDbObjectId& id) {
    m_auxiliaryId = id;
    return Oxad::eOk;
  }
  const WinGuid* getGuidPtr() const { return &m_guid; }
  void setGuid(const WinGuid& guid) { m_guid = guid; }
  OxDbObjectId getSourceId() const { return m_sourceId; }
  bool getTransferFlag() const { return m_transferFlag; }
  void setTransferFlag(bool transfer) { m_transferFlag = transfer; }

  // --- Flags. ---------------------------------------------------------------------
  std::uint32_t getFlags() const { return m_flags; }
  Oxad::ErrorStatus setFlags(std::uint32_t mask) {
    m_flags |= mask;
    return Oxad::eOk;
  }
  Oxad::ErrorStatus clearFlags(std::uint32_t mask) {
    m_flags &= ~mask;
    return Oxad::eOk;
  }
  // The set bits of kListedFlagBits in order, each with its display name (empty for a
  // bit without one).
  const std::vector<std::pair<std::uint32_t, EvRmCString>>& getFlagList();
  // Loads the display names of the flag bits once per process.
  static void initFlagNames();

  void setUserFlag(std::uint8_t flag) { m_userFlag = flag; }
  std::uint8_t getUserFlag() const { return m_userFlag; }
  // The message of the last rule run; a new one marks the object changed (its display
  // shows the message).
  void setRuleMessage(const EvRmCString& message) {
    m_ruleMessage = message;
    markChanged();
  }
  const EvRmCString& getRuleMessage() const { return m_ruleMessage; }
  void setReferenceAlignmentName(const EvRmCString& name) { m_referenceAlignmentName = name; }
  void setReferenceSurfaceName(const EvRmCString& name) { m_referenceSurfaceName = name; }
  const EvRmCString& getReferenceAlignmentName() const { return m_referenceAlignmentName; }
  const EvRmCString& getReferenceSurfaceName() const { return m_referenceSurfaceName; }

  // --- Connection slots (1-based). ------------------------------------------------
  int getConnectionCount() const { return static_cast<int>(m_connections.size()); }
  // Joined slots: their connector exists and has a mate.
  int getConnectedCount() const;
  bool hasConnectionAt(int slot) const;
  // Replaces `ids` with the connector id of every slot in order (null ids included).
  Oxad::ErrorStatus getConnectorIds(std::vector<OxDbObjectId>& ids) const;
  // A new last slot named by a new connector of the part in the model space of the part's
  // drawing; eNullObjectId when the part has no database object with an id.
  Oxad::ErrorStatus addConnectionSlot();
  // The first slot whose connector opens and has no mate; otherwise a new slot. 0 when
  // a needed slot could not be made.
  int getFreeSlot();
  // The first slot joined to the part; 0 when none.
  int findSlotConnectedTo(const OxDbObjectId& partId) const;
  // Separates the slot's connector and its mate (both links): eNoConnector for a slot
  // without connector (also one outside the slots), eAlreadyJoined when it has no mate.
  Oxad::ErrorStatus disconnectSlot(int slot);
  // Joins the slot (0: the first free one; a slot beyond the count is made) to the other
  // part's slot (the same rules there). eAlreadyJoined when either slot is joined
  // already, the existing joins kept; eNoConnector when the other slot has no connector;
  // the other part's open status when it does not open for write.
  Oxad::ErrorStatus connectTo(int slot, const PnPartSlot& other);
  // The part joined at the slot; null when the slot is free or missing.
  OxDbObjectId getConnectedPartAt(int slot) const;
  // Appends the part joined at each joined slot, in slot order. eResultNotEmpty for a
  // non-empty array (left unchanged); eAlreadyJoined when some mate has no part (the
  // other slots are still visited).
  Oxad::ErrorStatus getConnectedPartIds(std::vector<OxDbObjectId>& partIds) const;
  // Deletes every slot; with `eraseConnectors` the slots' connectors are erased first,
  // without it they stay in the drawing.
  void clearConnections(bool eraseConnectors);
  // Adds slots until there are at least `count`: eOk when there are, else the status of
  // the addition that failed.
  Oxad::ErrorStatus ensureSlotCount(int count);
  // Drops the slots numbered above `count`, the last first, erasing their connectors: how
  // a withdrawn join gives back the slots it added. eAlreadyJoined at a joined slot,
  // which stays with the slots below it.
  Oxad::ErrorStatus removeFreeSlotsAbove(int count);
  // Links the slot's connector (giving the slot a new one when it has none) to the
  // connector given, and that connector back (see PnConnectorLink). eAlreadyJoined when
  // the slot is joined and may not be relinked (its join kept), or when the other
  // connector is joined (the slot then keeps no mate).
  Oxad::ErrorStatus linkSlotConnector(int slot, const PnConnectorLink& link);
  // Pipes and structures separate themselves from a part; the network part does not.
  virtual Oxad::ErrorStatus disconnectFrom(const OxDbObjectId& partId);

  // PnConnectablePart.
  PnPartConnectionList& connectionSlots() override { return m_connections; }
  const PnPartConnectionList& connectionSlots() const override { return m_connections; }
  // Asks the processor for the lines a read of the part's joints starts with: the slot
  // list, the domain and the owner (PnJointPrefetch). Reads and changes nothing.
  void prefetchJointLines() const;
  OxDbObject* partDbObject() const override { return ownerObject(); }

  // --- View membership. Adding the part to a view (eInvalidInput when it does not open
  // as a view of that kind, or not for write) makes the part's view part on first use
  // through the view-part slots (pnPartModelSlots: eNotImplemented while empty), on the
  // layer of the network's template for its kind and with the view's flag; the view
  // then shows it (its entry's first flag set) and the part lists the view. Removing the
  // part from its last section view erases the section projection part. The *Id forms
  // only list the id (eInvalidInput when listed already). -----------------------------
  Oxad::ErrorStatus addProfileViewId(const OxDbObjectId& viewId);
  Oxad::ErrorStatus addSectionViewId(const OxDbObjectId& viewId);
  std::vector<OxDbObjectId> getSectionViewIds() const { return m_sectionViewIds; }
  OxDbObjectId getSectionProjectionPartId() const { return m_sectionProjectionPartId; }
  void setSectionProjectionPartId(const OxDbObjectId& id) { m_sectionProjectionPartId = id; }
  void resetProfileViewIds();
  void clearProfileViewIds() { m_profileViewIds.clear(); }
  void clearSectionViewIds() { m_sectionViewIds.clear(); }
  virtual Oxad::ErrorStatus addProfileView(const OxDbObjectId& viewId);
  virtual Oxad::ErrorStatus addSectionView(const OxDbObjectId& viewId);
  virtual Oxad::ErrorStatus removeAllSectionViews();
  virtual Oxad::ErrorStatus removeSectionView(const OxDbObjectId& viewId);
  virtual Oxad::ErrorStatus createProfileViewPartFor(const OxDbObjectId& viewId);
  virtual Oxad::ErrorStatus createProfileViewPart(bool viewFlag);
  virtual Oxad::ErrorStatus createSectionProjectionPart(const OxDbObjectId& sectionViewId);
  // Makes every part of the list appear in the view: each part that opens for write as a
  // network part gets its view part (made, or an erased one unerased, else made anew),
  // lists the view, and the view part is queued for regeneration (profile views only);
  // then the view takes the list of view parts. Parts that fail are left out.
  // eInvalidInput when the view does not open as a view of that kind, else eOk.
  static Oxad::ErrorStatus addPartsToProfileView(const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& partIds);
  static Oxad::ErrorStatus addPartsToSectionView(const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& partIds);
  // Called when the part is erased or un-erased: the views it is shown in take its view
  // parts out (back in), and erasing erases both view parts; the view lists stay for an
  // undo. eOk.
  virtual Oxad::ErrorStatus onErase(bool erasing);

  // --- Rules and rule parameters. --------------------------------------------------
  // The rules that apply are the part's private copies, else its rule set's, else the
  // drawing's standard set of its kind (taken as the part's set with `fix`): -113 for an
  // owner that is no network part, -201 without any set. Applying runs them from the last
  // to the first through the rule code (pnPartModelSlots: eNotImplemented while it is
  // missing) with the running flag set for exactly that long; validating clears the run
  // entries of the rule texts and check parameters first. Switching to private copies
  // copies the set's rules; switching back erases the copies.
  virtual Oxad::ErrorStatus applyRules();
  virtual Oxad::ErrorStatus validateRules();
  virtual Oxad::ErrorStatus getRuleIds(std::vector<OxDbObjectId>& ruleIds, bool fix);
  virtual void setUseOwnRules(bool useOwnRules);
  // Getting the rules and running them (validation with `validate`).
  Oxad::ErrorStatus runRules(bool validate);
  // The part's update after one of its points changed: its runtime parameters record the
  // change with the framework (eNotOpenForWrite when the part may not change), then the
  // drawing's network runtime state takes it as the part just edited (through
  // pnPartModelSlots; eKeyNotFound without a runtime state).
  void updateAfterGeometryChange(Oxad::ErrorStatus& status);
  // Pipes and structures hold a rule set; the network part has none.
  virtual OxDbObjectId getRuleSetId() const { return OxDbObjectId::kNull; }
  virtual void setRuleSetId(const OxDbObjectId&) {}
  bool getRulesRunning() const { return m_rulesRunning; }
  bool getUsesOwnRules() const { return m_usesOwnRules; }
  void setUsesOwnRules(bool usesOwnRules) { m_usesOwnRules = usesOwnRules; }
  std::vector<OxDbObjectId> getOwnRuleIds() const { return m_ownRuleIds; }
  // Keeps the ids that name objects that exist and are not erased.
  void setOwnRuleIds(const std::vector<OxDbObjectId>& ruleIds);
  bool hasNoRuleStrings() const { return m_ruleStrings.isEmpty(); }
  void clearRuleStrings() { m_ruleStrings.clearCategory(kRunParameterCategory); }
  void clearRuleCheckParams() { m_ruleCheckParams.clearCategory(kRunParameterCategory); }
  // The rule-check parameter of the two key parts (the rule being run and the
  // parameter's name) and kind, made (named with its key) when missing; the rule text of
  // the two key parts, stored only on an existing entry. Both need the rule service's key
  // builder (pnPartModelSlots): without it none is found, made or stored.
  PnRuleParameter* findOrAddRuleCheckParam(const std::wstring& first, const std::wstring& second, int kind);
  bool setRuleString(const std::wstring& first, const std::wstring& second, const std::wstring& text);
  // The reading forms: the rule-check parameter of the two key parts and kind (null when
  // there is none), and the rule text of the two key parts (empty when there is none).
  const PnRuleParameter* getRuleCheckParam(const std::wstring& first, const std::wstring& second, int kind) const;
  std::wstring getRuleString(const std::wstring& first, const std::wstring& second) const;
  // The rule texts in map order, joined by line feeds / as a list.
  std::wstring getRuleStringText() const;
  std::vector<std::wstring> listRuleStrings() const;
  const PnRuleParameterSet& ruleParams() const { return m_ruleParams; }
  const PnRuleParameterSet& ruleCheckParams() const { return m_ruleCheckParams; }
  const PnCorvelScriptParamStringMap& ruleStrings() const { return m_ruleStrings; }
  // Direct access for the rule code, which works on the part opened for write.
  PnRuleParameterSet& ruleCheckParamsForWrite() { return m_ruleCheckParams; }
  PnCorvelScriptParamStringMap& ruleStringsForWrite() { return m_ruleStrings; }

  // --- Part data. ------------------------------------------------------------------
  // Rebuilds the cached copy of the definition's catalog record (empty when the
  // definition does not open) and clears the stale flag.
  void updatePartDef();
  const PnDataRecord& getPartDefRecordCache() const { return m_partDefRecord; }
  // The text of the part data field Material_Type; false when the part has none.
  bool getMaterial(EvRmCString& material) const;
  bool isPartDefRecordStale() const { return m_partDefRecordStale; }
  // Drops the cached copy, so that the next updatePartDef reads the (new) definition.
  void clearPartDefRecordCache() {
    m_partDefRecord.clear();
    m_partDefRecordStale = false;
  }
  // Deep copies of the cached definition record's fields appended to `record`; true when
  // the cache holds a field (false also for no record).
  bool getPartDefRecord(PnDataRecord* record) const;
  // Writes a catalog field's value where the part reads it: into the cached definition
  // record while that is in step with the definition (same field count) and holds the
  // context (the cache then stale), else into the own record's field of the context,
  // else into a new "Runtime_Append" field of the own record made from the catalog
  // definition. False when none takes it (also for no field, or a definition that is not
  // one).
  bool setPartDataField(const PnDataField* field);
  // Every entry in order, all attempted; true only when each is present and written.
  bool setPartDataFields(const std::vector<const PnDataField*>& fields);
  // Replaces the definition's fields by copies of the record's: eNullObjectId without a
  // valid definition, the definition's open status, eKeyNotFound when it has no record.
  Oxad::ErrorStatus setPartDefRecordFields(const PnDataRecord& record);
  // The same write for a part data attribute of index 0, the value taken from the
  // attribute in the units of the part's drawing: 1 when written, else 0.
  int setPartDataAttribute(const PnAttribute& attribute);
  // The stored NetworkPartKnownFlow: 0.0 when none is stored, the real stored, or the
  // real of a stored value object (-1e20 when it gives none).
  double getKnownFlow() const;
  // The name of the owning network; empty when it does not open as a network.
  EvRmCString getNetworkName() const;
  // False when another part of the same kind (a pipe for a pipe, a structure for a
  // structure), listed by a network of the drawing whose name equals this part's
  // network's name, has the name (both compared exactly); the part itself counts. Parts
  // of other kinds find no clash.
  bool isNameUniqueInNetwork(const std::wstring& candidate) const;
  // The base module's boolean object query for the owning network (whether it is a
  // locked reference copy of another drawing's network); false when it does not open.
  bool getNetworkValue() const;
  // The objects the part refers to, through the collector's four add operations: the
  // definition and the part data's references (first), the views (fourth), the slots'
  // connectors (second), the network and the reference surface and alignment (third),
  // the style, rule set and rules (first). Nothing while the base module skips collection.
  void collectReferences(EvReferenceCollector& collector) const;

  // The lowest and highest elevation of the parts (pipe ends, structure sumps and rims),
  // and the lowest and highest slope of the pipes among them. Both outputs start at 0.0;
  // ids that do not open as a part of a kind that contributes are skipped; eInvalidInput
  // when no id contributed.
  static Oxad::ErrorStatus getElevationRange(const std::vector<OxDbObjectId>& ids, double& lowest, double& highest);
  static Oxad::ErrorStatus getSlopeRange(const std::vector<OxDbObjectId>& ids, double& lowest, double& highest);

  // Set when the ends of the connected pipes are to follow the part when it is next
  // modified (a structure's reactor does it and clears the flag). Not filed.
  bool isPipeEndUpdatePending() const { return m_pipeEndUpdatePending; }
  void setPipeEndUpdatePending(bool pending) { m_pipeEndUpdatePending = pending; }

  // IPnRuntimeParams, on the rule parameters; writes check write access first.
  OxDbObject* getOwner() const override { return ownerObject(); }

  // --- The part body in the part's own coordinates (PnImpNetworkPartBodies.cpp). ------
  // The part definition's body in the solid, cut by the plane to the side its normal
  // points to: the slice's status; eNothingToCut when there is no body to cut.
  Oxad::ErrorStatus getSlicedPartBody(const OxGePlane& plane, OxDb3dSolid& solid) const;
  // The region where the plane cuts the part definition's body, a new body entity the
  // caller owns: eNothingToCut when no region results.
  Oxad::ErrorStatus getPartBodySection(const OxGePlane& plane, std::unique_ptr<OxDbBody>& region) const;
  // The part definition's body, copied into the solid: eNothingToCut without one.
  Oxad::ErrorStatus copyPartBody(OxDb3dSolid& solid) const;

protected:
  const PnRuleParameterSet& ruleParameterSet() const override { return m_ruleParams; }
  PnRuleParameterSet& ruleParameterSetForWrite() override { return m_ruleParams; }
  bool recordParameterChange() override;

private:
  // A fresh GUID for the part (kept as it was when the generator fails).
  void drawGuid();
  // The catalog field of the context (index 0) in the cached definition record, when
  // that cache is in step with the definition; null otherwise.
  PnDataField* inStepDefinitionField(int contextId) const;
  Oxad::ErrorStatus readViewMembership(OxDbDwgFiler* filer, std::int16_t version);
  Oxad::ErrorStatus readRules(OxDbDwgFiler* filer, std::int16_t version);
  void convertLegacyRuleData(const OxDbDwgFiler* filer, std::int16_t version);
  void convertLegacyMaterialReference(std::int16_t version);
  // A cached catalog text, read into the cache on first need.
  EvRmCString cachedText(EvRmCString& cache, int contextId) const;

  OxDbSoftPointerId m_sourceId;
  PnDataRecord m_partDefRecord;
  bool m_partDefRecordStale = false;
  bool m_usesOwnRules = false;
  EvRmCString m_name;
  std::uint32_t m_flags = 0;
  std::vector<std::pair<std::uint32_t, EvRmCString>> m_flagList;
  OxDbSoftPointerId m_savedProfileViewPartId;
  std::vector<OxDbObjectId> m_sectionViewIds;
  OxDbSoftPointerId m_sectionProjectionPartId;
  OxDbHardPointerId m_styleId;
  OxDbHardPointerId m_auxiliaryId;
  WinGuid m_guid;
  std::vector<OxDbObjectId> m_ownRuleIds;
  bool m_rulesRunning = false;
  PnRuleParameterSet m_ruleParams;
  PnRuleParameterSet m_ruleCheckParams;
  PnCorvelScriptParamStringMap m_ruleStrings;
  std::uint8_t m_userFlag = 0;
  EvRmCString m_ruleMessage;
  EvRmCString m_referenceAlignmentName;
  EvRmCString m_referenceSurfaceName;
  bool m_transferFlag = false;
  bool m_pipeEndUpdatePending = false;
};
