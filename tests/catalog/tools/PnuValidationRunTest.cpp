// A validation run: results files, the HTML summary, the GUID registry, summaries, cancelling, the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PnuValidatorFixture.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnPartValidationError.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "catalog/tools/PnuValidationText.h"
#include "win/WinGuid.h"
#include "win/WinPath.h"

namespace {

using namespace validationtest;
namespace fs = std::filesystem;

// Runs validateCatalog on catalogs laid out in a scratch folder and compares what it leaves
// behind: results files, HTML page, GUID registry, summaries, size dumps and command line text. A
// test usually sets up tables and catalog entries with useFamilies, starts the validation with run
// and then reads the files back through the fixture's helpers. Progress and cancelling go through
// two callbacks that share global state. Some tests start a second run in the same folder, because
// what stays from the run before is part of the behaviour. The last test checks the text helpers
// without a catalog.
constexpr char kCatalogId[] = "11111111-AAAA-4BBB-8CCC-000000000001";

// One recorded progress call. Phase 0 opens a run with the number of families, phase 1 is counted
// as the start of a family, and phase 2 closes the run.
struct ProgressCall {
  int phase;
  int value;
};
// The callbacks are plain functions and run passes a null user pointer, so they cannot reach the
// fixture; the recorded calls and the cancel limit are global for that reason.
std::vector<ProgressCall> g_progress;
int g_cancelAfter = -1;
void recordProgress(int phase, int value, void*, const EvRmCString&) { g_progress.push_back({phase, value}); }
// Asks for a cancel once g_cancelAfter families have started. With 0 the first question is already
// answered with true, since 0 started families are enough; a negative limit never cancels.
bool cancelAt(void*) {
  int started = 0;
  for (const ProgressCall& call : g_progress) started += call.phase == 1 ? 1 : 0;
  return g_cancelAfter >= 0 && started >= g_cancelAfter;
}

std::string idOf(int n) {
  // A GUID text has 36 characters, and one more is needed for the terminator. The padding to 12
  // digits keeps that length for small numbers: idOf(2) ends in 000000000002.
  char text[37];
  std::snprintf(text, sizeof text, "3F2504E0-4F89-11D3-9A0C-%012d", n);
  return text;
}

class ValidationRun : public ValidatorFixture {
protected:
  void SetUp() override {
    ValidatorFixture::SetUp();
    // The globals outlive a single test, so a cancel limit or recorded calls would otherwise reach
    // the next one.
    g_progress.clear();
    g_cancelAfter = -1;
  }
  // Families named as given, each with its table "Fam\<name>.xml" and catalog entry.
  void useFamilies(const std::vector<ValidationTable>& tables, bool writeTables = true) {
    std::vector<std::string> entries;
    for (const ValidationTable& t : tables) {
      // Without the table the catalog entry still names its file, which gives a family that fails
      // simply because its table is not there.
      if (writeTables) writeTable("Fam\\" + t.name + ".xml", t);
      entries.push_back(validationEntry(t.name, t.id, "Fam\\" + t.name + ".xml"));
    }
    useCatalog(entries);
  }
  static ValidationTable family(const std::string& name, int n) {
    ValidationTable t;
    t.name = name;
    t.id = idOf(n);
    return t;
  }
  void run(std::int32_t domain = PnDomain::ePipe) {
    // Drops the lines of an earlier run, so allPrinted speaks of this run alone. g_progress is not
    // emptied here: a test that runs more than once and counts the calls must clear it itself.
    printed.clear();
    catalog->validateCatalog(domain, &recordProgress, &cancelAt, nullptr);
  }
  void writeRegistry(const std::string& text) const { folder.writeText("PnuGuidList.txt", text); }
  std::vector<std::wstring> registry() const {
    std::vector<std::wstring> lines;
    WinTextFile::readLines(folder.wide("PnuGuidList.txt"), lines);
    return lines;
  }
  // The page is UTF-8 on disk and is widened here so that it can be searched for the wide resource
  // texts.
  std::wstring html() const { return EvRmCString::fromUtf8(folder.readText("Validate/Catalog_Validation_Summary.htm")); }
  std::wstring validateFolder() const { return catalogFolder() + L"Validate"; }
  static std::wstring registryLine(const std::string& id, const std::string& name) {
    return EvRmCString::fromUtf8(id + ";" + name);
  }
};

TEST_F(ValidationRun, EachFamilyGetsItsResultsAndTheSummaryItsLines) {
  ValidationTable bad = family("Bad", 2);
  // Apart from name and id, this is the one difference from the good family, so the old data
  // version error expected below comes from it.
  bad.dataVersion = "1.5";
  useFamilies({family("Good", 1), bad});
  run();

  const std::vector<std::wstring> good = validateLines("Good_Validation_Results.txt");
  // The check further down reads the third line from the end, which needs a report of some length.
  ASSERT_GE(good.size(), 4u);
  EXPECT_EQ(good.front(), msg(1014) + L"Good");
  // This is the line checkFamilyInCatalog writes when the catalog refers to the table. An empty
  // line and the verdict on the table follow it.
  EXPECT_EQ(good[good.size() - 3], msg(1124));
  EXPECT_EQ(good[good.size() - 2], L"");
  EXPECT_EQ(good.back(), msg(1116) + L"Fam\\Good.xml");
  const std::vector<std::wstring> failed = validateLines("Bad_Validation_Results.txt");
  EXPECT_TRUE(holdsLine(failed, PnPartValidationError::standardMessage(PnPartValidationError::eOldDataVersion) +
                                    PnNetworkPartEnumMapMgr::getContextDisplayName(PnContextId::eDataVersion)))
      << joined(failed);
  EXPECT_EQ(failed[failed.size() - 3], msg(1097) + catalogFolder() + L"Fam\\Bad.xml");
  EXPECT_EQ(failed.back(), msg(1118) + L"Fam\\Bad.xml");

  const std::wstring page = html();
  EXPECT_EQ(page.rfind(L"<html><head><meta charset=\"utf-8\"></head><body>\n", 0), 0u) << page;
  EXPECT_NE(page.find(escapeHtmlText(msg(1107)) + L"<br>\n"), std::wstring::npos);
  EXPECT_NE(page.find(escapeHtmlText(msg(1116) + L"Fam\\Good.xml") + L"<br>\n"), std::wstring::npos);
  EXPECT_NE(page.find(escapeHtmlText(msg(1118) + L"Fam\\Bad.xml") + L"<br>\n"), std::wstring::npos);
  // The address goes through makeFileUrl, while the text before it goes through escapeHtmlText;
  // the two encodings are not interchangeable.
  const std::wstring link = escapeHtmlText(msg(1049)) + L" <a href=\"" +
                            makeFileUrl(validateFolder() + L"/Bad_Validation_Results.txt") +
                            L"\" target=_blank> Table Validation Report</a><br>\n<br>\n";
  EXPECT_NE(page.find(link), std::wstring::npos) << page;
  // The count matches both families, although just one of them failed, and its line stands
  // directly before the closing tags.
  EXPECT_NE(page.find(L"2 " + escapeHtmlText(msg(1112)) + L"<br>\n</body></html>\n"), std::wstring::npos) << page;

  // The 1 put into the text of 1215 is the number of failed families, and the list after it names
  // Bad but not Good.
  EXPECT_EQ(allPrinted(), msg(1224) + L"Test catalog" + EvRmCString::format(msg(1215).c_str(), 1) + L"  Bad\n\n" + msg(1223) +
                              validateFolder() + L"\n");
  // The catalog registers itself under its file title first; the families follow in catalog order.
  EXPECT_EQ(registry(), (std::vector<std::wstring>{registryLine(kCatalogId, "pipes"), registryLine(idOf(1), "Good"),
                                                   registryLine(idOf(2), "Bad")}));
  // The progress calls and the family list of the domain emptied after the run.
  ASSERT_EQ(g_progress.size(), 4u);
  // Two families make four calls: the opening one with the total 2, one for each family, and the
  // closing one.
  EXPECT_EQ(g_progress[0].phase, 0);
  EXPECT_EQ(g_progress[0].value, 2);
  EXPECT_EQ(g_progress[2].value, 2);
  EXPECT_EQ(g_progress[3].phase, 2);
  EXPECT_EQ(catalog->getPartFamilies(PnDomain::ePipe)->getCount(), 0);

  // A second run finds both families registered with themselves: nothing is added.
  run();
  EXPECT_EQ(registry().size(), 3u);
  EXPECT_EQ(validateLines("Good_Validation_Results.txt").back(), msg(1116) + L"Fam\\Good.xml");
}

TEST_F(ValidationRun, TheCatalogIsCheckedAgainstTheRegistryByItsFileTitleAndId) {
  struct Case {
    const char* name;
    std::string registry;
    std::wstring line;  // the HTML line after the header; empty for a new GUID line
    std::vector<std::wstring> after;
  };
  const std::string other = "22222222-AAAA-4BBB-8CCC-000000000099";
  // The registry is compared by id and by name. If both match, nothing changes. If pipes is listed
  // under another id, an error line is written and the registry stays as it is. If the id is
  // listed under another name, the page offers a new GUID and the registry again stays. In
  // ShortLinesDropped, "abc" and the line with an empty name are discarded, so the catalog counts
  // as not registered and is added behind the remaining line for x.
  const Case cases[] = {
      {"Registered", std::string(kCatalogId) + ";pipes\n", msg(1107), {registryLine(kCatalogId, "pipes")}},
      {"NameUnderAnotherId", other + ";pipes\n", msg(1105) + L"pipes" + msg(1114), {registryLine(other, "pipes")}},
      {"IdUnderAnotherName", std::string(kCatalogId) + ";other\n", L"", {registryLine(kCatalogId, "other")}},
      {"ShortLinesDropped", "abc\n" + std::string(kCatalogId) + ";\n" + other + ";x\n", msg(1107),
       {registryLine(other, "x"), registryLine(kCatalogId, "pipes")}},
      {"Empty", "", msg(1107), {registryLine(kCatalogId, "pipes")}},
  };
  for (const Case& c : cases) {
    writeRegistry(c.registry);
    run();
    const std::wstring page = html();
    // The 7 is the length of "<body>" and its line break, so the text taken is the first line of
    // the page up to its break tag.
    const std::size_t start = page.find(L"<body>\n") + 7;
    const std::wstring first = page.substr(start, page.find(L"<br>\n", start) - start);
    if (c.line.empty()) {
      const std::wstring prefix = escapeHtmlText(msg(1106));
      ASSERT_EQ(first.rfind(prefix, 0), 0u) << c.name << ": " << first;
      // The offered GUID is not known beforehand, so only its form can be checked.
      WinGuid guid;
      EXPECT_TRUE(WinGuid::parse(first.substr(prefix.size()), guid)) << first;
    } else {
      EXPECT_EQ(first, escapeHtmlText(c.line)) << c.name;
    }
    EXPECT_EQ(registry(), c.after) << c.name;
    // No families: progress 0 and 2, and the report of a catalog that passed.
    ASSERT_EQ(g_progress.size(), 2u);
    EXPECT_EQ(g_progress[1].phase, 2);
    // run leaves the recorded calls in place, and the next case again expects exactly two.
    g_progress.clear();
    EXPECT_EQ(allPrinted(), msg(1224) + L"Test catalog" + msg(1222) + validateFolder() + L"\n") << c.name;
  }
}

TEST_F(ValidationRun, ACancelBeforeTheFirstFamilyStillWritesTheRegistry) {
  useFamilies({family("Good", 1)});
  // With a limit of 0 the run stops before a phase 1 call is made, which is why just the opening
  // and the closing call are expected below.
  g_cancelAfter = 0;
  run();
  EXPECT_FALSE(fs::exists(folder.path() / "Validate" / "Good_Validation_Results.txt"));
  // The catalog's own line is there in spite of the cancel, while the family that was not reached
  // is not registered.
  EXPECT_EQ(registry(), std::vector<std::wstring>{registryLine(kCatalogId, "pipes")});
  ASSERT_EQ(g_progress.size(), 2u);
  EXPECT_EQ(g_progress[0].value, 1);
  EXPECT_EQ(g_progress[1].phase, 2);
  // A cancelled run prints nothing at all, not even the opening text of 1224 that finished runs
  // show.
  EXPECT_TRUE(allPrinted().empty());
  // The page is closed all the same.
  EXPECT_NE(html().find(L"</body></html>"), std::wstring::npos);
}

TEST_F(ValidationRun, PipesLeaveTheDuoPartSummaryStructuresClearItFirst) {
  fs::create_directories(folder.path() / "Validate");
  // The file is put there by hand, so it shows which run removes it: the pipe run has to leave its
  // content alone, the structure run has to delete it.
  folder.writeText("Validate/DuoPart_Summary_Report.txt", "kept\n");
  run(PnDomain::ePipe);
  EXPECT_EQ(folder.readText("Validate/DuoPart_Summary_Report.txt"), "kept\n");
  // The structure catalog lies in the same folder.
  run(PnDomain::eStructure);
  EXPECT_FALSE(fs::exists(folder.path() / "Validate" / "DuoPart_Summary_Report.txt"));
}

TEST_F(ValidationRun, AtMostTenFailedFamiliesAreNamedOnTheCommandLine) {
  for (int count : {11, 10, 9}) {
    std::vector<ValidationTable> tables;
    std::wstring names;
    for (int i = 1; i <= count; ++i) {
      // Adding 100 keeps the names equally long, F101 to F111. The registry remains from one count
      // to the next, and since the same i gives the same name and id each time, the families still
      // agree with their entries.
      tables.push_back(family(std::string(1, 'F') + std::to_string(100 + i), i));
      if (i <= 10) names += L"  F" + std::to_wstring(100 + i) + L"\n";
    }
    // No tables are written, so each of the families fails and the number of failures equals
    // count.
    useFamilies(tables, false);
    run();
    // The extra line comes as soon as ten names are listed: with 11 and with 10 failures, but not
    // with 9.
    const std::wstring more = count >= 10 ? L"  " + msg(1234) : L"";
    EXPECT_EQ(allPrinted(), msg(1224) + L"Test catalog" + EvRmCString::format(msg(1215).c_str(), count) + names + more + L"\n" +
                                msg(1223) + validateFolder() + L"\n")
        << count;
    EXPECT_TRUE(holdsLine(validateLines("F101_Validation_Results.txt"), msg(1042)));
  }
}

TEST_F(ValidationRun, Level2DumpsTheSizesAndAppendsTheCalculatedSummaryEveryRun) {
  folder.writeText("PnCatValCfg.xml", "<PnCatValConfigSet><ValidationMode>Level2</ValidationMode></PnCatValConfigSet>");
  useFamilies({family("Good", 1), family("Other", 2)});
  run();
  run();
  // Two runs over two families give four lines, because this summary is carried on from run to
  // run.
  EXPECT_EQ(validateLines("Catalog_Calc_Summary.txt"),
            (std::vector<std::wstring>{L"Good (PrtSN);Catalog_PartSizeName (0);CStr($PID) & \" mm\"",
                                       L"Other (PrtSN);Catalog_PartSizeName (0);CStr($PID) & \" mm\"",
                                       L"Good (PrtSN);Catalog_PartSizeName (0);CStr($PID) & \" mm\"",
                                       L"Other (PrtSN);Catalog_PartSizeName (0);CStr($PID) & \" mm\""}));
  const std::vector<std::wstring> names = validateLines("Catalog_Name_Summary.txt");
  // Unlike the calculated summary, this one is started anew by each run, so two runs still leave
  // one line per family.
  ASSERT_EQ(names.size(), 2u);
  // The text 300 mm is the expression beside it worked out for the first size: the diameter 300
  // with " mm" joined on.
  EXPECT_EQ(names[0], L"Fam\\Good.xml;Good;Good described;300 mm;CStr($PID) & \" mm\";pipe;pipe;");
  // The dump: descriptions, codes, kinds, then one line per size.
  const std::vector<std::wstring> dump = validateLines("ExpTableOutput Good.txt");
  // Three header lines and one line for each of the sizes 300 and 450 make five.
  ASSERT_EQ(dump.size(), 5u) << joined(dump);
  EXPECT_NE(dump[0].find(L"Inner Pipe Diameter;"), std::wstring::npos);
  EXPECT_NE(dump[1].find(L"PID;"), std::wstring::npos);
  EXPECT_NE(dump[2].find(msg(1028) + L";"), std::wstring::npos);
  EXPECT_NE(dump[3].find(L"300.000000;"), std::wstring::npos) << dump[3];
  EXPECT_NE(dump[4].find(L"450.000000;"), std::wstring::npos) << dump[4];
  // Level2 asks data version 3.0: both passed.
  EXPECT_EQ(validateLines("Other_Validation_Results.txt").back(), msg(1116) + L"Fam\\Other.xml");
}

// Two families of one table: each gets its dump and both summaries their lines from it,
// whichever family the pass reads it for.
TEST_F(ValidationRun, FamiliesSharingATableEachGetItsSummaryLines) {
  folder.writeText("PnCatValCfg.xml", "<PnCatValConfigSet><ValidationMode>Level2</ValidationMode></PnCatValConfigSet>");
  writeTable("Fam\\Good.xml", family("Good", 1));
  // Twin has an id of its own but refers to the table of Good. Its entry stands between the two
  // others, so the expected order also shows that lines follow the catalog and are not grouped at
  // the end.
  useCatalog({validationEntry("Good", idOf(1), "Fam\\Good.xml"), validationEntry("Twin", idOf(2), "Fam\\Good.xml"),
              validationEntry("Other", idOf(3), "Fam\\Other.xml")});
  writeTable("Fam\\Other.xml", family("Other", 3));
  run();
  // Name and description differ between Good and Twin, while file, size name and expression are
  // the same, as they come from the shared table.
  EXPECT_EQ(validateLines("Catalog_Name_Summary.txt"),
            (std::vector<std::wstring>{L"Fam\\Good.xml;Good;Good described;300 mm;CStr($PID) & \" mm\";pipe;pipe;",
                                       L"Fam\\Good.xml;Twin;Twin described;300 mm;CStr($PID) & \" mm\";pipe;pipe;",
                                       L"Fam\\Other.xml;Other;Other described;300 mm;CStr($PID) & \" mm\";pipe;pipe;"}));
  EXPECT_EQ(validateLines("Catalog_Calc_Summary.txt"),
            (std::vector<std::wstring>{L"Good (PrtSN);Catalog_PartSizeName (0);CStr($PID) & \" mm\"",
                                       L"Twin (PrtSN);Catalog_PartSizeName (0);CStr($PID) & \" mm\"",
                                       L"Other (PrtSN);Catalog_PartSizeName (0);CStr($PID) & \" mm\""}));
  EXPECT_EQ(validateLines("ExpTableOutput Twin.txt"), validateLines("ExpTableOutput Good.txt"));
  // Two dumps that were both not written would also compare equal, so the five lines prove that
  // there was something to compare.
  EXPECT_EQ(validateLines("ExpTableOutput Good.txt").size(), 5u);
}

TEST_F(ValidationRun, ATableReferenceOfTheCatalogInAnotherCaseIsNotTheFamilys) {
  useFamilies({family("Good", 1)});
  // The query stays the same for the three calls below, so the table reference and the domain
  // alone decide the outcome.
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  query.setPartType(PnPartTypeId::ePipe);
  query.setPartSubtype(L"Concrete");
  const std::wstring file = folder.wide("pipes.xml");
  bool found = false;
  std::vector<std::wstring> lines = linesOf([&](WinTextFile& results) {
    found = validator().checkFamilyInCatalog(file, catalogFolder(), PnDomain::ePipe, L"Fam\\good.xml", query, results);
  });
  // A reference that differs just in case counts as no match, and no line is written for it.
  EXPECT_FALSE(found);
  EXPECT_TRUE(lines.empty());
  lines = linesOf([&](WinTextFile& results) {
    found = validator().checkFamilyInCatalog(file, catalogFolder(), PnDomain::ePipe, L"Fam\\Good.xml", query, results);
  });
  EXPECT_TRUE(found);
  EXPECT_EQ(lines, std::vector<std::wstring>{msg(1124)});
  lines = linesOf([&](WinTextFile& results) {
    found = validator().checkFamilyInCatalog(file, catalogFolder(), PnDomain::eStructure, L"Fam\\Good.xml", query, results);
  });
  // Asked under another domain, the same reference gives a different line, and the one for a found
  // table does not appear.
  EXPECT_EQ(lines, std::vector<std::wstring>{msg(1070)});
}

TEST_F(ValidationRun, AFamilyNameIsOneSanitisedFileNameAndEveryTextOfThePageIsEscaped) {
  ValidationTable odd = family("../a<b>&\"c", 1);
  useCatalog({validationEntry(odd.name, odd.id, "Fam\\a<b>&\"c.xml")});
  run();
  // Slash, angle brackets and quote each become an underscore, while dots and the ampersand stay.
  // The leading ../ thus turns into .._ and is part of a plain file name.
  const fs::path results = folder.path() / "Validate" / ".._a_b_&_c_Validation_Results.txt";
  ASSERT_TRUE(fs::exists(results));
  // This is where the report would land if the ../ in the name were followed out of the Validate
  // folder.
  EXPECT_FALSE(fs::exists(folder.path() / "a<b>&\"c_Validation_Results.txt"));

  const std::wstring page = html();
  EXPECT_EQ(page.find(L"a<b>"), std::wstring::npos);
  EXPECT_NE(page.find(L"Fam\\a&lt;b&gt;&amp;&quot;c.xml<br>"), std::wstring::npos) << page;
  const std::wstring url = makeFileUrl(EvRmCString::fromUtf8(results.string()));
  // The ampersand survives in the file name, so the address has to carry it percent-encoded.
  EXPECT_NE(url.find(L"%26"), std::wstring::npos) << url;
  EXPECT_NE(page.find(L"<a href=\"" + url + L"\""), std::wstring::npos) << page;
  // The closing tags and the line break are 15 characters, so nothing may follow them.
  EXPECT_EQ(page.substr(page.size() - 15), L"</body></html>\n");
  // Its report names it as it is.
  EXPECT_EQ(validateLines(".._a_b_&_c_Validation_Results.txt").front(), msg(1014) + L"../a<b>&\"c");
}

TEST_F(ValidationRun, AResultsFileLeadingOutOfTheValidateFolderIsNotWritten) {
  useFamilies({family("Good", 1)}, false);
  // A link placed where the results file goes points outside.
  fs::create_directories(folder.path() / "Validate");
  folder.writeText("outside.txt", "outside\n");
  // Opening this path for writing in the usual way would follow the link and overwrite
  // outside.txt, which lies one level above the Validate folder.
  fs::create_symlink(folder.path() / "outside.txt", folder.path() / "Validate" / "Good_Validation_Results.txt");
  run();
  EXPECT_EQ(folder.readText("outside.txt"), "outside\n");
  // The refusal shows in both places: two messages on the command line and one on the page.
  EXPECT_NE(allPrinted().find(msg(1230)), std::wstring::npos);
  EXPECT_NE(allPrinted().find(msg(1229)), std::wstring::npos);
  EXPECT_NE(html().find(escapeHtmlText(msg(1023))), std::wstring::npos);
}

// The reports of a pass written after others were found inside the Validate folder are not
// taken to be inside on that account: a link among them is resolved all the same.
TEST_F(ValidationRun, ALaterFamilysResultsFileLeadingOutIsNotWrittenEither) {
  useFamilies({family("Good", 1), family("Other", 2)});
  fs::create_directories(folder.path() / "Validate");
  folder.writeText("outside.txt", "outside\n");
  fs::create_symlink(folder.path() / "outside.txt", folder.path() / "Validate" / "Other_Validation_Results.txt");
  run();
  EXPECT_EQ(folder.readText("outside.txt"), "outside\n");
  // Good comes first and is written normally, so the link for Other is met after a report has
  // already gone into the folder.
  EXPECT_FALSE(validateLines("Good_Validation_Results.txt").empty());
  EXPECT_NE(allPrinted().find(msg(1230)), std::wstring::npos);
}

// Reports are written over the files of the run before: nothing of a longer old report
// stays behind, and a link inside the Validate folder is replaced by the report, not
// followed to the file it names.
TEST_F(ValidationRun, ARewrittenReportHoldsOnlyTheNewTextAndALinkIsReplacedNotFollowed) {
  // Level2 is needed here because the test also covers the size dump, and the other tests get that
  // file under this mode.
  folder.writeText("PnCatValCfg.xml", "<PnCatValConfigSet><ValidationMode>Level2</ValidationMode></PnCatValConfigSet>");
  useFamilies({family("Good", 1), family("Other", 2)});
  run();
  const std::string results = folder.readText("Validate/Good_Validation_Results.txt");
  const std::string dump = folder.readText("Validate/ExpTableOutput Good.txt");
  ASSERT_FALSE(results.empty());
  ASSERT_FALSE(dump.empty());
  // Four times the length of both files together is longer than either, so a file written over
  // without being cut would keep a tail of x.
  const std::string stale(4 * (results.size() + dump.size()), 'x');
  folder.writeText("Validate/Good_Validation_Results.txt", stale);
  folder.writeText("Validate/ExpTableOutput Good.txt", stale);
  folder.writeText("Validate/kept.txt", "kept\n");
  // create_symlink fails on a path that exists, so the report of the first run has to go first.
  fs::remove(folder.path() / "Validate" / "Other_Validation_Results.txt");
  fs::create_symlink(folder.path() / "Validate" / "kept.txt", folder.path() / "Validate" / "Other_Validation_Results.txt");
  run();
  // The input has not changed, so the files of the first run serve as the expected text, byte for
  // byte.
  EXPECT_EQ(folder.readText("Validate/Good_Validation_Results.txt"), results);
  EXPECT_EQ(folder.readText("Validate/ExpTableOutput Good.txt"), dump);
  EXPECT_EQ(folder.readText("Validate/kept.txt"), "kept\n");
  // The link itself has given way to a regular file; kept.txt, which it named, was not written to.
  EXPECT_FALSE(fs::is_symlink(folder.path() / "Validate" / "Other_Validation_Results.txt"));
  EXPECT_EQ(validateLines("Other_Validation_Results.txt").back(), msg(1116) + L"Fam\\Other.xml");
}

TEST(ValidationText, FileTitlesKeepEveryCharacterAndReportNamesStayOneComponent) {
  // Just the last extension is cut off, and below a drive colon ends the folder part as a slash
  // does.
  EXPECT_EQ(getFileTitle(L"C:\\a\\b.c.xml"), L"b.c");
  EXPECT_EQ(getFileTitle(L"C:part.xml"), L"part");
  EXPECT_EQ(getFileTitle(L"Fam/Good.XML"), L"Good");
  // Titles of other scripts are not narrowed to one code page, so they stay apart.
  EXPECT_NE(getFileTitle(L"\u7ba11.xml"), getFileTitle(L"\u90531.xml"));
  EXPECT_EQ(getFileTitle(L"\u7ba11.xml"), L"\u7ba11");
  // Names that are blank or consist of one or two dots would not make a usable file name and
  // become NoName. Otherwise outer blanks are cut and separators, colons and control characters
  // replaced: " a:b " first loses its blanks and then becomes a_b.
  for (const auto& [name, file] : std::vector<std::pair<std::wstring, std::wstring>>{
           {L"..", L"NoName"}, {L".", L"NoName"}, {L"", L"NoName"}, {L"  ", L"NoName"}, {L"a\\b/c", L"a_b_c"},
           {L"x\ny", L"x_y"}, {L" a:b ", L"a_b"}})
    EXPECT_EQ(makeReportFileName(name), file);
  EXPECT_EQ(escapeHtmlText(L"<a href='x'>&\"</a>"), L"&lt;a href=&#39;x&#39;&gt;&amp;&quot;&lt;/a&gt;");
  // Blank, ampersand and percent sign become %20, %26 and %25, while the slashes remain as
  // separators.
  EXPECT_EQ(makeFileUrl(L"/tmp/a b&c%.txt"), L"file:///tmp/a%20b%26c%25.txt");
  // 32 hex digits and 4 hyphens make 36; with braces it would be 38.
  EXPECT_EQ(makeGuidBstr().size(), 36u);
}

}  // namespace
