// HostCommandModule.h — the host's command module: the catalog browser that calls the loaded module.
#pragma once
#include <string>

class OxDbDatabase;

// Opens libpnhostcommands.so from the shell's library folder (it links against the
// module, which must be loaded already), runs its catalog browser on the current
// drawing's part catalog, then shows the part configuration read at start-up and edits
// one family in memory, and closes it again. Answers 0 when both succeeded; 1, with the
// reason on the command line, when the command module cannot be opened.
int hostBrowseCatalog();

// The command module's sample parts: places a pipe and a structure of catalog sizes in
// the drawing, and reports the pipes and structures of a drawing by attribute name with
// their elevation range. Each answers the command's code (1 when the module cannot be
// opened).
int hostPlaceSampleParts(OxDbDatabase& db);
int hostReportSampleParts(OxDbDatabase& db);

// The command module's sample parts list: adds a parts list of the current catalog (the
// null structure, a cylindrical structure family and a circular pipe family with their
// first sizes), and lists the parts lists of a drawing. Each answers the command's code.
int hostAddSamplePartsList(OxDbDatabase& db);
// Sizes a pipe and a structure from the parts list and resizes the pipe; lists them after reopening.
int hostSizeSampleParts(OxDbDatabase& db);
int hostReportSizedParts(OxDbDatabase& db);
int hostReportPartsLists(OxDbDatabase& db);
// The drawing's pipe and structure styles: name, sizing option, component counts.
int hostReportStyles(OxDbDatabase& db);

// Runs the command module's structure outlines on `db`: with `addSample`, gives a
// drawing without structure part definitions the sample one; otherwise prints the
// hidden-line outline of each one's body block. Its code; 1 when the module does not open.
int hostStructureOutlines(OxDbDatabase* db, bool addSample);

// The command module's sample networks: joins the drawing's pipe and structures to a
// named network (and asks for a second one of the same name), and lists the networks of
// a drawing.
int hostBuildSampleNetworks(OxDbDatabase& db);
int hostReportSampleNetworks(OxDbDatabase& db);
// The command module's body report: a plane as the networks' reference surface, then
// per pipe its body volume, true lengths and cover, per structure its body and extents.
int hostReportSampleBodies(OxDbDatabase& db);

// The command module's structure step: puts a structure at every free pipe end, joins
// the pipe ends to the structures there, and lists each structure with its pipes and
// their flow relation under the heading.
int hostJoinSampleStructures(OxDbDatabase& db);
int hostReportSampleStructures(OxDbDatabase& db, const wchar_t* heading);

// The command module's layout road: a network of three structures joined by two pipes
// from the drawing's parts list, and its listing (name, counts, pipes with ends, inner
// size, slope and structures, structures with location, rim and sump) under the heading.
int hostLayOutNetwork(OxDbDatabase& db);
int hostReportLaidOutNetwork(OxDbDatabase& db, const wchar_t* heading);
// The laid-out network's structures: size, sump, connection points and the invert and
// depth of each pipe at them; then the middle structure moved by (2, 1, 0) with the pipe
// ends that followed and the size its resize chose.
int hostStructureGeometry(OxDbDatabase& db);
// The laid-out network's pipes read through their attribute bins by attribute name, then the
// first pipe's start crown raised by 0.1 by attribute, with its start point before and after
// and the point of its start's outer-bottom label anchor.
int hostPipeAttributes(OxDbDatabase& db);
// The laid-out network's structures read by attribute name (rim, sump, sump depth, inlet
// type), MH 2 made a grate inlet with the inlet attributes it then has, and the network
// written as LandXML to "network.xml" in the folder of `drawingPath`, with the counts of
// its structures, pipes and inverts.
int hostStructureAttributes(OxDbDatabase& db, const std::wstring& drawingPath);
// Runs the rule pass and the validation pass of every part of the laid-out network.
int hostApplyLaidOutRules(OxDbDatabase& db);
// The drawing's pipes and structures drawn in a top view and written as an SVG picture to
// `path` (the caller's choice, never the drawing's); the path is printed.
int hostWritePlanPicture(OxDbDatabase& db, const std::wstring& path);
// An alignment through the laid-out network's structures, a ground profile along their
// rims and a profile view (vertical exaggeration 5) showing the network's parts; lists the
// pipe ends and the structure insertion and sump points in the view and writes the view
// (frame, grid, ground, parts) as an SVG picture to `path`, printing the path.
int hostAddProfileView(OxDbDatabase& db, const std::wstring& path);
// A sample line across the network with one section view, written as an SVG picture to `path`.
int hostWriteSectionPicture(OxDbDatabase& db, const std::wstring& path);
// The section pipe networks of the last sample line drawn into its section views (cut
// walls with their hatch, structures as true-section faces, each cut point under its own
// marker) and written with the view's frame as an SVG picture to `path`.
int hostDrawSectionNetworks(OxDbDatabase& db, const std::wstring& path);
// Adds the drawing's network parts to its first section view and lists each section
// projection part (the shown part's name, the views it follows) with their elevation
// range, then the same after saving the drawing in `scratch` and reopening it.
int hostProjectIntoSectionView(OxDbDatabase& db, const std::wstring& scratch);
// Draws the drawing's section projection parts into their section views and writes them
// to `path` as SVG, printing the path.
int hostDrawSectionProjection(OxDbDatabase& db, const std::wstring& path);

// The section pipe networks of the drawing's last sample line, one per network, with their
// cut records listed, the drawing saved to `path` and the records listed again after
// reopening it: 0 when they read back alike.
int hostSectionNetworks(OxDbDatabase& db, const std::wstring& path);
