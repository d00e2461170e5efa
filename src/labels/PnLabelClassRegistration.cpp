// PnLabelClassRegistration.cpp — the nine label-class records, in table order.
#include "labels/PnLabelClassRegistration.h"

#include <memory>

#include "frame/PnResourceModule.h"
#include "labels/PnDbCrossingPipeProfileLabel.h"
#include "labels/PnDbPipeLabel.h"
#include "labels/PnDbPipeProfileLabel.h"
#include "labels/PnDbPipeSectionLabel.h"
#include "labels/PnDbSpanningPipeLabel.h"
#include "labels/PnDbSpanningPipeProfileLabel.h"
#include "labels/PnDbStructureLabel.h"
#include "labels/PnDbStructureProfileLabel.h"
#include "labels/PnDbStructureSectionLabel.h"
#include "land/PnLandLabelClassRecord.h"
#include "ox/OxHostHeap.h"

// Builds one record for each runtime class in a fixed array and adds it to the application's list.
// The array order is the order of the add calls, so inserting or moving an entry shifts the
// records behind it.
void PnLabelClassRegistration::registerLabelClasses(EvAppKmx* app) {
  OxRxClass* const classes[] = {
      PnDbPipeLabel::desc(),           PnDbStructureLabel::desc(),        PnDbPipeProfileLabel::desc(),
      PnDbCrossingPipeProfileLabel::desc(), PnDbStructureProfileLabel::desc(), PnDbPipeSectionLabel::desc(),
      PnDbStructureSectionLabel::desc(), PnDbSpanningPipeLabel::desc(),     PnDbSpanningPipeProfileLabel::desc(),
  };
  // Each record is wrapped in a unique_ptr as soon as it is made and passed on as a temporary, so
  // ownership leaves this function and nothing is freed here.
  for (OxRxClass* cls : classes)
    PnLandLabelClassRecord::add(
        app, std::unique_ptr<PnLandLabelClassRecord>(OxHostHeap::make<PnLandLabelClassRecord>(getResourceModuleName(), cls)));
}
