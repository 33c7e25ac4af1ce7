// The SEP3 test dictionaries as the converter's whole runs need them: every field dictionary of
// the prefix table, each with a few codes of the type names the entries of other fields look for,
// a genesis and a colour code, a lime grade the petrography also has, and a converter on them.
#pragma once

#include <memory>
#include <string>

#include "catalogues/sep3/ObjectConversion.h"
#include "catalogues/sep3/SEP1Converter.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "catalogues/tests/support/SEP3TestDictionaries.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "model/tests/support/TestDefinitions.h"

namespace varnik {

class TSEP1ConverterTestBase : public TDefinitionsTest, public TSEP3TestDictionaries {
 protected:
  explicit TSEP1ConverterTestBase(std::string_view prefix) : TDefinitionsTest(prefix, &ProvideDictionaryClasses) {
    tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
    tree->SetDictionaries(&loaded);
    // The runs repair by the syntax check: it needs its main components.
    AddSyntaxCheckTypes();
    petro->TypeParams()->AddTypeParam(29, "PetH_", 0);
    petro->TypeParams()->AddTypeParam(95, "Ergaenz_", 0);
    Code(petro, "S", "sand", 29);
    Code(petro, "Lc", "loam", 29);
    Code(petro, "h", "humic", 1);
    Code(petro, "KA", "no description", 1);
    Code(petro, "kc", "petrography code named as a lime grade", 1);
    Code(petro, "eg", "supplement", 95);
    // The class code a sub-layer without a main rock gets: a main component taking attributes.
    TGClass_DictionaryCode* unknownClass = Code(petro, "UE", "other class", 10);
    unknownClass->CodeTypes()->Attributes()->AddID(1);
    petro->Codes()->PrepareRuntimes();
    // "lg", the code the converter gives a part of the layer by depths, is a layer-type code.
    petro->Codes()->SEARCH_SearchCode("lg", false)->CodeTypes()->Types()->AddID(2);
    Code(sart, "lg", "layer by depths", 86);
    sart->Codes()->PrepareRuntimes();

    genes = Make("S3GENES", "(),-");
    genes->TypeParams()->AddTypeParam(1014, "Genese_PG", 0);
    genes->TypeParams()->AddTypeParam(1015, "Genese_", 0);
    Code(genes, "bo", "topsoil", 1015)->CodeTypes()->Attributes()->AddID(1);
    Code(genes, "Abo", "topsoil in fill", 1015);
    Code(genes, "fl", "fluvial", 1015)->CodeTypes()->Types()->AddID(1);
    Code(genes, "Lo", "loess", 1014)->CodeTypes()->Types()->AddID(1015);
    genes->Codes()->PrepareRuntimes();

    farbe->TypeParams()->AddTypeParam(61, "Farbe_", 0);
    farbe->Codes()->SEARCH_SearchCode("ro", false)->CodeTypes()->Types()->AddID(61);
    farbe->Codes()->PrepareRuntimes();

    kalk = Make("S3KALK", "(),-");
    kalk->TypeParams()->AddTypeParam(71, "Grad_Kalk", 0);
    Code(kalk, "kc", "lime grade", 71);
    kalk->Codes()->PrepareRuntimes();

    bsbg = Make("S3BSBG", "(),-");
    bsbg->TypeParams()->AddTypeParam(81, "Kons_", 0);
    Code(bsbg, "hart", "hard", 81);
    Code(bsbg, "weich", "soft", 81);
    Code(bsbg, "mS", "drilled medium sand", 1);
    bsbg->Codes()->PrepareRuntimes();

    bsbv = Make("S3BSBV", "(),-");
    bsbv->TypeParams()->AddTypeParam(82, "Bohr_", 0);
    Code(bsbv, "sp", "flushed", 82);
    bsbv->Codes()->PrepareRuntimes();

    bogrp = Make("S3BOGRP", "(),-");
    bogrp->TypeParams()->AddTypeParam(83, "Gruppe_", 0);
    Code(bogrp, "SE", "soil group SE", 83);
    bogrp->Codes()->PrepareRuntimes();

    plain->TypeParams()->AddTypeParam(84, "Spezu_", 0);
    Code(plain, "wf", "water-bearing", 84);
    Code(plain, "nb", "not drilled", 1);
    plain->Codes()->PrepareRuntimes();

    strat = Make("S3STRAT", "(),-");
    Code(strat, "q", "quaternary", 1);
    Code(strat, "qh", "holocene", 1);
    strat->Codes()->PrepareRuntimes();
  }

  TSEP3TreeConverter& Converter(TLayerStatistic* statistic = nullptr,
                                const TGClass_ObjectConvertOptions* options = nullptr) {
    converter = std::make_unique<TSEP3TreeConverter>(*tree, statistic, options, nullptr, false);
    return *converter;
  }

  // Options with every switch of the conversion as given.
  TGClass_ObjectConvertOptions* Options(bool extractErrata, bool extractSublayers) {
    options = TG_Varnik::CreateRoot<TGClass_ObjectConvertOptions>();
    options->SetExtractErrata(extractErrata);
    options->SetExtractSublayers(extractSublayers);
    return options.get();
  }

  static std::string Lines(const TStringList& list) {
    std::string text;
    for (const std::string& line : list) text += (text.empty() ? "" : "|") + line;
    return text;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_german};
  TGClass_Dictionary* genes = nullptr;
  TGClass_Dictionary* kalk = nullptr;
  TGClass_Dictionary* bsbg = nullptr;
  TGClass_Dictionary* bsbv = nullptr;
  TGClass_Dictionary* bogrp = nullptr;
  TGClass_Dictionary* strat = nullptr;
  std::unique_ptr<TVarnikTreeSEP3> tree;
  std::unique_ptr<TGClass_ObjectConvertOptions> options;
  std::unique_ptr<TSEP3TreeConverter> converter;
};

}  // namespace varnik
