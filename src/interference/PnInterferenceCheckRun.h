// PnInterferenceCheckRun.h — the exported operations that find, make, run and re-run interference checks.
#pragma once
#include <vector>

#include "interference/PnInterferenceCheckDefinition.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDbDatabase;
class PnDbInterferenceCheck;
class PnDbNetwork;

// Statuses of the operations besides the host's (0 success, kCheckNotWritable the check
// does not open for write, eOutOfMemory no new check): the status comes back through the
// first parameter. `database` is the drawing the checks and interferences are added to;
// `verbose` shows the progress meter and the single-network message. A run tests pairs in
// the order of the networks' part lists (pipes, then structures): within one network each
// pair once, the part of the lower position first, pairs of joined parts left out; between
// two networks every source part (outer loop) against every target part. Each clash
// becomes an interference on the check's layer, named from the drawing's
// "InterferenceNameTemplate" of "PnPipeNetwork", listed by the check.
namespace PnInterferenceCheckStatus {
inline constexpr int kNetworkWithoutParts = -500;
inline constexpr int kInterferenceNotAdded = -502;
inline constexpr int kNoCheck = -503;
inline constexpr int kCheckNotWritable = 600;
}  // namespace PnInterferenceCheckStatus

// Finds or makes the check of the definition and runs it: its id and number of interferences.
void createInterferenceCheck(int& status, const PnInterferenceCheckDefinition& definition, OxDbObjectId& checkId,
                             int& count, OxDbDatabase* database, bool verbose);
// Runs an existing check again with its own settings, its old interferences erased first;
// then it is no longer out of date. The open status, nothing changed, for an id that does
// not open as a check for write.
void rerunInterferenceCheck(int& status, const OxDbObjectId& checkId, int& count, OxDbDatabase* database,
                            bool verbose);
// The single-network message when it applies, then runInterferenceCheck.
void runInterferenceCheckWithMessage(int& status, const OxDbObjectId& checkId,
                                     const PnInterferenceCheckDefinition& definition, OxDbDatabase* database,
                                     bool verbose);
// Collects the networks' parts and runs the pair loop of one or of two networks; the open
// status when a network does not open. Earlier interferences of the check stay listed.
void runInterferenceCheck(int& status, const OxDbObjectId& checkId, const PnInterferenceCheckDefinition& definition,
                          OxDbDatabase* database, bool verbose);
void runInterferenceCheckWithinNetwork(int& status, const OxDbObjectId& checkId,
                                       const std::vector<OxDbObjectId>& partIds,
                                       const PnInterferenceCheckDefinition& definition, OxDbDatabase* database,
                                       bool verbose);
// Both lists are released before it returns.
void runInterferenceCheckBetweenNetworks(int& status, const OxDbObjectId& checkId,
                                         std::vector<OxDbObjectId>& sourcePartIds,
                                         std::vector<OxDbObjectId>& targetPartIds,
                                         const PnInterferenceCheckDefinition& definition, OxDbDatabase* database,
                                         bool verbose);
// A check of the drawing with the definition's networks (in either order) and equal
// criteria is taken (its interferences erased, no longer out of date, its networks in the
// definition's order); otherwise a new one is made. kNoCheck when none could be taken or
// made, or when the matching check's criteria cannot be read (nothing is erased then).
void findOrCreateInterferenceCheck(int& status, OxDbObjectId& checkId, const PnInterferenceCheckDefinition& definition,
                                   OxDbDatabase* database);
// A new check in the drawing, open for write: defaults, description, networks, entity
// setting, a name not yet taken (" (" counter ")" appended while it is), its layer made
// from the definition's (every "*" the definition's name), style, render material,
// criteria and layer settings. eOutOfMemory, or the status of adding it to the drawing.
Oxad::ErrorStatus createInterferenceCheckObject(OxDbDatabase* database, const PnInterferenceCheckDefinition& definition,
                                                PnDbInterferenceCheck*& check);
// Marks out of date every check of the network's drawing that names the network and has
// two valid network ids.
void markInterferenceChecksOutOfDate(const PnDbNetwork& network);
