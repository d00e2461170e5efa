// HostCommandModule.h — the host's command module: the catalog browser that calls the loaded module.
#pragma once
#include <string>

class OxDbDatabase;

// Each opens libpnhostcommands.so from the shell's library folder (it links against the
// module, which must be loaded already), runs one of its commands and closes it again,
// answering the command's code; 1, with the reason on the command line, when the command
// module cannot be opened. The catalog browser lists the current drawing's part catalog;
// the part configuration shows what was read at start-up and edits one family in memory.
int hostBrowseCatalog();
int hostShowPartConfiguration();
// The command module's catalog maintenance, each on a copy of the sample content: a family
// copied into a new chapter of the pipe catalog, and the structure catalog regenerated from
// its tables. Each answers the command's code.
int hostWriteCatalog();
int hostRegenerateCatalog();
// The command module's catalog validation of a copy's pipe catalog, one family broken; its code.
int hostValidateCatalog();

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
// The plan labels of the drawing (the laid-out network labels its parts): one line per
// label with its kind, text, anchor code or position and where it stands.
int hostPlanLabels(OxDbDatabase& db);
// Adds the pipe table of "Trunk Sewer" beside it and prints its rows.
int hostPipeTable(OxDbDatabase& db);
// A spanning label over the laid-out network's two pipes and MH 2 (number of pipes, drop
// across the span, its pipes drawn), and the report of the drawing's spanning labels: one
// line per label with its text, reference pipe and place, and its listing.
int hostAddSpanningLabel(OxDbDatabase& db);
int hostSpanningLabels(OxDbDatabase& db);
// A spanning profile label over the view parts of the same run in the trunk sewer's profile
// view (its pipes drawn), reported as it stands: text, reference view part, place, listing.
int hostSpanningProfileLabel(OxDbDatabase& db);
// Lowers a pipe end of the laid-out network (its end structure follows), swaps the pipe
// to its next size and lists each part's size filter.
int hostPartOperations(OxDbDatabase& db);
// A drawing of its own with a structure copied (its name, network and reactor) and a
// legacy part property mappings object, saved to `file` (the definitions the save purged)
// and read back into `reopened`; then, once the host has sent the drawing-opened message,
// the report: outlines rebuilt, the upgrade pass, where the mappings object went.
int hostDrawingUpkeep(OxDbDatabase& reopened, const std::wstring& file);
int hostDrawingUpkeepReport(OxDbDatabase& db);
// The network repair passes; network.xml is read from beside the drawing.
int hostNetworkRepair(OxDbDatabase& db, const std::wstring& drawingPath);
// "Trunk Sewer" copied into a second drawing and listed (names, GUIDs, plan labels), copied
// again after a pipe end moved, and audited with a structure planted in its pipe list.
int hostNetworkCopy(OxDbDatabase& db);
// The laid-out network's structures read by attribute name (rim, sump, sump depth, inlet
// type), MH 2 made a grate inlet with the inlet attributes it then has, and the network
// written as LandXML to "network.xml" in the folder of `drawingPath`, with the counts of
// its structures, pipes and inverts.
int hostStructureAttributes(OxDbDatabase& db, const std::wstring& drawingPath);
// Runs the rule pass and the validation pass of every part of the laid-out network.
int hostApplyLaidOutRules(OxDbDatabase& db);
// An alignment through the laid-out network's structures, a ground profile along their
// rims and a profile view (vertical exaggeration 5, named after the network) showing the
// network's parts with a pipe-network band; lists the pipe ends and the structure insertion
// and sump points in the view.
int hostAddProfileView(OxDbDatabase& db);
// The profile view's labels: each pipe (name and slope), each structure (name and rim) and
// the crossing pipe (its name where it crosses); one line per label with its kind, text,
// anchor position or crossing index and where it stands.
int hostProfileLabels(OxDbDatabase& db);
// Moves Pipe 1's and MH 2's profile labels beside their parts and drags MH 2's dimension
// up to its top; one line per moved label (kind, text, anchor ratio, offset, dimension
// option and value).
int hostMoveProfileLabels(OxDbDatabase& db);
// A sample line across the network with one section view beside it.
int hostAddSectionView(OxDbDatabase& db);
// Every picture of the drawing (its plan, each profile and section view) written into
// `folder`, one line printed per picture: what `pnhost draw` does. 1 when the drawing has
// nothing to draw (nothing written) or a picture could not be written.
int hostDrawPictures(OxDbDatabase& db, const std::wstring& folder);
// Adds the drawing's network parts to its first section view and lists each section
// projection part (the shown part's name, the views it follows) with their elevation
// range, then the same after saving the drawing in `scratch` and reopening it.
int hostProjectIntoSectionView(OxDbDatabase& db, const std::wstring& scratch);

// The parts-list content: a parts list of every catalog size, one property mapping and the
// storm-sewer defaults, listed (families with their size counts, the null structure, the
// mapping, the circular pipes' family) before and after saving in `scratch` and reopening.
int hostPartsListContent(OxDbDatabase& db, const std::wstring& scratch);

// A new drawing as the new-drawing hooks and the command-settings nodes prepare it: the
// default parts list, the name templates, the root node's styles, rule sets and catalogs,
// the structure node's values and the analysis MaxV, before and after saving in `scratch`
// and reopening.
int hostNewDrawing(const std::wstring& scratch);

// The demo's damaged drawings: copies of the saved drawing `file` written into `scratch`,
// one with a record handle far beyond the drawing's (refused with a status), one whose
// model space lost its handle (read; the audit and the sized-parts report say so).
int hostDamagedDrawings(const std::wstring& file, const std::wstring& scratch);

// The section pipe networks of the drawing's last sample line, one per network, with their
// cut records listed, the drawing saved to `path` and the records listed again after
// reopening it, then made ready to draw in the line's section views: 0 when they read
// back alike and some section has cut parts.
int hostSectionNetworks(OxDbDatabase& db, const std::wstring& path);

// The command module's interference check of the storm sewer against the trunk sewer with
// a clearance: each clash listed by its parts and their distance, then the drawing saved
// to `path` and the interferences counted after reopening it.
int hostInterferences(OxDbDatabase& db, const std::wstring& path);
// interferences.svg written to `folder`: the plan with a marker at every clash piece; the
// markers of the section views where their sample lines cut a clash.
int hostInterferencePictures(OxDbDatabase& db, const std::wstring& folder);
