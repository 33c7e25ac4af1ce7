// The variable picture: the choice of its picture from the macro, the frame's object and the
// frame query's records; problems go to the picture's problem text and are never raised.
#include "drawings/frames/VariablePicture.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "drawings/frames/VariableElementLists.h"
#include "database/model/DocumentStore.h"
#include "graphics/elements/ElementDocumentPictures.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/pictures/PictureRecords.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "query/LoadedResults.h"

namespace varnik {

namespace {

// GetProblemInfo compares the stored message number with this one: a match offers the choice of a
// display function, while other numbers lead to the advice to check the data source.
constexpr std::int32_t kProblemNeedsDisplayFunction = 2861;
constexpr std::string_view kMapMacro = "Map";
// EGIS_AssignMap writes the document's number straight behind this prefix, so the document with ID
// 57 gives the macro "%ADC_ID=57".
constexpr std::string_view kDocumentIDMacro = "%ADC_ID=";

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_DrawVarPicture, TGClass_DrawPicture, "TGClass_DrawVarPicture")

TGClass_DrawVarPicture::TGClass_DrawVarPicture() = default;
// Defined here and not in the header, because the header only forward-declares TVarnikStream and
// the unique_ptr to it needs the complete type to delete its object.
TGClass_DrawVarPicture::~TGClass_DrawVarPicture() = default;

void TGClass_DrawVarPicture::InitProperties() {
  TGClass_DrawPicture::InitProperties();
  // The layout's class is looked up in the registry by its class ID, which lets this library
  // create the item without including a header of the maps.
  InitVarnikClass(RegisteredClassOf(kEGIS_MapLayoutClassID), EGISMapLayoutIdent, 0);
}

void TGClass_DrawVarPicture::AfterInitProperties() {
  TGClass_DrawPicture::AfterInitProperties();
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawVarPicture);
}

// Must be paired with AfterTGStore, which puts back what is taken out here. In between, the data
// source reports an empty picture type and its stream holds nothing, so the produced picture is
// not written with the element.
void TGClass_DrawVarPicture::BeforeTGStore() {
  TGClass_DrawPicture::BeforeTGStore();
  TGClass_PictureDataSource* D = DataSource();
  if (D == nullptr) return;
  OriginalPictureType = D->PictureType();
  // Dropped before the test for data, so that a picture without a stream leaves null here and
  // AfterTGStore cannot put back bytes kept from an earlier store.
  OriginalPictureData.reset();
  if (TVarnikStream* data = D->PictureData()) {
    OriginalPictureData = std::make_unique<TVarnikStream>();
    OriginalPictureData->CopyFrom(*data);
    // Cleared after the copy was taken; the other way round there would be nothing left to
    // restore.
    data->Clear();
  }
  D->SetPictureType(gpt_empty);
}

// Undoes BeforeTGStore in reverse: type and data come back first and the base runs last, as the
// base ran first there. Without a data source the copy is still released.
void TGClass_DrawVarPicture::AfterTGStore() {
  if (TGClass_PictureDataSource* D = DataSource()) {
    D->SetPictureType(OriginalPictureType);
    if (TVarnikStream* data = D->PictureData(); data != nullptr && OriginalPictureData != nullptr)
      data->CopyFrom(*OriginalPictureData);
  }
  OriginalPictureData.reset();
  TGClass_DrawPicture::AfterTGStore();
}

std::string TGClass_DrawVarPicture::GetUserClassName() const {
  std::string name = ElementName();
  return name.empty() ? GetResourceText(kMsgVariableImage) : name;
}

std::string TGClass_DrawVarPicture::GetObjName() const { return GetResourceText(kMsgVariableImage); }

std::string TGClass_DrawVarPicture::TabList_GetInfoHint() const { return VariableElementListHint(); }

void TGClass_DrawVarPicture::TabList_AddListItems(TG_Varnik* propVarnik, std::int32_t, TStringList& list) {
  // The null test is needed besides the comparison: DataSource() can be null as well, and two null
  // pointers would count as a match.
  if (propVarnik == nullptr || propVarnik != DataSource()) return;
  TabList_AddListItem(list, "(" + GetResourceText(kMsgAutomatic) + ")", 0);
  AddVariableElementQueryItems(*this, list);
}

// The hint is filled before the property is checked, so the caller receives it even when the
// answer is false. True means that the property is the picture's data source; the tree can still
// be empty, since a named query leaves the object's parameters out.
bool TGClass_DrawVarPicture::BuildParameterTree(TG_Varnik* propVarnik, std::int32_t, TGClass_VarnikTree& tree,
                                                std::string& hint) {
  hint = VariableElementListHint();
  const TGClass_PictureDataSource* D = DataSource();
  if (propVarnik == nullptr || propVarnik != D) return false;
  if (D->MacroDataSource().empty()) BuildVariableElementObjectParameters(*this, tree);
  return true;
}

TG_Varnik* TGClass_DrawVarPicture::GetEGISMapLayout() const { return ChildOf(*this, EGISMapLayoutIdent); }

// Calls the version of TGClass_GraphicElementar by name, past the direct base class. A problem
// text of the picture then overwrites what that call reported; without a database, or with an
// empty text, the earlier report stands.
void TGClass_DrawVarPicture::GetProblemInfo(TGL_ProblemInfo& ProblemInfo) {
  TGClass_GraphicElementar::GetProblemInfo(ProblemInfo);
  if (GetDATA_Database() == nullptr || !GraphicADCs || GraphicADCs->ActProblem.empty()) return;
  ProblemInfo.TheProblem = 1;
  ProblemInfo.TheProblemStr = GraphicADCs->ActProblem;
  ProblemInfo.TheLoesung = GraphicADCs->ActProblemMsgID == kProblemNeedsDisplayFunction ? kMsgChooseDisplayFunction
                                                                                          : kMsgCheckDataSource;
}

// ---- Choosing the picture ----

void TGClass_DrawVarPicture::SetProblem(std::uint16_t AMessageID, std::string_view AName) {
  if (!GraphicADCs) return;
  // The number is kept beside the finished text, so that GetProblemInfo can choose a solution
  // without comparing translated strings.
  GraphicADCs->ActProblemMsgID = AMessageID;
  GraphicADCs->ActProblem = GetResourceTextFmt(AMessageID, {std::string(AName)});
}

void TGClass_DrawVarPicture::ClearElementPictures() {
  if (TGClass_PictureDataSource* D = DataSource()) D->ClearPicture();
  if (GraphicADCs) GraphicADCs->Clear();
}

// Starts from a cleared state and then takes one of three ways. Class data needs no macro and ends
// at once. A macro without a data source gives one name through CreateFromName. A macro with a
// data source gives one name per record through CreateFromQueryRecords. An empty macro leaves the
// picture cleared.
void TGClass_DrawVarPicture::CreateElementPictures() {
  ClearElementPictures();
  TGClass_PictureDataSource* D = DataSource();
  if (D == nullptr || !GraphicADCs) return;
  if (D->VarPictureSource() == gvps_classdata) {
    // Class data without a named data source keeps the state that ClearElementPictures left, as
    // there is nothing to read it from.
    if (!D->MacroDataSource().empty()) D->SetPictureType(gpt_classdata);
    return;
  }
  const std::string macro = D->PictureSourceMacro();
  if (macro.empty()) return;
  TG_Varnik* object = DATA_GetObject();
  auto* varnikObject = dynamic_cast<TGClass_VarnikObject*>(object);
  // A language set on the data source wins, and 0 stands for "not set". With 0 and an object whose
  // language is 2 the translation uses 2; with 0 and no location object it stays 0.
  const std::int32_t language =
      D->MacroTRC() != 0 || varnikObject == nullptr ? D->MacroTRC() : varnikObject->GetLanguageID();
  if (D->MacroDataSource().empty()) {
    // The current unit system, as every other translation here; the frame's measuring point
    // stands for the object's data.
    TVarnikFieldType valueType = varnft_Unknown;
    // Without a location object there is nothing to translate against, so the macro text itself
    // serves as the name: a macro that is a plain file name still finds its picture.
    const std::string name = varnikObject != nullptr
                                 ? varnikObject->TRANSLATE_GeneralData(macro, language, INFO_UnitSystem(), nullptr,
                                                                       valueType, DATA_GetMesPointINVID(), {})
                                 : macro;
    CreateFromName(*D, name);
    return;
  }
  if (GetDATA_Database() == nullptr) return;
  // The document objects are prepared once here, ahead of the loop over the records, because
  // AddRecordPicture relies on them and does not prepare them itself. A failure ends the choice
  // before the query is asked.
  if (D->VarPictureSource() == gvps_adc && !DOCUMENTS_PrepareADCObjects(D->PictureADCLink(), *GraphicADCs)) return;
  CreateFromQueryRecords(*D, macro, varnikObject, language);
}

// Expects GraphicADCs to be set, which CreateElementPictures has checked. The cases that break out
// of the switch go on to the base class, which builds the picture from what was set here; the
// returns skip that step.
void TGClass_DrawVarPicture::CreateFromName(TGClass_PictureDataSource& D, std::string_view AName) {
  switch (D.VarPictureSource()) {
    case gvps_file:
      CheckLoadGraphDisplayFile(AName);
      break;
    case gvps_layoutlist:
      D.SetDataSourceName(AName);
      D.SetPictureType(gpt_Layoutlist);
      break;
    case gvps_adc:
      D.SetPictureType(gpt_adc);
      if (!DOCUMENTS_PrepareADCObjects(D.PictureADCLink(), *GraphicADCs)) return;
      // Cleared again once a found document is prepared for drawing.
      SetProblem(kMsgNoDocument, AName);
      // The previous document is let go before the list for the new name is prepared, so that a
      // name without a document does not go on showing the old one.
      D.ClearADCObject();
      DOCUMENTS_PrepareADCList(AName, *GraphicADCs);
      break;
    case gvps_BarCode:
      D.SetDataSourceName(AName);
      D.SetPictureType(gpt_BarCode);
      break;
    default:
      // Leaves without calling the base class: a source kind not handled above has set nothing
      // that a picture could be built from.
      return;
  }
  TGClass_DrawPicture::CreateElementPictures();
}

// Runs in a fixed order: find the object's identifier, get the query's result for it, turn its
// records into list entries, add the documents of other owners, and at the end let the base class
// build the pictures from the complete list.
void TGClass_DrawVarPicture::CreateFromQueryRecords(TGClass_PictureDataSource& D, std::string_view AMacro,
                                                    TG_Varnik* AObject, std::int32_t ALanguage) {
  TGQResultObjectType objectType = tmofot_location;
  std::string objectID;
  DATA_GetObjectIdentifier(0, objectType, objectID);
  TG_Varnik* query = DATA_GetSourceQuery(D.MacroDataSource());
  // A data source name that leads to no query gives a null result, which is then handled like a
  // query without an answer.
  TLoadedSingleQueryResult* result =
      query != nullptr ? DATA_FrameQueryResultNeeded(*query, objectType, objectID, nullptr, false) : nullptr;
  // Set in advance, so that it stands when the loop below finds no record to work on. With stored
  // documents, the first record replaces it by the message that names the missing document.
  SetProblem(kMsgQueryHasNoResults, {});
  const TGClass_Table* table = result != nullptr ? result->ResultTable.get() : nullptr;
  auto* varnikObject = dynamic_cast<TGClass_VarnikObject*>(AObject);
  if (table != nullptr) {
    const std::string unitSystem = INFO_UnitSystem();
    // One name per record, in the order of the table. Without a location object the macro is
    // passed on untranslated, so three records call AddRecordPicture three times with the same
    // text.
    for (std::int32_t i = 0; i < table->RecordCount(); ++i) {
      const std::string name =
          varnikObject != nullptr ? varnikObject->TRANSLATE_RecordData(AMacro, ALanguage, unitSystem, table->GetRecord(i),
                                                                       table->TableStructure(), {})
                                  : std::string(AMacro);
      AddRecordPicture(D, name);
    }
  }
  // Has to come before the base call, which otherwise would work on a list still lacking these
  // documents.
  ReadForeignDocuments();
  TGClass_DrawPicture::CreateElementPictures();
}

// Unlike CreateFromName, which sets one data source name, this collects names in the document
// list, so that several records can give several pages. It must not call the base class itself, as
// the caller does so once after the last record.
void TGClass_DrawVarPicture::AddRecordPicture(TGClass_PictureDataSource& D, std::string_view AName) {
  TGClass_DocumentItems& list = *GraphicADCs->ADCList;
  switch (D.VarPictureSource()) {
    case gvps_file:
      list.AddDocumentName(AName);
      break;
    case gvps_layoutlist:
      D.SetPictureType(gpt_Layoutlist);
      list.AddDocumentName(AName);
      break;
    case gvps_adc:
      D.SetPictureType(gpt_adc);
      // Replaces the message of the record before, so while the problem stays set it names the
      // latest document looked for.
      SetProblem(kMsgNoDocument, AName);
      D.ClearADCObject();
      DOCUMENTS_PrepareADCList(AName, *GraphicADCs);
      break;
    case gvps_BarCode:
      D.SetPictureType(gpt_BarCode);
      list.AddDocumentName(AName);
      break;
    default:
      break;
  }
}

// Documents named by ID that belong to another owner are read from the database at the end.
void TGClass_DrawVarPicture::ReadForeignDocuments() {
  // The list is filled while the records are worked through; when it is empty the database is not
  // asked at all.
  if (GraphicADCs->ForeignADCIDs.Count() == 0) return;
  auto* database = dynamic_cast<TGClass_Database*>(GetDATA_Database());
  if (database == nullptr) return;
  try {
    TDocumentStore(*database).DOCUMENTS_ReadDocumentItems(GraphicADCs->ForeignADCIDs, *GraphicADCs->ADCList);
  } catch (const EVarnikError& error) {
    // The error ends here as the picture's problem, number and text together, and the caller goes
    // on to build the pictures from the documents already in the list.
    GraphicADCs->ActProblemMsgID = error.GDError();
    GraphicADCs->ActProblem = error.what();
  }
}

// One page for an entry of the document list, so a query that gave four names makes four pages.
// Without a list the count is 0, not 1.
std::int32_t TGClass_DrawVarPicture::CALC_GetPageCount() {
  return GraphicADCs && GraphicADCs->ADCList != nullptr ? GraphicADCs->ADCList->Count() : 0;
}

// Builds the picture anew only when it shows stored documents and the change came from the
// element's own database. The null test on DataBase keeps an element without a database from
// matching a null argument. True tells the caller that the picture was rebuilt.
bool TGClass_DrawVarPicture::DOCUMENTS_ADCDataChanged(TG_Varnik* DataBase) {
  const TGClass_PictureDataSource* D = DataSource();
  if (D == nullptr || D->PictureType() != gpt_adc || DataBase == nullptr || DataBase != GetDATA_Database())
    return false;
  CreateElementPictures();
  return true;
}

// Replaces the general macro "Map" by one fixed document. With MapLinkType 5 and a document ID of
// 812 the link becomes gpadcl_location and the macro "%ADC_ID=812". The macro then no longer
// equals "Map", so a second call answers false and keeps the first choice.
bool TGClass_DrawVarPicture::EGIS_AssignMap(TG_Varnik* MapADC, std::int32_t MapLinkType) {
  TGClass_PictureDataSource* D = DataSource();
  const auto* document = dynamic_cast<const TGClass_DocumentItem*>(MapADC);
  // Both kinds are tested because they can differ: PictureType is what the last production set and
  // is emptied by clearing, while VarPictureSource is the source the production chooses by.
  if (D == nullptr || document == nullptr || D->PictureType() != gpt_adc || D->VarPictureSource() != gvps_adc ||
      !SameTextAscii(D->PictureSourceMacro(), kMapMacro))
    return false;
  switch (MapLinkType) {
    case 4: D->SetPictureADCLink(gpadcl_project); break;
    case 5: D->SetPictureADCLink(gpadcl_location); break;
    case 6: D->SetPictureADCLink(gpadcl_invid); break;
    // Link types other than 4, 5 and 6 fall back to the database as the owner of the document.
    default: D->SetPictureADCLink(gpadcl_database);
  }
  D->SetPictureSourceMacro(std::string(kDocumentIDMacro) + std::to_string(document->ADC_ID()));
  return true;
}

void ProvideVariablePictureClasses() {
  ProvideVarnikClass(kDrawVarPictureClassID, TGClass_DrawVarPicture::StaticVarnikClass(), {.ImageIndex = 48});
  // Number 4 has to agree with EGISMapLayoutIdent, under which InitProperties creates the map
  // layout and GetEGISMapLayout finds it.
  RegisterVarnikAttributes(TGClass_DrawVarPicture::StaticVarnikClass(), {{1, "Basic", "TGClass_GraphicBasic"},
                                                                       {2, "Picture", "TGClass_Picture"},
                                                                       {4, "EGISMapLayout", "TGClass_EGIS_MapLayout"}});
}

}  // namespace varnik
