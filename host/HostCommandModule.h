// HostCommandModule.h — the host's command module: the catalog browser that calls the loaded module.
#pragma once

// Opens libpnhostcommands.so from the shell's library folder (it links against the
// module, which must be loaded already), runs its catalog browser on the current
// drawing's part catalog and closes it again. Answers the browser's code; 1, with the
// reason on the command line, when the command module cannot be opened.
int hostBrowseCatalog();

class OxDbDatabase;
// Runs the command module's structure outlines on `db`: with `addSample`, gives a
// drawing without structure part definitions the sample one; otherwise prints the
// hidden-line outline of each one's body block. Its code; 1 when the module does not open.
int hostStructureOutlines(OxDbDatabase* db, bool addSample);
