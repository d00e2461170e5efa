// OxDbObjectId.h — object ids and their four reference kinds for filing.
#pragma once
#include <cstddef>
#include <functional>

#include "ox/OxDbHandle.h"
#include "ox/OxDbStub.h"

class OxRxClass;

// A small value naming one object of one database: a pointer to the database's
// stub for the handle, so reaching the object is one load. The null id names nothing.
class OxDbObjectId {
public:
  constexpr OxDbObjectId() = default;
  explicit constexpr OxDbObjectId(OxDbStub* stub) : m_stub(stub) {}

  static const OxDbObjectId kNull;

  bool isNull() const { return m_stub == nullptr; }
  void setNull() { m_stub = nullptr; }
  // Names an object that exists and is not erased.
  bool isValid() const;
  // Names an object that exists and is erased.
  bool isErased() const;
  // Erased, or a handle whose object is gone or was never read (a dangling reference).
  bool isEffectivelyErased() const;
  OxDbHandle handle() const { return m_stub ? m_stub->handle : OxDbHandle(); }
  OxDbDatabase* database() const { return m_stub ? m_stub->database : nullptr; }
  // The runtime class of the object, null when there is none.
  OxRxClass* objectClass() const;

  OxDbStub* stub() const { return m_stub; }

  bool operator==(const OxDbObjectId& o) const { return m_stub == o.m_stub; }
  // Id order is handle order (then database), so sets of ids iterate as the file does.
  bool operator<(const OxDbObjectId& o) const {
    if (handle() != o.handle()) return handle() < o.handle();
    return std::less<const OxDbDatabase*>()(database(), o.database());
  }

private:
  OxDbStub* m_stub = nullptr;
};

inline constexpr OxDbObjectId OxDbObjectId::kNull{};

// The reference kinds objects file. Owners file their children as ownership ids
// (cloning follows them); other references are pointers. Hard references keep
// their target alive for clones into another drawing; soft ones do not.
class OxDbHardOwnershipId : public OxDbObjectId {
public:
  using OxDbObjectId::OxDbObjectId;
  OxDbHardOwnershipId() = default;
  OxDbHardOwnershipId(const OxDbObjectId& id) : OxDbObjectId(id) {}
};

class OxDbSoftOwnershipId : public OxDbObjectId {
public:
  using OxDbObjectId::OxDbObjectId;
  OxDbSoftOwnershipId() = default;
  OxDbSoftOwnershipId(const OxDbObjectId& id) : OxDbObjectId(id) {}
};

class OxDbHardPointerId : public OxDbObjectId {
public:
  using OxDbObjectId::OxDbObjectId;
  OxDbHardPointerId() = default;
  OxDbHardPointerId(const OxDbObjectId& id) : OxDbObjectId(id) {}
};

class OxDbSoftPointerId : public OxDbObjectId {
public:
  using OxDbObjectId::OxDbObjectId;
  OxDbSoftPointerId() = default;
  OxDbSoftPointerId(const OxDbObjectId& id) : OxDbObjectId(id) {}
};

template <>
struct std::hash<OxDbObjectId> {
  std::size_t operator()(const OxDbObjectId& id) const noexcept { return std::hash<const void*>()(id.stub()); }
};
