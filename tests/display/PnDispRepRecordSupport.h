// PnDispRepRecordSupport.h — display representation records written as a drawing file
// holds them, for the version-filing tests of each representation.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "ev/PnDbDispRep.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxadErrorStatus.h"
#include "pnv/PnvVersionReports.h"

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

// Records of version 126 and of one past the current are refused (301); the newer one is
// reported to the drawing once.
template <class Rep>
void expectOtherVersionsRefused(OxDbDatabase& db) {
  for (const std::int16_t version : {std::int16_t(126), static_cast<std::int16_t>(Rep::gCurrentVersion + 1)}) {
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    filer.setDatabase(&db);
    writeDispRepRecord<Rep>(filer, version);
    auto* read = new Rep;
    EXPECT_EQ(read->dwgInFields(&filer), Oxad::eUnsupportedVersion) << version;
    delete read;
  }
  EXPECT_EQ(PnvVersionReports::countsOf(&db).newer, 1);
}

// The whole record check of a representation: other versions refused, an older one read
// and reported, no group 170 written to a bag filer and the current version taken
// without one.
template <class Rep>
void expectRecordFiling() {
  OxDbDatabase db;
  expectOtherVersionsRefused<Rep>(db);
  OxDbMemoryFiler older(OxDb::kFileFiler);
  older.setDatabase(&db);
  writeDispRepRecord<Rep>(older, static_cast<std::int16_t>(Rep::gCurrentVersion - 1));
  auto* read = new Rep;
  EXPECT_EQ(read->dwgInFields(&older), Oxad::eOk);
  EXPECT_EQ(PnvVersionReports::countsOf(&db).older, 1);
  OxDbDxfBagFiler bag;
  EXPECT_EQ(read->dxfOutFields(&bag), Oxad::eOk);
  for (const OxDbDxfItem& item : bag.items()) EXPECT_NE(item.groupCode, Rep::kVersionGroupCode);
  bag.reset();
  EXPECT_EQ(read->dxfInFields(&bag), Oxad::eOk) << "without group 170 the current version is taken";
  delete read;
}
