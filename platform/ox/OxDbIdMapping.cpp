// OxDbIdMapping.cpp — id pairs and the translation pass of clones.
#include "ox/OxDbIdMapping.h"

#include "ox/OxDbDeepCloneFiler.h"
#include "ox/OxDbObject.h"
#include "ox/OxDbObjectAccess.h"
#include "ox/OxRxClass.h"

// Keeps the pairs in a vector, with an index from key to position and a set of clone values that
// assign and del update along with it. Clones queued by addPendingClone are read back by
// translatePendingClones, which runs their fix-ups and then notifies the sources. A fix-up must be
// added after its clone is queued; earlier, it runs at once and the translation overwrites it.
OX_DEFINE_MEMBERS(OxDbIdMapping, OxRxObject)

struct OxDbIdMapping::Pending {
  OxDbObjectId source;
  OxDbObjectId clone;
  std::unique_ptr<OxDbDeepCloneFiler> filer;
};

OxDbIdMapping::OxDbIdMapping() = default;

OxDbIdMapping::~OxDbIdMapping() = default;

void OxDbIdMapping::assign(const OxDbIdPair& pair) {
  if (pair.key().isNull()) return;
  if (auto it = m_index.find(pair.key()); it != m_index.end()) {
    OxDbIdPair& old = m_pairs[it->second];
    // The replaced value must leave the set, or isCloneValue would go on answering true for it.
    if (old.isCloned()) m_cloneValues.erase(old.value());
    old = pair;
  } else {
    m_index.emplace(pair.key(), m_pairs.size());
    m_pairs.push_back(pair);
  }
  if (pair.isCloned() && !pair.value().isNull()) m_cloneValues.insert(pair.value());
}

bool OxDbIdMapping::compute(OxDbIdPair& pair) const {
  const auto it = m_index.find(pair.key());
  if (it == m_index.end()) return false;
  pair = m_pairs[it->second];
  return true;
}

bool OxDbIdMapping::change(const OxDbIdPair& pair) {
  if (m_index.find(pair.key()) == m_index.end()) return false;
  assign(pair);
  return true;
}

bool OxDbIdMapping::del(const OxDbObjectId& key) {
  const auto it = m_index.find(key);
  if (it == m_index.end()) return false;
  const std::size_t at = it->second;
  if (m_pairs[at].isCloned()) m_cloneValues.erase(m_pairs[at].value());
  m_pairs.erase(m_pairs.begin() + static_cast<std::ptrdiff_t>(at));
  m_index.erase(it);
  // Pairs behind the erased one moved down by one: after deleting position 1 of three, the key at
  // position 2 must point to 1.
  for (auto& [id, index] : m_index)
    if (index > at) --index;
  return true;
}

void OxDbIdMapping::addPendingClone(const OxDbObjectId& source, OxDbObject* clone,
                                    std::unique_ptr<OxDbDeepCloneFiler> filer) {
  m_pending.push_back(Pending{source, clone ? clone->objectId() : OxDbObjectId(), std::move(filer)});
}

Oxad::ErrorStatus OxDbIdMapping::translatePendingClones() {
  Oxad::ErrorStatus result = Oxad::eOk;
  // The queue is emptied first, so clones queued while this pass runs wait for the next call.
  std::vector<Pending> pending = std::move(m_pending);
  m_pending.clear();
  for (Pending& p : pending) {
    OxDbObject* clone = p.clone.isNull() ? nullptr : p.clone.stub()->object;
    if (clone == nullptr) continue;
    p.filer->startTranslation(this);
    const bool began = OxDbObjectAccess::beginWrite(clone);
    // Translating changes the clone's references: those who watch it (the drawing's
    // indexes among them) hear of it when the writing ends, as of any other change.
    clone->assertWriteEnabled();
    const Oxad::ErrorStatus es = clone->dwgInFields(p.filer.get());
    // Fix-ups run after the read, inside the same write, and even when the read failed.
    const auto [first, last] = m_fixUps.equal_range(p.clone);
    for (auto it = first; it != last; ++it) it->second(*clone);
    m_fixUps.erase(p.clone);
    OxDbObjectAccess::endWrite(clone, began, true);
    // The first failure is kept for the answer, but the remaining clones are still translated.
    if (es != Oxad::eOk && result == Oxad::eOk) result = es;
  }
  // A separate pass, so that reactors hear of a copy only after the whole batch has been read
  // back.
  for (Pending& p : pending) {
    OxDbObject* source = p.source.isNull() ? nullptr : p.source.stub()->object;
    OxDbObject* clone = p.clone.isNull() ? nullptr : p.clone.stub()->object;
    if (source != nullptr && clone != nullptr) source->notifyCopied(clone);
  }
  return result;
}

void OxDbIdMapping::addCloneFixUp(const OxDbObjectId& cloneId, std::function<void(OxDbObject& clone)> fixUp) {
  if (cloneId.isNull() || !fixUp) return;
  for (const Pending& p : m_pending)
    if (p.clone == cloneId) {
      m_fixUps.emplace(cloneId, std::move(fixUp));
      return;
    }
  OxDbObject* clone = nullptr;
  if (oxdbOpenObject(clone, cloneId, OxDb::kForWrite) != Oxad::eOk) return;
  fixUp(*clone);
  clone->close();
}
