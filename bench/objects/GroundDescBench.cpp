// Ground descriptions on the log-column path: boreholes of 100 and 1,000 layers, each with one
// ground type of three properties (coded petrography, free text, coded attributes). A layer's
// text through the cached style sheet beside the same text with the sheet compiled anew; all
// layer texts, the layer table and the layer selection (which builds the layer structure per
// call) per borehole size; beside them the style-sheet step alone. The ratios are printed
// after the runs: cached / compiled at most 0.2, and per layer 1,000 / 100 at most 1.3.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ValueLists.h"
#include "core/text/TextCase.h"
#include "model/definitions/GroundDescriptionConfigs.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/grounddesc/GroundDescStyles.h"
#include "objects/grounddesc/GroundDescText.h"
#include "objects/grounddesc/GroundDescXmlNode.h"
#include "objects/grounddesc/GroundDescXslt.h"

namespace varnik {
namespace {

// Builds boreholes from one small dictionary and one configuration, both registered on first use,
// and times the generation of their texts, layer tables and layer selections. The registrations
// run during static initialisation, so main only starts the run and prints the ratios. Property
// ids, dictionary codes and the style sheet have to agree: the configuration declares what the
// boreholes are then filled with. The limit on cached style sheets is shared by the whole process,
// so a benchmark that changes it puts the defaults back before it ends.
constexpr const char* kDescriptor = "GDBENCH";
constexpr std::uint16_t kGroundTypeID = 10;
constexpr std::int64_t kSizes[] = {100, 1000};

// Close to the configurations' own sheets: a key table read through document(''), node-set
// over a variable, one text per property.
const char* const kMainSheet =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\""
    " xmlns:msxsl=\"urn:schemas-microsoft-com:xslt\" xmlns:k=\"urn:keys\" exclude-result-prefixes=\"msxsl k\">"
    "<xsl:output method=\"text\"/>"
    "<k:units><k:u id=\"m\">metre</k:u><k:u id=\"ft\">feet</k:u></k:units>"
    "<xsl:template match=\"/MAINLAYER\">"
    "<xsl:variable name=\"parts\"><xsl:for-each select=\".//CONTENT\"><p><xsl:value-of select=\"@Value\"/></p>"
    "</xsl:for-each></xsl:variable>"
    "<xsl:value-of select=\"@From\"/>-<xsl:value-of select=\"@To\"/> "
    "<xsl:value-of select=\"document('')/*/k:units/k:u[@id=current()/@Unit]\"/>: "
    "<xsl:for-each select=\"msxsl:node-set($parts)/p\"><xsl:if test=\"position() &gt; 1\">, </xsl:if>"
    "<xsl:value-of select=\".\"/></xsl:for-each>.</xsl:template></xsl:stylesheet>";

// Answers for a single configuration and leaves everything else to the base class. It owns that
// configuration, and Prepare fills it completely before handing the object over.
class TBenchConfigs final : public TNoGroundDescriptionConfigs {
 public:
  const IGroundDescriptionConfig* FindUGL(std::string_view ADescriptor) const override {
    // The comparison ignores ASCII case, so "gdbench" is found too; another descriptor gives null.
    // The caller gets a borrowed pointer.
    return SameTextAscii(ADescriptor, kDescriptor) ? Config.get() : nullptr;
  }
  std::unique_ptr<TGClass_UGL_Conf> Config;
};

// A property takes two entries joined by the same id: its definition in the standard, and a link
// in the ground type that uses it. The static casts rely on each collection being asked for
// exactly the class that is cast to.
void AddProperty(TGClass_UGL_Conf_Standard& standard, TGClass_UGL_Conf_GroundType& groundType, std::uint16_t id,
                 const char* name, const char* dictionary) {
  auto* property = static_cast<TGClass_UGL_Conf_Property*>(
      standard.UGL_Conf_Properties()->AddClassToCollection(TGClass_UGL_Conf_Property::StaticVarnikClass()));
  property->SetPropertyID(id);
  property->SetPlainName(name);
  // An empty dictionary name is what the free-text property passes; the two coded properties name
  // "BPETRO".
  property->SetDictionary(dictionary);
  auto* link = static_cast<TGClass_UGL_Conf_PropertyLink*>(
      groundType.UGL_Conf_PropertyLinks()->AddClassToCollection(TGClass_UGL_Conf_PropertyLink::StaticVarnikClass()));
  link->SetPropertyID(id);
}

void Prepare() {
  // The static initialiser runs its body once however often boreholes are built. That matters
  // because the benchmark library may call one benchmark function several times while it looks for
  // an iteration count.
  static const bool done = [] {
    RegisterBenchClassesOnce<TBenchClasses::WithMessagesAndSystemStructures, &ProvideTableClasses,
                             &ProvideCatalogueClasses, &ProvideObjectClasses>();
    CreateSystemDictionaryRegistration();
    auto petro = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    petro->Description()->SetDescriptor("BPETRO");
    petro->Description()->SetDefaultStandard(1);
    // The petrography values below use the comma, both brackets and the hyphen of this set between
    // their codes; "G(u),S", for example, holds the codes G, u and S.
    petro->Description()->SetDelimiters(",()-+");
    petro->TypeParams()->AddTypeParam(1, "Main", 0);
    // These four codes get type 1, the type added just above, while the attribute codes below get
    // none. U and u, T and t, S and s differ only in case, so the two groups must not be merged.
    for (const char* code : {"S", "G", "U", "T"}) petro->Codes()->CODE_Add(code, std::string("long ") + code, "")
                                                       ->CodeTypes()->Types()->AddID(1);
    for (const char* code : {"u", "t", "s"}) petro->Codes()->CODE_Add(code, std::string("attr ") + code, "");
    petro->Codes()->PrepareRuntimes();
    // The move gives the dictionary away, so its codes are added and prepared first; petro is null
    // afterwards.
    SystemDictionaryRegistration()->AddLoadedDictionary(std::move(petro));

    auto configs = std::make_unique<TBenchConfigs>();
    configs->Config = TG_Varnik::CreateRoot<TGClass_UGL_Conf>();
    configs->Config->ConfDescriptor = kDescriptor;
    auto* standard = static_cast<TGClass_UGL_Conf_Standard*>(configs->Config->UGL_Conf_Standards()->AddClassToCollection(
        TGClass_UGL_Conf_Standard::StaticVarnikClass()));
    standard->SetStandardID(1);
    standard->SetName("Bench");
    auto* groundType = static_cast<TGClass_UGL_Conf_GroundType*>(
        standard->UGL_Conf_GroundTypes()->AddClassToCollection(TGClass_UGL_Conf_GroundType::StaticVarnikClass()));
    groundType->SetGroundTypeID(kGroundTypeID);
    // The ids 1, 2 and 3 are the ones NewBorehole writes its values under. Properties 1 and 3
    // share one dictionary.
    AddProperty(*standard, *groundType, 1, "Petro", "BPETRO");
    AddProperty(*standard, *groundType, 2, "Remark", "");
    AddProperty(*standard, *groundType, 3, "Attributes", "BPETRO");
    // Main layers and sublayers get the same text, but its only template matches a MAINLAYER root.
    standard->UGL_Conf_TransStyleSheets()->MainLayerXSL()->SetContent(kMainSheet);
    standard->UGL_Conf_TransStyleSheets()->SubLayerXSL()->SetContent(kMainSheet);
    RegisterGroundDescriptionConfigs(std::move(configs));
    return true;
  }();
  (void)done;
}

const char* const kPetro[] = {"S,U", "G(u),S", "U-T", "T(s,t)"};

std::unique_ptr<TGClass_UGL_Borehole> NewBorehole(std::int64_t layers) {
  Prepare();
  auto borehole = TG_Varnik::CreateRoot<TGClass_UGL_Borehole>();
  // The descriptor and the standard id select the configuration prepared above, through which
  // MainSheet later reaches the style sheet.
  borehole->SampleGD_Config_Descriptor = kDescriptor;
  borehole->SetStandardID(1);
  auto* data = dynamic_cast<TGClass_UGL_LayerData*>(borehole->GetObject(TGClass_UGL_Borehole::LayerDataIdent));
  for (std::int64_t i = 0; i < layers; ++i) {
    // Layers are half a unit thick and added downwards: layer 0 ends at 0.5, layer 99 at 50 and
    // layer 999 at 500.
    TGClass_UGL_Layer* layer = data->AddLayer(0.5 * static_cast<double>(i + 1));
    TGClass_UGL_GroundTypes* types = layer->UGL_Description()->UGL_GroundTypes();
    // Adds a ground type only where the layer has none yet, so that GroundType(0) exists in either
    // case.
    if (types->Count() == 0) types->AddClassToCollection(TGClass_UGL_GroundType::StaticVarnikClass());
    TGClass_UGL_GroundType* type = types->GroundType(0);
    type->SetGroundTypeID(kGroundTypeID);
    auto* values = dynamic_cast<TGClass_UGL_Properties*>(type->UGL_Properties());
    // The four petrography values repeat, so layer 5 gets "G(u),S"; the remark with the layer's
    // number still makes the values of each layer different.
    values->AddProperty(1, kPetro[i % 4]);
    values->AddProperty(2, "layer " + std::to_string(i));
    values->AddProperty(3, "u,t");
  }
  return borehole;
}

// The reference points into the borehole, so the caller has to keep the borehole alive while using
// it.
TGClass_UGL_LayerData& LayerData(TGClass_UGL_Borehole& borehole) {
  return *dynamic_cast<TGClass_UGL_LayerData*>(borehole.GetObject(TGClass_UGL_Borehole::LayerDataIdent));
}

const TGClass_UGL_Conf_TransStyleSheet* MainSheet(const TGClass_UGL_Borehole& borehole) {
  return borehole.UGL_Config_Standard()->UGL_Conf_TransStyleSheets()->MainLayerXSL();
}

void BM_TextCachedSheet(benchmark::State& state) {
  auto borehole = NewBorehole(1);
  TGClass_UGL_Layer& layer = *LayerData(*borehole).Layer(0);
  // With the default limits, later passes can take the compiled sheet from the cache. Looking up
  // the sheet is part of the timed call here and in the uncached counterpart, so it does not
  // favour either.
  for (auto _ : state) benchmark::DoNotOptimize(borehole->XSLGenerateDescription(layer, MainSheet(*borehole), 0));
}
BENCHMARK(BM_TextCachedSheet)->Unit(benchmark::kMicrosecond);

void BM_TextSheetCompiledAnew(benchmark::State& state) {
  auto borehole = NewBorehole(1);
  TGClass_UGL_Layer& layer = *LayerData(*borehole).Layer(0);
  TUGLXsltLimits limits;
  // With room for zero sheets none is kept from one pass to the next, so each pass has to compile.
  limits.MaxCachedSheets = 0;
  SetXsltLimits(limits);
  for (auto _ : state) benchmark::DoNotOptimize(borehole->XSLGenerateDescription(layer, MainSheet(*borehole), 0));
  // Without this reset the benchmarks that run later would also work without a cache.
  SetXsltLimits(TUGLXsltLimits());
}
BENCHMARK(BM_TextSheetCompiledAnew)->Unit(benchmark::kMicrosecond);

// The style-sheet step alone, on the layer's document built once.
void TransformLayer(benchmark::State& state, std::size_t cachedSheets) {
  auto borehole = NewBorehole(1);
  TUGLXMLNode holder("");
  // The layer writes its node below a nameless holder. That child becomes the root of the
  // document, where the sheet's "/MAINLAYER" pattern looks for it.
  LayerData(*borehole).Layer(0)->UGLXML(holder, 0);
  const TUGLXMLDocument document(holder.Child(0));
  // Document and sheet text are fetched before the loop, which leaves only the transformation in
  // the measured time.
  const std::string sheet = MainSheet(*borehole)->Content();
  TUGLXsltLimits limits;
  limits.MaxCachedSheets = cachedSheets;
  SetXsltLimits(limits);
  for (auto _ : state) benchmark::DoNotOptimize(XsltTransform(document, sheet));
  SetXsltLimits(TUGLXsltLimits());
}

// Reads the count from default limits instead of repeating a number, so this run follows a changed
// default.
void BM_TransformCachedSheet(benchmark::State& state) { TransformLayer(state, TUGLXsltLimits().MaxCachedSheets); }
BENCHMARK(BM_TransformCachedSheet)->Unit(benchmark::kMicrosecond);

void BM_TransformSheetCompiledAnew(benchmark::State& state) { TransformLayer(state, 0); }
BENCHMARK(BM_TransformSheetCompiledAnew)->Unit(benchmark::kMicrosecond);

void BM_Texts(benchmark::State& state, std::int64_t layers) {
  auto borehole = NewBorehole(layers);
  for (auto _ : state) borehole->GenerateDescriptionComplete(true);
  CountRecordsPerSecond(state, layers);
}

void BM_LayerTable(benchmark::State& state, std::int64_t layers) {
  auto borehole = NewBorehole(layers);
  for (auto _ : state) {
    // Each pass fills a new, empty table; creating and destroying it is part of the time.
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    LayerData(*borehole).CreateVarnikLayerTable(*table);
    benchmark::DoNotOptimize(table.get());
  }
  CountRecordsPerSecond(state, layers);
}

void BM_LayerSelection(benchmark::State& state, std::int64_t layers) {
  auto borehole = NewBorehole(layers);
  const TGClass_UGL_LayerData& data = LayerData(*borehole);
  // One pass makes a call per layer. If the cost of a call grew with the number of layers, ten
  // times the layers would cost about a hundred times as much, and the ratio per layer would
  // approach 10 instead of 1.
  for (auto _ : state)
    for (std::int32_t i = 0; i < data.LayerCount(); ++i)
      benchmark::DoNotOptimize(borehole->CalulateLayerSelection(data.Layer(i)->Bottom(), "$DEPTHTO$ > 10"));
  CountRecordsPerSecond(state, layers);
}

// The variable exists only so that its initialiser registers the three benchmarks before main
// runs.
const bool GRegistered = [] {
  RegisterForCounts("BM_Texts", &BM_Texts, kSizes);
  RegisterForCounts("BM_LayerTable", &BM_LayerTable, kSizes);
  RegisterForCounts("BM_LayerSelection", &BM_LayerSelection, kSizes);
  return true;
}();

// The time per layer of the large borehole over that of the small one.
double PerLayerRatio(const TBenchTimesReporter& reporter, const std::string& name) {
  // With 60 ms for 1,000 layers and 5 ms for 100, this is 0.06 / 0.05 = 1.2. The sizes are written
  // out here, so they have to change together with kSizes.
  return (reporter.MedianRealTime(name + "/1000") / 1000) / (reporter.MedianRealTime(name + "/100") / 100);
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  return varnik::RunBenchmarks(argc, argv, [](const varnik::TBenchTimesReporter& reporter) {
    varnik::PrintBenchRatio("a text: cached sheet / sheet compiled anew", reporter.MedianRealTime("BM_TextCachedSheet"),
                            reporter.MedianRealTime("BM_TextSheetCompiledAnew"), 0.2);
    varnik::PrintBenchRatio("its transformation: cached / compiled anew",
                            reporter.MedianRealTime("BM_TransformCachedSheet"),
                            reporter.MedianRealTime("BM_TransformSheetCompiledAnew"), 0.2);
    // PerLayerRatio has already divided, so its result is passed over a denominator of 1.0 and
    // compared with 1.3.
    for (const char* name : {"BM_Texts", "BM_LayerTable", "BM_LayerSelection"})
      varnik::PrintBenchRatio((std::string(name) + ": per layer 1,000 / 100").c_str(),
                              varnik::PerLayerRatio(reporter, name), 1.0, 1.3);
  });
}
