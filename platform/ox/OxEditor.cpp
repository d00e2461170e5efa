// OxEditor.cpp — command events and the active command.
#include "ox/OxEditor.h"

#include <algorithm>

#include "ox/OxEdEditorReactor.h"
#include "ox/OxRxClass.h"
#include "win/WinText.h"
#include "ox/OxReactorList.h"

// Tracks the running commands as a stack and tells the attached reactors about each start and end.
// A start pushes the name before the reactors hear it, while an end, cancel or failure notifies
// them first and pops afterwards. Reactors therefore find the command active in both cases.
OX_DEFINE_MEMBERS(OxEditor, OxRxObject)

OxEditor* oxedEditor() {
  static OxEditor editor;
  return &editor;
}

void OxEditor::addReactor(OxEdEditorReactor* reactor) { oxAttachOnce(m_reactors, reactor); }

void OxEditor::removeReactor(OxEdEditorReactor* reactor) { oxDetach(m_reactors, reactor); }

template <class Fn>
void OxEditor::fire(Fn fn) {
  oxForEachAttached(m_reactors, fn);
}

void OxEditor::commandWillStart(const std::wstring& name) {
  m_commands.push_back(name);
  fire([&](OxEdEditorReactor* r) { r->commandWillStart(name); });
}

// Reactors still see the command as active while they hear that it ends.
void OxEditor::finish(const std::wstring& name) {
  // Searches from the innermost command outwards, ignoring case, so of two equal names the later
  // one goes. An unknown name removes nothing.
  for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it) {
    if (winEqualNoCase(*it, name)) {
      // The base of a reverse iterator points one element further on, hence the step before
      // converting.
      m_commands.erase(std::next(it).base());
      return;
    }
  }
}

void OxEditor::commandEnded(const std::wstring& name) {
  fire([&](OxEdEditorReactor* r) { r->commandEnded(name); });
  finish(name);
}

void OxEditor::commandCancelled(const std::wstring& name) {
  fire([&](OxEdEditorReactor* r) { r->commandCancelled(name); });
  finish(name);
}

void OxEditor::commandFailed(const std::wstring& name) {
  fire([&](OxEdEditorReactor* r) { r->commandFailed(name); });
  finish(name);
}

std::wstring OxEditor::activeCommandName() const { return m_commands.empty() ? std::wstring() : m_commands.back(); }
