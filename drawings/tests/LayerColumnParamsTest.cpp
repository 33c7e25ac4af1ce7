// The layer column's parameter tree: defaults of a new tree and what a stored one keeps, the
// ">DOC" data source, the editor's names, help topics and children, the macro per language
// with the migration of older files, and the libraries that may fail to load.
#include "drawings/logs/LayerColumnParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/app/TranslationTypes.h"
#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/util/SignRegistries.h"
#include "drawings/layerqueries/LogLayerQuerySettings.h"
#include "drawings/logs/PictureLog.h"
#include "drawings/logs/ScaleParams.h"
#include "drawings/logs/SubLayerParams.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/tests/AxisClassesTestSupport.h"

namespace varnik {
namespace {

// Checks the TGClass_Log tree by changing settings through its setters, or by loading hand-written
// records, and then reading back values, the children ShownChildren reports, or the saved bytes.
// Most tests work on the fixture's own root; those that need a graphic or a column element above
// the log build a TParentChain. Stored files are imitated with TRecordWriter, where the numbers
// after each Object call give its entry, its class ID and how many entries follow inside it. That
// last count has to match what is written next, or the reader would take later entries for the
// wrong parent. The ID list here feeds the byte test at the end and has the same classes as the
// name table.
constexpr std::uint16_t kLogClassIDs[] = {173, 174, 175, 176, 177, 179, 180, 181, 182,
                                         183, 184, 185, 186, 194, 195, 196, 197};

// The fixture's log has no parents, so anything the tree looks up above itself is absent in tests
// that use FLog directly. The short accessors follow the same path as the tree, through LogLayers
// to MainLayers.
class LayerColumnParamsTest : public TDrawingTest {
 protected:
  LayerColumnParamsTest() : TDrawingTest("layer-column-params") {}

  std::unique_ptr<TGClass_Log> FLog = TG_Varnik::CreateRoot<TGClass_Log>();
  // Declared after FLog, so the tree is built before the guard takes effect and the guard is
  // undone before the tree is destroyed. The names expected further down are the English ones.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};

  // Returns a changeable object from a const method, because the unique_ptr does not pass its
  // constness on to what it owns. Tests use it for setting as well as for reading.
  TGClass_LogLayers& Layers() const { return *FLog->LogLayers(); }
  TGClass_MainLayers& Main() const { return *Layers().MainLayers(); }
};

using TShown = std::vector<const TG_Varnik*>;

TEST_F(LayerColumnParamsTest, ANewTreeHoldsItsDefaults) {
  // Entry 1 is empty although four objects are counted, so the argument is no dense position. The
  // stored records further down likewise put the data source (173) at entry 2 and the document log
  // (729) at entry 5.
  EXPECT_EQ(FLog->GetObject(1), nullptr);
  EXPECT_EQ(FLog->Count(), 4);
  const TGClass_LogDataSource& source = *FLog->LogDataSource();
  EXPECT_EQ(source.DataSource(), "");
  EXPECT_EQ(source.SignSourceType(), dlogsst_data);
  EXPECT_EQ(source.MFrameObjIndex(), 1);
  EXPECT_EQ(source.DocumentSource(), "");
  EXPECT_FALSE(source.BuildFromDocuments());
  ASSERT_NE(source.LayerQuery(), nullptr);
  EXPECT_EQ(source.LayerQuery()->GetVarnikClassRegGUID(), 187);
  EXPECT_EQ(source.LayerQuery()->LayerQueryType(), dloglqt_operation);
  ASSERT_NE(FLog->LogBoreholeDocuments(), nullptr);
  EXPECT_EQ(FLog->LogBoreholeDocuments()->GetVarnikClassRegGUID(), 729);

  EXPECT_EQ(FLog->LogGraphic()->DrawType(), dlogdt_Borhole);
  EXPECT_TRUE(Layers().DrawLayers());
  EXPECT_EQ(Layers().LogTRC(), 0);
  EXPECT_TRUE(Layers().LogWidthAuto());
  EXPECT_EQ(Layers().LogWidth(), 100);
  EXPECT_NE(Layers().SubLayers(), nullptr);
  EXPECT_TRUE(Main().DrawMainLayers());
  EXPECT_TRUE(Main().DrawColors());
  EXPECT_FALSE(Main().Transparent());
  EXPECT_EQ(Main().SignPenWidth(), 0);
  EXPECT_EQ(Main().LayerSign()->SignType(), dlogst_auto);
  const TGClass_LayerSignLevel& level = *Main().LayerSignLevel();
  EXPECT_EQ(level.LevelType(), dlogsl_unique);
  EXPECT_FALSE(level.DoMerge());
  EXPECT_EQ(level.MergedLevel() + level.BackColorLevel() + level.SignLevel(), 0);
  EXPECT_EQ(Main().LayerBorders()->Boundaries()->Style(), 1);
  EXPECT_EQ(Main().LayerBorders()->Sides()->Style(), 1);

  const TGClass_LogSpecialElements& special = *FLog->LogGraphic()->LogSpecialElements();
  EXPECT_TRUE(special.LogPlasticity()->DrawPlasticity());
  EXPECT_TRUE(special.LogPlasticity()->ShowInLegend());
  EXPECT_NE(special.LogPlasticity()->LineType(), nullptr);
  EXPECT_FALSE(special.LogLines()->DrawLines());
  EXPECT_NE(special.LogLines()->CenterLine(), nullptr);
  EXPECT_NE(special.LogLines()->BottomLine(), nullptr);
  EXPECT_FALSE(special.LogFilters()->DrawFilters());
  // SortID gives the order among siblings: plasticity, lines, filters. The tree test expects its
  // children in this same order, so a changed number has to be followed there.
  EXPECT_EQ((std::vector<std::int32_t>{special.LogPlasticity()->SortID, special.LogLines()->SortID,
                                       special.LogFilters()->SortID}),
            (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(FLog->LogGraphic()->LogBorhole()->LogLayers()->SortID, 1);

  const TGClass_LogTable& table = *FLog->LogGraphic()->LogTable();
  EXPECT_EQ(table.TableType(), dlogtt_table);
  EXPECT_NE(table.Boundaries(), nullptr);
  EXPECT_NE(table.Sides(), nullptr);
  EXPECT_NE(table.Ticks(), nullptr);
  EXPECT_NE(table.SignOutLine(), nullptr);

  const TGClass_LogTextOptions& options = *FLog->LogText()->LogTextOptions();
  EXPECT_EQ(options.TextTRC(), 0);
  EXPECT_TRUE(options.DrawDepth());
  EXPECT_FALSE(options.AbsoluteDepth());
  EXPECT_TRUE(options.DrawData());
  EXPECT_FALSE(options.DepthRelatedComponents());
  EXPECT_EQ(options.TextAlignTRC(), 0);
  EXPECT_NE(options.TextTicks(), nullptr);
  // SetDecimals() without an argument reads the flag, while SetDecimals(value) writes the number
  // that Decimals() returns. The flag is off here although the number is already 2, so a number
  // being present does not mean that it is in use.
  EXPECT_FALSE(options.TextOnLayerBottomOnly() || options.UseObjectAngle() || options.SetDecimals());
  EXPECT_EQ(options.Decimals(), 2);
  const TGClass_LogTextMacro& macro = *FLog->LogText()->LogTextMacro();
  EXPECT_EQ(macro.TextType(), Klartext);
  EXPECT_EQ(macro.TextMacro(), "");
  EXPECT_FALSE(macro.IgnoreBackSlashInDBFields() || macro.Reduce() || macro.IgnoreUnknownFields());
  // Sort numbers count within one parent. The language texts are 1 inside the macro, the macro
  // itself is 1 inside LogText, and the font follows it there as 2, so the repeated 1 is no clash.
  EXPECT_EQ(macro.TextMacro_LocalizeStrings()->SortID, 1);
  EXPECT_EQ(macro.SortID, 1);
  EXPECT_EQ(FLog->LogText()->Schriftart()->SortID, 2);
}

// The answer comes from the first four characters of the source name, compared exactly.
// ">DOCBOHRBILDER" matches whatever follows the prefix, ">Doc1" differs at its third character,
// and " >DOC" fails because a leading blank is not skipped.
TEST_F(LayerColumnParamsTest, OnlyACaseSensitiveDocPrefixBuildsFromDocuments) {
  const struct {
    const char* DataSource;
    bool FromDocuments;
  } cases[] = {{">DOC", true},  {">DOCBOHRBILDER", true}, {">doc", false}, {">Doc1", false},
               {" >DOC", false}, {"DOC", false},          {"", false},     {"LAYERS", false}};
  TGClass_LogDataSource& source = *FLog->LogDataSource();
  // The cases run on one tree in turn, so the third one also checks the way back: after
  // ">DOCBOHRBILDER", setting ">doc" has to bring the graphic and the text back and hide the
  // document log again.
  for (const auto& c : cases) {
    source.SetDataSource(c.DataSource);
    EXPECT_EQ(source.BuildFromDocuments(), c.FromDocuments) << c.DataSource;
    // The data source is shown in both forms. It holds the name that decides between them, so
    // hiding it would leave no node for switching back.
    const TShown expected = c.FromDocuments ? TShown{&source, FLog->LogBoreholeDocuments()}
                                            : TShown{&source, FLog->LogGraphic(), FLog->LogText()};
    EXPECT_EQ(ShownChildren(*FLog), expected) << c.DataSource;
  }
}

// Shown and stored children are different things: a setting hides a child but does not delete it.
// The steps build on each other, and each expectation holds for the settings made so far.
TEST_F(LayerColumnParamsTest, TheTreeShowsChildrenByTheSettings) {
  TGClass_LogGraphic& graphic = *FLog->LogGraphic();
  TGClass_LogTable& table = *graphic.LogTable();
  TGClass_LogDataSource& source = *FLog->LogDataSource();
  EXPECT_EQ(ShownChildren(graphic), (TShown{&Layers(), graphic.LogSpecialElements()}));
  graphic.SetDrawType(dlogdt_table);
  EXPECT_EQ(ShownChildren(graphic), (TShown{&table}));

  EXPECT_EQ(ShownChildren(table), (TShown{table.Boundaries(), table.Sides(), table.Ticks()}));
  // The three shapes have a single outline, which replaces the boundaries, sides and ticks of the
  // plain table. Both sets of parts exist all the time, as the defaults test shows.
  for (const TLogTableType shaped : {dlogtt_rectangle, dlogtt_roundrectangle, dlogtt_circle}) {
    table.SetTableType(shaped);
    EXPECT_EQ(ShownChildren(table), (TShown{table.SignOutLine()})) << int(shaped);
  }

  // The graphic was switched to its table form above, yet Layers() still reaches the layers,
  // because the switch affects just what the tree shows.
  EXPECT_EQ(ShownChildren(Layers()), (TShown{&Main(), Layers().SubLayers()}));
  Layers().SetDrawLayers(false);
  EXPECT_EQ(ShownChildren(Layers()), TShown{});
  EXPECT_NE(Layers().MainLayers(), nullptr);  // still stored

  // The layers above are switched off by now, but the main layers still list their children: a
  // node decides by its own settings and not by those of its parent.
  EXPECT_EQ(ShownChildren(Main()), (TShown{Main().LayerSign(), Main().LayerSignLevel(), Main().LayerBorders()}));
  Main().SetDrawMainLayers(false);
  EXPECT_EQ(ShownChildren(Main()), TShown{});

  EXPECT_EQ(ShownChildren(source), TShown{});
  // The query object exists from the start. With signs taken from the data it is merely left out,
  // and the source type alone brings it into the tree.
  source.SetSignSourceType(dlogsst_query);
  EXPECT_EQ(ShownChildren(source), (TShown{source.LayerQuery()}));

  const TGClass_LogText& text = *FLog->LogText();
  // The ticks belong to LogTextOptions but appear directly under the text. The options node itself
  // is not among the shown children.
  EXPECT_EQ(ShownChildren(*FLog->LogText()),
            (TShown{text.LogTextMacro(), text.Schriftart(), text.LogTextOptions()->TextTicks()}));
  const TGClass_LogSpecialElements& special = *graphic.LogSpecialElements();
  EXPECT_EQ(ShownChildren(*graphic.LogSpecialElements()),
            (TShown{special.LogPlasticity(), special.LogLines(), special.LogFilters()}));
}

// Inside a graphic the root shows the frame's scale parameters first, with their help topic.
TEST_F(LayerColumnParamsTest, InsideAGraphicTheRootShowsTheFramesScaleFirst) {
  TParentChain chain;
  // The chain is built from the top down: 135 first, then the column element 178, which receives
  // the scale and below which the log is placed. The order matters, since the log finds the scale
  // through its parents.
  chain.Add(135);
  TG_Varnik* frame = chain.Add(178);
  auto scale = TG_Varnik::CreateRoot<TGClass_ScaleParams>();
  // Any number other than the expected topic would do. It is planted so that the 3035 checked
  // below proves that a topic was assigned and was not simply there before.
  scale->FHelpClassID = 1;
  // Ownership passes to the frame here, so the local pointer must not be used afterwards. The
  // returned plain pointer is what the expectations compare with.
  TGClass_ScaleParams* frameScale = frame->InsertItem(std::move(scale));
  TGClass_Log* log = chain.Add(TG_Varnik::CreateRoot<TGClass_Log>(), 1);
  EXPECT_EQ(ShownChildren(*log), (TShown{frameScale, log->LogDataSource(), log->LogGraphic(), log->LogText()}));
  EXPECT_EQ(frameScale->HelpClassID(), 3035);
  // The editor's questions go to the column element.
  EXPECT_EQ(log->LogDataSource()->GetFrameInfoHandler(), frame);
  EXPECT_EQ(log->LogText()->LogTextMacro()->GetFrameInfoHandler(), frame);

  // Without a graphic above, the scale stays out of the tree.
  TParentChain bare;
  TG_Varnik* holder = bare.Add(kLayoutColumnHolderID);
  // The holder gets a scale just as the frame did, so its absence from the list below is due to
  // the parents and not to there being no scale.
  holder->InsertItem(TG_Varnik::CreateRoot<TGClass_ScaleParams>());
  TGClass_Log* alone = bare.Add(TG_Varnik::CreateRoot<TGClass_Log>(), 1);
  EXPECT_EQ(ShownChildren(*alone), (TShown{alone->LogDataSource(), alone->LogGraphic(), alone->LogText()}));
  // Without a column element there is none to ask.
  EXPECT_EQ(alone->LogDataSource()->GetFrameInfoHandler(), nullptr);
  EXPECT_EQ(alone->LogText()->LogTextMacro()->GetFrameInfoHandler(), nullptr);
}

TEST_F(LayerColumnParamsTest, NamesImagesAndChangeMessages) {
  // There is one row for each ID in kLogClassIDs, so a class added to that list needs a row here
  // too. The -1 in the rows of 174 and 179 stands where the others have their image index.
  const TClassNameCase cases[] = {
      {177, "Properties", 33, 203},       {173, "Data source", 25, 203},       {176, "Drawing type", 27, 211},
      {174, "graphically", -1, 203},      {181, "Graphical log", 28, 203},     {182, "Main layers", 43, 201},
      {183, "Fill pattern mixer", 45, 203}, {186, "Fill calculation", 46, 203}, {184, "Outline", 31, 201},
      {196, "Special elements", 42, 201}, {195, "Consistency", 40, 201},       {194, "Show as line", 39, 201},
      {197, "Show filters", 41, 201},     {175, "tabular", 71, 202},           {180, "Text", 21, 203},
      {185, "Text macro", 50, 203},       {179, "", -1, 0},
  };
  ExpectClassNames(cases);
}

TEST_F(LayerColumnParamsTest, HelpTopicsOfTheTree) {
  const TGClass_LogGraphic& graphic = *FLog->LogGraphic();
  const TGClass_LogSpecialElements& special = *graphic.LogSpecialElements();
  const TGClass_LogTable& table = *graphic.LogTable();
  const TGClass_LogText& text = *FLog->LogText();
  // The nodes are asked whether or not the current settings show them: the table's parts and the
  // document log are listed although the tree is in its borehole form. The text ticks share topic
  // 3041 with LogText, under which they appear.
  const THelpTopicCase cases[] = {
      {FLog.get(), 2468},
      {FLog->LogDataSource(), 3036},
      {FLog->LogDataSource()->LayerQuery(), 3142},
      {&graphic, 3039},
      {FLog->LogBoreholeDocuments(), 6816},
      {&Layers(), 3043},
      {&special, 3047},
      {special.LogPlasticity(), 3172},
      {special.LogLines(), 3275},
      {special.LogFilters(), 3277},
      {&Main(), 3049},
      {Main().LayerSign(), 3120},
      {Main().LayerSignLevel(), 3122},
      {Main().LayerBorders(), 3126},
      {&table, 3045},
      {table.Boundaries(), 3264},
      {table.Sides(), 3266},
      {table.Ticks(), 3270},
      {table.SignOutLine(), 3273},
      {&text, 3041},
      {text.LogTextMacro(), 3286},
      {text.Schriftart(), 3288},
      {text.LogTextOptions()->TextTicks(), 3041},
  };
  ExpectHelpTopics(cases);
}

TEST_F(LayerColumnParamsTest, TheMacroReadsTheCurrentLanguageOnceAnyIsThere) {
  TGClass_LogTextMacro& macro = *FLog->LogText()->LogTextMacro();
  TGClass_LocalizeStrings& texts = *macro.TextMacro_LocalizeStrings();
  // Writes the plain stored property and no language text. As long as there are no language texts
  // at all, TextMacro() answers with this string.
  macro.SetPVString(TGClass_LogTextMacro::TextMacroIdent, "$%plain$");
  EXPECT_EQ(macro.TextMacro(), "$%plain$");
  // One text in any language is enough to put the plain string out of use. The current language
  // has no text yet, but the answer is the German one and no longer "$%plain$".
  texts.SetString(gstr_german, "$%deutsch$");
  EXPECT_EQ(macro.TextMacro(), "$%deutsch$");  // English has none: the fallbacks answer
  // The setter writes two places, the plain property and the text of the current language, as the
  // next two expectations show. Texts in other languages stay as they were.
  macro.SetTextMacro("$%english$");
  EXPECT_EQ(macro.GetPVString(TGClass_LogTextMacro::TextMacroIdent), "$%english$");
  EXPECT_EQ(texts.GetString(CurrentUILanguage), "$%english$");
  EXPECT_EQ(texts.GetString(gstr_german), "$%deutsch$");
  EXPECT_EQ(macro.TextMacro(), "$%english$");
}

// A file from before the localised macros: the stored macro becomes the current language's.
TEST_F(LayerColumnParamsTest, AnOlderMacroBecomesTheCurrentLanguages) {
  TRecordWriter older;
  // Two entries are announced and two follow, the text type and the plain macro. There is no entry
  // for language texts, which is the state that makes loading fill in the current language.
  older.Object(0, 185, 2).Byte(1, UserDef).Text(2, "$%ST_BEZ$ m");
  TVarnikStream in(older.Result());
  auto macro = TG_Varnik::CreateRoot<TGClass_LogTextMacro>();
  macro->LoadVarnikClassFromStream(in);
  EXPECT_EQ(macro->TextType(), UserDef);
  EXPECT_EQ(macro->TextMacro(), "$%ST_BEZ$ m");
  EXPECT_EQ(macro->TextMacro_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(macro->TextMacro_LocalizeStrings()->GetString(CurrentUILanguage), "$%ST_BEZ$ m");

  // One that has its languages keeps them.
  macro->TextMacro_LocalizeStrings()->SetString(gstr_german, "$%ST_BEZ$ Meter");
  // The macro now holds two languages. Filling in again on a second load would show as a changed
  // count or as different bytes, so both are compared.
  const auto loaded = StreamRoundTrip(*macro);
  EXPECT_EQ(loaded->TextMacro_LocalizeStrings()->Count(), 2);
  EXPECT_EQ(SavedBytes(*loaded), SavedBytes(*macro));
}

// "При" in code page 1251 as the macro under a font of the given charset, from an 8-bit stream.
std::vector<std::uint8_t> LegacyLogText(std::uint8_t CharSet) {
  TRecordWriter writer;
  writer.Object(0, 180, 2);
  // The macro text is written byte by byte as entry 2 of the macro. The 3 and 0 give the length
  // with the low byte first, and one byte for each letter follows; "Arial" below has 5 and 0 in
  // the same place.
  writer.Object(2, 185, 1).Raw(2).Raw(2).Raw(3).Raw(0).Raw(0xCF).Raw(0xF0).Raw(0xE8);
  // The font is entry 3 and so comes after the macro. When the macro's bytes are read the
  // character set is not known yet, which is why the text has to be decoded again once the font is
  // there.
  writer.Object(3, 107, 2).Raw(2).Raw(1).Raw(5).Raw(0);
  for (const char c : std::string("Arial")) writer.Raw(static_cast<std::uint8_t>(c));
  writer.Byte(12, CharSet);
  return writer.Result();
}

// The same three bytes are loaded twice and just the font's character set differs. Under 204 they
// give the Cyrillic text, under 0 the Western letters with the same codes, so the second case
// shows that the decoding is not applied to other fonts.
TEST_F(LayerColumnParamsTest, ALegacyCyrillicFontDecodesTheMacroAgain) {
  const struct {
    std::uint8_t CharSet;
    const char* Text;
  } cases[] = {{204, "При"}, {0, "Ïðè"}};
  for (const auto& c : cases) {
    const auto stored = LegacyLogText(c.CharSet);
    TVarnikStream stream(stored);
    TSReader reader(stream);
    // Has to be set before loading, since it tells the reader that the strings are stored with
    // 8-bit characters.
    reader.StreamStringMode = 0;
    auto text = TG_Varnik::CreateRoot<TGClass_LogText>();
    text->LoadFromReader(reader);
    const TGClass_LogTextMacro& macro = *text->LogTextMacro();
    EXPECT_EQ(macro.GetPVString(TGClass_LogTextMacro::TextMacroIdent), c.Text) << int(c.CharSet);
    // The copy the macro's migration made follows the decoding.
    EXPECT_EQ(macro.TextMacro(), c.Text) << int(c.CharSet);
  }
}

// A registry whose every load fails, as a library missing on disk does.
class TFailingSignRegistry : public ISignRegistry {
 public:
  // Holds a reference, so the vector has to outlive the registry. Through it the test can still
  // see the calls after it has given the registry away.
  explicit TFailingSignRegistry(std::vector<std::string>& loads) : FLoads(loads) {}
  void LoadSignLib(std::string_view name, bool IgnoreErrors) override {
    // The call is noted before the throw, so a failed attempt is recorded as well. The suffix
    // tells whether the caller asked the registry to ignore errors.
    FLoads.push_back("sign " + std::string(name) + (IgnoreErrors ? " ignoring" : ""));
    throw std::runtime_error("no such library");
  }

 private:
  std::vector<std::string>& FLoads;
};

// Writes into the same vector as the sign registry, which makes the order of the two loads visible
// and shows that a failed sign library does not keep the symbol library from being tried.
class TFailingSymbolRegistry : public ISymbolRegistry {
 public:
  explicit TFailingSymbolRegistry(std::vector<std::string>& loads) : FLoads(loads) {}
  void LoadSymbolLib(std::string_view name, bool IgnoreErrors) override {
    FLoads.push_back("symbol " + std::string(name) + (IgnoreErrors ? " ignoring" : ""));
    throw std::runtime_error("no such library");
  }

 private:
  std::vector<std::string>& FLoads;
};

TEST_F(LayerColumnParamsTest, LibrariesThatDoNotLoadRaiseNothing) {
  CreateVarnikTranslationTypes();
  std::vector<std::string> loads;
  // Registering hands back the registry that was there before. It is kept so that the test can put
  // it back at the end.
  auto formerSigns = RegisterSignRegistry(std::make_unique<TFailingSignRegistry>(loads));
  auto formerSymbols = RegisterSymbolRegistry(std::make_unique<TFailingSymbolRegistry>(loads));
  // One number selects both libraries: the names expected below are the sign table and the symbol
  // table that the translation types give for 3.
  Layers().SetLogTRC(3);
  EXPECT_NO_THROW(FLog->LoadSgnSymTabs());
  const TGClass_TranslationTypes& types = *VarnikTranslationTypes();
  // The entries have no " ignoring" suffix. The libraries are thus requested with errors reported,
  // and the exceptions are caught on the way back through LoadSgnSymTabs and not left to the
  // registry.
  EXPECT_EQ(loads, (std::vector<std::string>{"sign " + types.GetSignTable(3), "symbol " + types.GetSymbTable(3)}));
  // The failing registries refer to the local vector and are registered globally, so they have to
  // be replaced before this test ends.
  RegisterSignRegistry(std::move(formerSigns));
  RegisterSymbolRegistry(std::move(formerSymbols));
  FreeVarnikTranslationTypes();
  // Without translation types nothing is asked.
  loads.clear();
  EXPECT_NO_THROW(FLog->LoadSgnSymTabs());
  EXPECT_TRUE(loads.empty());
}

// A tree read from a file keeps what it stored: the defaults of new items are not applied to it.
TEST_F(LayerColumnParamsTest, AStoredTreeKeepsItsValues) {
  // The values set here all differ from the defaults of a new tree, for example width 250 against
  // 100 and index 3 against 1. The zeros and false values matter most: they must come back as
  // stored and not be taken for settings left out.
  FLog->LogDataSource()->SetDataSource("SCHICHTEN");
  FLog->LogDataSource()->SetMFrameObjIndex(3);
  Layers().SetDrawLayers(false);
  Layers().SetLogWidthAuto(false);
  Layers().SetLogWidth(250);
  Main().SetDrawColors(false);
  Main().LayerBorders()->Sides()->SetStyle(0);
  // There is no separate switch for merging: DoMerge() follows from the level type, false for the
  // default dlogsl_unique and true for dlogsl_merge, as the loaded tree shows below.
  Main().LayerSignLevel()->SetLevelType(dlogsl_merge);
  FLog->LogGraphic()->LogSpecialElements()->LogPlasticity()->SetShowInLegend(false);
  FLog->LogText()->LogTextOptions()->SetDecimals(std::uint8_t{0});
  FLog->LogText()->LogTextOptions()->SetDrawDepth(false);
  FLog->LogText()->LogTextMacro()->SetTextType(SEP);
  FLog->LogText()->LogTextMacro()->SetTextMacro("$%ST_BEZ$");

  std::vector<std::uint8_t> stored;
  const auto loaded = StreamRoundTrip(*FLog, &stored);
  // Comparing the bytes also covers the fields that are not checked one by one below.
  EXPECT_EQ(SavedBytes(*loaded), stored);
  EXPECT_EQ(loaded->LogDataSource()->DataSource(), "SCHICHTEN");
  EXPECT_EQ(loaded->LogDataSource()->MFrameObjIndex(), 3);
  EXPECT_FALSE(loaded->LogLayers()->DrawLayers());
  EXPECT_FALSE(loaded->LogLayers()->LogWidthAuto());
  EXPECT_EQ(loaded->LogLayers()->LogWidth(), 250);
  EXPECT_FALSE(loaded->LogLayers()->MainLayers()->DrawColors());
  EXPECT_EQ(loaded->LogLayers()->MainLayers()->LayerBorders()->Sides()->Style(), 0);
  EXPECT_TRUE(loaded->LogLayers()->MainLayers()->LayerSignLevel()->DoMerge());
  EXPECT_FALSE(loaded->LogGraphic()->LogSpecialElements()->LogPlasticity()->ShowInLegend());
  EXPECT_EQ(loaded->LogText()->LogTextOptions()->Decimals(), 0);
  EXPECT_FALSE(loaded->LogText()->LogTextOptions()->DrawDepth());
  EXPECT_EQ(loaded->LogText()->LogTextMacro()->TextType(), SEP);
  EXPECT_EQ(loaded->LogText()->LogTextMacro()->TextMacro(), "$%ST_BEZ$");
}

// The stored layer query (187) is read beside the document log (729).
TEST_F(LayerColumnParamsTest, TheLayerQueryIsReadBesideTheDocumentLog) {
  TRecordWriter queryRecord;
  queryRecord.Object(3, 187, 2).Byte(1, dloglqt_singlequery).Object(2, 188, 2).Text(2, "a.VLQ").Int16(3, 4);
  const std::vector<std::uint8_t> query = queryRecord.Result();
  TRecordWriter documentsRecord;
  documentsRecord.Object(5, 729, 2).Int32(3, 12).Int32(6, 40);
  const std::vector<std::uint8_t> documents = documentsRecord.Result();
  TRecordWriter record;
  // Two entries are announced for the log, the data source and the document log, and two for the
  // source, its name and the query. The byte order built below has to follow this nesting.
  record.Object(0, 177, 2);
  record.Object(2, 173, 2).Text(1, ">DOC");
  record.Raw(0);  // placeholder for the query's bytes, replaced below
  std::vector<std::uint8_t> stored = record.Result();
  stored.pop_back();
  // The query goes directly behind the source's name, because the source still waits for its
  // second entry. The document bytes that follow then count as the second entry of the log.
  stored.insert(stored.end(), query.begin(), query.end());
  stored.insert(stored.end(), documents.begin(), documents.end());
  TVarnikStream in(stored);
  auto log = TG_Varnik::CreateRoot<TGClass_Log>();
  log->LoadVarnikClassFromStream(in);
  EXPECT_TRUE(log->LogDataSource()->BuildFromDocuments());
  ASSERT_NE(log->LogBoreholeDocuments(), nullptr);
  EXPECT_EQ(log->LogBoreholeDocuments()->PosLeft(), 12);
  EXPECT_EQ(log->LogBoreholeDocuments()->CutLeft(), 40);
  const TGClass_LogLayerQuery* layerQuery = log->LogDataSource()->LayerQuery();
  ASSERT_NE(layerQuery, nullptr);
  EXPECT_EQ(layerQuery->LayerQueryType(), dloglqt_singlequery);
  EXPECT_EQ(layerQuery->LayerQueryOperation()->OperationFile(), "a.VLQ");
  EXPECT_EQ(layerQuery->LayerQueryOperation()->OperationID(), 4);
  // The record has no entry for this part, just the query type and the operation, so loading has
  // to supply it.
  ASSERT_NE(layerQuery->LayerSingleQuery(), nullptr);
  const std::vector<std::uint8_t> saved = SavedBytes(*log);
  // The comparison is with the first save and not with the written record, since loading adds
  // parts that the record did not have. From the first save on, the bytes must not change any
  // more.
  EXPECT_EQ(SavedBytes(*StreamRoundTrip(*log)), saved);
}

// A stored query's parts get their help topics.
TEST_F(LayerColumnParamsTest, AStoredLayerQueryGetsItsHelpTopics) {
  TRecordWriter record;
  // Read by the counts: the source has one entry, the query 187; that has two, the empty 188 and
  // the 189, which in turn holds the empty 103.
  record.Object(0, 173, 1).Object(3, 187, 2).Object(2, 188, 0).Object(3, 189, 1).Object(3, 103, 0);
  TVarnikStream in(record.Result());
  auto source = TG_Varnik::CreateRoot<TGClass_LogDataSource>();
  // Loading is the last step before the topics are checked, so reading the parts is enough to give
  // them their topics, down to the 103 inside the 189.
  source->LoadVarnikClassFromStream(in);
  const TG_Varnik* query = source->LayerQuery();
  ASSERT_NE(query, nullptr);
  const TG_Varnik* single = query->FindChildClass(189);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(query->HelpClassID(), 3142);
  EXPECT_EQ(query->FindChildClass(188)->HelpClassID(), 3143);
  EXPECT_EQ(single->HelpClassID(), 3145);
  EXPECT_EQ(single->FindChildClass(103)->HelpClassID(), 3147);
}

TEST_F(LayerColumnParamsTest, EveryClassKeepsItsStoredBytesAlsoInsideALayout) {
  ExpectEveryClassKeepsItsBytes(kLogClassIDs);
  // Receives the layout from the helper and keeps it alive. The log checked below lies inside it,
  // so this pointer has to last as long as that one is used.
  std::unique_ptr<TGClass_Graphic> layout;
  FLog->LogDataSource()->SetDataSource("SCHICHTEN");
  auto* inside = dynamic_cast<TGClass_Log*>(ExpectRoundTripInsideLayout(*FLog, layout));
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->LogDataSource()->DataSource(), "SCHICHTEN");
}

}  // namespace
}  // namespace varnik
