// PnvObjectExtensions.h — the base module's per-object extensions by interface id, and the draw interface it lends.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <utility>

#include "ox/OxDbObjectId.h"
#include "win/WinGuid.h"

class EvStreamOxad;

// What other modules draw through: the stream of the draw that lent it. A callback that
// drew hands it back, and the base module then applies it to the stream.
class PnvDrawInterface {
public:
  explicit PnvDrawInterface(EvStreamOxad& stream) : m_stream(&stream) {}
  EvStreamOxad& stream() const { return *m_stream; }

private:
  EvStreamOxad* m_stream;
};

// Other modules attach an object of their own to a drawing object under an interface id
// (the data their display overrides need); display code asks for it by the object's id.
// Process-wide, on the host's thread.
class PnvObjectExtensions {
public:
  // Attaches (or replaces, or with null removes) the extension of the object under the id.
  static void attach(const OxDbObjectId& objectId, const WinGuid& interfaceId, void* extension);
  static void clear();
  // The extension of the object under the id: 0 with it in `extension`, -1 (and null)
  // when there is none or the object id is null. `flags` as the caller's module passes it.
  static int query(const OxDbObjectId& objectId, const WinGuid& interfaceId, int flags, void*& extension);
  // How many queries were made since the last clear (lookups cost; callers skip them when
  // nothing could answer).
  static std::size_t queryCount();

  // A draw interface for the stream; null when the stream draws nowhere.
  static std::unique_ptr<PnvDrawInterface> drawInterfaceFor(EvStreamOxad& stream);
  // Applies what the callback drew through the interface to the stream.
  static void applyDrawInterface(EvStreamOxad& stream, PnvDrawInterface& drawInterface);
  // How many interfaces were applied since the last clear.
  static std::size_t appliedCount();
};
