// PnDbGravityPressureConstraintBase.h — the base of constraints between gravity structures and pressure parts.
#pragma once
#include <cstdint>
#include <vector>

#include "ev/PnDbObject.h"
#include "frame/PnRuntimeClass.h"
#include "pnv/PnIntegerListT.h"

class PnAttributeBin;

// Ties a structure to parts of a pressure network: a reference id and a list of
// connection records, each naming one tied part. It sits in the structure's extension
// dictionary under kDictionaryKey. The object holds its data itself (the split's
// implementation only carries the framework record). The pressure side derives from it
// to edit the records; here the three editing operations answer eNotImplemented. Stored
// in drawings as "PN_GRAVITY_PRESSURE_CONSTRAINT_BASE".
class PnAttribute;

class PnDbGravityPressureConstraintBase : public PnDbObject {
  PN_DECLARE_MEMBERS(PnDbGravityPressureConstraintBase)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr const wchar_t* kDictionaryKey = L"PnDbGravityPressureConstraint";
  // The oldest record version the reader takes.
  static constexpr std::int16_t kFirstVersion = 127;
  static constexpr std::int32_t kClassConstant = 130;
  // The attributes of the filed bin.
  static constexpr std::uint32_t kReferenceAttr = 0x100A7101;
  static constexpr std::uint32_t kRecordsAttr = 0x190A7102;
  static constexpr std::uint32_t kRecordAttr = 0x190A7103;
  static constexpr std::uint32_t kKindAttr = 0x0D0A7104;
  static constexpr std::uint32_t kPartAttr = 0x100A7105;
  static constexpr std::uint32_t kKeyAttr = 0x010A7106;

  struct ConnectionRecord {
    std::uint32_t kind = 0;
    OxDbObjectId partId;
    std::int32_t key = -1;
    bool operator==(const ConnectionRecord&) const = default;
  };

  PnDbGravityPressureConstraintBase() = default;
  explicit PnDbGravityPressureConstraintBase(const OxDbObjectId& referenceId) : m_referenceId(referenceId) {}
  ~PnDbGravityPressureConstraintBase() override = default;

  // Typed opens: eNullObjectId, eWrongObjectType for another class (a proxy is opened and
  // closed again), eInvalidInput without a transaction manager.
  static Oxad::ErrorStatus open(PnDbGravityPressureConstraintBase*& out, const OxDbObjectId& id,
                                OxDb::OpenMode mode, bool openErased = false);
  static Oxad::ErrorStatus openInTransaction(PnDbGravityPressureConstraintBase*& out, const OxDbObjectId& id,
                                             OxDb::OpenMode mode, bool openErased = false);
  static std::int16_t getCurrentVersion() { return gCurrentVersion; }
  static std::int32_t getClassConstant() { return kClassConstant; }

  // R (null, 0 and empty records without read access).
  OxDbObjectId getReferenceId() const;
  int getConnectionCount() const;
  // An empty record (kind 0, null id, key -1) for an index outside the records.
  ConnectionRecord getConnectionAt(int index) const;
  ConnectionRecord getConnectionByPartId(const OxDbObjectId& partId) const;
  bool findConnectionIndex(const OxDbObjectId& partId, int& index) const;
  // W: the record removal for every index from the last down; its last answer (eOk
  // without records).
  Oxad::ErrorStatus removeAllConnections();
  // Kind 1 or 2, a valid part id and key 0 or 1.
  static bool isValidConnectedPartRecord(const ConnectionRecord& record);

  // The editing operations of the pressure side.
  virtual Oxad::ErrorStatus addConnection(const ConnectionRecord& record);
  virtual Oxad::ErrorStatus setConnectionAt(int index, const ConnectionRecord& record);
  virtual Oxad::ErrorStatus removeConnectionAt(int index);
  // The value of the tied part at a record index, for the structure's attribute bin; the
  // pressure-pipe side answers it, this class has none (false).
  virtual bool getIndexedAttribute(PnAttribute& value, int index) const;

  // Process-wide: the sub-attribute ids registered for a list attribute, in order.
  static void registerListAttributeId(std::uint32_t subAttributeId, std::uint32_t listAttributeId);
  static PnvUInt32List getListAttributeIds(std::uint32_t listAttributeId);
  static void clearListAttributeIds();

  // The record: host fields, the version (Int16), the framework's record of that version,
  // then one attribute bin with the reference id and the records. Versions below
  // kFirstVersion or above the current one are refused with eUnsupportedVersion.
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  // The exchange form: markers and version only; the exchange file on disk is refused
  // (writing eNotImplemented, reading eBadDxfSequence).
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;

protected:
  // For the editing subclasses: the records as held.
  std::vector<ConnectionRecord>& recordsForWrite() { return m_records; }

private:
  void fillBin(PnAttributeBin& bin) const;
  void takeBin(const PnAttributeBin& bin);

  OxDbObjectId m_referenceId;
  std::vector<ConnectionRecord> m_records;
};
