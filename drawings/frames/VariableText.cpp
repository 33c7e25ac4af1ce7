// The variable text: the production of its text from the frame's object in two translations
// around the measurement and query macros, the conditional link, the print-page start number and
// the quick-view settings it answers.
#include "drawings/frames/VariableText.h"

#include <array>
#include <exception>
#include <optional>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/RegisteredSlot.h"
#include "core/util/Messages.h"
#include "drawings/frames/VariableElementLists.h"
#include "drawings/layouts/ConditionalLinks.h"
#include "drawings/quickview/QuickViewSelectors.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/TextBundle.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/documents/RtfText.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/location/StructureLookupScope.h"
#include "objects/location/VarnikObject.h"
#include "query/LoadedResults.h"

namespace varnik {

namespace {

constexpr std::int32_t kStartNumberIdent = 1;
// QView_PrepareConfigClass writes these properties, and QView_DoPropChange reads the text back
// under the same number, so both must use the same constants.
constexpr std::int32_t kSelectorTextIdent = 2, kSelectorAsRTFIdent = 3;
// The blank belongs to the prefix, and a frame query's name follows it directly, as in "-> Rooms".
constexpr std::string_view kFrameQueryPrefix = "-> ";
constexpr std::string_view kUnknownText = "?";

// Variable type 3 with these calculation numbers: page numbers, dates and times, print pages,
// lists and scales change from one drawing to the next.
constexpr std::int32_t kRuntimeVarType = 3;
// Kept as text because a variable's calculation number is itself a string and is compared
// character by character; "07" would not match "7".
constexpr std::array<std::string_view, 13> kRuntimeCalcNumbers = {"7",  "8",  "11", "12", "13", "14", "33",
                                                                  "39", "40", "41", "71", "72", "73"};
constexpr std::array<std::string_view, 4> kPageCountMacros = {"%AKTBLATT", "%CURRENTPAGE", "%MAXBLATT",
                                                              "%MAXIMUMPAGE"};

// Both conditions are needed: the numbers have this meaning only together with the variable type
// tested first.
bool IsRuntimeVariable(const TGClass_ObjectTypeVar& Var) {
  if (Var.VarType() != kRuntimeVarType) return false;
  const std::string number = Var.ObjectTypeVarValue();
  for (std::string_view candidate : kRuntimeCalcNumbers)
    if (number == candidate) return true;
  return false;
}

// A template that is one "$" field macro, which without an object has nothing to show in print.
bool IsSingleFieldMacro(std::string_view Text) {
  // "$NAME$" passes; "$A$ $B$" fails, as it holds four dollar signs, and a lone "$" fails the
  // length test, since it would otherwise be its own beginning and end.
  return Text.size() >= 2 && Text.front() == '$' && Text.back() == '$' && CountCharInText(Text, U'$') == 2;
}

// Empty also when an RTF text holds nothing but blanks.
bool IsEmptyResult(std::string_view Text, bool AsRTF) {
  // The two kinds are judged differently: a plain text of blanks counts as content. An RTF text
  // has to be parsed first, because its markup makes the string non-empty even when nothing can be
  // read in it.
  if (!AsRTF) return Text.empty();
  TVarnikRTF rtf;
  rtf.SetRTFString(Text);
  return Trim(rtf.PlainText()).empty();
}

std::string BackslashesToLineBreaks(std::string_view Text) {
  // The backslashes must be replaced before the two control characters are turned into
  // backslashes; in the other order those would become line breaks as well. A text of A,
  // backslash, B, character 0x10 and C ends as A, line break, B, backslash, C.
  std::string result = ReplaceAll(Text, "\\", "\r");
  result = ReplaceAll(result, "\x10", "\\");
  return ReplaceAll(result, "\x11", "\\");
}

}  // namespace

namespace {

// The default does nothing, so until an implementation is registered the measurement macros leave
// the text as it is. The last parameter is the text itself, changed in place.
VARNIK_VALUE_SLOT(MeasurementTextMacrosSlot, TMeasurementTextMacros, "RegisterMeasurementTextMacros",
                  "measurement list (text macros)",
                  [](TG_Varnik&, TGClass_VarnikObject*, const TGClass_Table*, std::string_view, std::string_view,
                     bool, std::int32_t, std::string&) {});

}  // namespace

const TMeasurementTextMacros& MeasurementTextMacros() { return MeasurementTextMacrosSlot().Get(); }

TMeasurementTextMacros RegisterMeasurementTextMacros(TMeasurementTextMacros impl) {
  return MeasurementTextMacrosSlot().Replace(std::move(impl));
}

VARNIK_CLASS_DEFINE(TGClass_DrawVarText, TGClass_DrawText, "TGClass_DrawVarText")

// ---- Items and names ----

void TGClass_DrawVarText::InitProperties() {
  TGClass_DrawText::InitProperties();
  // These two items exist from the start, yet the accessors below can still give null, and the
  // methods that use them allow for it.
  InitVarnikClass<TGClass_GraphicObjectLink>(GraphicObjectLinkIdent, GraphicObjectLinkIdent);
  InitVarnikClass<TGClass_GLConditionLinks>(ConditionLinksIdent, ConditionLinksIdent);
}

void TGClass_DrawVarText::InitRuntime() {
  TGClass_DrawText::InitRuntime();
  GLLinkParams.reset();
  ConditionFontColor = 0;
  // Both records go back to their initial state, so that the first draw or calculation does not
  // take a text for one already produced.
  FDrawProduction = {};
  FCalculatedProduction = {};
}

void TGClass_DrawVarText::FreeRuntime() {
  // What this class holds is let go before the base class frees its own part.
  GLLinkParams.reset();
  FDrawProduction = {};
  FCalculatedProduction = {};
  TGClass_DrawText::FreeRuntime();
}

void TGClass_DrawVarText::AfterInitProperties() {
  TGClass_DrawText::AfterInitProperties();
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawVarText);
}

std::string TGClass_DrawVarText::GetUserClassName() const {
  std::string name = ElementName();
  return name.empty() ? GetResourceText(kMsgVariableText) : name;
}

std::string TGClass_DrawVarText::GetObjName() const { return GetResourceText(kMsgVariableText); }

void TGClass_DrawVarText::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  // The caller's record is reset, so entries it held before are not passed on as this element's.
  clipboardInfo = {};
}

void TGClass_DrawVarText::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  const auto* other = dynamic_cast<const TGClass_DrawVarText*>(clipClass);
  // Another paste option, a clip object of another class and the element itself change nothing,
  // and the base class is not called for them either.
  if (insertOption != tclpo_PasteClass || other == nullptr || other == this) return;
  TGClass_DrawText::ExecutePasteFromClipboard(clipClass, insertOption);
  // Link and conditions are items added by this class, so they are copied here after the base
  // class has taken over its part.
  if (TGClass_GraphicObjectLink* link = GraphicObjectLink()) link->AssignClass(other->GraphicObjectLink());
  if (TGClass_GLConditionLinks* links = ConditionLinks()) links->AssignClass(other->ConditionLinks());
}

std::string TGClass_DrawVarText::TabList_GetInfoHint() const { return VariableElementListHint(); }

void TGClass_DrawVarText::TabList_AddListItems(TG_Varnik* propVarnik, std::int32_t, TStringList& list) {
  // As both pointers can be null, the null test keeps a missing property from matching a missing
  // link.
  if (propVarnik != nullptr && propVarnik == GraphicObjectLink()) AddVariableElementQueryItems(*this, list);
}

bool TGClass_DrawVarText::BuildParameterTree(TG_Varnik* propVarnik, std::int32_t, TGClass_VarnikTree& tree,
                                             std::string& hint) {
  hint = VariableElementListHint();
  // The hint is already set at this point and so reaches the caller with the answer false too.
  // True is given for the text parameters, even when the object has no definitions and the tree
  // stays empty.
  if (propVarnik == nullptr || propVarnik != TextParams()) return false;
  BuildVariableElementObjectParameters(*this, tree);
  return true;
}

TGClass_GraphicObjectLink* TGClass_DrawVarText::GraphicObjectLink() const {
  return ChildAs<TGClass_GraphicObjectLink>(*this, GraphicObjectLinkIdent);
}

TGClass_GLConditionLinks* TGClass_DrawVarText::ConditionLinks() const {
  return ChildAs<TGClass_GLConditionLinks>(*this, ConditionLinksIdent);
}

TGClass_GraphicObjectLink* TGClass_DrawVarText::GetGraphicObjectLink() const { return GraphicObjectLink(); }
TG_Varnik* TGClass_DrawVarText::GetConditionLinks() const { return ConditionLinks(); }

std::string TGClass_DrawVarText::TemplateText() const {
  const TGClass_TextParams* params = TextParams();
  return params != nullptr ? params->Text() : std::string();
}

void TGClass_DrawVarText::SetTemplateText(std::string_view AText) {
  if (TGClass_TextParams* params = TextParams()) params->SetText(AText);
}

bool TGClass_DrawVarText::GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                                       std::int32_t& ObjYEnd) {
  // A width of -1 means that the user gave none and yields 300; a given width such as 250 is
  // passed through.
  ObjXWide = AUserWide == -1 ? 300 : AUserWide;
  ObjYBeg = 0;
  ObjYEnd = 0;
  return true;
}

// ---- Producing the text ----

TColorRef TGClass_DrawVarText::GetConditionFontColor() {
  // The condition's colour counts once link parameters exist; until then the base class decides.
  // GetOutPutText loads ConditionFontColor with the base colour before the condition is worked
  // out, so a condition that sets none keeps the normal colour.
  if (GLLinkParams) return static_cast<TColorRef>(ConditionFontColor);
  return TGClass_DrawText::GetConditionFontColor();
}

// Tells whether a text must be worked out at drawing time, because it names a variable whose value
// can change between calculation and drawing. The cheap tests come first: without a location
// object, a "%" or variables for the object's type the answer is false.
bool TGClass_DrawVarText::MustProduceOnDraw(TG_Varnik* AObject, std::string_view ATemplate) const {
  auto* object = dynamic_cast<TGClass_VarnikObject*>(AObject);
  // Every run-time variable is written "%" + name.
  if (object == nullptr || ATemplate.find('%') == std::string_view::npos) return false;
  const TGClass_ObjectTypeDefinitions* definitions = object->VarnikObjectDefinitions();
  const TGClass_ObjectTypeVars* vars =
      definitions != nullptr ? definitions->FindObjectTypeVars(object->ObjectDescriptor()) : nullptr;
  if (vars == nullptr) return false;
  // Template and names are both put in upper case, so the spelling in the template does not
  // matter. The search finds part of a longer word too: a run-time variable DATE also matches
  // "%DATES", which costs one more production and changes no text by itself.
  const std::string upperTemplate = UpperCaseLocale(ATemplate);
  for (std::int32_t i = 0; i < vars->Count(); ++i) {
    const TGClass_ObjectTypeVar* var = vars->Var(i);
    if (var != nullptr && IsRuntimeVariable(*var) &&
        upperTemplate.find(UpperCaseLocale("%" + var->Descriptor())) != std::string::npos)
      return true;
  }
  return false;
}

// The objects, their types and the template change only with a new calculation; a template
// set in between is worked out again.
bool TGClass_DrawVarText::KeepsTextOnDraw() const {
  // Four conditions hold together: there is a text, its production is on record, it held no
  // run-time variable, and the template is still the one it was made from. A template changed
  // through the quick view fails the last test.
  return !OutPutText.empty() && FDrawProduction.Known && !FDrawProduction.Again &&
         FDrawProduction.Template == TemplateText();
}

void TGClass_DrawVarText::SetUnknownOnScreen() {
  // The question mark fills a place that would otherwise be empty, and the flag marks it as meant
  // for the screen.
  OutPutText = "?";
  OutScreenOnly = true;
}

// The value 0 stands for "no graphic, so no pass". GetOutPutText then neither takes over a kept
// text nor stores one.
std::uint64_t TGClass_DrawVarText::RunningPass() const {
  IVarnikGraphic* graphic = nullptr;
  return GetGraphicInterface(graphic) ? graphic->PassNumber() : 0;
}

// The address serves as a mark for comparison and is not read through. A changed address shows
// that the object now has other definitions, so a text made with the old ones is not reused.
const void* TGClass_DrawVarText::DefinitionsOf(TG_Varnik* AObject) {
  const auto* object = dynamic_cast<const TGClass_VarnikObject*>(AObject);
  return object != nullptr ? object->VarnikObjectDefinitions() : nullptr;
}

// Reuses the text of an earlier call in the same pass. Pass, object, definitions, position and
// template must all agree; if one differs, nothing is changed and the caller produces the text
// itself.
bool TGClass_DrawVarText::TakeCalculatedProduction(std::uint64_t ACalculation, const TG_Varnik* AObject,
                                                   const void* ADefinitions, std::int32_t AObjectIndex,
                                                   const std::string& ATemplate) {
  const TCalculatedProduction& kept = FCalculatedProduction;
  if (ACalculation == 0 || kept.Calculation != ACalculation || kept.Object != AObject ||
      kept.Definitions != ADefinitions || kept.ObjectIndex != AObjectIndex || kept.Template != ATemplate)
    return false;
  OutPutText = kept.Text;
  OutScreenOnly = kept.ScreenOnly;
  ConditionFontColor = kept.ConditionColor;
  // The text can be recorded as needing no production at drawing time, because texts are kept only
  // for templates without "%", and run-time variables are written with one.
  FDrawProduction = {true, false, ATemplate};
  return true;
}

// Calculation and drawing both come through here. A draw first tries to keep the present text, a
// calculation first tries the one kept in this pass. Otherwise the selectors are resolved, the
// text is produced with or without an object, the condition is worked out and the line breaks are
// set, in that order.
void TGClass_DrawVarText::GetOutPutText(bool ForDrawToDevice) {
  if (ForDrawToDevice && KeepsTextOnDraw()) return;
  const TGClass_GraphicObjectLink* link = GraphicObjectLink();
  // The link counts objects from 1 and the frame from 0, so a link to object 3 reads index 2.
  // Without a link the first object is used.
  const std::int32_t objectIndex = (link != nullptr ? link->MFrameObjIndex() : 1) - 1;
  TG_Varnik* framedObject = DATA_GetObject(objectIndex);
  // The database's object stands in for the first position alone; a missing second or third object
  // stays missing, and the text is produced without one.
  TG_Varnik* object = framedObject == nullptr && objectIndex == 0 ? DATA_GetDBVarnikObject() : framedObject;
  const std::string templateText = TemplateText();
  // A "%" macro may give another value at the next call, so such texts are not kept within the
  // pass. Drawing has its own test above.
  const bool keepable = !ForDrawToDevice && templateText.find('%') == std::string::npos;
  const std::uint64_t calculation = keepable ? RunningPass() : 0;
  const void* definitions = calculation != 0 ? DefinitionsOf(object) : nullptr;
  if (TakeCalculatedProduction(calculation, object, definitions, objectIndex, templateText)) return;

  TG_Varnik* database = GetDATA_Database();
  const std::string databaseName = database != nullptr ? database->GetPVString(1) : std::string();
  // The identifiers and the production read the object's definitions many times over.
  std::optional<TStructureLookupScope> lookups;
  // Held in an optional so that the scope can be ended early, before the condition is worked out.
  // It is opened for the frame's own object and not for the one that stands in for it.
  if (const auto* framed = dynamic_cast<const TGClass_VarnikObject*>(framedObject)) lookups.emplace(*framed);
  TGQResultObjectType objectType = tmofot_location;
  std::string objectID, mesPointINVID;
  DATA_GetObjectIdentifiers(objectIndex, objectType, objectID, mesPointINVID);

  const bool again = MustProduceOnDraw(object, templateText);
  // Recorded before the early return below, so that a draw which keeps its text lets the next draw
  // leave at the top of the method. The template is stored as written, before selectors are
  // resolved, because that is what KeepsTextOnDraw compares.
  FDrawProduction = {true, again, templateText};
  if (ForDrawToDevice && !OutPutText.empty() && !again) return;

  OutScreenOnly = false;
  // Set anew for each production, since the colour of an earlier condition would otherwise stay
  // when the condition no longer applies.
  ConditionFontColor = static_cast<std::int32_t>(TGClass_DrawText::GetConditionFontColor());
  // ExpandMeasurementsAndQuery raises this flag when the query fails or gives no answer; it is
  // read below to decide whether the text may be kept.
  FProductionReportedError = false;
  const std::string text = QView_ParseQVSelectors(templateText, AsRTF());
  if (auto* varnikObject = dynamic_cast<TGClass_VarnikObject*>(object))
    ProduceWithObject(*varnikObject, text, databaseName, objectType, objectID, mesPointINVID);
  else
    ProduceWithoutObject(text);
  lookups.reset();
  // The condition sees the text before the final formatting, with its backslashes still in place,
  // and what it changes in the text is formatted along with the rest.
  CalculateConditionLink();
  FinalFormatOutPutText();
  // Emptied first, so a production that may not be kept also removes the one before it. After a
  // reported error the text is worked out again at the next call, which lets the error be reported
  // again.
  FCalculatedProduction = {};
  if (calculation != 0 && !FProductionReportedError)
    FCalculatedProduction = {calculation, object,     definitions,   objectIndex,
                             templateText, OutPutText, OutScreenOnly, ConditionFontColor};
}

// Works in three steps. The first translation fills in the object's data and holds calculations
// back, the measurement and query macros then replace what is left between dollar signs, and the
// second translation computes over the complete text.
void TGClass_DrawVarText::ProduceWithObject(TGClass_VarnikObject& AObject, std::string_view ATemplate,
                                            std::string_view DatabaseName, TGQResultObjectType ObjectType,
                                            std::string_view ObjectID, std::string_view MesPointINVID) {
  const TGClass_TextParams* params = TextParams();
  const std::int32_t translation = params != nullptr ? params->Translation() : 0;
  const TStructureLookupScope lookups(AObject);
  // A translation set in the text parameters wins; 0 leaves the choice to the object's language.
  const std::int32_t language = translation != 0 ? translation : AObject.GetLanguageID();
  // Only "%" macros read the calculated variables, and most texts hold none: they are worked out
  // for the first text of the two passes that holds a "%".
  TLTO_CalculatedLocTypeVars calculatedVars;
  bool variablesAppended = false;
  // Returns the same set for both passes, empty as long as no text with "%" has come by. If the
  // template has none but a value filled in by the first pass does, the set is filled just before
  // the second pass.
  const auto variablesFor = [&](std::string_view AText) {
    if (!variablesAppended && AText.find('%') != std::string_view::npos) {
      INFO_AppendMacroParameters(calculatedVars);
      variablesAppended = true;
    }
    return &calculatedVars;
  };

  // These options apply to both passes. The first adds its two restrictions in the call alone, so
  // they do not reach the copy that the second pass extends.
  TSVO_TransOpts options{to_GKtoSymbol};
  if (params != nullptr && params->IgnoreDBBackSlash()) options.Include(to_DBBackSlashTag);
  if (params != nullptr && params->ReplaceDBBackSlash()) options.Include(to_DBFieldCharSpace);
  if (AsRTF()) options.Include(to_AsRTF);
  const std::string unitSystem = INFO_UnitSystem();
  TVarnikFieldType calcVarType = varnft_Unknown;
  std::string text =
      AObject.TRANSLATE_GeneralData(ATemplate, language, unitSystem, variablesFor(ATemplate), calcVarType,
                                    MesPointINVID, options | TSVO_TransOpts{to_WithOutCalc, to_WithOutOr});
  // An empty result ends the production here: the query is not asked, and the question mark
  // appears.
  if (IsEmptyResult(text, AsRTF())) {
    SetUnknownOnScreen();
    return;
  }
  ExpandMeasurementsAndQuery(AObject, text, language, DatabaseName, ObjectType, ObjectID, MesPointINVID);
  // The macros may have reduced the text to nothing. The translation is then skipped, and the test
  // at the end puts the question mark in.
  if (!text.empty()) {
    // Again over what the first pass and the record macros filled in, so that calculations
    // written around "$" fields compute over their values.
    TSVO_TransOpts second = options;
    second.Include(to_SymboltoGK);
    if (params != nullptr && params->IgnoreUnknownFields()) second.Include(to_IgnoreUnknownFields);
    text = AObject.TRANSLATE_GeneralData(text, language, unitSystem, variablesFor(text), calcVarType, MesPointINVID,
                                         second);
  }
  OutPutText = std::move(text);
  // Tests OutPutText and not the local text, whose content has just been moved away.
  if (IsEmptyResult(OutPutText, AsRTF())) SetUnknownOnScreen();
}

// Changes AText in place, at most in two rounds: the measurement macros without a table for the
// object manager's query, then the macros and the fields of the frame query's result. When a step
// is not possible the text stays as far as it got, and the production goes on with it.
void TGClass_DrawVarText::ExpandMeasurementsAndQuery(TGClass_VarnikObject& AObject, std::string& AText,
                                                     std::int32_t Language, std::string_view DatabaseName,
                                                     TGQResultObjectType ObjectType, std::string_view ObjectID,
                                                     std::string_view MesPointINVID) {
  TG_Varnik* mesData = GetDATA_MesData();
  if (mesData == nullptr) return;
  const TGClass_GraphicObjectLink* link = GraphicObjectLink();
  const std::string queryName = link != nullptr ? link->QueryName() : std::string();
  const TMeasurementTextMacros& macros = MeasurementTextMacros();
  // Only a "$" macro makes the measurement macros load data.
  if (SameTextAscii(queryName, TGClass_GraphicObjectLink::kFrameQueryName) && AText.find('$') != std::string::npos) {
    // Lives to the end of this block, so the suspension covers the loading call and is over before
    // the query part begins its own.
    const TStructureLookupScope::TSuspended loading;
    macros(*mesData, &AObject, nullptr, DatabaseName, MesPointINVID, AsRTF(), Language, AText);
  }
  // Looked at again because the measurement macros may have replaced the last "$" macro; the query
  // is then not needed.
  if (AText.find('$') == std::string::npos || GetDATA_Database() == nullptr) return;
  const TStructureLookupScope::TSuspended querying;
  try {
    TG_Varnik* query = DATA_GetSourceQuery(queryName);
    TLoadedSingleQueryResult* result =
        query != nullptr ? DATA_FrameQueryResultNeeded(*query, ObjectType, ObjectID, nullptr, false) : nullptr;
    if (result == nullptr || result->ResultTable == nullptr) {
      // A query without an answer may have reported why: asked again by the next caller.
      if (query != nullptr) FProductionReportedError = true;
      return;
    }
    const TGClass_Table& table = *result->ResultTable;
    // The measurement macros come before the record's fields, this time with the query's table, so
    // that they still find their macros in the text.
    macros(*mesData, &AObject, &table, DatabaseName, MesPointINVID, AsRTF(), Language, AText);
    std::unique_ptr<TGClass_Record> emptyRecord;
    // A text shows the first record alone, while the variable picture goes through the whole
    // table. A result without records gets an empty record, so that the translation still runs
    // over the fields with the table's structure.
    TGClass_Record* record = table.RecordCount() > 0 ? table.GetRecord(0) : nullptr;
    if (record == nullptr) {
      // emptyRecord is declared outside this block and owns the record, which keeps the plain
      // pointer valid until the translation below has finished.
      emptyRecord = TG_Varnik::CreateRoot<TGClass_Record>();
      record = emptyRecord.get();
    }
    TSVO_TransOpts options{to_UseChar13, to_GKtoSymbol};
    if (AsRTF()) options.Include(to_AsRTF);
    const TGClass_TextParams* params = TextParams();
    if (params != nullptr && params->IgnoreUnknownFields()) options.Include(to_IgnoreUnknownFields);
    AText = AObject.TRANSLATE_RecordData(AText, Language, INFO_UnitSystem(), record, table.TableStructure(), options);
  } catch (const std::exception& error) {
    // The text stays as far as it was expanded; the graphic reports the problem.
    INFO_AddGraphicException(error);
    // Keeps the half-expanded text from being stored for the rest of the pass.
    FProductionReportedError = true;
  }
}

void TGClass_DrawVarText::ProduceWithoutObject(std::string_view ATemplate) {
  if (ATemplate.empty()) {
    SetUnknownOnScreen();
    return;
  }
  // A multi-object frame that has objects, but none at this position.
  if (INFO_IsPartOfMFrame() && (GetDATA_ObjectCount() > 0 || DATA_GetDBVarnikObject() != nullptr)) {
    SetUnknownOnScreen();
    return;
  }
  OutPutText.assign(ATemplate);
  // A template of just "$NAME$" is marked for the screen only, while "Plan $NAME$" is not, as it
  // has words of its own to show.
  OutScreenOnly = IsSingleFieldMacro(ATemplate);
}

void TGClass_DrawVarText::CalculateConditionLink() {
  if (!PortalEnabled()) return;
  const TGClass_GraphicObjectLink* link = GraphicObjectLink();
  // Without a link the call gets an empty query name and object 1, matching the first position
  // GetOutPutText uses. The text, the link parameters and the colour are handed over together, and
  // GetConditionFontColor later reads the latter two.
  PORTAL_CalculateLink(link != nullptr ? link->QueryName() : std::string(), link != nullptr ? link->MFrameObjIndex() : 1,
                       ConditionLinks(), OutPutText, GLLinkParams, ConditionFontColor);
}

// Runs last, because a backslash stands for a line break up to this point and the macros and the
// condition work on that form. A plain text gets a carriage return; an RTF text is changed through
// its parser, so that the backslashes of the markup itself are not touched.
void TGClass_DrawVarText::FinalFormatOutPutText() {
  if (!AsRTF()) {
    OutPutText = BackslashesToLineBreaks(OutPutText);
    return;
  }
  TVarnikRTF rtf;
  rtf.SetRTFString(OutPutText);
  // Tested once more because the condition has been worked out since the last test; a blank RTF
  // text becomes a question mark here as well.
  if (Trim(rtf.PlainText()).empty()) rtf.SetPlainText(kUnknownText);
  // Same order as for plain text: line breaks first, then the two control characters that stand
  // for real backslashes.
  rtf.ReplaceAll("\\", "\r\n");
  rtf.ReplaceAll("\x10", "\\");
  rtf.ReplaceAll("\x11", "\\");
  OutPutText = rtf.RTFString();
}

// ---- Page macros ----

bool TGClass_DrawVarText::INFO_HasPageCountMakros() {
  const std::string templateText = TemplateText();
  // The macro is the first argument and the searched text the second. One macro found is enough.
  for (std::string_view macro : kPageCountMacros)
    if (ContainsTextIgnoreCase(macro, templateText)) return true;
  return false;
}

// Reads or writes the start number behind the "@" of the print-page macro. From "$%PRNBLATT@5$"
// reading gives 5, and writing 12 makes it "$%PRNBLATT@12$". Writing 3 into "$%PRNPAGE$" adds the
// missing "@" and gives "$%PRNPAGE@3$". A template without the macro between dollar signs stays
// unchanged.
void TGClass_DrawVarText::GetSetPrnActPage(std::int32_t& APrnActPage, bool GetIt) {
  // Set before the search, so that the early returns below leave a reader with page 1.
  if (GetIt) APrnActPage = 1;
  const std::string templateText = TemplateText();
  // ASCII upper case keeps every byte position of the template.
  const std::string upper = UpperCaseAscii(templateText);
  std::string_view macro;
  if (upper.find("%PRNBLATT") != std::string::npos)
    macro = "%PRNBLATT";
  else if (upper.find("%PRNPAGE") != std::string::npos)
    macro = "%PRNPAGE";
  else
    return;
  // The macro must follow the dollar sign directly. A "%PRNPAGE" standing elsewhere in the text
  // has no place for a number and is passed over.
  const std::size_t opening = upper.find("$" + std::string(macro));
  if (opening == std::string::npos) return;
  const std::size_t closing = upper.find('$', opening + 1);
  if (closing == std::string::npos) return;
  // Searched backwards from the closing dollar sign and accepted only behind the opening one, so
  // the "@" in "A@B $%PRNPAGE$" is not taken for the macro's.
  const std::size_t at = upper.rfind('@', closing);
  const bool hasAt = at != std::string::npos && at > opening;
  if (GetIt) {
    if (!hasAt) return;
    const std::string_view digits = std::string_view(templateText).substr(at + 1, closing - at - 1);
    // Text behind the "@" that is not a whole number counts as page 1.
    APrnActPage = IsIntegerText(digits) ? TextToIntOrZero(digits) : 1;
    return;
  }
  const std::string_view whole(templateText);
  // Everything up to and including the "@" is kept, or up to the closing dollar sign when there is
  // none. The old digits fall away, and the rest of the template from the closing sign on is added
  // unchanged.
  const std::size_t keptUpTo = hasAt ? at + 1 : closing;
  std::string changed(whole.substr(0, keptUpTo));
  if (!hasAt) changed += '@';
  changed += std::to_string(APrnActPage);
  changed += whole.substr(closing);
  SetTemplateText(changed);
}

// ---- Quick view ----

namespace {

bool HasPrintPageMacro(std::string_view ATemplate) {
  return ContainsTextIgnoreCase("%PRNBLATT", ATemplate) || ContainsTextIgnoreCase("%PRNPAGE", ATemplate);
}

// A text setting changes only the element its run-time reference names; nothing in the server
// sets that reference, so a setting built from a stored graphic changes no element.
bool SelectorRefersTo(const TG_Varnik& Config, const TGClass_GraphicElementar& AElement) {
  // Looks through the setting's direct items; empty places and items of other classes are skipped.
  // The reference is compared by address, so an equal copy of the element does not count.
  for (std::int32_t i = 0; i < Config.Count(); ++i) {
    TG_Object* item = Config.At(i);
    const auto* reference = item != nullptr ? dynamic_cast<const TGClass_QVC_ElementReference*>(item->AsVarnik()) : nullptr;
    if (reference != nullptr && reference->ElementarReference == &AElement) return true;
  }
  return false;
}

}  // namespace

// Accepts the start number when the template holds a print-page macro, and the text setting when
// the parameters allow it. Other settings get null here and are not passed to the base class.
TGClass_GraphicElementar* TGClass_DrawVarText::QView_IAmQVClassHandler(TG_Varnik& Config) {
  const std::uint16_t classID = Config.GetVarnikClassRegGUID();
  if (classID == kQVC_PrintPageStartNumberClassID && HasPrintPageMacro(TemplateText())) return this;
  const TGClass_TextParams* params = TextParams();
  if (classID == kQVC_TextSelElementClassID && params != nullptr && params->AllowQuickConfig()) return this;
  return nullptr;
}

bool TGClass_DrawVarText::QView_PrepareConfigClass(TG_Varnik& Config) {
  const std::uint16_t classID = Config.GetVarnikClassRegGUID();
  if (classID == kQVC_PrintPageStartNumberClassID) {
    std::int32_t startNumber = 1;
    // Reads the number through the same method that later writes it, so the setting opens with 1
    // when the macro carries no number.
    GetSetPrnActPage(startNumber, true);
    Config.SetPVWord16(kStartNumberIdent, static_cast<std::uint16_t>(startNumber));
    return true;
  }
  // Stricter than the handler test above: the setting must also refer to this very element, or
  // false is returned and nothing is filled in.
  if (classID == kQVC_TextSelElementClassID && SelectorRefersTo(Config, *this)) {
    Config.SetPVString(kSelectorTextIdent, TemplateText());
    Config.SetPVBoolean(kSelectorAsRTFIdent, AsRTF());
    return true;
  }
  return false;
}

void TGClass_DrawVarText::QView_DoPropChange(TG_Varnik& Config, std::int32_t) {
  const std::uint16_t classID = Config.GetVarnikClassRegGUID();
  if (classID == kQVC_PrintPageStartNumberClassID) {
    // A setting read without its number (a class not built) would write page 0.
    if (Config.FindProperty(kStartNumberIdent) == nullptr) return;
    std::int32_t startNumber = Config.GetPVWord16(kStartNumberIdent);
    GetSetPrnActPage(startNumber, false);
  } else if (classID == kQVC_TextSelElementClassID && SelectorRefersTo(Config, *this)) {
    // The template is replaced and not the shown text, so KeepsTextOnDraw no longer matches and
    // the text is produced again.
    SetTemplateText(Config.GetPVString(kSelectorTextIdent));
  } else {
    return;
  }
  // Reached only by the two branches that handled the setting. The new template has to be
  // calculated before the element is redrawn.
  PropertyChangeCalcDrawPictDC();
  PropertyChangeRedraw(this);
}

// The two arguments are not looked at: the answer depends on whether the element has selector
// content, not on which selector changed.
bool TGClass_DrawVarText::QView_SelectorParamChange(std::string_view, std::string_view) { return HasSelectorContent; }

// ---- Portal and frame queries ----

void TGClass_DrawVarText::PORTAL_GetLinkMap(const TWO_System& World, TGClass_LinkMapItems& LinkMapItems) {
  PORTAL_BasicLinkMap(ConditionLinks(), TemplateText(), World, LinkMapItems, GLLinkParams, ConditionFontColor);
}

// Renames a query in the link and collects the names in use. With OldName "Rooms" and NewName
// "Areas" a link to "-> Rooms" becomes "-> Areas" and that name is added to the list. An empty
// OldName just collects.
void TGClass_DrawVarText::DATA_HandleFrameQueryNames(std::string_view OldName, std::string_view NewName,
                                                     TStringList& List) {
  TGClass_GraphicObjectLink* link = GraphicObjectLink();
  if (link == nullptr) return;
  const std::string queryName = link->QueryName();
  // The object manager's query has no blank behind its arrow and so is not taken for a frame
  // query: it is neither renamed nor listed.
  if (!queryName.starts_with(kFrameQueryPrefix)) return;
  if (!OldName.empty() && queryName == std::string(kFrameQueryPrefix) + std::string(OldName))
    link->SetQueryName(std::string(kFrameQueryPrefix) + std::string(NewName));
  // Read from the link again, because the local copy still holds the name from before the
  // renaming.
  List.Add(link->QueryName());
}

void ProvideVariableTextClasses() {
  ProvideVarnikClass(kDrawVarTextClassID, TGClass_DrawVarText::StaticVarnikClass(),
                     {.ImageIndex = 22, .HelpClassID = 1111});
  // The numbers are the items' places in the stored element; the link and the conditions must keep
  // the numbers under which InitProperties creates them.
  RegisterVarnikAttributes(TGClass_DrawVarText::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"},
                            {2, "TextO", "TGClass_TextOut"},
                            {3, "GraphicObjectLink", "TGClass_GraphicObjectLink"},
                            {4, "ConditionLinks", "TGClass_GLConditionLinks"},
                            {5, "TextRenderOptions", "TGClass_GLTextRenderOptions"}});
}

}  // namespace varnik
