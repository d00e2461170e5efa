// PnDbInterferenceStyle.h — the interference style.
#pragma once
#include <cstdint>
#include <vector>

#include "ev/EvRmCString.h"
#include "frame/PnRuntimeClass.h"
#include "land/PnDbStyle.h"
#include "parts/PnTypedOpen.h"
#include "win/WinGuid.h"

class OxDbDatabase;

// How interferences are drawn: the marker style that marks each clash, whether model
// views show the clash solid or a sphere per separate piece of it, and how large the
// sphere is. Its values live in its attribute bin and its display components (marker and
// model body in plan, model and section views); the base style files them. Stored in
// drawings as "PN_INTERFERENCE_STYLE".
class PnDbInterferenceStyle : public PnDbStyle, public PnTypedOpen<PnDbInterferenceStyle> {
  PN_DECLARE_MEMBERS(PnDbInterferenceStyle)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr std::int32_t kCollectionKey = 319;
  static constexpr int kClassIdResource = 1158;
  static constexpr int kTypeNameResource = 2152;
  // Display components and their views (plan, model, section; profile views have none).
  static constexpr int kMarkerComponent = 0;
  static constexpr int kModelBodyComponent = 1;
  // Records read below this version gain the section-view components.
  static constexpr std::int16_t kSectionComponentsVersion = 641;
  // The model options: the clash solid, or a sphere per piece.
  static constexpr int kDrawSolid = 0;
  static constexpr int kDrawSpheres = 1;

  PnDbInterferenceStyle();
  ~PnDbInterferenceStyle() override = default;

  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();

  // --- The drawing's interference styles. ----------------------------------------------------
  // The collection (kind 319); made, with a new style as its prototype, when missing and
  // `create` is set; null otherwise.
  static OxDbObjectId getStyleCollectionId(OxDbDatabase* db, bool create);
  // The collection's standard style, made when missing and `create` is set; null
  // otherwise, and when the collection refuses a new style (which is deleted).
  static OxDbObjectId getDefaultStyleId(OxDbDatabase* db, bool create);
  // The style of the key, made under it when missing and `create` is set.
  static OxDbObjectId getOrCreateStyle(const EvRmCString& key, OxDbDatabase* db, bool create, bool ignoreCase = false);
  // The collection's styles (the collection made when missing); false without one.
  static bool getStyleList(std::vector<OxDbObjectId>& ids, OxDbDatabase* db);
  // Whether the collection holds a style of the key; false without a collection (none is made).
  static bool findInCollection(const EvRmCString& key, OxDbDatabase* db);
  static std::int16_t currentVersion() { return gCurrentVersion; }

  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;

  // --- Style set-up. -------------------------------------------------------------------------
  // The base's defaults, then the model options: spheres, sized by the style, at absolute size.
  void setDefaults() override;
  // The sphere sizes (5.0 of unit code 30 in metric drawings, else 1.5 of unit code 2, in
  // drawing units) and the drawing's default marker style.
  void setDatabaseDefaults() override;
  EvRmCString getComponentName(int index, int view) const override;
  void createComponents() override;
  void setComponentDefaults() override;

  // --- Attribute bin. ----------------------------------------------------------------------
  // The style kind's text; the rest is the base style's.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  // The base style's list, then the six options.
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;

  // --- Filing. -------------------------------------------------------------------------------
  // The base read; a record below version 641 then gains the section components it lacks.
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  // The base's exchange form, then the subclass marker; a file filer is refused (out:
  // eNotImplemented, nothing written; in: eBadDxfSequence, set on the filer).
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;
};
