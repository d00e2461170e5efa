// Editor command events and the captured command line.
#include <gtest/gtest.h>

#include "ox/OxEdCommandLine.h"
#include "ox/OxEdEditorReactor.h"
#include "ox/OxEditor.h"

// Commands nest: ZOOM starts inside PIPE, and ending it makes PIPE the active one again. Once PIPE
// is cancelled too, the editor is quiescent.
TEST(OxEditor, ReactorsHearCommandEventsAndSeeTheActiveCommand) {
  struct Log : OxEdEditorReactor {
    std::vector<std::wstring> events;
    void commandWillStart(const std::wstring& c) override { events.push_back(L"start " + c + L" " + oxedEditor()->activeCommandName()); }
    // Logs the active name next to the reported one. The entry "end ZOOM ZOOM" shows that a
    // command is still active while its end is announced.
    void commandEnded(const std::wstring& c) override { events.push_back(L"end " + c + L" " + oxedEditor()->activeCommandName()); }
    void commandCancelled(const std::wstring& c) override { events.push_back(L"cancel " + c); }
  } log;
  OxEditor* ed = oxedEditor();
  ed->addReactor(&log);
  ed->commandWillStart(L"PIPE");
  ed->commandWillStart(L"ZOOM");
  EXPECT_EQ(ed->activeCommandName(), L"ZOOM");
  ed->commandEnded(L"ZOOM");
  EXPECT_EQ(ed->activeCommandName(), L"PIPE");
  ed->commandCancelled(L"PIPE");
  EXPECT_TRUE(ed->isQuiescent());
  // After this LINE must leave no entry.
  ed->removeReactor(&log);
  ed->commandWillStart(L"LINE");
  ed->commandEnded(L"LINE");
  EXPECT_EQ(log.events, (std::vector<std::wstring>{L"start PIPE PIPE", L"start ZOOM ZOOM", L"end ZOOM ZOOM",
                                                   L"cancel PIPE"}));
}

TEST(OxEdCommandLine, CaptureSinkReceivesTextVerbatimEvenWithFormatCharacters) {
  std::wstring captured;
  // The sink refers to a local string, so the earlier sink is kept and put back before that string
  // goes.
  OxEdCommandLine::Sink old = OxEdCommandLine::setCaptureSink([&](const std::wstring& t) { captured += t; });
  oxedPrompt(L"100% done %s %n\n");
  OxEdCommandLine::setCaptureSink(std::move(old));
  EXPECT_EQ(captured, L"100% done %s %n\n");
}
