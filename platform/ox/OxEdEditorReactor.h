// OxEdEditorReactor.h — reactors on the editor's command events.
#pragma once
#include <string>

#include "ox/OxRxObject.h"

// Attached to the editor (oxedEditor()->addReactor). The command name is the
// global name of the command that starts, ends or is cancelled.
class OxEdEditorReactor : public OxRxObject {
  OX_DECLARE_MEMBERS(OxEdEditorReactor)
public:
  ~OxEdEditorReactor() override = default;
  virtual void commandWillStart(const std::wstring& commandName) {}
  virtual void commandEnded(const std::wstring& commandName) {}
  virtual void commandCancelled(const std::wstring& commandName) {}
  virtual void commandFailed(const std::wstring& commandName) {}
};
