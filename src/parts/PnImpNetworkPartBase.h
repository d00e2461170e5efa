// PnImpNetworkPartBase.h — the data of the network part base: network, slots, definition, record, views, caches.
#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "catalog/PnDataRecord.h"
#include "ev/EvRmCString.h"
#include "ev/PnImpGeo.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"
#include "parts/PnPartConnection.h"

class PnAttribute;
class PnDataField;
class PnNetworkPartDataField;
class PnNetworkPartRecord;

// The part of a pipe's or structure's data that every network part has: its network,
// its connection slots, its part definition and own part data record, the profile views
// that show it and catalog texts cached from its part data. It files nothing of its own:
// PnImpNetworkPart files all of it after the base record. The caches are filled on
// first successful lookup and kept for the object's life in memory (a new part
// definition clears them).
class PnImpNetworkPartBase : public PnImpGeo {
  PN_DECLARE_MEMBERS(PnImpNetworkPartBase)
  PN_DECLARE_OBJECT_VERSION()
public:
  PnImpNetworkPartBase();
  ~PnImpNetworkPartBase() override;

  // The part's name; the base has none (null) and ignores a new one.
  virtual const wchar_t* getName() const { return nullptr; }
  virtual void setName(const EvRmCString&) {}

  OxDbObjectId getNetworkId() const { return m_networkId; }
  Oxad::ErrorStatus setNetworkId(const OxDbObjectId& networkId);
  OxDbObjectId getPartDefId() const { return m_partDefId; }
  // Replaces the definition id as it stands, without any check or cache change (the
  // checked form is PnDbNetworkPartBase::setPartDefinition).
  void setPartDefId(const OxDbObjectId& partDefId) { m_partDefId = partDefId; }
  // Runs after the part definition changed; structures resize themselves here.
  virtual void onPartDefIdChanged() {}

  // Domain (1 pipe, 2 structure) and part type; 0 while unknown. The base answers its
  // caches only.
  virtual int getPartDomain() const { return m_domainCache; }
  virtual int getPartType() const { return m_partTypeCache; }
  // Catalog texts; the base answers its caches only.
  virtual EvRmCString getCatalogId() const { return m_catalogId; }
  virtual EvRmCString getCatalogPartId() const { return m_catalogPartId; }
  virtual EvRmCString getCatalogPartName() const { return m_catalogPartName; }
  virtual EvRmCString getCatalogPartDesc() const { return m_catalogPartDesc; }
  // The exchange form: the base record, then the subclass marker "PnImpNetworkPartBase".
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

  // Forgets the cached part type and catalog texts (the domain stays).
  void clearCatalogCache();

  // The framework's 16-bit number of the class (stable while the module is loaded).
  static std::uint16_t getFrameworkNumber();

  // The part's own part data record; null for a bare base, which has none.
  PnNetworkPartRecord* getPartDataRecord() const { return m_partRecord.get(); }
  // The part data field (context, index): the first of the part's own record, else the
  // first of its definition's record (the definition opened for read); null when neither
  // has one. A field of the own record hides the definition's.
  const PnNetworkPartDataField* findPartDataField(int contextId, int index) const;
  // The catalog field inside that part data field; null when there is none.
  const PnDataField* getPartDataFieldValue(int contextId, int index) const;
  // The real value of the field in the units of the part's drawing (the working drawing
  // for a part in none; unconverted without either or for a factor of 0); 0 when there is
  // no such field or it holds no real.
  double getPartDataDouble(int contextId, int index) const;
  double getWallThickness() const;
  double getRimToSumpHeight() const;
  // Removes the own record's field (context, index): eNullObjectId without an own record,
  // else the record's answer (-211 when it has no such field).
  Oxad::ErrorStatus removePartDataField(int contextId, int index);
  // A field of data source "Runtime_Append" replaces the own record's field of the same
  // key (eKeyNotFound without an own record); any other field is refused:
  // eCatBadArguments when the part has a valid definition, else eNullObjectId.
  Oxad::ErrorStatus setRuntimePartDataField(const PnDataField& field);
  // The value of a part data attribute of index 0 (bit 11 clear) from the own record's
  // field of its context, else the definition's; false when neither fills it.
  bool getPartDataAttribute(PnAttribute& attribute) const;
  // The text of the part data field (context, index): the part's own record first, then
  // its definition's. False when neither has the field; true with `text` untouched for a
  // field that holds no text.
  bool getPartDataText(int contextId, int index, EvRmCString& text) const;
  // Rebuilds and answers the combined record: the definition's catalog record (when the
  // definition opens), then copies of the part's own fields.
  const PnDataRecord& refreshPartDataRecord();
  // Appends the fields of the combined record to `record`, keeping nothing in the part.
  void appendPartDataRecord(PnDataRecord& record) const;

  // Profile-view membership. Removing the part from a listed view takes its profile-view
  // part out of the view (when the view still opens) and the id off the list; after the
  // last view the profile-view part is erased (only forgotten when the part does not own
  // it). eInvalidInput for a view not listed; removing all answers eInvalidInput when
  // any removal failed, and forgets the view part.
  virtual Oxad::ErrorStatus removeAllProfileViews();
  virtual Oxad::ErrorStatus removeProfileView(const OxDbObjectId& viewId);
  std::vector<OxDbObjectId> getProfileViewIds() const { return m_profileViewIds; }
  OxDbObjectId getProfileViewPartId() const { return m_profileViewPartId; }
  void setProfileViewPartId(const OxDbObjectId& id) { m_profileViewPartId = id; }
  bool getOwnsProfileViewPart() const { return m_ownsProfileViewPart; }
  // Whether the part erases its profile-view part when its last profile view goes; answers
  // the value it replaces.
  bool setOwnsProfileViewPart(bool owns) { return std::exchange(m_ownsProfileViewPart, owns); }

protected:
  // Appends to `destination` a copy (sharing its header) of the catalog field of every
  // field of `record`, in order; nothing for a null record.
  static void appendFieldCopies(const PnNetworkPartRecord* record, PnDataRecord& destination);

  // Field order is the declaration order of the part model.
  OxDbHardPointerId m_networkId;
  PnPartConnectionList m_connections;
  OxDbHardPointerId m_partDefId;
  std::unique_ptr<PnNetworkPartRecord> m_partRecord;
  PnDataRecord m_combinedRecord;
  std::vector<OxDbObjectId> m_profileViewIds;
  OxDbSoftPointerId m_profileViewPartId;
  mutable int m_domainCache = 0;
  mutable int m_partTypeCache = 0;
  mutable EvRmCString m_catalogId;
  mutable EvRmCString m_catalogPartId;
  mutable EvRmCString m_catalogPartName;
  mutable EvRmCString m_catalogPartDesc;
  bool m_ownsProfileViewPart = true;
};
