// PnDispRepRecordSupport.h — display representation records written as a drawing file
// holds them, for the version-filing tests of each representation.
#pragma once
#include <cstdint>

#include "ev/PnDbDispRep.h"
#include "ox/OxDbMemoryFiler.h"

// The framework's base record of a fresh representation of class Rep, then `version`;
// the filer is rewound for reading.
template <class Rep>
void writeDispRepRecord(OxDbMemoryFiler& filer, std::int16_t version) {
  auto* rep = new Rep;
  rep->PnDbDispRep::dwgOutFields(&filer);
  filer.writeInt16(version);
  filer.reset();
  delete rep;
}
