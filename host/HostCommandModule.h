// HostCommandModule.h — the host's command module: the catalog browser that calls the loaded module.
#pragma once

// Opens libpnhostcommands.so from the shell's library folder (it links against the
// module, which must be loaded already), runs its catalog browser on the current
// drawing's part catalog, then shows the part configuration read at start-up and edits
// one family in memory, and closes it again. Answers 0 when both succeeded; 1, with the
// reason on the command line, when the command module cannot be opened.
int hostBrowseCatalog();
