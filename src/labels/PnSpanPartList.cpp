// PnSpanPartList.cpp — a spanning label's list of part references and its record.
#include "labels/PnSpanPartList.h"

#include <algorithm>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"

namespace {

// Keeps an ordered list of object references and moves it to and from a filer. Ids come in through
// set, add and readIds as references made by fromId, and go out again through ids and writeIds;
// contains, add and remove match entries by the id a reference gives. Only add refuses duplicates,
// while set and the readers keep them. There are two record layouts, full references and bare
// soft-pointer ids, and the readers that take a count expect the filer to stand just after it.
auto naming(const OxDbObjectId& id) {
  // The predicate holds a reference to the id, not a copy, so it must not outlive the caller's id.
  return [&id](const PnvObjectReference& reference) { return reference.id() == id; };
}

}  // namespace

void PnSpanPartList::set(const std::vector<OxDbObjectId>& ids) {
  m_entries.clear();
  m_entries.reserve(ids.size());
  for (const OxDbObjectId& id : ids) m_entries.push_back(PnvObjectReference::fromId(id));
}

std::vector<OxDbObjectId> PnSpanPartList::ids() const {
  std::vector<OxDbObjectId> ids;
  ids.reserve(m_entries.size());
  for (const PnvObjectReference& reference : m_entries) ids.push_back(reference.id());
  return ids;
}

bool PnSpanPartList::contains(const OxDbObjectId& id) const {
  return std::any_of(m_entries.begin(), m_entries.end(), naming(id));
}

bool PnSpanPartList::add(const OxDbObjectId& id) {
  if (contains(id)) return false;
  m_entries.push_back(PnvObjectReference::fromId(id));
  return true;
}

bool PnSpanPartList::remove(const OxDbObjectId& id) {
  const auto found = std::find_if(m_entries.begin(), m_entries.end(), naming(id));
  if (found == m_entries.end()) return false;
  m_entries.erase(found);
  return true;
}

void PnSpanPartList::writeReferences(OxDbDwgFiler* filer) const {
  filer->writeUInt32(static_cast<std::uint32_t>(m_entries.size()));
  for (const PnvObjectReference& reference : m_entries) reference.dwgOutFields(filer);
}

Oxad::ErrorStatus PnSpanPartList::readReferences(OxDbDwgFiler* filer) {
  std::uint32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  return readReferences(filer, count);
}

Oxad::ErrorStatus PnSpanPartList::readReferences(OxDbDwgFiler* filer, std::uint32_t count) {
  const std::size_t each = oxdbMinItemBytes(OxDbItem::kUInt32) + oxdbMinItemBytes(OxDbItem::kSoftPointerId);
  // Checked before the resize, so that a damaged count cannot ask for a huge allocation.
  if (!oxdbCheckCount(filer, count, each)) return filer->filerStatus();
  m_entries.clear();
  m_entries.resize(count);
  // The list already has its full size here: with a count of 3 and an error on the second, the
  // third entry is still default-constructed.
  for (PnvObjectReference& reference : m_entries)
    if (const Oxad::ErrorStatus es = reference.dwgInFields(filer); es != Oxad::eOk) return es;
  return Oxad::eOk;
}

void PnSpanPartList::writeIds(OxDbDwgFiler* filer) const {
  filer->writeUInt32(static_cast<std::uint32_t>(m_entries.size()));
  for (const PnvObjectReference& reference : m_entries) filer->writeSoftPointerId(reference.id());
}

Oxad::ErrorStatus PnSpanPartList::readIds(OxDbDwgFiler* filer, std::uint32_t count) {
  if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kSoftPointerId))) return filer->filerStatus();
  m_entries.clear();
  for (std::uint32_t i = 0; i < count; ++i) {
    OxDbSoftPointerId id;
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&id); es != Oxad::eOk) return es;
    // Entries are appended as they are read, so an error on the second of 3 ids leaves a list of
    // one.
    m_entries.push_back(PnvObjectReference::fromId(id));
  }
  return Oxad::eOk;
}
