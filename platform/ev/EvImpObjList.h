// EvImpObjList.h — the framework's owned list of sub-objects of an implementation object.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "ev/PnImpObj.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"

class OxDbAuditInfo;

// Owns its members (objects of one implementation class T) in order, gives each the
// list's owner as its owner, copies them deeply, audits them and files them with the
// owner's object version: a UInt32 count, then each member's own record. Members must
// file at least one item, so a count larger than the bytes left of a record is damage
// and is refused before anything is made.
template <class T>
class EvImpObjList {
public:
  explicit EvImpObjList(PnImpObj* owner) : m_owner(owner) {}
  ~EvImpObjList() = default;
  EvImpObjList(const EvImpObjList&) = delete;
  EvImpObjList& operator=(const EvImpObjList&) = delete;

  int count() const { return static_cast<int>(m_members.size()); }
  bool isEmpty() const { return m_members.empty(); }
  // Null for a position outside the list.
  T* at(int position) const { return inRange(position) ? m_members[static_cast<std::size_t>(position)].get() : nullptr; }
  // The list takes the member over.
  void append(T* member) { m_members.push_back(adopt(member)); }
  // Replaces the member at a position inside the list, deleting the one it held (a
  // member put back in its own place stays).
  void setAt(int position, T* member) {
    auto& slot = m_members[static_cast<std::size_t>(position)];
    if (slot.get() != member) slot = adopt(member);
  }
  // Deletes the member at a position inside the list and closes the gap.
  void removeAt(int position) { m_members.erase(m_members.begin() + position); }
  void clear() { m_members.clear(); }
  bool inRange(int position) const { return position >= 0 && position < count(); }

  // Replaces the members by copies of the other list's members.
  Oxad::ErrorStatus copyFrom(const EvImpObjList& other) {
    if (&other == this) return Oxad::eOk;
    std::vector<std::unique_ptr<T>> copies;
    copies.reserve(other.m_members.size());
    for (const auto& member : other.m_members) {
      auto copy = std::make_unique<T>();
      copy->setOwnerImp(m_owner);
      if (const Oxad::ErrorStatus es = copy->copyFrom(member.get()); es != Oxad::eOk) return es;
      copies.push_back(std::move(copy));
    }
    m_members = std::move(copies);
    return Oxad::eOk;
  }

  // Audits every member; the first status that is not eOk is the answer.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) {
    Oxad::ErrorStatus result = Oxad::eOk;
    for (const auto& member : m_members) {
      const Oxad::ErrorStatus es = member->audit(info);
      if (result == Oxad::eOk) result = es;
    }
    return result;
  }

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
    filer->writeUInt32(static_cast<std::uint32_t>(m_members.size()));
    for (const auto& member : m_members)
      if (const Oxad::ErrorStatus es = member->vexOutFields(filer, version); es != Oxad::eOk) return es;
    return filer->filerStatus();
  }

  // Replaces the members by those of the record; on an error the list keeps the
  // members it had.
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
    std::uint32_t n = 0;
    if (const Oxad::ErrorStatus es = filer->readUInt32(&n); es != Oxad::eOk) return es;
    // Every member takes at least one item byte.
    if (!oxdbCheckCount(filer, n, 1)) return filer->filerStatus();
    std::vector<std::unique_ptr<T>> read;
    read.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      auto member = std::make_unique<T>();
      member->setOwnerImp(m_owner);
      if (const Oxad::ErrorStatus es = member->vexInFields(filer, version); es != Oxad::eOk) return es;
      read.push_back(std::move(member));
    }
    m_members = std::move(read);
    return filer->filerStatus();
  }

private:
  std::unique_ptr<T> adopt(T* member) {
    if (member != nullptr) member->setOwnerImp(m_owner);
    return std::unique_ptr<T>(member);
  }

  PnImpObj* m_owner;
  std::vector<std::unique_ptr<T>> m_members;
};
