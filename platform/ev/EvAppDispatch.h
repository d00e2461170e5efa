// EvAppDispatch.h — the framework's answer to the host's messages for one application.
#pragma once
#include <cstdint>

class EvAppKmx;

// A module's entry point hands every host message here with its application object.
//
// Load: the framework's own classes are registered, the application's dependent modules
// are loaded by name, the module's runtime classes are created from its records, then
// addServiceDependencies, init and configureDisplayRepresentations run. A dependent
// module that does not load or a non-zero status undoes what was done (services, classes)
// and answers an error. A second load of a loaded application changes nothing.
// Unload: unload, removeServiceDependencies, then the module's classes are deleted, so
// the module can load again in the same process.
// A drawing opened: updateDrawing with the packet's database.
int evAppDispatch(std::uint32_t message, void* packet, EvAppKmx* app);

// Registers the runtime classes of the framework itself (the application bases, the
// database and implementation split classes, display data, dictionaries) and the host
// classes modules derive from directly.
void evRegisterFrameworkClasses();
