// PnDbScheduleTable.cpp — runtime class and access-checked forwarding of PnDbScheduleTable.
#include "land/PnDbScheduleTable.h"

#include "land/PnTableSegmentData.h"
#include "ox/OxRxClass.h"

// Forwards table calls to a PnImpScheduleTable, which holds the contents, after obtaining it for
// reading or for writing. Reads that get no implementation answer a neutral value, while the ones
// returning a status answer eNotOpenForRead. The status-returning writes run as a lambda through
// change(), which obtains the implementation once and hands back the lambda's status. update()
// takes the same path and then calls the updated() hook for derived tables.
OX_DEFINE_MEMBERS(PnDbScheduleTable, PnDbGeo)

PnImpObj* PnDbScheduleTable::newImplementation() const { return new PnImpScheduleTable(m_initialTypeCode); }

namespace {
using Imp = PnImpScheduleTable;
}

std::uint32_t PnDbScheduleTable::getTypeCode() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? imp->typeCode() : 0;
}

OxDbObjectId PnDbScheduleTable::getLinkId() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? imp->linkId() : OxDbObjectId();
}

std::vector<OxDbObjectId> PnDbScheduleTable::getSources() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? imp->sources() : std::vector<OxDbObjectId>();
}

std::vector<OxDbObjectId> PnDbScheduleTable::getChosenParts() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? imp->chosenParts() : std::vector<OxDbObjectId>();
}

int PnDbScheduleTable::getColumnCount() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? static_cast<int>(imp->columns().size()) : 0;
}

std::vector<std::vector<std::wstring>> PnDbScheduleTable::getCells() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? imp->cells() : std::vector<std::vector<std::wstring>>();
}

std::wstring PnDbScheduleTable::getTableText(int index) const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? imp->tableText(index) : std::wstring();
}

std::wstring PnDbScheduleTable::getTitle() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? imp->title() : std::wstring();
}

OxGePoint3d PnDbScheduleTable::getPosition() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? imp->position() : OxGePoint3d::kOrigin;
}

std::vector<PnScheduleNamedReference> PnDbScheduleTable::getNamedReferences() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? imp->namedReferences() : std::vector<PnScheduleNamedReference>();
}

std::shared_ptr<const PnLandTableDrawable> PnDbScheduleTable::getDrawable() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? imp->drawable() : nullptr;
}

// Without read access nothing is added to `ids`, which looks to the caller like a table without
// references.
void PnDbScheduleTable::collectReferences(std::vector<OxDbObjectId>& ids) const {
  if (const Imp* imp = impForRead<Imp>()) imp->collectReferences(ids);
}

Oxad::ErrorStatus PnDbScheduleTable::resolveSource(const OxDbObjectId& source, OxDbObjectId& id) const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? imp->resolveSource(source, id) : Oxad::eNotOpenForRead;
}

Oxad::ErrorStatus PnDbScheduleTable::copySettingsTo(PnDbScheduleTable* target) const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? imp->copySettingsTo(target) : Oxad::eNotOpenForRead;
}

// Runs `change` on the implementation obtained for writing. When impForWrite answers null, the
// lambda is not called and the status impForWrite left in `es` is returned, so a lambda needs no
// access check of its own.
template <class Change>
Oxad::ErrorStatus PnDbScheduleTable::change(Change change) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  return imp != nullptr ? change(*imp) : es;
}

Oxad::ErrorStatus PnDbScheduleTable::setTypeCode(std::uint32_t code) {
  return change([&](Imp& t) { t.setTypeCode(code); return Oxad::eOk; });
}
Oxad::ErrorStatus PnDbScheduleTable::setLinkId(const OxDbObjectId& id) {
  return change([&](Imp& t) { t.setLinkId(id); return Oxad::eOk; });
}
Oxad::ErrorStatus PnDbScheduleTable::addSource(const OxDbObjectId& id) {
  // The implementation reports a refused id as false, which becomes a status here.
  return change([&](Imp& t) { return t.addSource(id) ? Oxad::eOk : Oxad::eInvalidInput; });
}
Oxad::ErrorStatus PnDbScheduleTable::clearSources() {
  return change([](Imp& t) { t.clearSources(); return Oxad::eOk; });
}
Oxad::ErrorStatus PnDbScheduleTable::addChosenPart(const OxDbObjectId& id) {
  return change([&](Imp& t) { return t.addChosenPart(id) ? Oxad::eOk : Oxad::eInvalidInput; });
}
Oxad::ErrorStatus PnDbScheduleTable::addColumn(std::unique_ptr<PnTableSegmentData> column) {
  // Tested before write access, so a null column answers eInvalidInput even on a table that is not
  // open for writing.
  if (column == nullptr) return Oxad::eInvalidInput;
  // The column is captured by reference and moved only if the lambda runs; without write access it
  // is destroyed with the parameter.
  return change([&](Imp& t) { t.addColumn(std::move(column)); return Oxad::eOk; });
}
Oxad::ErrorStatus PnDbScheduleTable::setColumns(std::vector<std::unique_ptr<PnTableSegmentData>> columns) {
  return change([&](Imp& t) {
    // Replaces the whole list. Null entries are skipped, not refused: three columns with one null
    // among them leave two, and an empty vector leaves none.
    t.clearColumns();
    for (auto& column : columns)
      if (column != nullptr) t.addColumn(std::move(column));
    return Oxad::eOk;
  });
}
Oxad::ErrorStatus PnDbScheduleTable::setTitle(const std::wstring& title) {
  return change([&](Imp& t) { t.setTitle(title); return Oxad::eOk; });
}
Oxad::ErrorStatus PnDbScheduleTable::setPosition(const OxGePoint3d& point) {
  return change([&](Imp& t) { t.setPosition(point); return Oxad::eOk; });
}
Oxad::ErrorStatus PnDbScheduleTable::setTextHeight(double height) {
  return change([&](Imp& t) { t.setTextHeight(height); return Oxad::eOk; });
}
Oxad::ErrorStatus PnDbScheduleTable::setRefreshFlag(bool refresh) {
  return change([&](Imp& t) { t.setRefreshFlag(refresh); return Oxad::eOk; });
}
Oxad::ErrorStatus PnDbScheduleTable::update() {
  const Oxad::ErrorStatus es = change([](Imp& t) { t.update(); return Oxad::eOk; });
  // Called only after the rebuild has succeeded, so an override finds the new contents and a
  // refused update does not reach it.
  if (es == Oxad::eOk) updated();
  return es;
}

// Bypasses change() because the result is a count, not a status; the reason for a refused write is
// dropped and only -1 is left.
int PnDbScheduleTable::buildNamedReferences() {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  return imp != nullptr ? imp->buildNamedReferences() : -1;
}
