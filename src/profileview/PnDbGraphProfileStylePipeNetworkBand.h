// PnDbGraphProfileStylePipeNetworkBand.h — the pipe-network band style of profile views.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "land/PnDbGraphStyleProfileBands.h"
#include "parts/PnTypedOpen.h"
#include "win/WinGuid.h"

class OxDbDatabase;
class OxDbDxfFiler;

// What a pipe-network band along a profile view shows for the network of its entry: a
// tick at each structure location, ticks at both ends of each pipe, a line per pipe whose
// tilt shows its slope, and a title; the labels of the three groups take their label
// styles from the band's attributes. The options live in the style's attribute bin; the
// drawing's band styles of this kind form the collection under the band kind 320. Stored
// in drawings as "PN_PROFILE_VIEW_PIPE_NETWORK_BAND_STYLE".
class PnDbGraphProfileStylePipeNetworkBand : public PnDbGraphStyleProfileBands,
                                             public PnTypedOpen<PnDbGraphProfileStylePipeNetworkBand> {
  PN_DECLARE_MEMBERS(PnDbGraphProfileStylePipeNetworkBand)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr std::int32_t kBandKind = 320;
  static constexpr std::int32_t kCollectionKey = kBandKind;
  // Records before this version get their label styles' object ids from components 5, 6.
  static constexpr std::int16_t kLabelStyleObjectsVersion = 755;
  static constexpr int kClassIdStringId = 1153;
  static constexpr int kTypeNameStringId = 2154;

  // The band's options.
  static constexpr std::uint32_t kStructureLabelStyleAttr = 0x1001B630;
  static constexpr std::uint32_t kStructureTickFullHeightAttr = 0x0301B631;
  static constexpr std::uint32_t kStructureTicksAtTopAttr = 0x0301B632;
  static constexpr std::uint32_t kStructureTicksAtMiddleAttr = 0x0301B633;
  static constexpr std::uint32_t kStructureTicksAtBottomAttr = 0x0301B634;
  static constexpr std::uint32_t kStructureTopTickSizeAttr = 0x0201B635;
  static constexpr std::uint32_t kStructureMiddleTickSizeAttr = 0x0201B636;
  static constexpr std::uint32_t kStructureBottomTickSizeAttr = 0x0201B637;
  static constexpr std::uint32_t kPipeLabelStyleAttr = 0x1001B640;
  static constexpr std::uint32_t kPipeTickFullHeightAttr = 0x0301B641;
  static constexpr std::uint32_t kPipeTicksAtTopAttr = 0x0301B642;
  static constexpr std::uint32_t kPipeTicksAtMiddleAttr = 0x0301B643;
  static constexpr std::uint32_t kPipeTicksAtBottomAttr = 0x0301B644;
  static constexpr std::uint32_t kPipeTopTickSizeAttr = 0x0201B645;
  static constexpr std::uint32_t kPipeMiddleTickSizeAttr = 0x0201B646;
  static constexpr std::uint32_t kPipeBottomTickSizeAttr = 0x0201B647;
  static constexpr std::uint32_t kTitleLabelStyleAttr = 0x1001B805;

  // Display components: 3 structure ticks, 4 pipe ticks, 5 and 6 the label styles'
  // objects of the read upgrade, 7 the slope lines.
  static constexpr int kComponentCount = 8;
  static constexpr int kStructureTickComponent = 3;
  static constexpr int kPipeTickComponent = 4;
  static constexpr int kStructureLabelComponent = 5;
  static constexpr int kPipeLabelComponent = 6;
  static constexpr int kSlopeLineComponent = 7;

  // Tick kinds of the band renderer.
  static constexpr int kStructureTickKind = 1072;
  static constexpr int kPipeTickKind = 1088;
  // What an edit of the title text tells the band's target, and the editing mode after.
  static constexpr int kTitleChangedCode = 331;
  static constexpr int kTitleEditMode = 2;

  PnDbGraphProfileStylePipeNetworkBand();
  ~PnDbGraphProfileStylePipeNetworkBand() override = default;

  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();
  static void registerOptionNames();
  // The land module's location-group properties and the title label style's property.
  static void registerTitleLabelStyleProperty();
  static std::uint16_t getClassValue();

  // --- The drawing's pipe-network band styles. --------------------------------------------
  static OxDbObjectId getStyleCollectionId(OxDbDatabase* db, bool create);
  static OxDbObjectId getOrCreateDefault(OxDbDatabase* db, bool create);
  // The style of a key of the name registry (a non-zero create value makes it).
  static OxDbObjectId getStyleId(std::int32_t key, OxDbDatabase* db, const int& create, const int& lookupFlag);
  static bool getStyleIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db);
  static bool styleExists(std::int32_t key, OxDbDatabase* db);

  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;

  // --- A new style. ------------------------------------------------------------------------
  void setDefaults() override;
  void setDatabaseDefaults() override;
  void settleLabelStyles();
  EvRmCString getComponentName(int index, int view) const override;
  void createComponents() override;
  void setComponentDefaults() override;

  // --- Options. -----------------------------------------------------------------------------
  // The type name answers the class's own text (text kinds); the rest is the framework's.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  void onEditAttribute(PnLandBandEditTarget* target, std::uint32_t attributeId) override;
  void getLabelStyleAttributeIds(std::vector<std::uint32_t>& ids) const override;
  Oxad::ErrorStatus getTitleLabelStyleId(OxDbObjectId& id) const;
  Oxad::ErrorStatus setTitleLabelStyleId(const OxDbObjectId& id);
  static std::uint32_t getTitleLabelStyleAttributeId() { return kTitleLabelStyleAttr; }
  bool getBandSwitch() const;

  // --- Default label styles (PnPipeNetworkBandLabelStyles). ---------------------------------
  Oxad::ErrorStatus createDefaultLabelStyle(const OxDbObjectId& collectionId, std::uint32_t attributeId) override;
  // The same on a temporary band style; the land module's hook (its status is dropped).
  static void getDefaultLabelStyle(const OxDbObjectId& collectionId, std::uint32_t attributeId);

  // --- Drawing and band items (PnPipeNetworkBandDrawing). -----------------------------------
  Oxad::ErrorStatus drawBand(EvStreamOxad* stream, PnLandBandRenderer* renderer, const PnLandBandViewContext& view,
                             const PnDbBandStyleSetData* entry, PnLandBandLabelContext& labels) const override;
  Oxad::ErrorStatus getPipeBandItems(std::uint32_t itemKey, const PnDbProfileView* view, std::int64_t context,
                                     std::int32_t unused, const OxDbObjectId& networkId, double callerValue,
                                     std::vector<PnFeatureAnchorDefinition>& items) const override;
  Oxad::ErrorStatus getStructureBandItems(std::uint32_t itemKey, const PnDbProfileView* view, std::int64_t context,
                                          std::int32_t unused, const OxDbObjectId& networkId, std::uint32_t flags,
                                          std::vector<PnFeatureAnchorDefinition>& items) const override;

  // --- Filing. --------------------------------------------------------------------------------
  // The label styles of the two location groups get the objects that components 5 and 6
  // held (records before kLabelStyleObjectsVersion).
  void upgradeAfterRead();
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  // The exchange form carries nothing of the class: both answer 1.
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;
};
