// PnDbPipeStyle.h — the pipe style.
#pragma once
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "parts/PnTypedOpen.h"
#include "style/PnDbPipeStyleBase.h"

class OxDbDatabase;

// How pipes are drawn in plan, model, profile and section: the base's options and
// components, and those of widths by percent, the centreline, the section view and the
// grade lines in profile. The drawing's pipe styles are the children of its pipe-style
// collection. Stored in drawings as "PN_PIPE_STYLE".
class PnDbPipeStyle : public PnDbPipeStyleBase, public PnTypedOpen<PnDbPipeStyle> {
  PN_DECLARE_MEMBERS(PnDbPipeStyle)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr std::int32_t kCollectionKey = 278;
  static constexpr int kTypeNameStringId = 2153;
  // Reading below these versions: the hatch alignment and switches were set, the grade-line
  // components existed, the views were split, the sliced-section components were kept in
  // an extension object.
  static constexpr std::int16_t kAlignHatchVersion = 448;
  static constexpr std::int16_t kGradeLineComponentsVersion = 707;
  static constexpr std::int16_t kSplitViewsVersion = 638;
  static constexpr std::int16_t kSlicedSectionVersion = 1104;

  ~PnDbPipeStyle() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();
  static const PnStyleOptionTable& optionTable();
  static std::int16_t classVersion() { return gCurrentVersion; }

  // The drawing's pipe styles.
  static OxDbObjectId getStyleCollectionId(OxDbDatabase* db, bool create);
  static OxDbObjectId getDefaultStyleId(OxDbDatabase* db, bool create);
  static OxDbObjectId getStyleId(const EvRmCString& key, OxDbDatabase* db, bool create, bool ignoreCase = false);
  static bool getStyleIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db);
  static bool styleExists(const EvRmCString& key, OxDbDatabase* db);

  void setDefaults() override;
  void createComponents() override;
  void createHatchComponents() override;
  void setComponentDefaults() override;
  void setHatchComponentDefaults() override;
  bool initNewComponent(int index, int view) override;

  // The type name in text form is the style's kind; everything else is the framework's.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;

  // Pass 2 restores missing grade-line components in profile.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

  // The conversions of a style read from an older record.
  void upgradeAfterRead(std::int16_t version);
  // Adds the sliced-section components 12, 13 and hatch 2 where missing.
  void ensureSectionComponents();
  // Takes the extension's sliced-section components where the style lacks them; then
  // erases the extension and clears the option naming it.
  void mergeExtensionComponents(const OxDbObjectId& extensionId);
  void eraseExtension(const OxDbObjectId& extensionId);

private:
  // Layer "0" and the by-layer linetype of the style's drawing (null without one).
  void putOnLayerZero(EvDisplayComponent& component) const;
  void putOnLayerZero(EvHatchComponent& hatch) const;
};
