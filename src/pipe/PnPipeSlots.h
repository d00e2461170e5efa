// PnPipeSlots.h — services of higher subsystems that pipes call: filled by their owners at load.
#pragma once
#include <functional>

#include "ox/OxDb.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDbDatabase;
class OxDbObject;
class PnDbFeatureLabel;
class PnPipeEndStructure;
class PnStormSewerSettings;

// Each slot is filled by its owning subsystem during static initialization. An empty slot
// means that service is not part of the build: the pipe then answers as without it (no
// catalog definition: a return period of 0, a new one refused), never a made-up value.
struct PnPipeSlots {
  // Parts lists: the id of the drawing's network catalog definition, made in the drawing
  // when it is missing and `create` asks for it; null otherwise.
  OxDbObjectId (*getCatalogDefId)(OxDbDatabase* db, bool create) = nullptr;
  // Parts lists: the analysis settings of a catalog definition open for read (copied
  // out), and replaced in one open for write. eWrongObjectType for another object.
  Oxad::ErrorStatus (*getFileInterpreterSettings)(const OxDbObject* catalogDef, PnStormSewerSettings& settings) = nullptr;
  Oxad::ErrorStatus (*setFileInterpreterSettings)(OxDbObject* catalogDef, const PnStormSewerSettings& settings) = nullptr;

  // Structures: whether the part is a null structure (false for any other object).
  bool (*isNullStructure)(const OxDbObjectId& partId) = nullptr;
  // Structures: opens the part as a structure in the mode and hands it to `use`; the
  // open's status, without calling `use`, when it does not open as a structure. While it
  // is empty no pipe end can reach a structure: the calls answer eNotImplemented.
  Oxad::ErrorStatus (*withEndStructure)(const OxDbObjectId& partId, OxDb::OpenMode mode,
                                        const std::function<void(PnPipeEndStructure& structure)>& use) = nullptr;
  // Labels: a pipe plan label with the style for the pipe at the parameter along it,
  // appended to the drawing and handed back open for write; null when it cannot be made.
  PnDbFeatureLabel* (*createPipeLabel)(const OxDbObjectId& styleId, const OxDbObjectId& pipeId, double parameter,
                                       OxDbDatabase* db) = nullptr;
  // Labels: stores the reference alignment of a pipe or structure plan label open for write.
  Oxad::ErrorStatus (*setLabelReferenceAlignment)(PnDbFeatureLabel* label, const OxDbObjectId& alignmentId) = nullptr;
};

// The process-wide slots, created on first use.
PnPipeSlots& pnPipeSlots();
