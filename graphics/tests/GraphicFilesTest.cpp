// The graphic and layout files: byte-for-byte round trips with the pinned headers, the two
// identifiers, the readers of the older versions, the error lines of a failed load, damaged files
// cut and flipped, saving through a replacing write, and the save without embedded layouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/model/LegacyStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "graphics/document/GraphicSlots.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"

namespace varnik {
namespace {

// Saves graphics to byte vectors or files, loads them back and compares bytes, properties and
// error lines. FillDocument makes the common document, LoadedFrom reads bytes into a new graphic,
// and hand-written or altered bytes stand for older and damaged files. The 21-byte header steers a
// load: class ID 3000 as B8 0B, text length 15 as 0F 00, the identifier at offsets 4 to 18, major
// and minor version at 19 and 20, then the object tree. Tests that replace the global converter or
// the embedded layout hook put the previous one back for the tests after them.
const std::vector<std::uint8_t> kGraphicHeader = {0xB8, 0x0B, 0x0F, 0x00, 'V', 'a', 'r', 'n', 'i', 'k', '2', '0', '-',
                                                  'C',  'A',  'D',  'G',  'R', 'F', 0x00, 0x12};
// Differs from kGraphicHeader just in the letters at offsets 16 to 18, so either header can be
// copied over the other without moving the tree behind it.
const std::vector<std::uint8_t> kLayoutHeader = {0xB8, 0x0B, 0x0F, 0x00, 'V', 'a', 'r', 'n', 'i', 'k', '2', '0', '-',
                                                 'C',  'A',  'D',  'S',  'H', 'B', 0x00, 0x12};

// Shorter input is returned whole, so a truncated save shows up as a failed comparison and not as
// a read past the end.
std::vector<std::uint8_t> HeaderOf(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), 21))};
}

class GraphicFilesTest : public TGraphicTest {
 protected:
  GraphicFilesTest() : FFolder("graphic-files") {}

  // A layout with layers, built and placeholder elements and a group.
  void FillDocument(TGClass_Graphic& graphic) {
    graphic.SetDescription("Bohrprofil Süd");
    TGClass_Layers& layers = *graphic.GraphicLayers()->Layers();
    TGClass_Layer* texts = layers.AddNewLayer("Texte");
    layers.AddNewLayer("Rahmen")->SetNoPrinter(true);
    layers.CreateVisTab();
    TGClass_GraphicObjects& objects = *graphic.GraphicObjects();
    // The order is relied on elsewhere: tests cast ElementAt(0) to TTestElement and ElementAt(1)
    // to TTestGroup. The placeholder at index 2 is neither, so a new element belongs after these
    // three.
    Add<TTestElement>(objects, GLOT_DrawRectangle, 1, 100, "Rahmen");
    TTestGroup* group = Add<TTestGroup>(objects, GLOT_GraphicGroup, 1, 0);
    Add<TTestElement>(*group->GroupObjects(), GLOT_DrawLine, texts->Number(), 200);
    objects.InsertItem(PlaceholderElement(GLOT_DrawText, texts->Number(), 300, "Titel"));
    graphic.GraphicPage()->PageParams()->SetDefaultPageSizes(2, true);
  }
  std::vector<std::uint8_t> TestLayoutBytes() {
    // Works on a root of its own, so the fixture's FGraphic stays as it was made.
    auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
    FillDocument(*layout);
    layout->SetIsLayout(true);
    return SavedBytes(*layout);
  }
  // Each call loads into a new root, so nothing left from an earlier load can satisfy a check. An
  // error passes through to the caller, and the half-filled graphic is destroyed with its pointer.
  std::unique_ptr<TGClass_Graphic> LoadedFrom(const std::vector<std::uint8_t>& bytes) {
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    TVarnikStream in(bytes);
    graphic->LoadVarnikClassFromStream(in);
    return graphic;
  }
  std::string Put(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
    PutFileBytes(FFolder.PathOf(name), bytes);
    return FFolder.PathOf(name);
  }
  // Builds the expected lines from the message table, so a reworded message does not break the
  // tests, while a wrong ID, order or argument still does.
  static std::string Text(std::uint16_t id, std::initializer_list<FormatArg> args = {}) {
    return FormatText(GetResourceText(id), args);
  }

  TTempFolder FFolder;
};

TEST_F(GraphicFilesTest, AGraphicAndALayoutRoundTripByteForByteWithTheirHeaders) {
  FillDocument(*FGraphic);
  const std::vector<std::uint8_t> graphic = SavedBytes(*FGraphic);
  EXPECT_EQ(HeaderOf(graphic), kGraphicHeader);
  // Saving what was loaded must repeat the first bytes exactly, which catches any stored property
  // that the loader drops or alters.
  EXPECT_EQ(SavedBytes(*LoadedFrom(graphic)), graphic);

  FGraphic->SetIsLayout(true);
  const std::vector<std::uint8_t> layout = SavedBytes(*FGraphic);
  EXPECT_EQ(HeaderOf(layout), kLayoutHeader);
  const std::unique_ptr<TGClass_Graphic> loaded = LoadedFrom(layout);
  EXPECT_TRUE(loaded->IsLayout());
  EXPECT_EQ(SavedBytes(*loaded), layout);
  // Everything read is there again: names, layers, elements at every depth.
  EXPECT_EQ(loaded->Description(), "Bohrprofil Süd");
  // Stored as Texte and found as texte: the lookup ignores case, as does the search for titel
  // further down. The page width of 4200 comes from SetDefaultPageSizes(2, true) in FillDocument.
  EXPECT_EQ(loaded->LAYER_NumberByName("texte"), 2);
  EXPECT_EQ(loaded->GetPageSizeX(), 4200);
  std::int32_t elements = 0;
  // The walk counts the group as well as its child: Rahmen, the group, the line inside it and the
  // placeholder make 4.
  loaded->GraphicObjects()->ForEachElementAtEveryDepth([&elements](const TG_Varnik&) { ++elements; });
  EXPECT_EQ(elements, 4);
  EXPECT_EQ(loaded->GraphicObjects()->FindByName(GLOT_DrawText, "titel")->GetVarnikClassRegGUID(),
            kPlaceholderElementID);
  EXPECT_EQ(loaded->LoadedStreamVersion(), 18);
}

// The identifier overrules bit 0 of the options in both directions. The loader also brings the bit
// into line: options saved for a graphic read back as 1 under the layout header.
TEST_F(GraphicFilesTest, TheLayoutIdentifierMakesALayoutWhateverItsOptionBit) {
  std::vector<std::uint8_t> bytes = SavedBytes(*FGraphic);
  std::copy(kLayoutHeader.begin(), kLayoutHeader.end(), bytes.begin());
  const std::unique_ptr<TGClass_Graphic> layout = LoadedFrom(bytes);
  EXPECT_TRUE(layout->IsLayout());
  EXPECT_EQ(layout->GraphicOptions(), 1u);
  EXPECT_EQ(layout->GetPVWord32(TGClass_Graphic::ReferenzGraphicOptionsIdent), 1u);
  EXPECT_EQ(layout->GetDocumentType(), "VLO");
  EXPECT_EQ(HeaderOf(SavedBytes(*layout)), kLayoutHeader);

  // And the graphic identifier makes a graphic of a file whose bit says layout.
  FGraphic->SetIsLayout(true);
  bytes = SavedBytes(*FGraphic);
  std::copy(kGraphicHeader.begin(), kGraphicHeader.end(), bytes.begin());
  EXPECT_FALSE(LoadedFrom(bytes)->IsLayout());
}

// IsLayout answers true because of the parent, although option bit 0 stays clear, and the saved
// header follows IsLayout and not the bit.
TEST_F(GraphicFilesTest, AGraphicInsideALayoutCollectionSavesAsALayout) {
  auto collection = CreateRootByClassID(201);
  FGraphic->ParentVarnik = collection.get();
  EXPECT_EQ(FGraphic->GraphicOptions() & 1u, 0u);
  EXPECT_TRUE(FGraphic->IsLayout());
  EXPECT_EQ(HeaderOf(SavedBytes(*FGraphic)), kLayoutHeader);
  // FGraphic outlives the local collection, so this raw pointer has to be cleared before the test
  // ends; clearing it also makes the document a graphic again.
  FGraphic->ParentVarnik = nullptr;
  EXPECT_EQ(HeaderOf(SavedBytes(*FGraphic)), kGraphicHeader);
}

TEST_F(GraphicFilesTest, AVersion16FileReadsItsEightBitTextsAndSavesAsTheCurrentVersion) {
  TRecordWriter w;
  w.Header("Varnik20-CADGRF", 0, 16, 3000).Object(0, 135, 1);
  const std::string name = "M\xFCller";  // Windows-1252
  // The older text form is a 16-bit length and then one byte per character, here 6 for Müller. The
  // 16 in the header is what makes the reader take 0xFC as ü.
  w.Head(2, TGClass_Graphic::DescriptionIdent).W.WriteWord16(static_cast<std::uint16_t>(name.size()));
  w.W.WriteBuffer(name.data(), name.size());
  const std::unique_ptr<TGClass_Graphic> graphic = LoadedFrom(w.Result());
  EXPECT_EQ(graphic->Description(), "Müller");
  EXPECT_EQ(graphic->LoadedStreamVersion(), 16);
  const std::vector<std::uint8_t> saved = SavedBytes(*graphic);
  EXPECT_EQ(HeaderOf(saved), kGraphicHeader);
  EXPECT_EQ(LoadedFrom(saved)->Description(), "Müller");
}

TEST_F(GraphicFilesTest, AFailedLoadNamesItsCauseAndTheFile) {
  const std::vector<std::uint8_t> current = SavedBytes(*FGraphic);
  const auto withVersion = [&current](std::uint8_t major, std::uint8_t minor) {
    std::vector<std::uint8_t> bytes = current;
    bytes[19] = major;
    bytes[20] = minor;
    return bytes;
  };
  std::vector<std::uint8_t> foreign = current;
  foreign[17] = 'X';
  std::vector<std::uint8_t> badTree = current;
  badTree[21] = 7;  // no object record
  const std::string badBlock = Text(kMsgBadBlock) + "\n";
  // The line names the highest version that can be read, 0.18, and not the file's own, so versions
  // 0.19 and 1.0 share it.
  const std::string newer = Text(kMsgFileVersionTooHigh, {0, 18}) + "\n";
  // When neither identifier matches, the message names the layout one, even though these bytes
  // began as a graphic.
  const std::string notLayout = Text(kMsgObjectTypeIsNot, {"Varnik20-CADSHB"}) + "\n";
  struct TCase {
    const char* Label;
    std::vector<std::uint8_t> Bytes;
    std::uint16_t ID;
    std::string Lines;  // before the line naming the file
  };
  // The cause comes first and the lines of the outer levels follow, with error.ID matching the
  // first line. Version 0.15 leads to the version-2 object reader, which looks for class 3000 from
  // the header's first two bytes and finds none without a converter. The empty file and the one
  // cut at 12 bytes already fail at the identifier.
  const std::vector<TCase> cases = {
      {"version 0.19", withVersion(0, 19), kMsgFileVersionTooHigh, newer},
      {"version 1.0", withVersion(1, 0), kMsgFileVersionTooHigh, newer},
      {"a foreign identifier", foreign, kMsgObjectTypeIsNot, notLayout},
      {"an empty file", {}, kMsgObjectTypeIsNot, notLayout},
      {"a header cut short", std::vector<std::uint8_t>(current.begin(), current.begin() + 12), kMsgObjectTypeIsNot,
       notLayout},
      {"version 0.15, a version-2 stream object", withVersion(0, 15), kMsgClassNotFound,
       Text(kMsgClassNotFound, {"3000"}) + "\n" + badBlock},
      {"no object record after the header", badTree, kMsgBadBlock, badBlock + badBlock},
  };
  for (const TCase& c : cases) {
    const std::string file = Put("damaged.vgf", c.Bytes);
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    const TRaisedVarnikError error = ExpectVarnikError([&] { graphic->LoadFromFileExt(file); });
    EXPECT_EQ(error.ID, c.ID) << c.Label;
    EXPECT_EQ(error.Lines, c.Lines + Text(kMsgUnableToOpenFile, {file}) + "\n") << c.Label;
  }
  // A file that is not there still gets the closing line that names it, under a cause of its own.
  const std::string missing = FFolder.PathOf("fehlt.vgf");
  const TRaisedVarnikError error = ExpectVarnikError([&] { FGraphic->LoadFromFileExt(missing); });
  EXPECT_EQ(error.ID, kMsgFileDoesNotExist);
  EXPECT_EQ(error.Lines, Text(kMsgFileDoesNotExist, {missing}) + "\n" + Text(kMsgUnableToOpenFile, {missing}) + "\n");
}

TEST_F(GraphicFilesTest, ALoadFromAFileResolvesTheStoredPathAndKeepsTheGivenName) {
  FillDocument(*FGraphic);
  const std::vector<std::uint8_t> bytes = SavedBytes(*FGraphic);
  Put("Profil.VGF", bytes);
  // The disk holds Profil.VGF while the load asks for PROFIL.vgf, so on a case-sensitive file
  // system it succeeds only if the name is matched without regard to case. The graphic then
  // reports the spelling it was given.
  const std::string stored = FFolder.PathOf("PROFIL.vgf");
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  const std::uint16_t before = graphic->SessionID;
  // Left on the stack on purpose: the count of 0 afterwards shows that a load clears old lines
  // first.
  graphic->ExceptionStack.Add("from before");
  graphic->LoadFromFileExt(stored);
  EXPECT_EQ(graphic->GetClassFileName(), stored);
  EXPECT_FALSE(graphic->IsNewGraph);
  EXPECT_EQ(graphic->TheSize, static_cast<std::int64_t>(bytes.size()));
  EXPECT_EQ(graphic->ExceptionStack.Count(), 0);
  EXPECT_NE(graphic->SessionID, before);
  EXPECT_EQ(graphic->GetShortFileName(), "PROFIL.vgf");
}

TEST_F(GraphicFilesTest, ADamagedLayoutRaisesAndNeverCrashes) {
  const std::vector<std::uint8_t> layout = TestLayoutBytes();
  // One load for each possible cut, from an empty stream to one byte short of complete. The check
  // accepts EVarnikError alone, so lower-level read errors have to arrive wrapped in it.
  for (std::size_t length = 0; length < layout.size(); ++length) {
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    TVarnikStream in(std::vector<std::uint8_t>(layout.begin(), layout.begin() + static_cast<std::ptrdiff_t>(length)));
    EXPECT_THROW(graphic->LoadVarnikClassFromStream(in), EVarnikError) << "cut at " << length;
  }
  struct TFlip {
    const char* Label;
    std::size_t Position;
    std::uint8_t Value;
    std::uint16_t ID;
  };
  // Each entry changes one byte of a fresh copy, at offsets that follow the header layout. 0x40 at
  // offset 2 makes the length 64 instead of 15, so the reader goes on 49 bytes too far; 0x7F at
  // offset 3 makes it 0x7F0F, or 32527, past the end. A change to the header's size or the root
  // record's layout moves these offsets.
  const std::vector<TFlip> flips = {
      {"the identifier", 10, 'X', kMsgObjectTypeIsNot},
      // The stored length is not compared: the header is passed over by it, into the tree.
      {"the identifier's length", 2, 0x40, kMsgBadBlock},
      {"the identifier's length beyond the stream", 3, 0x7F, kForeignErrorID},
      {"the major version", 19, 1, kMsgFileVersionTooHigh},
      {"the minor version", 20, 0xFF, kMsgFileVersionTooHigh},
      {"the record type", 21, 2, kMsgBadBlock},
      // The reader's own error, under the bad-block line.
      {"the highest byte of the item count", 28, 0x7F, kForeignErrorID},
      {"the first item's kind", 29, 0xEE, kMsgBadBlock},
      {"the minor version made 0.15", 20, 15, kMsgClassNotFound},
  };
  for (const TFlip& flip : flips) {
    std::vector<std::uint8_t> bytes = layout;
    bytes.at(flip.Position) = flip.Value;
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    TVarnikStream in(bytes);
    const TRaisedVarnikError error = ExpectVarnikError([&] { graphic->LoadVarnikClassFromStream(in); });
    EXPECT_EQ(error.ID, flip.ID) << flip.Label;
  }
}

TEST_F(GraphicFilesTest, GraphicsLoadOnSeveralThreadsAtOnce) {
  const std::vector<std::uint8_t> layout = TestLayoutBytes();
  // A second input with 8-bit texts makes each thread switch between two text forms. Reader state
  // shared between loads would show as a wrong description, changed bytes or a wrong version.
  TRecordWriter older;
  older.Header("Varnik20-CADGRF", 0, 16, 3000).Object(0, 135, 1);
  older.Head(2, TGClass_Graphic::DescriptionIdent).W.WriteWord16(3);
  older.W.WriteBuffer("\xC4rz", 3);
  const std::vector<std::uint8_t> eightBit = older.Result();
  constexpr int kThreads = 4, kLoads = 25;
  // Each thread writes only to its own entry of sessions and faults. Both are sized before the
  // first thread starts, so no lock is needed, and they are read after the joins.
  std::vector<std::vector<std::uint16_t>> sessions(kThreads);
  std::vector<int> faults(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kLoads; ++i) {
        // The string mode and version of one load never reach another's.
        const std::unique_ptr<TGClass_Graphic> current = LoadedFrom(layout);
        const std::unique_ptr<TGClass_Graphic> eight = LoadedFrom(eightBit);
        if (SavedBytes(*current) != layout || eight->Description() != "Ärz" || current->LoadedStreamVersion() != 18)
          ++faults[t];
        sessions[t].push_back(current->SessionID);
        sessions[t].push_back(eight->SessionID);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::set<std::uint16_t> distinct;
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(faults[t], 0) << t;
    distinct.insert(sessions[t].begin(), sessions[t].end());
  }
  // 4 threads with 25 rounds of 2 loads make 200 session IDs. They must differ across threads as
  // well as within one, and 0 is not given out.
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kLoads * 2));
  EXPECT_EQ(distinct.count(0), 0u);
}

// A version-2 graphic object as the legacy readers will build it: its embedded header, then
// a description.
class TTestLegacyGraphic : public TSObject {
 public:
  // The embedded header has to be read first, because the description lies directly behind it in
  // the stream.
  void Load(TSReader& reader) override {
    ReadEmbeddedHeader(reader);
    Description = reader.ReadString();
  }
  std::string Description;
};

class TTestLegacyConverter : public ILegacyGraphicConverter {
 public:
  // Leaves the layout state alone, so the layout seen by the test comes from the file's
  // identifier. The cast to a reference throws std::bad_cast if the stream held an object of
  // another class.
  void ConvertLegacyGraphic(TSObject& ALegacy, TGClass_Graphic& AGraphic) const override {
    AGraphic.SetDescription(dynamic_cast<TTestLegacyGraphic&>(ALegacy).Description);
    AGraphic.GraphicObjects()->InsertItem(PlaceholderElement(GLOT_DrawGDChart, 1, 0, "Ganglinie"));
  }
};

TEST_F(GraphicFilesTest, AVersion15FileGoesThroughTheLegacyConverterWithEightBitTexts) {
  // The table of stream classes outlives the test, so the static lets the registration run once
  // per process even when the test is repeated.
  [[maybe_unused]] static const bool registered = [] {
    RegisterStreamClass({"TTestLegacyGraphic", [] { return std::unique_ptr<TSObject>(new TTestLegacyGraphic); }},
                        3000);
    return true;
  }();
  // The description as an 8-bit text of the older streams: its length, then Windows-1252 bytes.
  const std::string text = "Grundwasser \xE4";
  // The length goes low byte first, so 13 characters give 0D 00. The braces build the string from
  // single characters and keep the zero byte, at which a C string would end.
  std::string bodyBytes = {static_cast<char>(text.size()), '\0'};
  bodyBytes += text;
  const std::string file = LegacyFileBytes(3000, "Varnik20-CADSHB", 0, 15, bodyBytes);
  const std::vector<std::uint8_t> bytes(file.begin(), file.end());

  // Without the legacy readers' converter the class the stream names is not there.
  const TRaisedVarnikError neutral = ExpectVarnikError([&] { LoadedFrom(bytes); });
  EXPECT_EQ(neutral.ID, kMsgClassNotFound);
  EXPECT_EQ(neutral.Lines, Text(kMsgClassNotFound, {"3000"}) + "\n" + Text(kMsgBadBlock) + "\n");

  auto previous = RegisterLegacyGraphicConverter(std::make_unique<TTestLegacyConverter>());
  const std::unique_ptr<TGClass_Graphic> converted = LoadedFrom(bytes);
  // Restored at once, because other tests expect a version 0.15 stream to fail with
  // kMsgClassNotFound, which holds only without a converter.
  RegisterLegacyGraphicConverter(std::move(previous));
  EXPECT_EQ(converted->Description(), "Grundwasser ä");
  EXPECT_TRUE(converted->IsLayout());
  EXPECT_EQ(converted->LoadedStreamVersion(), 15);
  // The load succeeds, yet the conversion leaves exactly one line on the exception stack.
  EXPECT_EQ(LinesOf(converted->ExceptionStack), (std::vector<std::string>{GetResourceText(3438)}));
  EXPECT_EQ(HeaderOf(SavedBytes(*converted)), kLayoutHeader);
}

TEST_F(GraphicFilesTest, SavingNamesTheUntitledDocumentAndReplacesTheFileInOneStep) {
  FillDocument(*FGraphic);
  // With the description empty, SaveToFile takes one from the file name up to its first dot:
  // Profile.A.vgf gives Profile.
  FGraphic->SetDescription("");
  FGraphic->IsBadGraph = true;
  const std::string file = FFolder.PathOf("Profile.A.vgf");
  FGraphic->SaveToFile(file);
  EXPECT_EQ(FGraphic->Description(), "Profile");
  EXPECT_EQ(FGraphic->GetClassFileName(), file);
  EXPECT_FALSE(FGraphic->IsBadGraph);
  EXPECT_FALSE(FGraphic->IsNewGraph);
  const std::vector<std::uint8_t> written = FileBytes(file);
  EXPECT_EQ(FGraphic->TheSize, static_cast<std::int64_t>(written.size()));
  // Equal bytes show that the new description was set before the file was written.
  EXPECT_EQ(written, SavedBytes(*FGraphic));

  // A save that fails leaves the old file as it was.
  FGraphic->SetDescription("Neu");
  // The element throws while the tree is being written, so the failure comes after the save has
  // begun.
  static_cast<TTestElement*>(FGraphic->GraphicObjects()->ElementAt(0))->FailOnStore = true;
  EXPECT_THROW(FGraphic->SaveToFile(file), std::runtime_error);
  EXPECT_EQ(FileBytes(file), written);
  // The single name shows that the failed save left no partial file beside the old one.
  EXPECT_EQ(FolderContent(FFolder.Path()), (std::set<std::string>{"Profile.A.vgf"}));
}

class EmbeddedLayoutSaveTest : public GraphicFilesTest {
 protected:
  // Puts one element named eingebettet in each place the save must reach: at the top level, inside
  // the group, and as a placeholder whose layer stands in its position record. With the four from
  // FillDocument the document holds 7.
  EmbeddedLayoutSaveTest() {
    FillDocument(*FGraphic);
    TGClass_Layer* embedded = Layers().AddNewLayer("Eingebettet");
    embedded->SetEmbeddedLayoutLayer(true);
    FEmbedded = embedded->Number();
    Add(GLOT_DrawRectangle, FEmbedded, 0, "eingebettet");
    TTestGroup* group = static_cast<TTestGroup*>(Objects().ElementAt(1));
    Add<TTestElement>(*group->GroupObjects(), GLOT_DrawLine, FEmbedded, 0, "eingebettet");
    Objects().InsertItem(PlaceholderElement(GLOT_DrawText, FEmbedded, 0, "eingebettet"));
    FBefore = SavedBytes(*FGraphic);
    FGraphic->SetObject(TGClass_Graphic::GraphicExtConfigIdent, EmbeddedLayoutsEnabledExtensions());
    // Taken with the extension configuration in place but before the hook is installed, so it is
    // the complete document that the tests compare with.
    FBefore = SavedBytes(*FGraphic);
    // The hook is global, so the one replaced is kept here and the destructor gives it back.
    FPrevious = ReplaceEmbeddedLayoutActiveHook([](const TGClass_Graphic&) { return true; });
  }
  ~EmbeddedLayoutSaveTest() override { ReplaceEmbeddedLayoutActiveHook(std::move(FPrevious)); }

  // The document as saved without the hook: what it holds in memory.
  std::vector<std::uint8_t> InMemory() {
    // A save with the hook active leaves the embedded parts out, so the hook is taken away for
    // this one save and then put back.
    TEmbeddedLayoutActiveHook hook = ReplaceEmbeddedLayoutActiveHook({});
    std::vector<std::uint8_t> bytes = SavedBytes(*FGraphic);
    ReplaceEmbeddedLayoutActiveHook(std::move(hook));
    return bytes;
  }

  std::uint8_t FEmbedded = 0;
  std::vector<std::uint8_t> FBefore;
  TEmbeddedLayoutActiveHook FPrevious;
};

TEST_F(EmbeddedLayoutSaveTest, TheEmbeddedLayersAndTheirElementsStayOutOfTheFile) {
  const std::vector<std::uint8_t> saved = SavedBytes(*FGraphic);
  // Runs after the filtered save, so it shows that leaving parts out of the file did not remove
  // them from the document.
  EXPECT_EQ(InMemory(), FBefore);
  const std::unique_ptr<TGClass_Graphic> loaded = LoadedFrom(saved);
  EXPECT_EQ(loaded->LAYER_NumberByName("Eingebettet"), -1);
  EXPECT_EQ(loaded->LAYER_NumberByName("Texte"), 2);
  std::vector<std::string> names;
  loaded->GraphicObjects()->ForEachElementAtEveryDepth(
      [&names](const TG_Varnik& element) { names.push_back(ElementName(element)); });
  // The two empty names are the group and its line. All three elements named eingebettet are gone,
  // and the others keep their order.
  EXPECT_EQ(names, (std::vector<std::string>{"Rahmen", "", "", "Titel"}));
  // Without an active embedded layout everything is written.
  ReplaceEmbeddedLayoutActiveHook({});
  EXPECT_EQ(SavedBytes(*FGraphic), FBefore);
}

// The write breaks off during a save that leaves the embedded parts out, so the document must be
// made whole on the exception path too.
TEST_F(EmbeddedLayoutSaveTest, AFailedWriteLeavesTheDocumentAsItWas) {
  static_cast<TTestElement*>(Objects().ElementAt(0))->FailOnStore = true;
  TVarnikStream out;
  EXPECT_THROW(FGraphic->SaveVarnikClassToStream(out), std::runtime_error);
  // Switched off before InMemory, which stores the same element and would otherwise throw as well.
  static_cast<TTestElement*>(Objects().ElementAt(0))->FailOnStore = false;
  EXPECT_EQ(InMemory(), FBefore);
}

}  // namespace
}  // namespace varnik
