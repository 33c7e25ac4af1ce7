// Import standards: taking file names apart, validity, the standards file with and without its
// header, and patterns that are broken or too costly.
#include "model/documents/DocumentImportStandards.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/LogSink.h"

namespace varnik {
namespace {

// The name group is greedy and \w also takes digits and underscores, so ObjectName runs up to the
// last underscore that still leaves a depth pair behind it. "B12_3.5-4.0" gives B12, 3.5 and 4.0.
// The tests expect the parameter names back in upper case, such as DEPTHFROM.
constexpr const char* kDepthPattern = "(?<ObjectName>\\w+)_(?<DepthFrom>[\\d.]+)-(?<DepthTo>[\\d.]+)";

// Common ground for the import tests. The classes must be registered before a standard is created
// through CreateRoot, and the English messages must be loaded because some tests compare message
// text.
class DocumentImportStandardsTest : public ::testing::Test {
 protected:
  DocumentImportStandardsTest() {
    RegisterCoreClassesOnce(&ProvideDocumentImportClasses);
    LoadDataFileMessagesOnce(gstr_english);
  }
  // A test may install a sink that writes into its own local vector. Removing it here keeps a
  // later log message from reaching a vector that no longer exists.
  void TearDown() override { SetLogSink(nullptr); }

  // The caller owns the standard. ProcessExpression gets a plain pointer to it, so the tests keep
  // the returned pointer alive during the call.
  static std::unique_ptr<TGClass_DocumentImportRegExStandard> NewStandard(std::string_view name, std::string_view regEx,
                                                                           TDIRSType type) {
    auto standard = TG_Varnik::CreateRoot<TGClass_DocumentImportRegExStandard>();
    standard->SetName(name);
    standard->SetRegEx(regEx);
    standard->SetDIRSType(type);
    return standard;
  }

  static TStringList Files(std::initializer_list<std::string> names) {
    TStringList list;
    for (const std::string& name : names) list.Add(name);
    return list;
  }
};

TEST_F(DocumentImportStandardsTest, ProcessExpressionTakesFileNamesApart) {
  struct TCase {
    const char* RegEx;
    TDIRSType Type;
    const char* File;
    bool Matches;
    const char* ObjectName;
    // Compared as an ordered list, so the order counts as well as the values: DEPTHTO has to come
    // before DEPTHFROM.
    std::vector<std::pair<std::string, std::string>> Params;
  };
  const std::vector<TCase> cases = {
      // The subject keeps its case; only the pattern is lower-cased.
      {kDepthPattern, dirs_Depth, "B12_3.5-4.0.jpg", true, "B12", {{"DEPTHTO", "4.0"}, {"DEPTHFROM", "3.5"}}},
      {kDepthPattern, dirs_Depth, "notes.txt", false, "", {}},
      // Folders with either separator and the extension are not part of the subject.
      {kDepthPattern, dirs_Depth, "C:\\Fotos/Kern\\K7_1-2.png", true, "K7", {{"DEPTHTO", "2"}, {"DEPTHFROM", "1"}}},
      {"^(?<ObjectName>[A-Z]+\\d+)-(?<Suffix>\\w+)?", dirs_standard, "b3-.pdf", true, "b3", {{"SUFFIX", ""}}},
      // "\D" acts as "\d" once the pattern is lower-cased.
      {"(?<ObjectName>x)(?<DepthFrom>\\D)(?<DepthTo>\\D)", dirs_Depth, "x12", true, "x", {{"DEPTHTO", "2"}, {"DEPTHFROM", "1"}}},
      // The word suffix only in a comment: the file matches with an empty suffix.
      {"(?#suffix)(?<ObjectName>\\w+)", dirs_standard, "P1.doc", true, "P1", {{"SUFFIX", ""}}},
  };
  for (const TCase& c : cases) {
    const auto standard = NewStandard("Kern", c.RegEx, c.Type);
    auto depths = TG_Varnik::CreateRoot<TGClass_DocImportDepths>();
    depths->ProcessExpression(Files({c.File}), standard.get());
    // A match adds one entry and a miss adds none. The count is asserted because Depth(0) is read
    // next; a failure here ends the whole test, not just this case.
    ASSERT_EQ(depths->Count(), c.Matches ? 1 : 0) << c.File;
    if (!c.Matches) continue;
    const TGClass_DocImportDepth* depth = depths->Depth(0);
    // The entry keeps the file name as it was passed in, folders and extension included, although
    // the pattern saw only the bare name: "C:\Fotos/Kern\K7_1-2.png" stays whole while its object
    // name is K7.
    EXPECT_EQ(depth->FileName(), c.File);
    EXPECT_EQ(depth->ObjectName(), c.ObjectName) << c.File;
    EXPECT_EQ(depth->Params(), c.Params) << c.File;
  }
}

// Covers what is built on top of the matches: the document name, the search by object name, and
// the emptying of the list at the start of a new run.
TEST_F(DocumentImportStandardsTest, DocumentNamePutsDepthToFirst) {
  const auto standard = NewStandard("Kern", kDepthPattern, dirs_Depth);
  auto depths = TG_Varnik::CreateRoot<TGClass_DocImportDepths>();
  // Four files go in and three entries come out, because a.txt does not fit the pattern and leaves
  // no gap in the indexes.
  depths->ProcessExpression(Files({"B12_3.5-4.0.jpg", "a.txt", "b12_1-2.jpg", "C1_0-1.jpg"}), standard.get());
  ASSERT_EQ(depths->Count(), 3);
  EXPECT_EQ(depths->Depth(0)->GetDocumentName("Core"), "Core_4.0_3.5");

  auto found = TG_Varnik::CreateRoot<TGClass_DocImportDepths>();
  // The search ignores case, so "b12" finds both B12 and b12, and the hits keep the order of the
  // source list.
  depths->GetCollectionByObjectName("b12", *found);
  ASSERT_EQ(found->Count(), 2);
  EXPECT_EQ(found->Depth(0)->FileName(), "B12_3.5-4.0.jpg");
  EXPECT_EQ(found->Depth(1)->FileName(), "b12_1-2.jpg");
  // The copies carry their parameters.
  EXPECT_EQ(found->Depth(1)->Param("DEPTHTO"), "2");

  auto suffix = NewStandard("S", "(?<ObjectName>\\w+)-(?<Suffix>\\w+)", dirs_standard);
  // The list still holds three depth entries here. The count of 1 afterwards shows that a run
  // replaces the former result instead of adding to it.
  depths->ProcessExpression(Files({"B1-Top.jpg"}), suffix.get());
  ASSERT_EQ(depths->Count(), 1);
  EXPECT_EQ(depths->Depth(0)->GetDocumentName("Core"), "Core_Top");
  // Without a standard nothing can match, yet the old entry must still go: the count falls from 1
  // to 0 and no error is raised.
  depths->ProcessExpression(Files({"B1-Top.jpg"}), nullptr);
  EXPECT_EQ(depths->Count(), 0);
}

TEST_F(DocumentImportStandardsTest, ValidityAndNames) {
  struct TCase {
    const char* RegEx;
    TDIRSType Type;
    bool Valid;
  };
  // The required words are looked for in the text of the pattern, not among its real groups, which
  // is why a comment holding "suffix" is enough for a valid standard. The second pattern lacks
  // depthto, and its message is still expected to mention DepthFrom.
  const std::vector<TCase> cases = {
      {kDepthPattern, dirs_Depth, true},
      {"(?<objectname>\\w+)_(?<depthfrom>\\d+)", dirs_Depth, false},
      {"(?#suffix)(?<ObjectName>\\w+)", dirs_standard, true},
      {"(?<ObjectName>\\w+)", dirs_standard, false},
  };
  for (const TCase& c : cases) {
    auto standard = NewStandard("", c.RegEx, c.Type);
    TTG_ValidInfo info;
    EXPECT_EQ(standard->ClassIsValid(nullptr, info), c.Valid) << c.RegEx;
    // The message and the result must agree: a valid standard leaves the message empty, an invalid
    // one fills it.
    EXPECT_EQ(info.ErrorMessage.empty(), c.Valid) << c.RegEx;
    if (!c.Valid) {
      EXPECT_NE(info.ErrorMessage.find(c.Type == dirs_Depth ? "DepthFrom" : "Suffix"), std::string::npos);
    }
  }

  auto standards = TG_Varnik::CreateRoot<TGClass_DocumentImportRegExStandards>();
  // Added as b, unnamed, B. The unnamed standard is shown as "Import format" and is sorted by that
  // text, so the order becomes B, Import format, b.
  standards->AddStandard()->SetName("b");
  standards->AddStandard();
  standards->AddStandard()->SetName("B");
  EXPECT_EQ(standards->Standard(1)->GetUserClassName(), "Import format");
  TTG_ValidInfo info;
  // ClassIsValid also sorts the list, so indexes taken before this call may point to another
  // standard afterwards.
  EXPECT_TRUE(standards->ClassIsValid(nullptr, info));
  // Sorted by the shown name, case-sensitive: upper case before lower case.
  EXPECT_EQ(standards->Standard(0)->Name(), "B");
  EXPECT_EQ(standards->Standard(1)->GetUserClassName(), "Import format");
  EXPECT_EQ(standards->Standard(2)->Name(), "b");

  // Two defaults are set on purpose. RemoveDefault leaves one of them, here the one with the
  // higher index.
  standards->Standard(1)->SetIsDefault(true);
  standards->Standard(2)->SetIsDefault(true);
  standards->RemoveDefault();
  EXPECT_FALSE(standards->Standard(1)->IsDefault());
  EXPECT_TRUE(standards->Standard(2)->IsDefault());
}

TEST_F(DocumentImportStandardsTest, CatastrophicPatternEndsWithAWarning) {
  std::vector<std::string> log;
  SetLogSink([&log](const std::string& message) { log.push_back(message); });
  // The nested repeat can split 40 letters in 2^39 ways, and the "!" after them makes each attempt
  // fail at the end. For "aaa" the Suffix group matches the empty text at the end, so that file is
  // a normal match.
  const auto standard = NewStandard("Slow", "^(?<ObjectName>(a+)+)(?<Suffix>$)", dirs_standard);
  auto depths = TG_Varnik::CreateRoot<TGClass_DocImportDepths>();
  const auto start = std::chrono::steady_clock::now();
  depths->ProcessExpression(Files({"dir/" + std::string(40, 'a') + "!.jpg", "aaa.jpg"}), standard.get());
  // A wide bound on real time: it only has to tell a stopped match from one that would run
  // practically without end.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // The stopped file counts as no match; the other still matches.
  ASSERT_EQ(depths->Count(), 1);
  EXPECT_EQ(depths->Depth(0)->FileName(), "aaa.jpg");
  // One stopped file gives exactly one warning, and it has to name both the standard and the file
  // so that a user can find the cause.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Slow"), std::string::npos);
  EXPECT_NE(log[0].find(std::string(40, 'a') + "!.jpg"), std::string::npos);
}

TEST_F(DocumentImportStandardsTest, UncompilablePatternRaisesNamingTheStandard) {
  // The group is never closed, so the pattern fails when it is compiled, before a.jpg is looked
  // at. Unlike a match that takes too long, this raises an error, with the regex engine's own
  // reason among its lines.
  const auto standard = NewStandard("Broken", "(?<ObjectName>\\w+", dirs_Depth);
  auto depths = TG_Varnik::CreateRoot<TGClass_DocImportDepths>();
  const TRaisedVarnikError error = ExpectVarnikError([&] { depths->ProcessExpression(Files({"a.jpg"}), standard.get()); });
  EXPECT_EQ(error.ID, 11168);
  EXPECT_NE(error.Lines.find("Broken"), std::string::npos);
  EXPECT_NE(error.Lines.find("missing closing parenthesis"), std::string::npos) << error.Lines;
}

class DocumentImportStandardsFileTest : public DocumentImportStandardsTest {
 protected:
  TTempFolder Folder{"standards"};

  // A file of two standards, written without its header as old files were.
  std::string WriteHeaderless() const {
    // TGStore writes the bare content, without the header that SaveVarnikClassToStream can put in
    // front. The first standard keeps its default type and the second has no pattern; the tests
    // below rely on both.
    auto standards = TG_Varnik::CreateRoot<TGClass_DocumentImportRegExStandards>();
    auto* depth = standards->AddStandard();
    depth->SetName("Depth");
    depth->SetRegEx(kDepthPattern);
    auto* suffix = standards->AddStandard();
    suffix->SetName("Suffix");
    suffix->SetDIRSType(dirs_standard);
    TVarnikStream stream;
    TSWriter writer(stream);
    standards->TGStore(writer);
    const std::string file = Folder.PathOf("Import.cfg");
    stream.SaveToFile(file);
    return file;
  }
};

TEST_F(DocumentImportStandardsFileTest, HeaderlessFileIsWrittenBackOnceHeaderless) {
  const std::string file = WriteHeaderless();
  // The header that a newly written file must carry, used to tell the two forms apart.
  const TSTMIdf header{"Varnik-DocumentImportRegExStandards", 1, 1, 0, 0};
  auto standards = TG_Varnik::CreateRoot<TGClass_DocumentImportRegExStandards>();
  standards->LoadConfigFile(file, {}, false);
  ASSERT_EQ(standards->Count(), 2);
  EXPECT_TRUE(standards->LoadedFromFile());
  EXPECT_TRUE(standards->WithOutStreamVersion());

  TVarnikStream first;
  // The standards remember that they were read without a header, and the first save keeps to that
  // form. That save uses up the flag, so the second one writes the header.
  standards->SaveVarnikClassToStream(first);
  EXPECT_FALSE(first.HasCorrectHeader(header));
  TVarnikStream second;
  standards->SaveVarnikClassToStream(second);
  EXPECT_TRUE(second.HasCorrectHeader(header));

  // Both forms read back to the same standards.
  for (TVarnikStream* stream : {&first, &second}) {
    auto again = TG_Varnik::CreateRoot<TGClass_DocumentImportRegExStandards>();
    // Loading starts at the current position of the stream, so it has to be set back after the
    // saving and the header check.
    stream->SetPosition(0);
    again->LoadVarnikClassFromStream(*stream);
    ASSERT_EQ(again->Count(), 2);
    EXPECT_EQ(again->Standard(0)->RegEx(), kDepthPattern);
    EXPECT_EQ(again->Standard(1)->DIRSType(), dirs_standard);
  }
}

TEST_F(DocumentImportStandardsFileTest, LoadConfigFileFiltersByTypeOnce) {
  const std::string file = WriteHeaderless();
  auto standards = TG_Varnik::CreateRoot<TGClass_DocumentImportRegExStandards>();
  // A missing file is no error and does not count as read, so the next call without forcing still
  // reads its file.
  standards->LoadConfigFile(Folder.PathOf("missing.cfg"), {}, false);
  EXPECT_FALSE(standards->LoadedFromFile());

  // The type set keeps only matching standards, here one of two. An empty set, as in the calls
  // below, means no filter.
  standards->LoadConfigFile(file, TDIRSTypes{dirs_standard}, false);
  ASSERT_EQ(standards->Count(), 1);
  EXPECT_EQ(standards->Standard(0)->Name(), "Suffix");
  // Already read: a second call without forcing changes nothing.
  standards->LoadConfigFile(file, {}, false);
  EXPECT_EQ(standards->Count(), 1);
  // Forcing reads the file again and replaces the content: the count is 2, not 3.
  standards->LoadConfigFile(file, {}, true);
  EXPECT_EQ(standards->Count(), 2);
}

}  // namespace
}  // namespace varnik
