// PnDbInterferenceCheck.h — the interference check: source networks and criteria.
#pragma once
#include <cstdint>
#include <vector>

#include "ev/EvRmCString.h"
#include "ev/PnDbGeo.h"
#include "frame/PnRuntimeClass.h"
#include "interference/PnProximityCriteria.h"
#include "pnv/PnAttributeBinBase.h"
#include "win/WinGuid.h"

class EvReferenceCollector;
class OxDbIdMapping;
class OxGeExtents3d;
class PnAttribute;

// One clash search between pipe networks: the source and target network (one network
// tested against itself when they are the same), the criteria, the style and render
// material its interferences get, and the interferences its last run found (drawn by
// themselves; the check draws nothing). It checks access and forwards to
// PnImpInterferenceCheck, which holds its data and files it; its name, criteria, part
// style and layer settings are values of its attribute bin. Networks it names tell it of
// their changes (it is out of date then) and of their erasure (it erases itself when the
// command ends). Stored in drawings as "PN_INTERFERENCE_CHECK".
class PnDbInterferenceCheck : public PnDbGeo, public PnAttributeBinBase {
  PN_DECLARE_MEMBERS(PnDbInterferenceCheck)
  PN_DECLARE_OBJECT_VERSION()
public:
  // Resource strings: the class id, the listing's name and description lines, the
  // single-network message and the progress text of a run.
  static constexpr int kClassIdResource = 1155;
  static constexpr int kSummaryNameResource = 1246;
  static constexpr int kSummaryDescriptionResource = 1256;
  // The kinds of the networks' notices.
  static constexpr int kNetworkModified = 1;
  static constexpr int kNetworkErased = 2;
  // The command-settings nodes of checks: the name template's and the check's own.
  static constexpr const wchar_t* kNameTemplateNode = L"PnPipe";
  static constexpr const wchar_t* kSettingsNode = L"PnPipeNetwork";

  // A new check with its implementation: an empty list, null networks, not out of date.
  PnDbInterferenceCheck();
  ~PnDbInterferenceCheck() override = default;

  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();
  static void registerAttributeNames();
  static void registerAttributeDefinitions();

  // --- Name, description, listing (R read access, W write access). -------------------
  EvRmCString getName() const;                          // R: the stored name attribute
  Oxad::ErrorStatus setName(const EvRmCString& name);   // W
  EvRmCString getDescription() const;                   // R
  Oxad::ErrorStatus setDescription(const EvRmCString& text);  // W (only for another text)
  // R: the name template of the drawing's "PnPipe" settings expanded for this check (the
  // empty text without a template); not tested for uniqueness.
  Oxad::ErrorStatus getDefaultName(EvRmCString& text) const;
  // R: the name line and the description line of the listing.
  Oxad::ErrorStatus getSummaryText(EvRmCString& text) const;

  // --- The interferences and networks. ------------------------------------------------
  Oxad::ErrorStatus getInterferenceIds(std::vector<OxDbObjectId>& ids) const;  // R: a copy, in order
  int getInterferenceCount() const;                                           // R (0 without)
  Oxad::ErrorStatus getNetworkIds(OxDbObjectId& source, OxDbObjectId& target) const;  // R
  // W: the ids are stored as given; a check in a drawing then depends on the network.
  Oxad::ErrorStatus setSourceNetworkId(const OxDbObjectId& id);
  Oxad::ErrorStatus setTargetNetworkId(const OxDbObjectId& id);
  // W: appends the id unless it is listed; the check is drawn again either way.
  Oxad::ErrorStatus addInterference(const OxDbObjectId& id);
  // W: removes the first entry of the id; nothing when it is not listed.
  Oxad::ErrorStatus removeInterference(const OxDbObjectId& id);
  // W: erases the interference of the id; true when it opened as an interference and
  // its erase answered eOk.
  bool eraseInterference(const OxDbObjectId& id);
  // W: erases every listed interference, the last first, until the list is empty; an
  // entry that no longer opens as an interference, or is erased, is dropped.
  Oxad::ErrorStatus eraseInterferences();
  bool isOutOfDate() const;                             // R (false without)
  Oxad::ErrorStatus setOutOfDate(bool outOfDate);       // W
  // R: the four criteria attributes into `criteria` (whose presets stay where nothing is
  // read): eNothingToChooseFrom when the flag, the distance or the scale factor cannot
  // be read, or a value object gives no number; a mode that cannot be read keeps its preset.
  Oxad::ErrorStatus getCriteria(PnProximityCriteria& criteria) const;
  // W: the four criteria attributes, flag, mode, distance, scale factor in this order.
  Oxad::ErrorStatus setCriteria(const PnProximityCriteria& criteria);
  // The check has no style: the null id, and eInvalidInput for any setting.
  OxDbObjectId getStyleId() const { return OxDbObjectId::kNull; }
  Oxad::ErrorStatus setStyleId(const OxDbObjectId&) { return Oxad::eInvalidInput; }
  // The defaults of a new check (W): not applying proximity, distance mode, a distance of
  // 10 feet in imperial drawings and 3 metres in others (in drawing units), factor 2.0.
  // The drawing is the check's, else `db` (a check about to be added), else the working one.
  Oxad::ErrorStatus setDefaultCriteria(OxDbDatabase* db = nullptr);
  // The "PnPipeNetwork" command-settings node of the check's drawing (the working
  // drawing's when it has none); null when there is none.
  OxDbObjectId getSettingsNodeId() const;

  // --- The class's objects. ------------------------------------------------------------
  // Appends the ids of the drawing's checks (the working drawing for null), then removes
  // every erased or invalid entry of `ids`, from the last to the first; true when any remain.
  static bool collectInterferenceCheckIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db = nullptr);
  // The names of the working drawing's checks that open; false when it has none.
  static bool getAllInterferenceCheckNames(std::vector<EvRmCString>& names);
  // Whether no check of the working drawing has exactly this name (case counts).
  static bool isInterferenceCheckNameUnused(const EvRmCString& name);
  // eNullObjectId, eWrongObjectType for an object of another class (an opened one is closed
  // again), eInvalidInput without a transaction manager, else the open's status.
  static Oxad::ErrorStatus open(PnDbInterferenceCheck*& check, const OxDbObjectId& id, OxDb::OpenMode mode,
                                bool openErased = false);
  static Oxad::ErrorStatus openInTransaction(PnDbInterferenceCheck*& check, const OxDbObjectId& id,
                                             OxDb::OpenMode mode, bool openErased = false);
  static std::int16_t getClassVersion() { return gCurrentVersion; }
  // The framework's attribute-id list of the drawing's settings object of checks (made when
  // missing) as an id-list value (0x0B00201A); false without a drawing or settings object.
  static bool getCheckSettingsAttributeIds(std::uint32_t request, PnAttribute& value, OxDbDatabase* db = nullptr);

  // --- Host and framework operations. ----------------------------------------------------
  // eRefusedInCommand during quick selection; the class id of resource 1155 otherwise.
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;
  // Never copied: the clone is null, eOk.
  Oxad::ErrorStatus deepClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                              bool isPrimary = true) const override;
  Oxad::ErrorStatus wblockClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                                bool isPrimary = true) const override;
  // The host's listing, then the summary text.
  void list() const override;
  // The extents of the listed interferences that open added to `extents`; always eOk.
  Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const override;
  // The framework's dependency notice of a network: kNetworkModified marks the check out
  // of date, kNetworkErased queues it to erase itself when the command ends. Other
  // senders and kinds are the framework's (eOk).
  Oxad::ErrorStatus onNotification(const OxDbObject* sender, int kind);
  // The networks the check depends on: the source, then the target unless it is the same.
  void collectRelations(EvReferenceCollector& collector) const;
  // Makes the check a dependent of the networks it names (their persistent reactor), so
  // that their notices reach it; the notices of that step itself are not taken.
  void refreshRelations();
  // The networks' notices as a persistent reactor.
  void modified(const OxDbObject* object) override;
  void erased(const OxDbObject* object, bool erasing) override;

  // Exchange filing: the base's data, then the subclass marker "PnDbInterferenceCheck";
  // a file filer is refused (out: eNotImplemented; in: eBadDxfSequence, set on the filer).
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;

  // --- Attribute bin. -------------------------------------------------------------------
  // The description, the naming counter (of context 322), the source and target network
  // names (empty for a network that does not open); the rest is the framework's.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  // The description is set (W); the network names are refused; the rest is the framework's.
  int setAttribute(const PnAttribute& attribute, void* context) override;
  // The framework's list, then the two network names.
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;
  // The framework's list, then the naming counter and the two network names.
  void listTemplateFields(const PnvNameTemplateContext& context, std::vector<std::uint32_t>& ids) const override;
  // The ids of the drawing's settings object of checks (not made), or without one the
  // name and the description unless the request's mode byte is set.
  void getSettingsAttributeIds(std::vector<std::uint32_t>& ids, std::uint8_t requestMode) const;
  // The queued action of a command's end (onCommandEnded).
  void doAttributeAction(int action) override;
  // After the framework's handling the check erases itself unless it is erased: how a
  // check whose network was erased goes at the end of that command.
  void onCommandEnded();

protected:
  // Erasing erases the check's interferences first (unerasing keeps them).
  Oxad::ErrorStatus subErase(bool erasing) override;
  PnImpObj* newImplementation() const override;
  PnImpObj* attributeImplementation() const override { return implementation(); }
};
