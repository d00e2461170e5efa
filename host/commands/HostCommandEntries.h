// HostCommandEntries.h — the entries of the shell's command library, for callers that link it.
#pragma once

class OxDbDatabase;

// The shell opens the library and finds these by name (host/HostCommandModule.cpp says
// what each does); the drawing walk, its tests and the fuzzer's seed writer call them
// directly. Each answers the command's code: 0 when it did what it says.
extern "C" {
int pnHostPlaceSampleParts(OxDbDatabase* db);
int pnHostBuildSampleNetworks(OxDbDatabase* db);
int pnHostJoinSampleStructures(OxDbDatabase* db);
int pnHostAddSamplePartsList(OxDbDatabase* db);
int pnHostSizeSampleParts(OxDbDatabase* db);
int pnHostLayOutNetwork(OxDbDatabase* db);
int pnHostApplyLaidOutRules(OxDbDatabase* db);
int pnHostStructureOutlines(OxDbDatabase* db, int addSample);
int pnHostReportSampleParts(OxDbDatabase* db);
int pnHostReportPartsLists(OxDbDatabase* db);
int pnHostReportStyles(OxDbDatabase* db);
int pnHostReportSampleNetworks(OxDbDatabase* db);
int pnHostReportSampleStructures(OxDbDatabase* db, const wchar_t* heading);
int pnHostReportSizedParts(OxDbDatabase* db);
int pnHostReportLaidOutNetwork(OxDbDatabase* db, const wchar_t* heading);
int pnHostReportSampleBodies(OxDbDatabase* db);
int pnHostStructureGeometry(OxDbDatabase* db);
int pnHostAddProfileView(OxDbDatabase* db);
int pnHostAddSectionView(OxDbDatabase* db);
int pnHostProjectIntoSectionView(OxDbDatabase* db, const wchar_t* scratch);
int pnHostDrawSectionProjection(OxDbDatabase* db, const wchar_t* path);
int pnHostSectionNetworks(OxDbDatabase* db, const wchar_t* path);
int pnHostDrawPictures(OxDbDatabase* db, const wchar_t* folder);
int pnHostDamagedDrawings(const wchar_t* file, const wchar_t* scratch);
}
