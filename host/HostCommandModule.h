// HostCommandModule.h — the host's command module: the catalog browser that calls the loaded module.
#pragma once

// Opens libpnhostcommands.so from the shell's library folder (it links against the
// module, which must be loaded already), runs its catalog browser on the current
// drawing's part catalog and closes it again. Answers the browser's code; 1, with the
// reason on the command line, when the command module cannot be opened.
int hostBrowseCatalog();
