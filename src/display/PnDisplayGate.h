// PnDisplayGate.h — the gate the pipe and structure representations pass before they draw a part.
#pragma once

class EvStreamOxad;
class OxDbEntity;
class OxDbObjectId;

// A part is held to the gate only when the base module's first drawing test governs it
// and its second does not exempt the draw. Then its drawing's display object must accept
// drawing and its network must show its parts: a network that opens for read and
// answers false to its display flag hides them; one that does not open does not.
class PnDisplayGate {
public:
  // What the representation asks of the network id before it opens it: the plan and
  // model ones hide the parts of an erased network (a part outside any network, with
  // the null id, is drawn); the section ones only open it.
  enum class NetworkId { kRefuseErased, kOpenOnly };

  static bool admits(const EvStreamOxad& stream, const OxDbEntity& part, const OxDbObjectId& networkId,
                     NetworkId check);
};
