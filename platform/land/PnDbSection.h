// PnDbSection.h — the land module's base of objects cut by a section.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ev/PnDbGeo.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint3d.h"
#include "pnv/PnAttributeBinBase.h"

struct PnSectionSourceRecord;

// Objects that show in section views of a sample line: one per sample line and source.
// It checks access and forwards to PnImpSection (or the implementation class a derived
// class pairs with itself). Its attribute bin answers the name from the section's own
// field and everything else from the stored values (the description among them).
class PnDbSection : public PnDbGeo, public PnAttributeBinBase {
  OX_DECLARE_MEMBERS(PnDbSection)
public:
  ~PnDbSection() override = default;

  // R: the sample line (the section's parent) and the source object; null without read
  // access.
  OxDbObjectId sampleLineId() const;
  OxDbObjectId sourceId() const;
  // W.
  Oxad::ErrorStatus setSampleLineId(const OxDbObjectId& id);
  Oxad::ErrorStatus setSourceId(const OxDbObjectId& id);
  // W: the section takes its source from a group's source record.
  Oxad::ErrorStatus setSourceRecord(const PnSectionSourceRecord& record);
  // W: the land module's rebuild setting.
  Oxad::ErrorStatus setRebuildSetting(std::int32_t setting, std::int32_t flag);

  // Name (W, with the framework's change notice when it changes; R) and description (the
  // stored string attribute). getDescription answers a process-wide text that stays
  // valid until the next call, or null when the attribute is not answered.
  virtual Oxad::ErrorStatus setName(const std::wstring& name);
  virtual std::wstring getName() const;
  virtual Oxad::ErrorStatus setDescription(const std::wstring& text);
  virtual const wchar_t* getDescription() const;
  // The section's mode: the stored value (R), any value stored (W).
  virtual std::uint32_t getSectionMode() const;
  virtual Oxad::ErrorStatus setSectionMode(std::uint32_t mode);

  // Hooks the land module calls on a new section: before it joins the drawing, and once
  // it has with two arguments. Empty here.
  virtual void prepareNewSection() {}
  virtual void initNewSection(std::int32_t, std::int32_t) {}
  // The land module's refresh of a section: nothing to do here (false).
  virtual bool refreshSection() { return false; }
  // Object snaps of the variant that also names the geometry each point lies on. A
  // section snaps nowhere by itself: nothing added, eOk.
  virtual Oxad::ErrorStatus subGetOsnapPoints(std::int32_t snapMode, std::int64_t marker, const OxGePoint3d& pickPoint,
                                              const OxGePoint3d& lastPoint, const OxGeMatrix3d& viewTransform,
                                              std::vector<OxGePoint3d>& points,
                                              std::vector<std::int32_t>& geometryIds) const;

  // The objects a section depends on (its source and the source's parts) hold it as a
  // persistent reactor: their changes and erasure reach it as related-object
  // notifications (change kind kChanged or kErased, description 0).
  static constexpr int kChanged = 1;
  static constexpr int kErased = 2;
  void modified(const OxDbObject* object) override;
  void erased(const OxDbObject* object, bool erasing) override;

  // --- Attribute bin. ----------------------------------------------------------------
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int setAttribute(const PnAttribute& attribute, void* context) override;

protected:
  PnImpObj* newImplementation() const override;
  PnImpObj* attributeImplementation() const override { return implementation(); }
};
