// Data sequences on demand: the values of sequences stored as blobs loaded into the object's
// temporary tables, and the sequences derived from samples, general data and layers that the
// data-sequence column names by a prefix.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnik {

class TGClass_Database;
class TGClass_Table;
class TGClass_VarnikObject;
class TStringList;

// The prefixes of a derived sequence's parameter name.
inline constexpr std::string_view kDataSeqFromSamplesPrefix = "-> ";
inline constexpr std::string_view kDataSeqFromGenDataPrefix = "-+  ";
inline constexpr std::string_view kDataSeqFromLayersPrefix = "-|  ";

// Loads the named sequence, or every sequence not loaded yet when the name is empty; each
// blob is read once (the register record is marked). Errors of the read propagate.
void DATASEQ_CheckLoadData(TGClass_VarnikObject& AObject, TGClass_Database& ADatabase, bool AddToDataTable,
                           std::string_view AUnitSystem, std::string_view ADateSequenceName);
void DATASEQ_CheckLoadData(TGClass_VarnikObject& AObject, TGClass_Database& ADatabase, bool AddToDataTable,
                           std::string_view AUnitSystem, const TStringList& ADateSequenceNames);

// Two-column tables (depth, value) in ADestTable / FinalParamValues, supplied by the caller.
// APunktDarstellung: 1 the middle of a sample, 2 its begin, any other its end.
void DATASEQ_CreateFromSamples(const TGClass_VarnikObject& AObject, std::string_view AGraphicParamName,
                               const TStringList& AINVIDList, std::int32_t APunktDarstellung,
                               TGClass_Table& ADestTable);
void DATASEQ_CreateFromGenData(const TGClass_VarnikObject& AObject, std::string_view GraphicParamName,
                               TGClass_Table& FinalParamValues);
void DATASEQ_CreateFromLayers(const TGClass_VarnikObject& AObject, std::string_view GraphicParamName,
                              TGClass_Table& FinalParamValues);

}  // namespace varnik
