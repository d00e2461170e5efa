// PnInletAttributes.h — the access states of a structure's inlet and hydraulic attributes.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "ev/EvRmCString.h"
#include "ox/OxadErrorStatus.h"
#include "pnv/PnAttribute.h"

class PnDataField;
class PnImpStructure;

// Every structure owns one, made with it. Sixteen inlet and hydraulic attributes (groups
// 1, 2 and 4 of PnStructureAttributeRules) are present or absent by three of their own
// values: the inlet type, the inlet location and the tailwater condition. When one of
// those changes, the attributes that leave the set are taken out of the structure's
// attribute bin and their last values kept in a stash (in memory only); those that come
// back are put in again from the stash, else from the drawing's "PnPipeStructure"
// settings. A part built by the geometry engine drives its grate and curb sizes (and, for
// a junction, its inlet type); a junction keeps its inlet location in the hydraulic
// record of the pipe that leaves it. Nothing is cached: every call reads afresh.
//
// Statuses (PnStructureStatus): eOk; eAttributeNotPresent for an attribute the structure
// does not have now or an invalid bypass target; eAttributeDoesNotApply for the location
// or tailwater condition read under a type without them; eAttributeRefused without an
// owner, for a value the part drives or a store that failed; eAttributeStoreFailed when
// storing the location or tailwater condition failed.
class PnInletAttributes {
public:
  using IdList = std::vector<std::uint32_t>;
  // What a caller that needs all three deciding values starts them at: an attribute that
  // does not apply leaves them so.
  static constexpr std::int32_t kNoLocation = 2;
  static constexpr std::int32_t kNoTailwater = 0;

  explicit PnInletAttributes(PnImpStructure* owner) : m_owner(owner) {}
  PnImpStructure* owner() const { return m_owner; }

  // One of the sixteen ids (present or not).
  static bool isInletAttribute(std::uint32_t id);
  Oxad::ErrorStatus getAttribute(PnAttribute& value) const;
  Oxad::ErrorStatus setAttribute(const PnAttribute& value);
  // Appends the present ids of the groups in the mask (bits 1, 2, 4), group by group in
  // their order, each moved to the tail when the list holds it already.
  void appendApplicableIds(IdList& ids, std::uint32_t mask) const;

  // The deciding values: the type (the part's for a geometry-engine junction, else the
  // bin's, 0 when absent); the location and the tailwater condition (5, value untouched,
  // when the type has none).
  std::int32_t getInletType() const;
  Oxad::ErrorStatus getInletLocation(std::int32_t& value) const;
  Oxad::ErrorStatus getTailwaterCondition(std::int32_t& value) const;

  // The fixed rules: the ids of a type's sets, whether an id is present under the three
  // values, and the present ids in switching order.
  static bool isInTypeSet(std::uint32_t id, std::int32_t type);
  static bool isApplicable(std::uint32_t id, std::int32_t type, std::int32_t location, std::int32_t tailwater);
  static IdList buildIdSet(std::int32_t type, std::int32_t location, std::int32_t tailwater);
  // Ids of `from` not in `to` leave (stashed when the bin holds a value and the stash
  // none, then removed); ids of `to` not in `from` enter (from the stash, else from the
  // settings default, else nothing).
  void switchAttributeSet(const IdList& from, const IdList& to);

  Oxad::ErrorStatus setInletType(std::int32_t type);
  Oxad::ErrorStatus setInletLocation(std::int32_t location);
  Oxad::ErrorStatus setTailwaterCondition(std::int32_t condition);

  // The inlet type a geometry-engine junction's part gives: 3 grate and curb, 1 grate, 2
  // curb, 5 neither; 0 for any other part.
  std::int32_t getPartInletType() const;
  // The part data record has the "Geometry_Engine" field.
  bool isGeometryEnginePart() const;
  // The part-data field a geometry-engine part gives the attribute from; empty for none.
  static EvRmCString getPartFieldName(std::uint32_t id);
  // After the part definition changed (its cached record dropped): on a geometry-engine
  // part every inlet attribute that is not present or that the part drives leaves the bin.
  void prunePartDrivenAttributes();
  // Moves `id` to the tail of the list (removed first when it is there).
  static void appendUniqueId(std::uint32_t id, IdList& ids);

  // The kept values of attributes that left the set.
  const std::map<std::uint32_t, PnAttribute>& stash() const { return m_stash; }

private:
  // The three deciding values read at once, the location and tailwater condition left at
  // kNoLocation and kNoTailwater when they do not apply.
  struct Deciding {
    std::int32_t type;
    std::int32_t location;
    std::int32_t tailwater;
  };
  Deciding deciding() const;
  // The part-data field of that name of a geometry-engine part (null otherwise).
  const PnDataField* drivingField(std::uint32_t id) const;
  // Writes a value into the owner's bin unless it holds it; false when that failed.
  bool store(const PnAttribute& value) const;
  // The outflow pipes of a junction structure, in slot order.
  std::vector<OxDbObjectId> outflowPipeIds() const;
  // The bin's value of an id; false when the owner, the bin or the value is missing.
  bool stored(PnAttribute& value) const;

  PnImpStructure* m_owner;
  std::map<std::uint32_t, PnAttribute> m_stash;
};
