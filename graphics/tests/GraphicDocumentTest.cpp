// The graphic document apart from its files: option bits, identity and names, the session
// counter, the graphic interface its elements find it through and the definitions cache it
// offers, and the stored bytes and item names of every class of the document.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassSearch.h"
#include "core/model/DefinitionsSets.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/util/VarnikError.h"
#include "graphics/document/GraphicSlots.h"
#include "graphics/document/LinkMap.h"
#include "graphics/elements/GroupElement.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"

namespace varnik {
namespace {

// The fixture adds one helper to TGraphicTest, whose FGraphic is the document under test.
// GoogleTest builds a new fixture for each test, so options, layers and objects set in one test do
// not reach the next. The session counter is the exception, as it lives outside the document.
class GraphicDocumentTest : public TGraphicTest {
 protected:
  // A class still held by the persistent base, with stored items.
  static std::unique_ptr<TG_Varnik> StoredRecord(const TRecordWriter& w, std::uint16_t classID) {
    // The object is created from classID while the stream carries its own class number, so callers
    // pass the same number twice, as in Object(0, 519, 1) with 519. The caller owns the result,
    // which has no parent until it is given to SetObject.
    auto object = CreateRootByClassID(classID);
    TVarnikStream in(w.Result());
    object->LoadVarnikClassFromStream(in);
    return object;
  }
};

TEST_F(GraphicDocumentTest, ANewDocumentIsAnUntitledGraphic) {
  EXPECT_FALSE(FGraphic->IsLayout());
  EXPECT_EQ(FGraphic->GetUserClassName(), "Graphic");
  EXPECT_EQ(FGraphic->GetShortFileName(), "untitled");
  EXPECT_EQ(FGraphic->GetDocumentType(), "VGF");
  EXPECT_EQ(FGraphic->GetImageIndex(), 59);
  EXPECT_EQ(FGraphic->HelpClassID(), 33);
  EXPECT_TRUE(FGraphic->IsNewGraph);
  EXPECT_FALSE(FGraphic->IsBadGraph);
  EXPECT_EQ(FGraphic->PrintFrameResolution, 1000);
  EXPECT_EQ(FGraphic->G4_ActPrnPage, 1);
  // Zero is never given out as a session number; the wrap from 65535 to 1 keeps that rule.
  EXPECT_NE(FGraphic->SessionID, 0);
  EXPECT_EQ(FGraphic->ActLayer(), 1);
  EXPECT_EQ(FGraphic->LAYER_GetName(1), "Layer 1");
  EXPECT_TRUE(FGraphic->CanEdit());
  // The user class name is chosen in steps: a description wins, then the layout bit gives
  // "Layout", otherwise it is "Graphic". The bit also switches the image index from 59 to 145.
  FGraphic->SetIsLayout(true);
  EXPECT_EQ(FGraphic->GetUserClassName(), "Layout");
  EXPECT_EQ(FGraphic->GetImageIndex(), 145);
  // The layout bit is still set here, so this shows that the description takes precedence over it.
  FGraphic->SetDescription("Schichtenverzeichnis");
  EXPECT_EQ(FGraphic->GetUserClassName(), "Schichtenverzeichnis");
}

TEST_F(GraphicDocumentTest, SettingAnOptionWritesBothOptionItemsAndKeepsTheOtherBits) {
  // Starts with bits 31 and 4 set, which this test gives no meaning, so that a setter overwriting
  // the whole word would be noticed. Setting the layout bit, bit 0, turns 0x80000010 into
  // 0x80000011 in both items.
  FGraphic->SetPVWord32(TGClass_Graphic::GraphicOptionsIdent, 0x80000010u);
  FGraphic->SetGraphicOption(TGClass_Graphic::kIsLayoutBit, true);
  EXPECT_EQ(FGraphic->GraphicOptions(), 0x80000011u);
  EXPECT_EQ(FGraphic->GetPVWord32(TGClass_Graphic::ReferenzGraphicOptionsIdent), 0x80000011u);
  FGraphic->SetIsSampleDescriptionLayout(true);
  EXPECT_TRUE(FGraphic->IsSampleDescriptionLayout());
  FGraphic->SetIsQuickLayout(true);
  EXPECT_FALSE(FGraphic->CanEdit());
  // A tiled quick layout needs the quick-layout bit, set just above, together with the frame
  // count; the count of 2 is stored on the page and not in the option bits.
  FGraphic->GraphicPage()->PageInformation.Tiled_SingleFrameCount = 2;
  EXPECT_TRUE(FGraphic->IsTiledQuickLayout());

  // Loaded, the quick-view bit is cleared, item 7 following; the other bits stay.
  const std::unique_ptr<TGClass_Graphic> loaded = StreamRoundTrip(*FGraphic);
  // 0x80000019 is the earlier 0x80000011 plus 0x8 from the sample description layout. The
  // quick-layout bit was set when the document was saved and is gone after loading, in both items.
  EXPECT_EQ(loaded->GraphicOptions(), 0x80000019u);
  EXPECT_EQ(loaded->GetPVWord32(TGClass_Graphic::ReferenzGraphicOptionsIdent), 0x80000019u);
  EXPECT_FALSE(loaded->IsQuickLayout());
}

TEST_F(GraphicDocumentTest, AGraphicInsideAnotherObjectKeepsItsStoredBits) {
  FGraphic->SetIsLayout(true);
  TRecordWriter parent;
  // The nested stream is put together by hand: a parent record with its header first, then the
  // graphic's record behind it, since one stream carries one header.
  parent.Object(0, 206, 1);
  std::vector<std::uint8_t> bytes = parent.Result();
  std::vector<std::uint8_t> child = SavedBytes(*FGraphic);
  child.erase(child.begin(), child.begin() + 21);  // the object record without its header
  // Changes the second byte of the record, which was written for a root, to the value it has below
  // the parent. The last check proves the choice, because the holder must write exactly these
  // bytes again.
  child.at(1) = 3;
  bytes.insert(bytes.end(), child.begin(), child.end());
  auto holder = CreateRootByClassID(206);
  TVarnikStream in(bytes);
  holder->LoadVarnikClassFromStream(in);
  const auto* nested = dynamic_cast<const TGClass_Graphic*>(holder->FindChildClass(135));
  ASSERT_NE(nested, nullptr);
  // The value 1 is the layout bit alone, so loading as a child leaves the option word as it was
  // stored.
  EXPECT_EQ(nested->GraphicOptions(), 1u);
  EXPECT_EQ(SavedBytes(*holder), bytes);
}

TEST_F(GraphicDocumentTest, PrintFileNamesHoldNoCharacterAFileNameCannot) {
  struct TCase {
    const char* Description;
    const char* PrintName;
  };
  // Each forbidden character becomes one underscore, so the length stays the same: "1/2:" gives
  // "1_2_". The dot is replaced too, while spaces stay. An empty description falls back to the
  // untitled name and not to an empty file name.
  for (const TCase& c : {TCase{"Log 1/2: B.3", "Log 1_2_ B_3"}, TCase{"a?b<c>d|e\"f'g*h,i\\j;k", "a_b_c_d_e_f_g_h_i_j_k"},
                         TCase{"", "untitled"}}) {
    FGraphic->SetDescription(c.Description);
    EXPECT_EQ(FGraphic->GetPrintFileName(), c.PrintName) << c.Description;
  }
}

TEST_F(GraphicDocumentTest, TheSessionCounterWrapsFrom65535ToOne) {
  // The counter is shared by the documents of the process, so its start depends on what ran
  // before. The loop allows 65537 steps, more than one full cycle of the 65535 values, and so
  // reaches 65535 from any start without running forever if the counter is broken.
  for (std::int32_t i = 0; i <= 65536 && FGraphic->SessionID != 65535; ++i) FGraphic->CreateSessionID();
  ASSERT_EQ(FGraphic->SessionID, 65535);
  FGraphic->CreateSessionID();
  EXPECT_EQ(FGraphic->SessionID, 1);
  // A second document continues with 2 after the first one took 1, which shows that the number
  // comes from a shared counter and not from the document itself.
  auto next = TG_Varnik::CreateRoot<TGClass_Graphic>();
  EXPECT_EQ(next->SessionID, 2);
}

TEST_F(GraphicDocumentTest, ElementsFindTheirGraphicThroughTheInterface) {
  TTestElement* element = Add(GLOT_DrawRectangle);
  TTestGroup* group = AddGroup(Objects());
  // The child sits in the group's own list, so its graphic is two owners away and is found by
  // climbing through the group.
  TTestElement* child = Add(*group->GroupObjects(), GLOT_DrawLine, 1, 0);
  EXPECT_EQ(GraphicOf(*element), FGraphic.get());
  EXPECT_EQ(GraphicOf(*child), FGraphic.get());
  // The search starts at the parent, so a graphic does not find itself, and an object without a
  // parent gets null. Callers must be ready for that null.
  EXPECT_EQ(GraphicOf(*FGraphic), nullptr);
  auto alone = TG_Varnik::CreateRoot<TTestElement>();
  EXPECT_EQ(GraphicOf(*alone), nullptr);
  // A graphic that is the picture of an element.
  auto picture = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // Only the parent pointer is set here; ownership stays with the local unique_ptr. The parent
  // being an element is what makes the graphic an inserted picture.
  picture->ParentVarnik = element;
  EXPECT_TRUE(picture->IsInsertedPicture());
  EXPECT_FALSE(FGraphic->IsInsertedPicture());
}

TEST_F(GraphicDocumentTest, TheLayerServicesAnswerFromTheLayerList) {
  TGClass_Layer* plain = Layers().AddNewLayer("Bohrungen");
  TGClass_Layer* section = Layers().AddNewLayer("Schnitt");
  section->SetSectionObjectLayer(true);
  TGClass_Layer* hidden = Layers().AddNewLayer("Verborgen");
  hidden->SetVisible(false);
  // Called after the layer flags are set and before visibility is asked for. Keep this order when
  // adding layers to the test.
  Layers().CreateVisTab();
  struct TCase {
    std::int32_t Layer;
    bool Visible, Plain, Editable, EditableWithAll;
  };
  // The rows follow one rule: a layer is editable if it is visible and plain, and is either the
  // active one or all layers are in use. So the plain layer changes from false to true with the
  // switch, while the section layer, the hidden layer and the unknown number 77 stay false.
  for (const TCase& c : {TCase{1, true, true, true, true}, TCase{plain->Number(), true, true, false, true},
                         TCase{section->Number(), true, false, false, false},
                         TCase{hidden->Number(), false, true, false, false}, TCase{77, false, true, false, false}}) {
    FGraphic->GraphicLayers()->SetUseAllLayers(false);
    EXPECT_EQ(FGraphic->LAYER_Visible(c.Layer), c.Visible) << c.Layer;
    EXPECT_EQ(FGraphic->LAYER_IsPlain(c.Layer), c.Plain) << c.Layer;
    EXPECT_EQ(FGraphic->LAYER_IsEditable(c.Layer), c.Editable) << c.Layer;
    FGraphic->GraphicLayers()->SetUseAllLayers(true);
    EXPECT_TRUE(FGraphic->LAYER_AllEnabled());
    EXPECT_EQ(FGraphic->LAYER_IsEditable(c.Layer), c.EditableWithAll) << c.Layer;
  }
  EXPECT_TRUE(FGraphic->LAYER_IsSectionLayer(section->Number()));
  // The layer was added as "Schnitt", so the search by name ignores case.
  EXPECT_EQ(FGraphic->LAYER_NumberByName("SCHNITT"), section->Number());
  EXPECT_EQ(FGraphic->LAYER_Active(), 1);

  // Set or add: a known number is renamed, 0 always adds, an option bit is set on a new layer.
  EXPECT_EQ(FGraphic->LAYER_SetOrAdd(plain->Number(), "Brunnen", -1), plain->Number());
  EXPECT_EQ(FGraphic->LAYER_GetName(plain->Number()), "Brunnen");
  // The name "Brunnen" is already taken by the renamed layer, yet a second layer with its own
  // number is created. Names are therefore not unique, and the number is what identifies a layer.
  const std::int32_t added = FGraphic->LAYER_SetOrAdd(0, "Brunnen", kLayerNoPrinterBit);
  EXPECT_NE(added, plain->Number());
  EXPECT_TRUE(Layers().ByNumber(added)->NoPrinter());
  // The printer bit takes effect at once, without this test calling CreateVisTab again after the
  // add.
  EXPECT_FALSE(FGraphic->LAYER_IsVisibleForDestination(added, GLDT_Printer));
  // The number 200 belongs to no layer, so the call adds one. The test goes on with the returned
  // number and does not rely on it being 200.
  const std::int32_t unknownNumber = FGraphic->LAYER_SetOrAdd(200, "Neu", -1);
  EXPECT_EQ(FGraphic->LAYER_GetName(unknownNumber), "Neu");
  FGraphic->LAYER_Delete(unknownNumber);
  // Asking for the name of a deleted layer is allowed and gives an empty string.
  EXPECT_EQ(FGraphic->LAYER_GetName(unknownNumber), "");
}

TEST_F(GraphicDocumentTest, The256thLayerIsRefusedWithACause) {
  while (Layers().GetFirstFree() != 0) FGraphic->LAYER_SetOrAdd(0, "L" + std::to_string(Layers().Count()), -1);
  // GetFirstFree answers 0 once no number is left, which ends the loop above with the numbers 1 to
  // 255 in use. Zero thus means "none" and can never be a layer's number.
  EXPECT_EQ(Layers().Count(), 255);
  EXPECT_THROW(FGraphic->LAYER_SetOrAdd(0, "zu viel", -1), EVarnikError);
  // The refused add must leave the list as it was. The check of number 0 after this one makes sure
  // that no layer was stored under the "none free" answer.
  EXPECT_EQ(Layers().Count(), 255);
  EXPECT_EQ(Layers().ByNumber(0), nullptr);
}

TEST_F(GraphicDocumentTest, ALayerIsShownForADestinationByItsTablesAndItsPages) {
  TGClass_Layer* layer = Layers().AddNewLayer("Seiten");
  const std::int32_t n = layer->Number();
  TGClass_GraphicPage& page = *FGraphic->GraphicPage();
  struct TCase {
    const char* Label;
    TLayerPageVisibility Pages;
    bool NoScreen, Quick;
    std::int32_t Current, Count;
    TGL_DestType Destination;
    bool Shown;
  };
  // Printing looks at the page rule: on page 1 of 1 the page is both first and last, so the layer
  // is hidden, while page 2 of 3 passes. The screen looks at the page rule and the no-screen flag
  // only for a quick layout. HTML obeys the no-screen flag but ignores pages. The DXF row carries
  // both restrictions together.
  const std::vector<TCase> cases = {
      {"printed on a one-page graphic, except first and last", gglpvi_ExceptFirstLastPage, false, false, 1, 1, GLDT_Printer, false},
      {"printed, page 2 of 3, except first and last", gglpvi_ExceptFirstLastPage, false, false, 2, 3, GLDT_Printer, true},
      {"on the screen of a graphic, first page only, page 2", gglpvi_FirstPageOnly, false, false, 2, 3, GLDT_Screen, true},
      {"on the screen of a quick layout, first page only, page 2", gglpvi_FirstPageOnly, false, true, 2, 3, GLDT_Screen, false},
      {"printed, last page only, the last page", gglpvi_LastPageOnly, false, false, 3, 3, GLDT_Printer, true},
      {"printed, except the first page, the first page", gglpvi_ExceptFirstPage, false, false, 1, 3, GLDT_Printer, false},
      {"printed, except the last page, the last page", gglpvi_ExceptLastPage, false, false, 3, 3, GLDT_Printer, false},
      {"in HTML, pages not looked at", gglpvi_LastPageOnly, false, false, 1, 3, GLDT_HTML, true},
      {"in HTML, not on the screen", gglpvi_AllPages, true, false, 1, 1, GLDT_HTML, false},
      {"on the screen of a graphic, not on the screen", gglpvi_AllPages, true, false, 1, 1, GLDT_Screen, true},
      {"on the screen of a quick layout, not on the screen", gglpvi_AllPages, true, true, 1, 1, GLDT_Screen, false},
      {"in DXF, not on the screen, first page only", gglpvi_FirstPageOnly, true, true, 2, 3, GLDT_DXF, false},
  };
  // One layer and one page serve all rows, so each pass sets every value again and no row depends
  // on the one before. CreateVisTab comes after the layer's settings and before the question.
  for (const TCase& c : cases) {
    layer->SetPageVisibility(c.Pages);
    layer->SetNoScreen(c.NoScreen);
    Layers().CreateVisTab();
    FGraphic->SetIsQuickLayout(c.Quick);
    page.PageInformation.CurrentPage = c.Current;
    page.PageInformation.PageCount = c.Count;
    EXPECT_EQ(FGraphic->LAYER_IsVisibleForDestination(n, c.Destination), c.Shown) << c.Label;
  }
  // A number without a layer is not restricted by pages.
  FGraphic->SetIsQuickLayout(false);
  // This differs from LAYER_Visible, which answers false for an unknown number. The page is still
  // 2 of 3 from the last row, so the true answer does not come from a one-page state.
  EXPECT_TRUE(FGraphic->LAYER_IsVisibleForDestination(99, GLDT_Printer));
}

class TTestMessageTarget : public IGraphicMessageTarget {
 public:
  // Notes the message instead of sending it, in call order, so a test can check the number of
  // messages as well as their content.
  void PostGraphicMessage(std::int32_t ACode, std::int32_t AParam) override { Posted.push_back({ACode, AParam}); }
  std::vector<std::pair<std::int32_t, std::int32_t>> Posted;
};

TEST_F(GraphicDocumentTest, TheInterfaceAnswersFromTheDocumentsItemsAndRunTimeState) {
  IVarnikGraphic& graphic = *FGraphic;
  EXPECT_FALSE(graphic.PortalEnabled());
  // Before this the graphic has no such object and the portal counts as off; the stored byte 1 in
  // the new object turns it on. The graphic takes over ownership of the record.
  FGraphic->SetObject(TGClass_Graphic::GraphicExtConfigIdent, StoredRecord(TRecordWriter().Object(0, 519, 1).Byte(1, 1), 519));
  EXPECT_TRUE(graphic.PortalEnabled());
  FGraphic->SetObject(TGClass_Graphic::GraphicUnitSystemsIdent,
                      StoredRecord(TRecordWriter().Object(0, 1280, 1).Text(3, "Metrisch"), 1280));
  EXPECT_EQ(graphic.UnitSystemName(), "Metrisch");

  EXPECT_FALSE(graphic.InFirstCalculation());
  FGraphic->GraphicStates.Include(gsta_InFirstCalculation);
  EXPECT_TRUE(graphic.InFirstCalculation());
  FGraphic->FCOM_SVVersionName = "Bohrung";
  FGraphic->FCOM_ASBVersionName = "Ausbau";
  EXPECT_EQ(graphic.BoreholeVersionName(), "Bohrung");
  EXPECT_EQ(graphic.WellVersionName(), "Ausbau");
  graphic.MarkChanged();
  EXPECT_TRUE(FGraphic->IsBadGraph);

  graphic.PostRefreshNotification();  // no window: nothing happens
  TTestMessageTarget target;
  FGraphic->SetMsgWinHandle(&target);
  graphic.PostRefreshNotification();
  // Exactly one message is expected: the call made without a target was dropped, not kept for
  // later delivery.
  EXPECT_EQ(target.Posted, (std::vector<std::pair<std::int32_t, std::int32_t>>{{16, 1}}));

  graphic.AddErrorLines(TestLines({"erste", "zweite"}));
  EXPECT_EQ(LinesOf(FGraphic->ExceptionStack), (std::vector<std::string>{"erste", "zweite"}));

  EXPECT_EQ(graphic.LayoutList(), nullptr);
  auto quickList = CreateRootByClassID(202);
  // The graphic holds this list by plain pointer, and the test keeps ownership. A parent that is a
  // layout list takes precedence over it, as the next check shows with both set.
  FGraphic->QVLayoutList = quickList.get();
  EXPECT_EQ(graphic.LayoutList(), quickList.get());
  auto parentList = CreateRootByClassID(202);
  FGraphic->ParentVarnik = parentList.get();
  EXPECT_EQ(graphic.LayoutList(), parentList.get());
  // The graphic is a root again for the remaining checks.
  FGraphic->ParentVarnik = nullptr;

  FGraphic->SetIsQuickLayout(true);
  FGraphic->GraphicPage()->PageInformation.Tiled_SingleFrameCount = 3;
  FGraphic->LinkMapItems->PageNumber = 4;
  FGraphic->LinkMapItems->ServiceQuery = "Bohrungen";
  // Asking for the prepared page is what carries the state over: the tiling answer from the option
  // bit and frame count, the page number and query from the link map. They must be set before this
  // call.
  const TGClass_GraphicPage* prepared = graphic.GetPreparedGraphicPage();
  EXPECT_TRUE(prepared->PageInformation.IsTiledQuickLayout);
  EXPECT_EQ(prepared->PageInformation.LinkMapItemsPageNumber, 4);
  EXPECT_EQ(prepared->PageInformation.PortalServiceQuery, "Bohrungen");

  graphic.AddToUpdateRectangle({10, 10, 20, 20});
  graphic.AddToUpdateRectangle({0, 15, 12, 40});
  graphic.AddToUpdateRectangle({});  // an empty rectangle adds nothing
  // The rectangles are joined: left is the smaller of 10 and 0, top of 10 and 15, right the larger
  // of 20 and 12, bottom of 20 and 40. Had the empty rectangle been joined as well, top would have
  // become 0.
  EXPECT_EQ(FGraphic->G4_UpdRectNew, (TRect32{0, 10, 20, 40}));
  graphic.AddToOldUpdateRectangle({1, 2, 3, 4});
  // Clears the new rectangle alone; the old one is kept separately and must survive.
  graphic.ClearUpdateRectangle();
  EXPECT_EQ(FGraphic->G4_UpdRectNew, TRect32{});
  EXPECT_EQ(FGraphic->G4_UpdRectOld, (TRect32{1, 2, 3, 4}));

  EXPECT_EQ(graphic.GraphicObjects(), FGraphic->GraphicObjects());
  EXPECT_EQ(graphic.GraphicAttributes(), FGraphic->GraphicAttributes());
  EXPECT_NE(graphic.GetADCObjectsCache(), nullptr);
  EXPECT_EQ(graphic.GetPageSizeY(), 2970);
  Add(GLOT_DrawRectangle);
  Add(GLOT_DrawLine);
  graphic.SetGraphicObjectsSortIDsByOrder();
  // Sort numbers start at 1 while positions start at 0, so the second element gets 2.
  EXPECT_EQ(FGraphic->GraphicObjects()->ElementAt(1)->SortID, 2);
}

TEST_F(GraphicDocumentTest, OperationsOfLaterPartsAnswerNeutrally) {
  IVarnikGraphic& graphic = *FGraphic;
  // The strings are filled beforehand so that an operation which empties its output can be told
  // from one which leaves it untouched.
  std::string name = "kept";
  graphic.FindSectionSceneName(1, 1, name);
  EXPECT_EQ(name, "kept");
  std::string area = "unchanged";
  graphic.CALC_AreaClassification(area, *FGraphic);
  EXPECT_EQ(area, "unchanged");
  EXPECT_EQ(graphic.GetFirstFrameObject(), nullptr);
  EXPECT_FALSE(graphic.SECTION_FitPage());
  EXPECT_EQ(Objects().Count(), 0);
}

// Records what the graphic hands on and answers null. The overrides are const, so the lists they
// write to are mutable.
class TTestDefinitionsCache : public IGraphicDefinitionsCache {
 public:
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(IObjectTypeDefinitionsSets& ACache,
                                                           std::string_view AGUID) const override {
    // Keeps the address of the sets next to the GUID, so a test can check that the graphic passed
    // its own item and not merely some cache.
    Asked.push_back({&ACache, std::string(AGUID)});
    return nullptr;
  }
  void RemoveUselessObjectTypeDefinitions(IObjectTypeDefinitionsSets& ACache, const TStringList& AUsedGUIDs) const override {
    Removed.push_back({&ACache, std::to_string(AUsedGUIDs.Count())});
    // Holds the list of the latest call only, whereas Removed grows with each call and keeps just
    // the count as text.
    UsedGUIDs.assign(AUsedGUIDs.begin(), AUsedGUIDs.end());
  }
  mutable std::vector<std::string> UsedGUIDs;
  mutable std::vector<std::pair<const IObjectTypeDefinitionsSets*, std::string>> Asked;
  mutable std::vector<std::pair<const IObjectTypeDefinitionsSets*, std::string>> Removed;
};

// Item 16 as the definitions' cache class, which these tests do not register: its operations
// are the faked concern's.
class TTestDefinitionsSets : public TG_Varnik, public IObjectTypeDefinitionsSets {
  VARNIK_TEST_CLASS(TTestDefinitionsSets, TG_Varnik, "TGClass_TestDefinitionsSets")

 public:
  // The class needs these overrides to be creatable, but its answers are empty. What matters is
  // that the graphic can recognise the object as IObjectTypeDefinitionsSets.
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(const TGClass_ObjectTypeDefinitions&, std::uint8_t,
                                                                   std::string& AGUID) override {
    AGUID.clear();
    return nullptr;
  }
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(std::string_view) const override { return nullptr; }
  void RemoveUselessObjectTypeDefinitions(const TStringList&) override {}
  std::vector<std::string> CachedGUIDs() const override { return {}; }
};

// Puts the sets into the graphic, which then owns them, and returns the same object seen through
// its interface. The pointer is valid as long as the graphic keeps the item.
const IObjectTypeDefinitionsSets* GiveDefinitionsSets(TGClass_Graphic& AGraphic) {
  AGraphic.SetObject(TGClass_Graphic::ObjectTypeDefinitionsCacheIdent, std::make_unique<TTestDefinitionsSets>());
  return AGraphic.ObjectTypeDefinitionsCache();
}

TEST_F(GraphicDocumentTest, TheGraphicIsTheDefinitionsCacheOwnerOfItsElements) {
  TTestElement* element = Add(GLOT_DrawRectangle);
  IVarnikObjectTypeDefinitionsCache* owner = nullptr;
  ASSERT_TRUE(element->ParentSupports(owner));
  // With several base classes the interface part can lie at another address than the object, so
  // the graphic is cast to the interface before the pointers are compared.
  EXPECT_EQ(owner, static_cast<IVarnikObjectTypeDefinitionsCache*>(FGraphic.get()));
  EXPECT_EQ(owner->FindObjectTypeDefinitions("{A}"), nullptr);  // neutral until the definitions answer

  // The raw pointer is for reading the records later; the fakes below take ownership. It must not
  // be used after they are gone.
  auto* cache = new TTestDefinitionsCache;
  const TFrameDataSourceFakes fakes(
      TFrameDataFakes{.DefinitionsCache = std::unique_ptr<IGraphicDefinitionsCache>(cache)});
  owner->FindObjectTypeDefinitions("{A}");
  owner->RemoveUselessObjectTypeDefinitions();
  // The placeholder of the unregistered cache class is handed on to nobody.
  EXPECT_TRUE(cache->Asked.empty());
  EXPECT_TRUE(cache->Removed.empty());
  const IObjectTypeDefinitionsSets* item16 = GiveDefinitionsSets(*FGraphic);
  ASSERT_NE(item16, nullptr);
  owner->FindObjectTypeDefinitions("{B}");
  owner->RemoveUselessObjectTypeDefinitions();
  // The list holds {B} alone: the question for {A} was asked before the graphic had usable sets
  // and never reached the fake.
  EXPECT_EQ(cache->Asked, (std::vector<std::pair<const IObjectTypeDefinitionsSets*, std::string>>{{item16, "{B}"}}));
  // The count is 0 because the rectangle, the graphic's one element, uses no definitions. An empty
  // list is still passed on, as it means that nothing cached is in use.
  EXPECT_EQ(cache->Removed, (std::vector<std::pair<const IObjectTypeDefinitionsSets*, std::string>>{{item16, "0"}}));
}

// A frame whose objects use the definitions the test names.
class TDefinitionsUsingGroup : public TGClass_GraphicGroup {
  VARNIK_TEST_CLASS(TDefinitionsUsingGroup, TGClass_GraphicGroup, "TGClass_TestDefinitionsUsingGroup")

 public:
  // Adds the names just as the test gave them, repeats included; dropping duplicates is left to
  // the list that receives them.
  void DATA_AddObjectTypeDefinitionsGUIDs(TStringList& AList) override {
    for (const std::string& guid : GUIDs) AList.Add(guid);
  }
  std::vector<std::string> GUIDs;
};

TEST_F(GraphicDocumentTest, TheDefinitionsInUseAreEveryFramesGUIDsOnceSortedWithoutCase) {
  // The first frame gives {a} and {B}, and the {b} of the second is already known. The frame
  // without names adds nothing, and of the last frame only {C} is new. Sorting by character code
  // would have put {B} before {a}.
  for (const std::vector<std::string>& guids :
       std::vector<std::vector<std::string>>{{"{B}", "{a}"}, {"{b}"}, {}, {"{A}", "{C}", "{B}"}}) {
    auto group = TG_Varnik::CreateRoot<TDefinitionsUsingGroup>();
    group->GUIDs = guids;
    Objects().InsertItem(std::move(group));
  }
  GiveDefinitionsSets(*FGraphic);
  auto* cache = new TTestDefinitionsCache;
  const TFrameDataSourceFakes fakes(
      TFrameDataFakes{.DefinitionsCache = std::unique_ptr<IGraphicDefinitionsCache>(cache)});
  FGraphic->RemoveUselessObjectTypeDefinitions();
  // The first spelling of a GUID is the one kept, as the sorted list ignores later ones.
  EXPECT_EQ(cache->UsedGUIDs, (std::vector<std::string>{"{a}", "{B}", "{C}"}));
}

// GUIDs alone, dropped as the definitions cache drops its sets; told only when TellsGUIDs.
class TGUIDsCache : public IGraphicDefinitionsCache {
 public:
  void RemoveUselessObjectTypeDefinitions(IObjectTypeDefinitionsSets&, const TStringList& AUsedGUIDs) const override {
    // A cached name goes when the list of used ones does not contain it. The search ignores case,
    // so {a} in use keeps {A}, in the cache's own spelling. The order of the remaining names is
    // preserved, which the expected lists rely on.
    std::erase_if(GUIDs, [&](const std::string& guid) { return AUsedGUIDs.IndexOf(guid) < 0; });
  }
  // False means the cache cannot tell its names and leaves AGUIDs untouched, so the graphic has no
  // point at which it could stop early. True with an empty list is a different answer: nothing is
  // cached.
  bool CachedGUIDs(const IObjectTypeDefinitionsSets&, std::vector<std::string>& AGUIDs) const override {
    if (TellsGUIDs) AGUIDs = GUIDs;
    return TellsGUIDs;
  }
  bool TellsGUIDs = false;
  mutable std::vector<std::string> GUIDs;
};

// A walk that stops once every cached set is named keeps what the walk over all frames keeps.
TEST_F(GraphicDocumentTest, TheDefinitionsWalkStoppingEarlyDropsWhatTheWholeWalkDrops) {
  struct TCase {
    std::vector<std::vector<std::string>> Frames;
    std::vector<std::string> Cached;
    std::vector<std::string> Kept;
  };
  // With {A} cached, the walk may stop after the first frame, as {B} is not cached anyway. When
  // {C} is cached but unused, the walk reaches the end and {C} is dropped. In the last row {B}
  // comes twice before {A}: counting names instead of different names would reach two too soon and
  // lose {A}.
  const std::vector<TCase> cases = {
      {{{"{A}"}, {"{B}"}}, {}, {}},
      {{}, {"{A}"}, {}},
      {{{"{A}"}, {"{B}"}}, {"{A}"}, {"{A}"}},
      {{{}, {"{a}"}, {"{B}"}}, {"{A}", "{B}"}, {"{A}", "{B}"}},
      {{{"{A}"}, {}}, {"{A}", "{C}"}, {"{A}"}},
      {{{"{C}"}, {"{A}", "{C}"}}, {"{C}", "{D}", "{A}"}, {"{C}", "{A}"}},
      {{{"{B}"}, {"{B}"}, {"{A}"}}, {"{A}", "{B}"}, {"{A}", "{B}"}},
  };
  for (const TCase& c : cases) {
    // Both ways share one expected result, so telling the names may shorten the walk but must not
    // change what is kept.
    for (const bool tells : {false, true}) {
      // Graphic and cache are built anew for each pass, since a removal changes the cached names
      // and would spoil the second pass.
      auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
      GiveDefinitionsSets(*graphic);
      for (const std::vector<std::string>& guids : c.Frames) {
        auto group = TG_Varnik::CreateRoot<TDefinitionsUsingGroup>();
        group->GUIDs = guids;
        graphic->GraphicObjects()->InsertItem(std::move(group));
      }
      auto* cache = new TGUIDsCache;
      cache->TellsGUIDs = tells;
      cache->GUIDs = c.Cached;
      const TFrameDataSourceFakes fakes(
          TFrameDataFakes{.DefinitionsCache = std::unique_ptr<IGraphicDefinitionsCache>(cache)});
      graphic->RemoveUselessObjectTypeDefinitions();
      EXPECT_EQ(cache->GUIDs, c.Kept) << c.Cached.size() << " cached, told " << tells;
        }
  }
}

TEST_F(GraphicDocumentTest, EveryClassKeepsItsStoredBytesAndNamesItsItems) {
  Add(GLOT_DrawRectangle, 1, 100, "Rahmen");
  // A placeholder element goes in beside the ordinary one, so the stored forms are checked for
  // both kinds in one list.
  Objects().InsertItem(PlaceholderElement(GLOT_DrawText, 1, 50, "Titel"));
  FGraphic->GraphicPage()->AddView(10, 20, 2.5);
  std::vector<TG_Varnik*> objects = {FGraphic.get(), FGraphic->GraphicObjects(), FGraphic->GraphicPage(),
                                     FGraphic->GraphicPage()->PageParams(), FGraphic->GraphicPage()->PageViews(),
                                     FGraphic->GraphicPage()->PageViews()->View(1)};
  // Each object is checked on its own as well as inside the document, which points to the class at
  // fault when bytes differ.
  for (TG_Varnik* object : objects) ExpectStoredBytesKept(*object);
  ExpectRealClassesNameTheirItems(
      {"TGClass_Graphic", "TGClass_GraphicObjects", "TGClass_PageParams", "TGClass_GraphicPage", "TGClass_PageView",
       "TGClass_PageViews"},
      // The element list holds elements of any class, which no one member name can describe.
      {{"TGClass_GraphicObjects", 0}, {"TGClass_GrfExpElements", 0}});
  // The XML form names every element by its class.
  const std::string xml = FGraphic->SaveToClassXMLString();
  auto fromXml = TG_Varnik::CreateRoot<TGClass_Graphic>();
  fromXml->LoadFromClassXMLString(xml);
  // Comparing saved bytes covers the whole document, including the elements, without naming single
  // fields.
  EXPECT_EQ(SavedBytes(*fromXml), SavedBytes(*FGraphic)) << xml;
  // The JSON form of a document without elements.
  auto empty = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // The description makes this document differ from a new one; otherwise a JSON load that read
  // nothing could go unnoticed.
  empty->SetDescription("Leer");
  auto fromJson = TG_Varnik::CreateRoot<TGClass_Graphic>();
  fromJson->LoadFromClassJSONString(empty->SaveToClassJSONString());
  EXPECT_EQ(SavedBytes(*fromJson), SavedBytes(*empty));
}

}  // namespace
}  // namespace varnik
