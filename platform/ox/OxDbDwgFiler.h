// OxDbDwgFiler.h — the typed-item filer every object files its record through.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ox/OxDb.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxRxObject.h"
#include "ox/OxadErrorStatus.h"

class OxDbDatabase;

// The item kinds a record is made of. Each item in a stream carries its kind, so a
// reader that asks for another kind gets eFilerError instead of reinterpreted bytes.
namespace OxDbItem {
enum Type : std::uint8_t {
  kBool = 1, kInt8, kUInt8, kInt16, kUInt16, kInt32, kUInt32, kInt64, kUInt64, kDouble,
  kPoint2d, kPoint3d, kVector2d, kVector3d, kString, kBytes, kHandle,
  kHardPointerId, kSoftPointerId, kHardOwnershipId, kSoftOwnershipId,
  kLastType = kSoftOwnershipId,
};
}  // namespace OxDbItem

// Objects write their fields in order with the write calls and read them back in
// the same order; every call answers the filer's status, which sticks at the first
// error (later reads give zero values and the same status). The object version is
// what the object files at: on writing the version being written, on reading the
// version found in the record; filing code compares it against its thresholds.
class OxDbDwgFiler : public OxRxObject {
  OX_DECLARE_MEMBERS(OxDbDwgFiler)
public:
  ~OxDbDwgFiler() override = default;

  virtual OxDb::FilerType filerType() const = 0;
  Oxad::ErrorStatus filerStatus() const { return m_status; }
  const std::wstring& errorMessage() const { return m_message; }
  // Records the first error; later errors do not replace it.
  virtual void setError(Oxad::ErrorStatus status, const std::wstring& message = std::wstring());
  void resetFilerStatus() {
    m_status = Oxad::eOk;
    m_message.clear();
  }
  // Starts reading again from the first item and clears the status.
  virtual void reset() = 0;
  // The bytes a reader has left of its input: the bound for counts read from a record
  // before anything is reserved for them. Filers without a known end answer SIZE_MAX.
  virtual std::size_t bytesLeft() const { return static_cast<std::size_t>(-1); }

  OxDbDatabase* database() const { return m_database; }
  void setDatabase(OxDbDatabase* db) { m_database = db; }
  std::int16_t objectVersion() const { return m_objectVersion; }
  void setObjectVersion(std::int16_t version) { m_objectVersion = version; }
  // The object the host reads a record with, when it has one (the drawing it is merged
  // from, for example); readers hand it to the framework. Not owned; null by default.
  OxRxObject* companion() const { return m_companion; }
  void setCompanion(OxRxObject* companion) { m_companion = companion; }

  virtual Oxad::ErrorStatus writeBool(bool v) = 0;
  virtual Oxad::ErrorStatus writeInt8(std::int8_t v) = 0;
  virtual Oxad::ErrorStatus writeUInt8(std::uint8_t v) = 0;
  virtual Oxad::ErrorStatus writeInt16(std::int16_t v) = 0;
  virtual Oxad::ErrorStatus writeUInt16(std::uint16_t v) = 0;
  virtual Oxad::ErrorStatus writeInt32(std::int32_t v) = 0;
  virtual Oxad::ErrorStatus writeUInt32(std::uint32_t v) = 0;
  virtual Oxad::ErrorStatus writeInt64(std::int64_t v) = 0;
  virtual Oxad::ErrorStatus writeUInt64(std::uint64_t v) = 0;
  virtual Oxad::ErrorStatus writeDouble(double v) = 0;
  virtual Oxad::ErrorStatus writePoint2d(const OxGePoint2d& v) = 0;
  virtual Oxad::ErrorStatus writePoint3d(const OxGePoint3d& v) = 0;
  virtual Oxad::ErrorStatus writeVector2d(const OxGeVector2d& v) = 0;
  virtual Oxad::ErrorStatus writeVector3d(const OxGeVector3d& v) = 0;
  // Wide text; files hold it as UTF-8.
  virtual Oxad::ErrorStatus writeString(const std::wstring& v) = 0;
  virtual Oxad::ErrorStatus writeBytes(const void* data, std::size_t size) = 0;
  virtual Oxad::ErrorStatus writeHandle(const OxDbHandle& v) = 0;
  virtual Oxad::ErrorStatus writeHardPointerId(const OxDbHardPointerId& v) = 0;
  virtual Oxad::ErrorStatus writeSoftPointerId(const OxDbSoftPointerId& v) = 0;
  virtual Oxad::ErrorStatus writeHardOwnershipId(const OxDbHardOwnershipId& v) = 0;
  virtual Oxad::ErrorStatus writeSoftOwnershipId(const OxDbSoftOwnershipId& v) = 0;

  virtual Oxad::ErrorStatus readBool(bool* v) = 0;
  virtual Oxad::ErrorStatus readInt8(std::int8_t* v) = 0;
  virtual Oxad::ErrorStatus readUInt8(std::uint8_t* v) = 0;
  virtual Oxad::ErrorStatus readInt16(std::int16_t* v) = 0;
  virtual Oxad::ErrorStatus readUInt16(std::uint16_t* v) = 0;
  virtual Oxad::ErrorStatus readInt32(std::int32_t* v) = 0;
  virtual Oxad::ErrorStatus readUInt32(std::uint32_t* v) = 0;
  virtual Oxad::ErrorStatus readInt64(std::int64_t* v) = 0;
  virtual Oxad::ErrorStatus readUInt64(std::uint64_t* v) = 0;
  virtual Oxad::ErrorStatus readDouble(double* v) = 0;
  virtual Oxad::ErrorStatus readPoint2d(OxGePoint2d* v) = 0;
  virtual Oxad::ErrorStatus readPoint3d(OxGePoint3d* v) = 0;
  virtual Oxad::ErrorStatus readVector2d(OxGeVector2d* v) = 0;
  virtual Oxad::ErrorStatus readVector3d(OxGeVector3d* v) = 0;
  virtual Oxad::ErrorStatus readString(std::wstring* v) = 0;
  // Bytes of any length.
  virtual Oxad::ErrorStatus readBytes(std::vector<std::uint8_t>* v) = 0;
  // Exactly `size` bytes (a GUID, a fixed block); another stored length is an error.
  virtual Oxad::ErrorStatus readBytes(void* data, std::size_t size) = 0;
  virtual Oxad::ErrorStatus readHandle(OxDbHandle* v) = 0;
  virtual Oxad::ErrorStatus readHardPointerId(OxDbHardPointerId* v) = 0;
  virtual Oxad::ErrorStatus readSoftPointerId(OxDbSoftPointerId* v) = 0;
  virtual Oxad::ErrorStatus readHardOwnershipId(OxDbHardOwnershipId* v) = 0;
  virtual Oxad::ErrorStatus readSoftOwnershipId(OxDbSoftOwnershipId* v) = 0;

  // Drawing files hold finite numbers only. A filer of filer type kFileFiler refuses a
  // real, point or vector that is not finite (a NaN or an infinity) with eFilerError, in
  // reading and in writing alike: no reader takes one for a coordinate, a radius or a
  // parameter, and no save writes a file that would not read back. The in-memory filers
  // (copies, undo, clones) take every value as it is. A field whose stored value may be
  // non-finite on purpose files it with these two, which no filer checks.
  virtual Oxad::ErrorStatus writeAnyDouble(double v) { return writeDouble(v); }
  virtual Oxad::ErrorStatus readAnyDouble(double* v) { return readDouble(v); }
  // Whether this filer refuses non-finite numbers (it files a drawing file).
  bool refusesNonFinite() const { return filerType() == OxDb::kFileFiler; }

  // The drawing-file filer only: the rest of the current record as it lies in the
  // file, and writing such bytes back verbatim. Proxies keep records this way, so
  // an object of an unknown class is saved byte for byte as it was read.
  virtual Oxad::ErrorStatus readRawRecordRest(std::vector<std::uint8_t>* bytes);
  virtual Oxad::ErrorStatus writeRawRecordBytes(const std::uint8_t* bytes, std::size_t size);

private:
  Oxad::ErrorStatus m_status = Oxad::eOk;
  std::wstring m_message;
  OxDbDatabase* m_database = nullptr;
  std::int16_t m_objectVersion = 0;
  OxRxObject* m_companion = nullptr;
};
