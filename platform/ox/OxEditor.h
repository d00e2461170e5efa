// OxEditor.h — the host's editor: the running command and its reactor list.
#pragma once
#include <string>
#include <vector>

#include "ox/OxRxObject.h"

class OxEdEditorReactor;

// One per process. The host shell (and tests) report command starts and ends
// here; reactors hear them in attach order. Commands nest (a transparent command
// inside another): the active command is the innermost one.
class OxEditor : public OxRxObject {
  OX_DECLARE_MEMBERS(OxEditor)
public:
  void addReactor(OxEdEditorReactor* reactor);
  void removeReactor(OxEdEditorReactor* reactor);

  void commandWillStart(const std::wstring& commandName);
  void commandEnded(const std::wstring& commandName);
  void commandCancelled(const std::wstring& commandName);
  void commandFailed(const std::wstring& commandName);

  // The innermost running command, "" when none runs.
  std::wstring activeCommandName() const;
  bool isQuiescent() const { return m_commands.empty(); }

private:
  void finish(const std::wstring& commandName);
  template <class Fn>
  void fire(Fn fn);
  std::vector<OxEdEditorReactor*> m_reactors;
  std::vector<std::wstring> m_commands;
};

OxEditor* oxedEditor();
