// EvMsgObject.h — the framework's message object: told when an object it watches changes.
#pragma once

// Registered with the drawing's relationship manager as watching an object; the manager
// calls execute after that object was modified. The registering code owns the message.
class EvMsgObject {
public:
  virtual ~EvMsgObject() = default;
  virtual void execute() = 0;
};
