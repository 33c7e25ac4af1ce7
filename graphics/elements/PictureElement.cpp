// The picture element: the choice of the page's document, the loading of picture files through
// the document roots' gate, the preparation of stored documents, drawing by picture type with
// the coloured placeholder, portal links, renamed frame queries and the two scalings.
#include "graphics/elements/PictureElement.h"

#include <exception>
#include <utility>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/documents/DocumentDrawTarget.h"
#include "graphics/elements/ElementDocumentPictures.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/FrameDatabase.h"
#include "graphics/pictures/BarCode.h"
#include "graphics/pictures/PictureRecords.h"
#include "graphics/pictures/RasterDecoders.h"
#include "graphics/styles/LineStyles.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"

namespace varnik {

namespace {

// Chooses, loads and draws the picture of one page element and keeps the reason when that fails.
// CalcDraw and DrawToDevice both run PreparePictureElement first; with a document list it picks
// the entry for the current page, otherwise it prepares the picture by its type. Problems found on
// the way become a number and a text in GraphicADCs, which DrawToDevice reads to choose between
// drawing and the placeholder, and which GetProblemInfo reports. GraphicADCs lives from
// InitRuntime to FreeRuntime and also holds the document list and the last loaded file name.
constexpr std::string_view kFrameQueryPrefix = "-> ";

// Whether an element of this type draws although a problem was recorded: the problem then only
// tells why the drawing came out as it did.
bool DrawsDespiteProblem(TGraphPictureType Type) {
  return Type == gpt_adc || Type == gpt_classdata || Type == gpt_BarCode;
}

TDocumentRect DocumentRectOf(const TRect32& R) { return {R.left, R.top, R.right, R.bottom}; }

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_DrawPicture, TGClass_GraphicElementar, "TGClass_DrawPicture")

TGClass_DrawPicture::TGClass_DrawPicture() = default;
// Defined here because the header only forward-declares TADCGraphicADCs, and destroying the
// unique_ptr needs the complete type.
TGClass_DrawPicture::~TGClass_DrawPicture() = default;

void TGClass_DrawPicture::InitProperties() {
  InitVarnikClass<TGClass_GraphicBasic>(BasicIdent, 1);
  InitVarnikClass<TGClass_Picture>(PictureIdent);
}

void TGClass_DrawPicture::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  GraphicADCs = std::make_unique<TADCGraphicADCs>();
  LastDrawOK = false;
  GLLinkParams.reset();
  FOVLManager = nullptr;
}

void TGClass_DrawPicture::FreeRuntime() {
  GraphicADCs.reset();
  GLLinkParams.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

// The ident is set before the base method runs, so the base already finds it in the record.
void TGClass_DrawPicture::AfterInitProperties() {
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawPicture);
  TGClass_GraphicElementar::AfterInitProperties();
}

std::string TGClass_DrawPicture::GetUserClassName() const {
  const std::string name = ElementName();
  return name.empty() ? GetResourceText(kMsgImage) : name;
}

std::string TGClass_DrawPicture::GetObjName() const { return GetResourceText(kMsgImage); }

TG_Varnik* TGClass_DrawPicture::TreeViewUI_DefaultClass() { return DataSource(); }

TGClass_Picture* TGClass_DrawPicture::Picture() const { return ChildAs<TGClass_Picture>(*this, PictureIdent); }

// A data source that is not null implies a picture. PreparePictureElement and DrawToDevice rely on
// this when they test only D and then dereference the picture.
TGClass_PictureDataSource* TGClass_DrawPicture::DataSource() const {
  const TGClass_Picture* picture = Picture();
  return picture != nullptr ? picture->PictureDataSource() : nullptr;
}

// ---- Problems ----

void TGClass_DrawPicture::SetActProblem(std::uint16_t AMessageID, std::string AText) {
  // Outside the span from InitRuntime to FreeRuntime there is nowhere to keep a problem, so it is
  // dropped.
  if (!GraphicADCs) return;
  GraphicADCs->ActProblemMsgID = AMessageID;
  GraphicADCs->ActProblem = std::move(AText);
}

void TGClass_DrawPicture::ClearActProblem() { SetActProblem(0, {}); }

void TGClass_DrawPicture::GetProblemInfo(TGL_ProblemInfo& ProblemInfo) {
  TGClass_GraphicElementar::GetProblemInfo(ProblemInfo);
  // The text decides, not the number: exceptions without a number are stored with 0, and CalcDraw
  // resets the number alone.
  if (!GraphicADCs || GraphicADCs->ActProblem.empty()) return;
  ProblemInfo.TheProblem = 1;
  ProblemInfo.TheProblemStr = GraphicADCs->ActProblem;
  ProblemInfo.TheLoesung = kMsgCheckDataSource;
}

// ---- Preparing the picture of the current page ----

void TGClass_DrawPicture::PreparePictureElement() {
  TGClass_PictureDataSource* D = DataSource();
  if (D == nullptr || !GraphicADCs) return;
  try {
    // An empty list counts as no list: the data source's own settings then decide, whatever the
    // page.
    if (GraphicADCs->ADCList != nullptr && GraphicADCs->ADCList->Count() > 0) {
      PrepareDocumentOfPage(*D);
      return;
    }
    switch (D->PictureType()) {
      case gpt_Layoutlist: PrepareLayoutListPicture(D->DataSourceName()); break;
      case gpt_adc:
      // Class data and bar codes get their content while drawing, in DrawClassData and
      // DrawBarCodePicture.
      case gpt_classdata:
      case gpt_BarCode: break;
      default: Picture()->PreparePicture();
    }
  } catch (const EVarnikError& e) {
    SetActProblem(e.GDError(), e.what());
  } catch (const std::exception& e) {
    SetActProblem(0, e.what());
  }
}

void TGClass_DrawPicture::PrepareDocumentOfPage(TGClass_PictureDataSource& D) {
  TGClass_DocumentItems& list = *GraphicADCs->ADCList;
  // Pages count from 1 and the list from 0, so page 3 takes index 2. A single document set to show
  // on every page takes index 0 throughout. With two documents page 3 is out of range and ends in
  // the problem below.
  const std::int32_t index = list.Count() == 1 && D.ShowSingleDocOnEveryPage() ? 0 : GetGraphActPage() - 1;
  if (index < 0 || index >= list.Count()) {
    D.ClearADCObject();
    SetActProblem(kMsgNoDocumentForPage, GetResourceText(kMsgNoDocumentForPage));
    // Forgetting the name forces a load when a later page names the same file again. Otherwise the
    // comparison below would stop early and leave this page's problem text standing.
    GraphicADCs->LastLoadedFile.clear();
    return;
  }
  const std::string name = list.GetDocumentName(index);
  switch (D.PictureType()) {
    case gpt_Layoutlist:
      ClearActProblem();
      D.SetDataSourceName(name);
      PrepareLayoutListPicture(name);
      break;
    case gpt_adc:
      // The item must become the current object first, because CheckADCPrepare takes it from the
      // data source and not as a parameter.
      D.SetCurrentADCObject(list.Item(index));
      DOCUMENTS_FindCachedADCDATA(*list.Item(index));
      CheckADCPrepare();
      break;
    case gpt_BarCode:
      ClearActProblem();
      D.SetDataSourceName(name);
      break;
    default:
      // A file is loaded again only when the page names another one.
      if (name == GraphicADCs->LastLoadedFile) break;
      ClearActProblem();
      // The name is noted before loading, so a file that fails is not tried again on every
      // preparation. Its problem text then stays too, since ClearActProblem is skipped along with
      // the load.
      GraphicADCs->LastLoadedFile = name;
      CheckLoadGraphDisplayFile(name);
  }
}

void TGClass_DrawPicture::PrepareLayoutListPicture(std::string_view AName) {
  // An unknown name and an entry that is no picture both give null here and end in the same
  // problem.
  if (auto* picture = dynamic_cast<TGClass_Picture*>(GetLayoutListPictureByName(AName))) {
    // Cleared before preparing, so that an error raised by PreparePicture and recorded by
    // PreparePictureElement is not wiped out afterwards.
    ClearActProblem();
    picture->PreparePicture();
    return;
  }
  SetActProblem(kMsgNoLayoutListImage, GetResourceTextFmt(kMsgNoLayoutListImage, {std::string(AName)}));
}

TPictureFileGate TGClass_DrawPicture::PictureFileGate() {
  TPictureFileGate gate;
  gate.SourceFolder = GetGraphSourceFolder();
  // Without a database the gate has the source folder alone.
  if (const IFrameDatabase* database = GetDATA_FrameDatabase()) gate.DocumentRoots = database->DocumentRoots();
  return gate;
}

void TGClass_DrawPicture::CheckLoadGraphDisplayFile(std::string_view APictureName) {
  TGClass_PictureDataSource* D = DataSource();
  if (D == nullptr || APictureName.empty()) return;
  // Names come from object data filled into macros: only files inside the graphic's folder or
  // the database's document roots are found, anything else is never opened.
  const std::string found = FindPictureDisplayFile(APictureName, PictureFileGate());
  if (found.empty()) {
    SetActProblem(kMsgNoImageFile, GetResourceTextFmt(kMsgNoImageFile, {std::string(APictureName)}));
    return;
  }
  // Errors end here instead of reaching the handlers of PreparePictureElement, which would record
  // the exception's own text as it stands.
  try {
    D->NewPictureFromFile(found);
    Picture()->PreparePicture();
  } catch (const std::exception&) {
    // The file's own name: the text must not tell in which folder the server looked.
    SetActProblem(kImageFileErrorID, GetResourceTextFmt(kImageFileErrorID, {ExtractFileName(found)}));
  }
}

void TGClass_DrawPicture::CheckADCPrepare() {
  TGClass_PictureDataSource* D = DataSource();
  TGClass_DocumentItem* item = D != nullptr ? D->CurrentADCObject() : nullptr;
  if (item == nullptr) return;
  // The print icon setting belongs to the data source and has to be on the item before the
  // database prepares it.
  item->ADC_PRINTICON = D->PrintIcon();
  const IFrameDatabase* database = GetDATA_FrameDatabase();
  if (database == nullptr) return;
  // The old problem goes before the hook and the preparation, so whatever is recorded from here on
  // describes this document.
  ClearActProblem();
  BeforeADCPrepare();
  database->PrepareDocumentForDisplay(*item);
  // Prepared data of type TADCInfo carries a message, which becomes the element's problem. A
  // gpt_adc element is drawn all the same, see DrawsDespiteProblem.
  if (const auto* info = dynamic_cast<const TADCInfo*>(item->ADC_PRDATA()))
    SetActProblem(info->ADC_MsgID, info->ADC_Info);
  // Stored after the preparation, as the counterpart of the cache lookup that
  // PrepareDocumentOfPage makes before it. A result that is only a message is handed to the cache
  // as well.
  DOCUMENTS_CacheADCDATA(*item);
}

void TGClass_DrawPicture::CalcDraw(TDeviceContext* CalcDC) {
  // Only the number is reset. The text stays, because an unchanged file is not loaded again and
  // its failure would otherwise be forgotten.
  if (GraphicADCs) GraphicADCs->ActProblemMsgID = 0;
  PreparePictureElement();
  if (TGClass_Picture* picture = Picture()) picture->PrepareEffects();
  TGClass_GraphicElementar::CalcDraw(CalcDC);
}

// ---- Drawing ----

TColorRef TGClass_DrawPicture::PlaceholderColor() const {
  const TGClass_PictureDataSource* D = DataSource();
  const TGraphPictureType type = D != nullptr ? D->PictureType() : gpt_empty;
  // An element of type gpt_empty is blue only while no problem text exists; with one it falls
  // through to the red of a missing picture. Class data and bar codes are magenta in either case.
  if (type == gpt_empty && (!GraphicADCs || GraphicADCs->ActProblem.empty())) return kEmptyPictureColor;
  return type == gpt_classdata || type == gpt_BarCode ? kDataPictureColor : kMissingPictureColor;
}

bool TGClass_DrawPicture::DrawClassData(TDeviceContext& DrawDC, const TWO_System& World, TGClass_PictureDataSource& D) {
  const std::unique_ptr<IFrameObjectView> object = DATA_GetObjectView();
  if (object == nullptr) return false;
  const TGClass_PictureDrawOptions* options = Picture()->PictureDrawOptions();
  const TGClass_Line* lineStyle = options != nullptr ? options->VarnikObjectLineStyle() : nullptr;
  // The pen is a named local so that the selection lasts until the object has drawn; a temporary
  // would end with this statement. Without a line style a solid pen of width 1 and colour 0 is
  // used.
  const TPenSelection pen(DrawDC, lineStyle != nullptr ? lineStyle->CreatePen(World) : CreatePen({PS_SOLID, 1, 0, {}}));
  const TDocumentRect destination = DocumentRectOf(World.ConWRect(ExtR));
  TDocumentDrawTarget target(DrawDC, destination);
  return object->DrawClassData(D.MacroDataSource(), target, destination);
}

bool TGClass_DrawPicture::DrawBarCodePicture(TDeviceContext& DrawDC, const TWO_System& World,
                                             TGClass_PictureDataSource& D) {
  const std::string text = D.DataSourceName();
  // An empty text is reported as not drawn, which lets DrawToDevice show the placeholder.
  if (text.empty()) return false;
  const TGClass_PictureBarCodeOptions* options = Picture()->PictureBarCodeOptions();
  // Without an options record the code is drawn as EAN-13 with its text, not rotated and in colour
  // 0.
  if (options != nullptr)
    DrawBarCode(DrawDC, World.ConWRect(ExtR), text, options->BarCodeSymbology(), options->ShowText(),
                options->CXRotationAngle(), options->Color());
  else
    DrawBarCode(DrawDC, World.ConWRect(ExtR), text, CodeEAN13, true, ra0, 0);
  return true;
}

void TGClass_DrawPicture::DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                       const TGL_DrawOptions& DrawOpt) {
  if (ParentClass != nullptr || DrawDC == nullptr) return;
  // Reset before anything can fail: an exception skips the assignment below, so the value stays
  // false and the placeholder can follow.
  LastDrawOK = false;
  PreparePictureElement();
  TGClass_Picture* picture = Picture();
  TGClass_PictureDataSource* D = DataSource();
  const TGraphPictureType type = D != nullptr ? D->PictureType() : gpt_empty;
  const bool hasProblem = GraphicADCs && !GraphicADCs->ActProblem.empty();
  // For files and layout list pictures a recorded problem prevents drawing, so a picture left from
  // an earlier page does not appear in place of the missing one.
  if (D != nullptr && (!hasProblem || DrawsDespiteProblem(type))) {
    // Drawing swallows its own errors; the problem text tells what went wrong.
    try {
      if (type == gpt_classdata)
        LastDrawOK = DrawClassData(*DrawDC, World, *D);
      else if (type == gpt_BarCode)
        LastDrawOK = DrawBarCodePicture(*DrawDC, World, *D);
      else
        LastDrawOK = picture->WorldDrawDC(World, *DrawDC, DrawOpt, ExtR);
    } catch (const EVarnikError& e) {
      SetActProblem(e.GDError(), e.what());
    } catch (const std::exception& e) {
      SetActProblem(0, e.what());
    }
  }
  // Reached after a recorded problem, an exception and a drawing call that returned false alike.
  // Whether the placeholder appears then depends on the draw options.
  if (!LastDrawOK && DrawOptionsNoData(DrawOpt)) DrawErrorFaks(*DrawDC, World, PlaceholderColor());
}

// ---- Portal links, frame queries, overlays ----

void TGClass_DrawPicture::CreateElementPictures() {
  const TGClass_Picture* picture = Picture();
  const TGClass_PictureDataSource* D = DataSource();
  if (picture == nullptr || D == nullptr) return;
  // GLLinkParams and FConditionFontColor are the state that PORTAL_GetLinkMap later passes on for
  // the same element.
  PORTAL_CalculateLink(D->MacroDataSource(), picture->PortalLinkObjectIndex(),
                       picture->GLPortalConditionLinks(), {}, GLLinkParams, FConditionFontColor);
}

bool TGClass_DrawPicture::BuildParameterTree(TG_Varnik* PropVarnik, std::int32_t PropID, TGClass_VarnikTree& Tree,
                                             std::string&) {
  const TGClass_PictureDataSource* D = DataSource();
  PORTAL_BuildLinkParameters(DATA_GetObject(), D != nullptr ? D->MacroDataSource() : std::string(), PropVarnik, PropID,
                             Tree);
  return true;
}

void TGClass_DrawPicture::PORTAL_GetLinkMap(const TWO_System& World, TGClass_LinkMapItems& LinkMapItems) {
  const TGClass_Picture* picture = Picture();
  PORTAL_BasicLinkMap(picture != nullptr ? picture->GLPortalConditionLinks() : nullptr, {}, World, LinkMapItems,
                      GLLinkParams, FConditionFontColor);
}

void TGClass_DrawPicture::DATA_HandleFrameQueryNames(std::string_view OldName, std::string_view NewName,
                                                     TStringList& List) {
  TGClass_PictureDataSource* D = DataSource();
  if (D == nullptr) return;
  const std::string source = D->MacroDataSource();
  // Other sources are neither changed nor listed. Renaming A to B turns "-> A" into "-> B", and
  // the list receives the new text with its prefix; an empty OldName only collects.
  if (!source.starts_with(kFrameQueryPrefix)) return;
  // Exactly the old query: "-> AB" is not "-> A" renamed.
  if (!OldName.empty() && source == std::string(kFrameQueryPrefix) + std::string(OldName))
    D->SetMacroDataSource(std::string(kFrameQueryPrefix) + std::string(NewName));
  List.Add(D->MacroDataSource());
}

bool TGClass_DrawPicture::BeforeUserDelete() {
  // The manager is not owned and may be null or of another type; the cast then gives null and the
  // step is skipped.
  if (auto* manager = dynamic_cast<IVarnikEGISOverlayManager*>(FOVLManager)) manager->RemovePictureElement(*this);
  return TGClass_GraphicElementar::BeforeUserDelete();
}

// ---- Scaling ----

void TGClass_DrawPicture::ScaleToPage() {
  SetXPos(0);
  SetYPos(0);
  SetXWide(GetGraphPageFX());
  SetYWide(GetGraphPageFY());
  SetExtention();
  CalcWorldCoord();
}

void TGClass_DrawPicture::ScaleToPortalResolution(std::int32_t PortalW, std::int32_t PortalH) {
  const TGClass_PictureDataSource* D = DataSource();
  std::int32_t width = 0, height = 0;
  if (PortalW == 0 || PortalH == 0 || D == nullptr || !D->GetImageSize(width, height)) return;
  // Each axis is scaled by itself: with a page width of 21000, a portal width of 1000 and an image
  // 200 pixels wide, the element becomes 21000 / 1000 * 200 = 4200 wide. The position is left as
  // it is.
  SetXWide(RoundHalfEvenInt32(double(GetGraphPageFX()) / PortalW * width));
  SetYWide(RoundHalfEvenInt32(double(GetGraphPageFY()) / PortalH * height));
  SetExtention();
  CalcWorldCoord();
}

// ---- Effects: hooks that do nothing, called in the editor's chain ----

void TGClass_DrawPicture::PictureEffectsChanged() {
  // The calls overlap: one pass runs the vignette step twice and the transparency step three
  // times. Each step removes its effect before preparing it, so a repeat starts afresh.
  if (TGClass_Picture* picture = Picture()) picture->PictureEffectsChanged();
  PictureEffectsShadowChanged();
  PictureEffectsColoringChanged();
  PictureEffectsVignetteChanged();
}

void TGClass_DrawPicture::PictureEffectsShadowChanged() {
  if (TGClass_Picture* picture = Picture()) {
    picture->RemovePictureEffectShadow();
    picture->PreparePictureEffectShadow();
  }
}

void TGClass_DrawPicture::PictureEffectsColoringChanged() {
  if (TGClass_Picture* picture = Picture()) {
    picture->RemovePictureEffectColoring();
    picture->PreparePictureEffectColoring();
  }
  PictureEffectsVignetteChanged();
  PictureEffectsTransparencyChanged();
}

void TGClass_DrawPicture::PictureEffectsVignetteChanged() {
  if (TGClass_Picture* picture = Picture()) {
    picture->RemovePictureEffectVignette();
    picture->PreparePictureEffectVignette();
  }
  PictureEffectsTransparencyChanged();
}

void TGClass_DrawPicture::PictureEffectsTransparencyChanged() {
  if (TGClass_Picture* picture = Picture()) {
    picture->RemovePictureEffectTransparency();
    picture->PreparePictureEffectTransparency();
  }
}

void ProvidePictureElementClasses() {
  ProvideVarnikClass(kDrawPictureClassID, TGClass_DrawPicture::StaticVarnikClass(), {.ImageIndex = 47});
  // Item 2 must match PictureIdent, under which InitProperties creates the record and Picture()
  // finds it.
  RegisterVarnikAttributes(TGClass_DrawPicture::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"}, {2, "Picture", "TGClass_Picture"}});
}

}  // namespace varnik
