// PnDbStructureStyle.h — the structure style.
#pragma once
#include <array>
#include <optional>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "land/PnDbStyle.h"
#include "parts/PnTypedOpen.h"
#include "win/WinGuid.h"

class EvReferenceCollector;
class EvStreamOxad;
class OxDbDatabase;
class OxGeExtents3d;
class PnDbStructure;
class PnMsgObjStructureStyle;
class PnStyleOptionTable;

// How structures are drawn in plan, model, profile and section: the symbol block that
// stands for a structure and how large it is drawn, the model solid, the masking of
// connected objects; and the display components of the four views. Its drawing-file name
// is spelled as drawings have always stored it. Stored in drawings as "PN_STUCTURE_STYLE".
class PnDbStructureStyle : public PnDbStyle, public PnTypedOpen<PnDbStructureStyle> {
  PN_DECLARE_MEMBERS(PnDbStructureStyle)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr std::int32_t kCollectionKey = 279;
  static constexpr int kClassIdStringId = 1169;
  static constexpr int kTypeNameStringId = 2155;
  // Reading below these versions: the plan and model components 7 and 8 did not exist; the
  // views were split. Records of 707 to 744 carried profile components 4 and 5.
  static constexpr std::int16_t kMaskComponentsVersion = 543;
  static constexpr std::int16_t kSplitViewsVersion = 638;
  static constexpr std::int16_t kFirstRetiredProfileVersion = 707;
  static constexpr std::int16_t kLastRetiredProfileVersion = 744;

  PnDbStructureStyle();
  ~PnDbStructureStyle() override;

  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();
  static void registerOptionNames();
  static void registerOptionSchema();
  static const PnStyleOptionTable& optionTable();

  // The drawing's structure styles.
  static OxDbObjectId getStyleCollectionId(OxDbDatabase* db, bool create);
  static OxDbObjectId getDefaultStyleId(OxDbDatabase* db, bool create);
  static OxDbObjectId getStyleId(const EvRmCString& key, OxDbDatabase* db, bool create, bool ignoreCase = false);
  static bool getStyleIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db);
  static bool styleExists(const EvRmCString& key, OxDbDatabase* db);

  // The size of a block's contents in X, Y and Z, from a temporary reference at the
  // origin: eInvalidInput (outputs untouched) for an invalid block id or a block whose
  // extents cannot be computed.
  static Oxad::ErrorStatus getBlockExtents(const OxDbObjectId& blockId, double& dx, double& dy, double& dz);

  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;

  void setDefaults() override;
  EvRmCString getComponentName(int index, int view) const override;
  EvRmCString getHatchComponentName(int index, int view) const override;
  void createComponents() override;
  void createHatchComponents() override;
  void setComponentDefaults() override;
  void setHatchComponentDefaults() override;

  // The message object that keeps the style's structures current (owned by the style).
  void setMessageObject(PnMsgObjStructureStyle* message);
  PnMsgObjStructureStyle* messageObject() const { return m_message; }
  // The style's step of the host's hand-over (run after the host's own part): the
  // message object leaves the drawing's relationship manager and is deleted, while the
  // drawing (now the new object's) is still known.
  void subHandOverTo(OxDbObject& newObject);

  // The type name in text form, the section-view options kept in step; the rest is the
  // framework's.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int setAttribute(const PnAttribute& attribute, void* context) override;
  // After the framework's: the plan symbol block, when one is set.
  void collectReferencedIds(EvReferenceCollector& collector) const override;

  // The symbol blocks of the three views.
  bool hasPlanSymbolBlock() const;
  bool hasProfileSymbolBlock() const;
  bool hasSectionSymbolBlock() const;
  // Whether the symbol of the view is sized relative to the view; then, with a symbol
  // block, both outputs the scale that makes it the plan percent of the view high.
  bool getPlanSymbolViewScale(double& xScale, double& yScale, const EvStreamOxad* stream) const;
  bool getProfileSymbolViewScale(double& xScale, double& yScale, const EvStreamOxad* stream) const;
  bool getSectionSymbolViewScale(double& xScale, double& yScale, const EvStreamOxad* stream) const;
  // Whether the plan symbol is sized by drawing scale; then the ratio of the view's
  // style scale (in drawing units) to the drawing scale, unless they are equal.
  bool getSymbolScale(double& scale, const EvStreamOxad* context) const;
  // Whether the style makes the plan symbol block reference for the display context, and
  // the reference's scale factors: the symbol sized to the view the context draws (as
  // getPlanSymbolViewScale); other sizes do not depend on the context.
  bool createSymbolBlockReference(double& xScale, double& yScale, const EvStreamOxad* context) const;

  // What the plan symbol sizing needs of the structure drawn: its database (null: the
  // style's), its body extents and its dimensions when known, the curve pass it is in
  // (0 body outline, 1 symbol outline, 2 drawing) and the stream.
  struct PlanSymbolTarget {
    const OxDbObject* structure = nullptr;
    std::optional<std::array<double, 3>> bodyExtents;
    std::optional<std::array<double, 3>> dimensions;
    int curvePass = 2;
    const EvStreamOxad* stream = nullptr;
  };
  // The target of a structure being drawn: its body extents when they are known and not
  // a point, its dimensions when they are all positive, and its curve pass.
  static PlanSymbolTarget planSymbolTargetOf(const PnDbStructure& structure, const EvStreamOxad* stream);
  // The X, Y and Z scale of the plan symbol block by the plan size type (the outputs
  // start as the caller set them, 1.0 each as a rule).
  void getPlanSymbolScales(const PlanSymbolTarget& target, double& x, double& y, double& z) const;

  // Saving to an older version leaves out what it did not know.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

  void upgradeAfterRead(std::int16_t version);

private:
  std::int32_t intOption(std::uint32_t id, std::int32_t fallback) const;
  double realOption(std::uint32_t id, double fallback) const;
  OxDbObjectId idOption(std::uint32_t id) const;
  bool viewScale(std::uint32_t viewOption, std::uint32_t sizeOption, std::uint32_t blockOption, double& xScale,
                 double& yScale, const EvStreamOxad* stream) const;
  void dropMessageObject(const OxDbDatabase* db);

  PnMsgObjStructureStyle* m_message = nullptr;
};
