// PnDbInterference.h — an interference: a clash between two part solids or parts too close.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ev/EvRmCString.h"
#include "ev/PnDbGeo.h"
#include "frame/PnRuntimeClass.h"
#include "pnv/PnAttributeBinBase.h"
#include "win/WinGuid.h"

class EvReferenceCollector;
class OxDb3dSolid;
class OxDbIdMapping;
class OxGeExtents3d;
class PnAttribute;

// One clash found by an interference check: the two parts, the common solid of the clash
// (the centre of its extents is the interference's location), its style, its name and
// its check. It keeps itself current: when a command that changed one of its parts ends,
// and after it is read from a drawing file, it tests its parts again and erases itself
// when they no longer clash; it goes when one of its parts is erased, and takes itself off
// its check's list when it is erased. Moving it does nothing; it is never copied. It
// checks access and forwards to PnImpInterference, which holds its data and files it.
// Stored in drawings as "PN_INTERFERENCE".
class PnDbInterference : public PnDbGeo, public PnAttributeBinBase {
  PN_DECLARE_MEMBERS(PnDbInterference)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr int kClassIdResource = 1154;
  static constexpr int kSummaryNameResource = 1246;
  static constexpr int kSummaryCheckResource = 1254;
  static constexpr int kSummaryEntityResource = 1245;
  static constexpr int kSummaryDescriptionResource = 1256;
  // What getObjectType answers for every interference.
  static constexpr int kObjectType = 11;
  // The kinds of the parts' notices.
  static constexpr int kPartModified = 1;
  static constexpr int kPartErased = 2;
  // The command-settings node of interferences (their default style) and the node of the
  // name template.
  static constexpr const wchar_t* kSettingsNode = L"PnPipeInterferencePart";
  static constexpr const wchar_t* kNameTemplateNode = L"PnPipe";

  PnDbInterference();
  ~PnDbInterference() override = default;

  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();
  static void registerAttributeNames();
  static void registerAttributeDefinitions();

  // --- Solid and parts (R read access, W write access). ----------------------------------
  Oxad::ErrorStatus setSolid(std::unique_ptr<OxDb3dSolid> solid);  // W: kept; the location follows it
  std::unique_ptr<OxDb3dSolid> getSolid() const;  // R: a copy the caller owns; null without a solid
  bool usedAlternativeBodies() const;             // R
  Oxad::ErrorStatus setUsedAlternativeBodies(bool used);  // W
  Oxad::ErrorStatus setPartOneId(const OxDbObjectId& id);  // W, as given
  Oxad::ErrorStatus setPartTwoId(const OxDbObjectId& id);  // W, as given
  Oxad::ErrorStatus getPartOneId(OxDbObjectId& id) const;  // R
  Oxad::ErrorStatus getPartTwoId(OxDbObjectId& id) const;  // R
  Oxad::ErrorStatus getPartIds(std::vector<OxDbObjectId>& ids) const;  // R: appends one, then two
  // R: the networks of the two parts; an id stays as given when its part does not open.
  Oxad::ErrorStatus getPartNetworkIds(OxDbObjectId& networkOne, OxDbObjectId& networkTwo) const;
  // W: the solid highlighted whole, or given the colour index; nothing without a solid.
  Oxad::ErrorStatus highlightSolid();
  Oxad::ErrorStatus setSolidColorIndex(std::int16_t colorIndex);
  // W: tests the parts again (PnImpInterference::update).
  bool update();
  // W: makes the interference a dependent of its two parts (their persistent reactor), so
  // that their changes and erasure reach it; their notices of that step are not taken.
  Oxad::ErrorStatus linkToParts();

  // --- Check, style, names. ---------------------------------------------------------------
  Oxad::ErrorStatus setInterferenceCheckId(const OxDbObjectId& id);  // W
  // R: the owning check; `id` stays as given when none is stored.
  Oxad::ErrorStatus getInterferenceCheckId(OxDbObjectId& id) const;
  Oxad::ErrorStatus clearInterferenceCheckId();  // W
  // The owning check (open for write) lists this interference, once.
  Oxad::ErrorStatus addToInterferenceCheck();
  // The owning check (open for write) erases this interference.
  bool eraseThroughCheck();
  OxDbObjectId getStyleId() const;                        // R
  Oxad::ErrorStatus setStyleId(const OxDbObjectId& id);   // W: eNullObjectId for null
  EvRmCString getName() const;                            // R
  // W: the name is taken only when no interference of the drawing has it (this one
  // included, so its own name is refused); eDuplicateRecordName otherwise.
  Oxad::ErrorStatus setName(const EvRmCString& name);
  // Whether no interference of the drawing has exactly this name (case counts).
  bool isNameUnused(const EvRmCString& name) const;
  // R: the "PnPipe" settings' name template expanded for this interference (empty without).
  Oxad::ErrorStatus getDefaultName(EvRmCString& text) const;
  EvRmCString getDescription() const;                     // R
  Oxad::ErrorStatus setDescription(const EvRmCString& text);  // W
  // R: name, check name, entity and description lines.
  Oxad::ErrorStatus getSummaryText(EvRmCString& text) const;
  // The node of the object's drawing (the working drawing's without one); null without.
  OxDbObjectId getSettingsNodeId() const;
  void collectReferences(EvReferenceCollector& collector) const;

  // --- The class's objects. ----------------------------------------------------------------
  // The drawing's interferences (the working drawing for null), erased and invalid ids
  // removed; true when any remain.
  static bool collectInterferenceIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db = nullptr);
  static Oxad::ErrorStatus open(PnDbInterference*& interference, const OxDbObjectId& id, OxDb::OpenMode mode,
                                bool openErased = false);
  static Oxad::ErrorStatus openInTransaction(PnDbInterference*& interference, const OxDbObjectId& id,
                                             OxDb::OpenMode mode, bool openErased = false);
  static std::int16_t getClassVersion() { return gCurrentVersion; }
  static int getObjectType() { return kObjectType; }
  // The framework's attribute hooks: the ids shown first, and the two code maps (0 for an
  // id they do not name).
  static const std::vector<std::uint32_t>& shownAttributeIds();
  static int attributeContextCode(std::uint32_t id);
  static int attributeDisplayCode(std::uint32_t id);

  // --- Host and framework operations. -------------------------------------------------------
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;
  Oxad::ErrorStatus deepClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                              bool isPrimary = true) const override;
  Oxad::ErrorStatus wblockClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                                bool isPrimary = true) const override;
  void list() const override;
  // No effect: an interference stays where its clash is.
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;
  // The solid's extents; eNullExtents without a solid.
  Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const override;
  // The framework's notice of an object the interference depends on: the erasure of one of
  // its parts erases it; any change queues its refresh for the end of the command.
  Oxad::ErrorStatus onNotification(const OxDbObject* sender, int kind);
  void modified(const OxDbObject* object) override;
  void erased(const OxDbObject* object, bool erasing) override;
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;

  // --- Attribute bin. ------------------------------------------------------------------------
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int setAttribute(const PnAttribute& attribute, void* context) override;
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;
  void listTemplateFields(const PnvNameTemplateContext& context, std::vector<std::uint32_t>& ids) const override;
  // The queued action of a command's end (onCommandEnded).
  void doAttributeAction(int action) override;
  // The refresh at a command's end: the interference stays (drawn again) while its parts
  // clash and erases itself otherwise.
  Oxad::ErrorStatus onCommandEnded();

protected:
  // Erasing takes the interference off its check's list and marks the check out of date;
  // unerasing lists it again. Without a valid check id nothing of the list is touched.
  Oxad::ErrorStatus subErase(bool erasing) override;
  PnImpObj* newImplementation() const override;
  PnImpObj* attributeImplementation() const override { return implementation(); }
};
