// PnEntityOperations.h — two framework entity operations the module's entities share.
#pragma once
#include <string>

#include "ox/OxadErrorStatus.h"

class OxDbEntity;
class PnDbEntity;

// Pipes, structures, the section pipe network, section projection parts and graph-profile
// parts override the framework's operations with these.
namespace PnEntityOperations {

// The property copy with the entity's write access asserted first (which records undo),
// then the framework's own copy; the write check's failure, or the copy's status.
Oxad::ErrorStatus setPropertiesFrom(PnDbEntity& entity, const OxDbEntity* source);

// The framework's sub-entity notification; when it succeeded and the mode is 1 (the
// sub-entities were made anew), the entity's id goes to the base module's sub-entity
// services, found in the host's system registry under their type name, when they are
// published. The framework's status.
Oxad::ErrorStatus subEntitiesChanged(PnDbEntity& entity, int mode);

// The key the sub-entity services are published under, made once.
const std::wstring& subEntServicesTypeName();

}  // namespace PnEntityOperations

// Declares a class's overrides of the two operations with the shared code above.
#define PN_SHARED_ENTITY_OPERATIONS()                                                         \
  Oxad::ErrorStatus setPropertiesFrom(const OxDbEntity* source) override {                    \
    return PnEntityOperations::setPropertiesFrom(*this, source);                              \
  }                                                                                           \
  Oxad::ErrorStatus subEntitiesChanged(int mode) override {                                   \
    return PnEntityOperations::subEntitiesChanged(*this, mode);                               \
  }
