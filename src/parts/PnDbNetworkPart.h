// PnDbNetworkPart.h — a network part: a pipe or structure with connection slots.
#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "parts/PnConnectorLink.h"
#include "parts/PnDbNetworkPartBase.h"
#include "parts/PnPartSlot.h"

class EvReferenceCollector;
class IPnRuntimeParams;
class PnRuleParameter;
class PnAttributeTypeInfo;
class PnImpNetworkPart;
struct WinGuid;

// Adds connection slots, part GUID, style, flags and rule parameters to the part base.
// Like the base it holds no data: each operation checks access (read R, write W, or
// none where said) and forwards to PnImpNetworkPart, which holds the data and files it;
// "notify" operations raise the framework's change notification before they forward.
// Pipes and structures derive from it with implementations of their own. Stored in
// drawings as "PN_NETWORK_PART".
//
// Beyond forwarding the part decides how it answers attributes (its schema, part data,
// the reference surface and alignment and their cached names), how it reacts when the
// surface, alignment or profile-view part it depends on changes (deferred actions run at
// the end of the command), how it is cloned, and the catalog ids of the null structure.
class PnDbNetworkPart : public PnDbNetworkPartBase {
  PN_DECLARE_MEMBERS(PnDbNetworkPart)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The catalog part id every null structure answers.
  static constexpr const wchar_t* kNullStructurePartId = L"D45435F0-874A-4754-BF5E-FE9D18BE870F";
  // Numbered actions the part queues for itself (see doAttributeAction).
  static constexpr int kSurfaceErasedAction = 100;
  static constexpr int kSurfaceChangedAction = 101;
  static constexpr int kAlignmentErasedAction = 102;
  static constexpr int kAlignmentChangedAction = 103;
  // The command during which parts are not written out to other drawings.
  static constexpr const wchar_t* kDropGeometryCommand = L"DROPGEOM";

  ~PnDbNetworkPart() override = default;

  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();
  static void registerAttributeNames();
  static void registerAttributeDefinitions();
  // The framework's 16-bit number of the class (stable while the module is loaded).
  static std::uint16_t getFrameworkNumber();
  static const wchar_t* getClassName() { return L"PnDbNetworkPart"; }

  // --- Style, GUID, flags and texts. -----------------------------------------------
  OxDbObjectId getStyleId() const;                                        // R
  // W, notify; the null id: eNullObjectId.
  Oxad::ErrorStatus setStyleId(const OxDbObjectId& styleId);
  const WinGuid* getGuid() const;                                         // R; null when not readable
  Oxad::ErrorStatus setGuid(const WinGuid& guid);                         // W
  OxDbObjectId getAuxiliaryId() const;                                    // R
  Oxad::ErrorStatus setAuxiliaryId(const OxDbObjectId& id);              // W
  std::uint32_t getFlags() const;                                         // R
  Oxad::ErrorStatus setFlags(std::uint32_t mask);                         // W
  Oxad::ErrorStatus clearFlags(std::uint32_t mask);                       // W
  // The set flag bits with their display names (no access check).
  std::vector<std::pair<std::uint32_t, EvRmCString>> getFlagList() const;
  // In memory only; no access check.
  void setUserFlag(std::uint8_t flag);
  std::uint8_t getUserFlag() const;
  void setRuleMessage(const EvRmCString& message);
  EvRmCString getRuleMessage() const;
  // The cached reference names; setting the name already held asks for no write access.
  Oxad::ErrorStatus setReferenceAlignmentName(const EvRmCString& name);
  Oxad::ErrorStatus setReferenceSurfaceName(const EvRmCString& name);
  EvRmCString getReferenceAlignmentName() const;                          // R
  EvRmCString getReferenceSurfaceName() const;                            // R
  // The text of the part's Material_Type field; false without the field or read access.
  bool getMaterial(EvRmCString& material) const;
  EvRmCString getNetworkName() const;                                     // R
  // R: false when another part of the kind in a network of the same name has the name.
  bool isNameUniqueInNetwork(const std::wstring& candidate) const;
  // R: the name check of a renaming: a name that is not blank and that no other part of
  // the kind in the part's network has.
  bool isNameAcceptable(const std::wstring& candidate) const;
  // R: the base module's boolean object query for the owning network.
  bool getNetworkValue() const;
  // The framework's reference collection (see PnImpNetworkPart); no access check.
  void collectReferences(EvReferenceCollector& collector) const;
  // The rule parameters for rule scripts; null without read (write) access.
  const IPnRuntimeParams* getRuntimeParams() const;
  IPnRuntimeParams* getRuntimeParams();
  OxDbObjectId getNullId() const;                                         // R: the null id
  // Reports eNotImplemented and nothing else; pipes and structures answer their own.
  Oxad::ErrorStatus unsupportedQuery() const;

  // The null structure (part type 101) answers the working drawing's current catalog id
  // and kNullStructurePartId whatever its fields hold; other parts their cached values.
  EvRmCString getCatalogId() const override;      // R
  EvRmCString getCatalogPartId() const override;  // R

  // --- Connection slots (1-based; see PnImpNetworkPart). ------------------------------
  Oxad::ErrorStatus getConnectorIds(std::vector<OxDbObjectId>& ids) const;  // R
  Oxad::ErrorStatus addConnectionSlot();                                     // W
  OxDbObjectId getConnectorId(int slot) const;                               // R
  int findSlotConnectedTo(const OxDbObjectId& partId) const;                 // R
  Oxad::ErrorStatus disconnectSlot(int slot);                                // W
  Oxad::ErrorStatus connectTo(int slot, const PnPartSlot& other);            // W
  OxDbObjectId getConnectedPartAt(int slot) const;                           // R
  Oxad::ErrorStatus getConnectedPartIds(std::vector<OxDbObjectId>& ids) const;  // R
  Oxad::ErrorStatus clearConnections(bool eraseConnectors);                  // W
  Oxad::ErrorStatus linkSlotConnector(int slot, const PnConnectorLink& link);  // W
  int getConnectedCount() const;                                             // R
  // W: the part separates itself from a connected part (pipes and structures do the work;
  // the network part answers eNotImplemented).
  Oxad::ErrorStatus disconnectFrom(const OxDbObjectId& partId);
  int getConnectionCount() const;                                            // R
  bool hasConnectionAt(int slot) const;                                      // R
  // W; 0 when no slot can be had (also without write access).
  int getFreeSlot();
  Oxad::ErrorStatus ensureSlotCount(int count);                              // W
  Oxad::ErrorStatus removeFreeSlotsAbove(int count);                         // W
  bool isSlotLinkMutual(int slot) const;                                     // R; true without access
  Oxad::ErrorStatus replaceSlotConnector(int slot);                          // W

  // --- View membership (see PnImpNetworkPart). -----------------------------------------
  Oxad::ErrorStatus addProfileView(const OxDbObjectId& viewId);              // W, notify
  Oxad::ErrorStatus addProfileViewId(const OxDbObjectId& viewId);            // W, notify
  Oxad::ErrorStatus addSectionView(const OxDbObjectId& viewId);              // W, notify
  Oxad::ErrorStatus addSectionViewId(const OxDbObjectId& viewId);            // W, notify
  Oxad::ErrorStatus createProfileViewPartFor(const OxDbObjectId& viewId);    // W
  Oxad::ErrorStatus createSectionProjectionPart(const OxDbObjectId& viewId);  // W
  // W; asks the implementation and answers eOk whatever it did.
  Oxad::ErrorStatus createProfileViewPart(bool viewFlag);
  Oxad::ErrorStatus removeAllSectionViews();                                 // W, notify
  Oxad::ErrorStatus removeSectionView(const OxDbObjectId& viewId);           // W, notify
  std::vector<OxDbObjectId> getSectionViewIds() const;                       // R
  OxDbObjectId getSectionProjectionPartId() const;                           // R
  Oxad::ErrorStatus resetProfileViewIds();                                   // W
  Oxad::ErrorStatus clearProfileViewIds();                                   // W
  Oxad::ErrorStatus clearSectionViewIds();                                   // W
  // W: forgets the profile-view and section projection parts without touching them (a
  // copy of a part must not share the source's view parts).
  Oxad::ErrorStatus forgetViewParts();
  // Makes the parts appear in one view (see PnImpNetworkPart): eInvalidInput when the
  // view does not open as a view of that kind, else eOk.
  static Oxad::ErrorStatus addPartsToProfileView(const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& partIds);
  static Oxad::ErrorStatus addPartsToSectionView(const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& partIds);

  // --- Rules (the work is the rule code's; see PnImpNetworkPart). ---------------------
  OxDbObjectId getRuleSetId() const;                                         // R
  Oxad::ErrorStatus setRuleSetId(const OxDbObjectId& ruleSetId);             // W, notify
  // W; a reference-locked part answers eOk and runs nothing.
  Oxad::ErrorStatus applyRules();
  // No access check; a reference-locked part answers eOk and runs nothing.
  Oxad::ErrorStatus validateRules();
  // The part's update after an edit: its rule results refreshed (their status not
  // reported) and the part queued in the drawing's network runtime state. eKeyNotFound
  // without an implementation or a runtime state; eOk for a reference-locked part, which
  // is left as it is.
  void updatePart(Oxad::ErrorStatus& status);
  bool getRulesRunning() const;                                              // R
  Oxad::ErrorStatus getRuleIds(std::vector<OxDbObjectId>& ruleIds, bool fix) const;  // R
  bool getUsesOwnRules() const;                                              // R
  std::vector<OxDbObjectId> getOwnRuleIds() const;                           // R
  Oxad::ErrorStatus setOwnRuleIds(const std::vector<OxDbObjectId>& ruleIds);  // W
  Oxad::ErrorStatus setUsesOwnRules(bool usesOwnRules);                      // W
  Oxad::ErrorStatus setUseOwnRules(bool useOwnRules);                        // W
  bool hasNoRuleStrings() const;                                             // R; true without access
  // W: the rule-check parameter and rule text of two key parts (see PnImpNetworkPart);
  // null / false without write access.
  PnRuleParameter* findOrAddRuleCheckParam(const std::wstring& first, const std::wstring& second, int kind);
  bool setRuleString(const std::wstring& first, const std::wstring& second, const std::wstring& text);
  Oxad::ErrorStatus clearRuleStrings();                                      // W
  // R: the reading forms (see PnImpNetworkPart); null / empty without read access.
  const PnRuleParameter* getRuleCheckParam(const std::wstring& first, const std::wstring& second, int kind) const;
  std::wstring getRuleString(const std::wstring& first, const std::wstring& second) const;
  std::wstring getRuleStringText() const;
  std::vector<std::wstring> listRuleStrings() const;

  // --- Part data (see PnImpNetworkPart). ------------------------------------------------
  // R; the implementation refreshes its cached copy of the definition's record.
  Oxad::ErrorStatus updatePartDef();
  bool getPartDefRecord(PnDataRecord* record) const;                         // R
  bool isPartDefRecordStale() const;                                         // R
  bool setPartDataFields(const std::vector<const PnDataField*>& fields);     // W
  Oxad::ErrorStatus setPartDefRecordFields(const PnDataRecord& record);      // W
  int setPartDataAttribute(const PnAttribute& attribute);                    // W; 1 when written

  // The vertical extent of the parts and the grade extent of their pipes (see
  // PnImpNetworkPart).
  static Oxad::ErrorStatus getElevationRange(const std::vector<OxDbObjectId>& ids, double& lowest, double& highest);
  static Oxad::ErrorStatus getSlopeRange(const std::vector<OxDbObjectId>& ids, double& lowest, double& highest);
  // The slopes getSlopeRange takes, one pipe at a time, for a caller that has the pipes open:
  // the first slope sets both ends, a later one moves an end only beyond the tolerance.
  struct SlopeRange {
    double lowest = 0.0;
    double highest = 0.0;
    bool taken = false;
    void take(double slope, double tolerance);
  };

  // --- Attribute bin. ------------------------------------------------------------------
  // Reading (read access): the reference surface and alignment names from the
  // referenced objects, IsNetworkObject, the known flow, the network's name, the size
  // name from the part data, the owning network id; the rest as the base answers it.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  // Writing (write access): part data ids into the part data (and the stored values),
  // the owning network id, the reference surface and alignment with their cached names;
  // the rest to the stored values.
  int setAttribute(const PnAttribute& attribute, void* context) override;
  // The registry's type information, with the part data ids' entry mode and read-only
  // flag taken from the part's field of the context, and the reference lock applied.
  std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t id) const override;
  // 100: the network's reference surface is cleared and the rules revalidated; 101, 103:
  // the rules are revalidated; 102: the network's reference alignment is cleared.
  void doAttributeAction(int action) override;
  // The framework's defaults, then the owning network set to the null id (write access).
  Oxad::ErrorStatus initAttributes() override;
  // Right after the part joined a drawing: it is handed to the base module's registry of
  // new objects. Nothing for a part in no drawing.
  virtual void afterAppend();
  // A locked reference copy offers only its names and references for editing: every
  // other id becomes read-only, those become writable.
  static void applyReferenceLock(const OxDbObject* object, std::uint32_t id, PnAttributeTypeInfo& info);

  // --- Framework overrides. --------------------------------------------------------------
  // The land module draws the part first; when it does not, the framework's drawing.
  void subViewportDraw(OxGiViewportDraw* draw) const override;
  // A reference-locked part is not cloned (no clone, eOk); any other clone is given a new
  // GUID once its data is in.
  Oxad::ErrorStatus deepClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                              bool isPrimary = true) const override;
  // During DROPGEOM the part is not written out (no clone, eOk) and its user flag
  // becomes 1.
  Oxad::ErrorStatus wblockClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                                bool isPrimary = true) const override;
  // A referenced surface or alignment that changed (kind 1) or was erased (kind 2)
  // queues the part's action for the end of the command and updates the cached name at
  // once; a changed or copied profile-view part (kinds 1, 3) is told to redraw.
  void handleRelatedObject(const OxDbObject* related, int changeKind, std::uint32_t description,
                           const void* data) override;
  // Sorts the change by its description: a full change goes to handleRelatedObject, a
  // change of the name only just updates the cached name.
  void handleRelatedObjectEx(const OxDbObject* related, int changeKind, std::uint32_t description) override;
  // Updates the cached surface (alignment) name from the object: empty when it was
  // erased (kind 2), its name otherwise. The write upgrade's status when the part cannot
  // be made writable.
  Oxad::ErrorStatus onReferenceChanged(const OxDbObject* object, int changeKind, bool alignment);

  // The exchange form: the base's, then the subclass marker "PnDbNetworkPart".
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;

protected:
  PnImpObj* newImplementation() const override;

private:
  // The referenced surface's (alignment's) name for the name attributes: 1 with the name
  // stored for a text kind, 0 when there is no reference or it does not open.
  int readReferenceName(PnAttribute& attribute, std::uint32_t referenceId, const OxRxClass* referenceClass) const;
  // Sets the owning network's reference attribute to the null id (quietly nothing when
  // the network does not open as one).
  void clearNetworkReference(std::uint32_t referenceId) const;
};
