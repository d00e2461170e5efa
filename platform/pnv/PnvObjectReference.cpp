// PnvObjectReference.cpp — resolving and filing object references.
#include "pnv/PnvObjectReference.h"

#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxDbObject.h"

namespace {

// The status of one id as the host's open would give it, without opening it.
Oxad::ErrorStatus statusOf(const OxDbObjectId& id) {
  if (id.isNull()) return Oxad::eNullObjectId;
  // Tested before validity, so an erased id reports eWasErased whatever isValid says of it. The
  // audit acts on ePermanentlyErased alone and so leaves such a reference as it is.
  if (id.isErased()) return Oxad::eWasErased;
  if (!id.isValid()) return Oxad::ePermanentlyErased;
  return Oxad::eOk;
}

const OxDbBlockReference* blockReferenceOf(const OxDbObjectId& id) {
  // An id without a stub has no object to cast; it yields null, as an object of another class
  // does.
  return id.stub() != nullptr ? OxDbBlockReference::cast(id.stub()->object) : nullptr;
}

}  // namespace

// Without a database the reference takes the one its id belongs to, which is how fromId gets its
// database.
PnvObjectReference::PnvObjectReference(const OxDbObjectId& id, std::vector<OxDbObjectId> path, OxDbDatabase* db)
    : m_id(id), m_path(std::move(path)), m_database(db != nullptr ? db : id.database()) {}

PnvObjectReference PnvObjectReference::fromId(const OxDbObjectId& id) { return PnvObjectReference(id, {}, nullptr); }

Oxad::ErrorStatus PnvObjectReference::resolutionStatus() const {
  // The path is checked from the outermost entry inward and the first failure is the answer; the
  // object itself is looked at only when the whole path holds.
  for (const OxDbObjectId& entry : m_path) {
    if (const Oxad::ErrorStatus es = statusOf(entry); es != Oxad::eOk) return es;
    // This test is what lets getBlockTransform dereference the result of blockReferenceOf without
    // checking it for null.
    if (blockReferenceOf(entry) == nullptr) return Oxad::eWrongObjectType;
  }
  return statusOf(m_id);
}

bool PnvObjectReference::getBlockTransform(OxGeMatrix3d& xform) const {
  if (!isExternal() || !isResolved()) return false;
  // The product is built in a local, from the end of the path to its start: for a path {A, B} B is
  // multiplied in first, then A in front of it, giving A * B, so a point passes through B before
  // A.
  OxGeMatrix3d composed;
  // The innermost block reference is applied first.
  for (auto it = m_path.rbegin(); it != m_path.rend(); ++it) composed = blockReferenceOf(*it)->blockTransform() * composed;
  xform = composed;
  return true;
}

std::vector<OxDbObjectId> PnvObjectReference::referencedIds() const {
  std::vector<OxDbObjectId> ids;
  for (const OxDbObjectId& entry : m_path)
    if (!entry.isNull()) ids.push_back(entry);
  if (!m_id.isNull()) ids.push_back(m_id);
  return ids;
}

bool PnvObjectReference::names(const OxDbObjectId& id) const {
  // Without this a null id would match a reference whose own id is null.
  if (id.isNull()) return false;
  if (m_id == id) return true;
  for (const OxDbObjectId& entry : m_path)
    if (entry == id) return true;
  return false;
}

Oxad::ErrorStatus PnvObjectReference::dwgOutFields(OxDbDwgFiler* filer) const {
  // The order is count, path entries, object id; dwgInFields reads the same sequence, so the two
  // must change together.
  filer->writeUInt32(static_cast<std::uint32_t>(m_path.size()));
  for (const OxDbObjectId& entry : m_path) filer->writeSoftPointerId(entry);
  filer->writeSoftPointerId(m_id);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnvObjectReference::dwgInFields(OxDbDwgFiler* filer) {
  std::uint32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  // The count comes from the record, so it is checked before it is allowed to drive the loop.
  if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kSoftPointerId))) return filer->filerStatus();
  // The path is gathered in a local and the reference is replaced only after the last read, so an
  // early return leaves the old value whole.
  std::vector<OxDbObjectId> path;
  for (std::uint32_t i = 0; i < count; ++i) {
    OxDbSoftPointerId entry;
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&entry); es != Oxad::eOk) return es;
    path.push_back(entry);
  }
  OxDbSoftPointerId id;
  if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&id); es != Oxad::eOk) return es;
  *this = PnvObjectReference(id, std::move(path), filer->database());
  return Oxad::eOk;
}

Oxad::ErrorStatus PnvObjectReference::audit(OxDbAuditInfo* info, const OxDbObject* owner) {
  // Only a path-less reference whose object is permanently gone gets past this line; calling
  // without an audit info is a no-op that reports eOk.
  if (info == nullptr || isNull() || isExternal() || statusOf(m_id) != Oxad::ePermanentlyErased) return Oxad::eOk;
  info->errorsFound(1);
  // Taken before the reference is emptied, because the message printed after the fix still has to
  // show the old handle.
  const std::wstring value = m_id.handle().toString();
  if (!info->fixErrors()) {
    info->printError(owner, value, L"object reference to a missing object", L"left");
    return Oxad::eLeftErrorsUnfixed;
  }
  *this = PnvObjectReference();
  info->printError(owner, value, L"object reference to a missing object", L"emptied");
  info->errorsFixed(1);
  return Oxad::eFixedAllErrors;
}
