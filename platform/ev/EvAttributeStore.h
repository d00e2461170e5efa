// EvAttributeStore.h — the slot in which an implementation object keeps its stored attributes.
#pragma once

// The family base module keeps the attribute values it stores for an object (its
// attribute bin) in a class of its own; the framework only owns it for the
// implementation object and deletes it with it.
class EvAttributeStore {
public:
  virtual ~EvAttributeStore() = default;
};
