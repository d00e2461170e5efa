// PnvReferenceEvents.h — the base module's event table of reference objects, and where a reference finds its source.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// Objects of one drawing may mirror objects of another (reference objects). The base
// module asks each object kind for help through a table: under a kind's keys, which
// container owns an object (the owner collector) and numbered event handlers. Kept for
// the process.
class PnvReferenceEvents {
public:
  // The owner collector: the ids of the containers owning the object (empty with `none`).
  using OwnerCollector = std::vector<OxDbObjectId> (*)(void* unused, const OxDbObjectId* objectId, bool none);
  // A handler: two leading arguments (the event's context and its argument) and the id of
  // the object the event is about; the handler's answer.
  using Handler = bool (*)(void* context, void* argument, const OxDbObjectId* objectId);
  struct Entry {
    std::uint32_t eventId = 0;
    Handler handler = nullptr;
  };

  static void registerOwnerCollector(int key, OwnerCollector collector);
  // Appends the entries, in order, under the key.
  static void registerHandlers(int key, const std::vector<Entry>& entries);
  // What is registered under the key, in registration order (null, empty for none).
  static OwnerCollector ownerCollector(int key);
  static const std::vector<Entry>& handlers(int key);
  // Runs the first handler of the event under the key; false when there is none.
  static bool dispatch(int key, std::uint32_t eventId, void* context, void* argument, const OxDbObjectId* objectId);
  // Forgets every registration (a module that unloads).
  static void clear();

  // Where a reference copy's source is found: the drawing's source record maps the names
  // of mirrored objects to their source objects (in the attached drawing); a resolver the
  // base module may hold is asked when the record has no entry.
  using Resolver = std::function<OxDbObjectId(OxDbDatabase* db, const std::wstring& name)>;
  static void recordSource(OxDbDatabase* db, const std::wstring& name, const OxDbObjectId& sourceId);
  static OxDbObjectId findSource(OxDbDatabase* db, const std::wstring& name);
  // Replaces the resolver (an empty one removes it) and answers the one replaced.
  static Resolver setResolver(Resolver resolver);
  static const Resolver& resolver();
};
