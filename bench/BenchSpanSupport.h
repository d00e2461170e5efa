// BenchSpanSupport.h — a run of pipes joined through structures with a spanning label over it, for the spanning label benchmarks.
#pragma once
#include <vector>

#include "BenchStructureSupport.h"
#include "labels/PnDbSpanningPipeLabel.h"
#include "labels/PnDbSpanningPipeProfileLabel.h"
#include "labels/PnLabelIds.h"
#include "land/PnDbLabelStyle.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

namespace pnbench {

// A part definition of the domain (L"Pipe_Domain", L"Structure_Domain") and part type.
inline OxDbObjectId domainDefinition(OxDbDatabase& db, const wchar_t* name, const wchar_t* domain,
                                     const wchar_t* partType) {
  PnNetworkPartEnumMapMgr::initFixedMaps();
  PnNetworkPartEnumMapMgr::initExtensibleMaps();
  OxDbObjectId id;
  PnDictNetworkPartDef(&db).findOrCreatePartDef(name, id);
  PnOpenedObject<PnDbNetworkPartDef> definition(id, OxDb::kForWrite);
  for (const auto& [context, value] : {std::pair{L"Catalog_Domain", domain}, std::pair{L"Catalog_PartType", partType}}) {
    PnDataField field;
    field.getHeader()->setContextName(context);
    field.getHeader()->setContextId(PnNetworkPartEnumMapMgr::getContextId(context));
    field.getHeader()->setDataType(PnDataType::eString);
    field.setStringValue(value);
    definition->getPartRecordForWrite()->addDataField(field);
  }
  return id;
}

// `count` pipes in a row, each joined at its end to a structure that the next one starts
// at, falling 0.01 per pipe; a spanning label over all of them, anchored on the first.
struct SpanRun {
  explicit SpanRun(long count) {
    const OxDbObjectId pipeDefinition = domainDefinition(db, L"Pipe", L"Pipe_Domain", L"Pipe");
    const OxDbObjectId structureDefinition = domainDefinition(db, L"Structure", L"Structure_Domain", L"Struct_General");
    OxDbObjectId previous;
    for (long i = 0; i < count; ++i) {
      const double x = 40.0 * static_cast<double>(i);
      const OxDbObjectId structure = addStructureAt(db, {x + 40.0, 0.0, 100.0 - 0.01 * static_cast<double>(i + 1)});
      const OxDbObjectId pipe = addJoinedPipe(db, {x, 0.0, 100.0 - 0.01 * static_cast<double>(i)},
                                              {x + 40.0, 0.0, 100.0 - 0.01 * static_cast<double>(i + 1)}, previous,
                                              structure);
      for (const auto& [part, definition] : {std::pair{pipe, pipeDefinition}, std::pair{structure, structureDefinition}}) {
        PnOpenedObject<PnDbNetworkPart> opened(part, OxDb::kForWrite);
        opened->setPartDefinition(definition);
      }
      pipes.push_back(pipe);
      structures.push_back(structure);
      previous = structure;
    }
    auto* style = new PnDbLabelStyle;
    style->setName(L"Span");
    styleId = PnDbLabelStyle::addToCollection(&db, PnLabelId::kPipeLabelStyle, style);
    double parameter = 0.5;
    labelId = PnDbSpanningPipeLabel::create(styleId, pipes, structures, pipes.front(), {}, parameter, &db, false);
  }
  // The same run drawn by profile-view parts, with a spanning profile label over them.
  void addProfileLabel() {
    const auto viewPart = [&](const OxDbObjectId& partId) {
      auto* part = new PnDbGraphProfileNetworkPart;
      part->setNetworkPartId(partId);
      OxDbObjectId id;
      oxdbAppendToModelSpace(&db, part, id);
      return id;
    };
    for (const OxDbObjectId& id : pipes) pipeViewParts.push_back(viewPart(id));
    for (const OxDbObjectId& id : structures) structureViewParts.push_back(viewPart(id));
    double ratio = 0.5;
    profileLabelId = PnDbSpanningPipeProfileLabel::create(styleId, pipeViewParts, structureViewParts, {}, {},
                                                          pipeViewParts.front(), {}, ratio, &db, 1, 0.0, false);
  }
  OxDbDatabase db;
  std::vector<OxDbObjectId> pipes;
  std::vector<OxDbObjectId> structures;
  OxDbObjectId styleId;
  OxDbObjectId labelId;
  std::vector<OxDbObjectId> pipeViewParts;
  std::vector<OxDbObjectId> structureViewParts;
  OxDbObjectId profileLabelId;
};

}  // namespace pnbench
