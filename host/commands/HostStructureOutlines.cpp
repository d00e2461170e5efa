// HostStructureOutlines.cpp — the command module's structure outlines: the hidden-line outline of each
// structure part definition's body block, by kind of curve, with its length and the time it took.
//
// A drawing's structure part definitions will be those of its networks; until networks
// exist the demo lists the structure part definitions of the drawing, and gives a
// drawing without any one made from a sample structure body (a manhole barrel on a base
// slab).
#include <chrono>
#include <cwchar>
#include <map>
#include <string>

#include "ev/EvCurveSet.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnPartDataIds.h"
#include "win/WinNumberText.h"

namespace {

constexpr wchar_t kSampleName[] = L"Sample manhole";

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value, int decimals = 3) { return winFixedWText(value, decimals); }

std::wstring status(Oxad::ErrorStatus es) {
  return std::to_wstring(static_cast<int>(es)) + L" (" + Oxad::errorStatusText(es) + L")";
}

const wchar_t* kindName(EvCurveSet::Kind kind) {
  switch (kind) {
    case EvCurveSet::Kind::eLine: return L"line";
    case EvCurveSet::Kind::eArc: return L"arc";
    case EvCurveSet::Kind::eCircle: return L"circle";
    case EvCurveSet::Kind::eEllipse: return L"ellipse";
    case EvCurveSet::Kind::eSpline: return L"spline";
  }
  return L"curve";
}

// A block holding the sample body: a barrel of radius 0.6 m and height 2.4 m standing on
// a 1.6 m square slab 0.2 m thick.
Oxad::ErrorStatus addSampleBodyBlock(OxDbDatabase& db, OxDbObjectId& blockId) {
  EvWriteScope<OxDbBlockTable> table(db.blockTableId());
  if (!table.isOpen()) return table.status();
  auto* block = new OxDbBlockTableRecord;
  block->setName(L"Sample manhole body");
  if (const Oxad::ErrorStatus es = table->add(blockId, block); es != Oxad::eOk) {
    delete block;
    return es;
  }
  GkiBody body = GkiBody::box(-0.8, -0.8, -0.2, 1.6, 1.6, 0.2);
  body.unite(GkiBody::cylinder(0, 0, 0, 0.6, 2.4));
  auto* solid = new OxDb3dSolid;
  solid->setBody(body);
  const Oxad::ErrorStatus es = block->appendOxDbEntity(solid);
  if (es == Oxad::eOk) solid->close();
  else delete solid;
  block->close();
  return es;
}

bool isStructure(const OxDbObjectId& id) {
  EvReadScope<PnDbNetworkPartDef> definition(id);
  return definition.isOpen() && definition->getViewDef() != nullptr &&
         definition->getViewDef()->getDomain() == PnDomain::eStructure;
}

void printOutline(const std::wstring& name, const OxDbObjectId& id) {
  EvWriteScope<PnDbNetworkPartDef> definition(id);
  if (!definition.isOpen()) {
    say(L"  " + name + L": does not open: " + status(definition.status()));
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  const bool built = definition->rebuildBodies();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const EvCurveSet* outline = definition->getViewDef()->getOutline();
  std::map<EvCurveSet::Kind, int> kinds;
  double length = 0.0;
  for (int i = 0; outline != nullptr && i < outline->contentCount(); ++i) {
    ++kinds[outline->kindAt(i)];
    length += outline->curveAt(i).length();
  }
  std::wstring byKind;
  for (const auto& [kind, count] : kinds)
    byKind += (byKind.empty() ? L"" : L", ") + std::to_wstring(count) + L" " + kindName(kind) + (count == 1 ? L"" : L"s");
  say(L"  " + name + L": " + (byKind.empty() ? L"no curves" : byKind) + L", total length " + number(length) +
      L" m, built in " + number(ms, 1) + L" ms" + (built ? L"" : L" (the outline was not built)"));
}

}  // namespace

// The outlines' entry, found by name by the host shell: with `addSample`, a drawing
// without structure part definitions is given the sample one first. 0 when every
// outline was built.
extern "C" int pnHostStructureOutlines(OxDbDatabase* db, int addSample) {
  if (db == nullptr) return 1;
  OxDbObjectId dictionaryId = PnDictNetworkPartDef::getDictionaryId(db);
  std::vector<std::pair<std::wstring, OxDbObjectId>> structures;
  if (EvReadScope<OxDbDictionary> dictionary(dictionaryId); dictionary.isOpen())
    for (const auto& [name, id] : dictionary->entries())
      if (isStructure(id)) structures.emplace_back(name, id);
  if (addSample != 0) {
    if (!structures.empty()) return 0;
    OxDbObjectId blockId;
    OxDbObjectId definitionId;
    if (const Oxad::ErrorStatus es = addSampleBodyBlock(*db, blockId); es != Oxad::eOk) {
      say(L"structures: the sample body block was not added: " + status(es));
      return 1;
    }
    if (const Oxad::ErrorStatus es = PnDictNetworkPartDef(db).findOrCreatePartDef(kSampleName, definitionId);
        es != Oxad::eOk) {
      say(L"structures: the sample part definition was not made: " + status(es));
      return 1;
    }
    EvWriteScope<PnDbNetworkPartDef> definition(definitionId);
    PnNetworkPartViewDef* view = definition.isOpen() ? definition->getViewDefForWrite() : nullptr;
    if (view == nullptr) return 1;
    view->setDomain(PnDomain::eStructure);
    view->setSolidBlockId(blockId);
    const Oxad::ErrorStatus es = view->setBlockId(blockId);
    say(L"Added the structure part definition \"" + std::wstring(kSampleName) + L"\" from a sample body (outline " +
        status(es) + L")");
    return es == Oxad::eOk ? 0 : 1;
  }
  say(L"Hidden-line outlines of the drawing's structure part definitions (seen along Y):");
  if (structures.empty()) say(L"  none");
  for (const auto& [name, id] : structures) printOutline(name, id);
  return 0;
}
