// PnDbPipeStyleBase.h — the base of pipe styles.
#pragma once
#include <optional>

#include "frame/PnRuntimeClass.h"
#include "land/PnDbStyle.h"
#include "win/WinGuid.h"

class PnStyleOptionTable;

// The display options pipe styles share, read by attribute id, and the display
// components of the pipe's walls, end lines, centreline, hatch and body in plan, model
// and profile views. Stored in drawings as "PN_PIPE_STYLE_BASE".
class PnDbPipeStyleBase : public PnDbStyle {
  PN_DECLARE_MEMBERS(PnDbPipeStyleBase)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr int kClassIdStringId = 1168;

  ~PnDbPipeStyleBase() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();
  static const PnStyleOptionTable& optionTable();
  static std::int16_t classVersion() { return gCurrentVersion; }

  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;

  void setDefaults() override;
  EvRmCString getComponentName(int index, int view) const override;
  EvRmCString getHatchComponentName(int index, int view) const override;
  void createComponents() override;
  void createHatchComponents() override;
  void setComponentDefaults() override;
  void setHatchComponentDefaults() override;
  // Sets the properties of a component added to an existing style; the base needs none.
  virtual bool initNewComponent(int index, int view);

  // The framework's list, then the base's options.
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

protected:
  // The default properties every pipe-style component gets, by the component table's
  // visibility.
  static void setPipeComponentDefaults(EvDisplayComponent& component, bool visible);
  static void setHatchDefaults(EvHatchComponent& hatch);
};
