// The dictionary export to a database. The sign table keeps the bit positions of the older sign
// definitions, so an exported definition reads back as the same settings.
#include "catalogues/dictionaries/DictionaryExport.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryTables.h"
#include "core/app/MethodList.h"
#include "core/util/RequestCancel.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "sql/BASDatabase.h"
#include "sql/DdlCommands.h"

namespace varnik {
namespace {

// Writes a dictionary into two database tables, one for the codes and one for the sign settings. A
// sign row starts with a code or a parameter name and continues with one nine-field block per
// language, the default language first. Small settings such as intensity, grammar and graphic type
// are packed into option words at fixed bits. Field definitions and rows are built from the same
// language list, because a value finds its column by position alone. The code table is written
// first, and a cancelled request ends the work before the first statement on the sign table.
struct TConsFld {
  const char* FldName;
  const char* FldType;
  std::int32_t FldUnit1;
  std::int32_t FldUnit2;
};

// The sign-table template; fields 2 to 10 form one language block.
constexpr std::array<TConsFld, 10> kSignFields{{
    {"SIGNCODE", "C", 80, 0},
    {"L1_OPT1", "N", 10, 0},
    {"L1_OPT2", "N", 10, 0},
    {"L1_OPT3", "N", 10, 0},
    {"L1_REPL", "C", 80, 0},
    {"L1_SNO", "N", 10, 0},
    {"L1_FCOL", "N", 10, 0},
    {"L1_BCOL", "N", 10, 0},
    {"L1_PROZ", "N", 3, 0},
    {"L1_FORMEL", "C", 80, 0},
}};
// The ten template fields less SIGNCODE, which the blocks share. A field's index is 1 + block * 9
// + offset: REPL (offset 3) of the second block is field 1 + 9 + 3 = 13. The offsets must follow
// the template's order.
constexpr std::int32_t kBlockSize = 9;
// Offsets inside a block.
enum : std::int32_t { kOpt1, kOpt2, kOpt3, kRepl, kSno, kFcol, kBcol, kProz, kFormel };

// The suffix of a template name from its "_" on.
std::string BlockFieldName(const TConsFld& field, std::int32_t language) {
  // For language 3, "L1_OPT1" becomes "L3_OPT1". The name must contain "_": without one, find
  // returns npos and substr throws.
  const std::string name = field.FldName;
  return "L" + std::to_string(language) + name.substr(name.find('_'));
}

void AddSignBlock(TGClass_FieldDefs& fields, std::int32_t language) {
  // Starts at 1 because SIGNCODE belongs to no block and has no "_" for BlockFieldName to find.
  for (std::size_t i = 1; i < kSignFields.size(); ++i) {
    const TConsFld& field = kSignFields[i];
    // The units are narrowed to a byte, so a length in the template must not exceed 255.
    fields.AddField(BlockFieldName(field, language), field.FldType, static_cast<std::uint8_t>(field.FldUnit1),
                    static_cast<std::uint8_t>(field.FldUnit2));
  }
}

// A byte or bit field set in place, the other bits kept; a value at or above its limit leaves
// the field clear.
void SetBits(std::uint32_t& word, std::uint32_t value, std::uint32_t shift, std::uint32_t width) {
  // Width 3 at shift 16 gives the mask 0x70000. Bits of the value beyond the width are cut off, so
  // 9 in three bits would be stored as 1. The width must stay below 32 for the shift to be
  // defined.
  const std::uint32_t mask = ((1u << width) - 1u) << shift;
  word = (word & ~mask) | ((value << shift) & mask);
}
void SetBitsBelow(std::uint32_t& word, std::uint32_t value, std::uint32_t limit, std::uint32_t shift,
                  std::uint32_t width) {
  // Skips the value instead of letting SetBits cut it: with limit 8, a 9 is not written, where the
  // mask would have turned it into 1.
  if (value < limit) SetBits(word, value, shift, width);
}

// Bits 0 to 7 hold the intensity or the symbol log group, 8 to 11 the code's switches, 16 to 18
// the grammar type and 20 its use. Intensity 5 with grammar type 2 in use gives 0x120005. The
// code-wide part goes into the default block only, as the conversion of older definitions reads it
// from the default language alone.
std::uint32_t OptionWord1(const TGClass_DictionaryCode& code, const TGClass_DictionaryCodeDef& def, bool defaultBlock) {
  std::uint32_t word = 0;
  // The limit is 16 because higher values in this byte stand for a symbol log group.
  if (const TGClass_DictionaryCodeSign* sign = def.Sign()) SetBitsBelow(word, sign->Intensity(), 16, 0, 8);
  if (const TGClass_DictionaryCodeGrammar* grammar = def.Grammar()) {
    SetBitsBelow(word, grammar->GetPVByte(TGClass_DictionaryCodeGrammar::GrammarTypeIdent), 8, 16, 3);
    SetBits(word, grammar->GetPVBoolean(TGClass_DictionaryCodeGrammar::UseGrammarIdent) ? 1u : 0u, 20, 1);
  }
  if (!defaultBlock) return word;
  using C = TGClass_DictionaryCode;
  SetBits(word, code.CodeBaseOption(C::SyntaxOptionMeasurementPointBit) ? 1u : 0u, 8, 1);
  SetBits(word, code.CodeBaseOption(C::SyntaxOptionWellDesignPointBit) ? 1u : 0u, 9, 1);
  SetBits(word, code.CodeBaseOption(C::TranslateOptionUseCommaSeparatorBit) ? 1u : 0u, 10, 1);
  SetBits(word, code.CodeBaseOption(C::TranslateOptionTopDepthOnlyBit) ? 1u : 0u, 11, 1);
  // Must come after the intensity, whose byte it overwrites. Group 3 is stored as 18, and the
  // conversion gets it back as 18 - 15; group 0 leaves the intensity in place.
  if (code.SymbolLogGroup() != 0) SetBits(word, code.SymbolLogGroup() + 15u, 0, 8);
  return word;
}

// The low byte holds the graphic type, the next the line style, bits 16 to 18 the draw order, 19
// to 21 the text alignment and the top byte the symbol number. Type 2 with symbol 7 gives
// 0x07000002; without a graphic the word is 0.
std::uint32_t OptionWord2(const TGClass_DictionaryCodeDef& def) {
  std::uint32_t word = 0;
  const TGClass_DictionaryCodeGraphic* graphic = def.Graphic();
  if (graphic == nullptr) return word;
  using G = TGClass_DictionaryCodeGraphic;
  SetBits(word, graphic->GraphicType(), 0, 8);
  SetBits(word, graphic->GetPVByte(G::LineStyleIdent), 8, 8);
  SetBitsBelow(word, graphic->GetPVByte(G::DrawOrderIdent), 8, 16, 3);
  SetBitsBelow(word, graphic->GetPVByte(G::TextAlignIdent), 8, 19, 3);
  SetBits(word, graphic->SymbolNumber(), 24, 8);
  return word;
}

// Both fill sign numbers as signed 16-bit halves, summed in 32 bits.
std::int32_t SignNumbers(const TGClass_DictionaryCodeSign& sign) {
  const auto low = static_cast<std::int16_t>(sign.Sign1());
  const auto high = static_cast<std::int16_t>(sign.Sign2());
  // Computed unsigned, so that a negative half wraps in a defined way. Sign1 65535 is -1 as a
  // signed half, and with Sign2 2 the result is 2 * 65536 - 1 = 131071.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(high) * 65536u + static_cast<std::uint32_t>(low));
}

void FillCodeBlock(TGClass_Record& record, std::int32_t first, const TGClass_DictionaryCode& code,
                   const TGClass_DictionaryCodeDef& def, bool defaultBlock) {
  record.SetValueInt(first + kOpt1, static_cast<std::int32_t>(OptionWord1(code, def, defaultBlock)));
  record.SetValueInt(first + kOpt2, static_cast<std::int32_t>(OptionWord2(def)));
  // The group options belong to the code and not to a language, so further blocks get 0.
  record.SetValueInt(first + kOpt3, defaultBlock ? static_cast<std::int32_t>(code.CodeGroupOptions()) : 0);
  record.SetValue(first + kRepl, def.Norm());
  const TGClass_DictionaryCodeSign* sign = def.Sign();
  // Without a sign the block's last five fields stay unset.
  if (sign == nullptr) return;
  using S = TGClass_DictionaryCodeSign;
  record.SetValueInt(first + kSno, SignNumbers(*sign));
  record.SetValueInt(first + kFcol, static_cast<std::int32_t>(sign->SignColor()));
  record.SetValueInt(first + kBcol, static_cast<std::int32_t>(sign->BackColor()));
  record.SetValueInt(first + kProz, sign->BarWide());
  record.SetValue(first + kFormel, sign->GetPVString(S::PercentFormulaIdent));
}

// The block languages: the default first, then the codes' further languages in their order.
std::vector<std::int32_t> BlockLanguages(const TGClass_Dictionary& dictionary) {
  const std::int32_t defaultLanguage = dictionary.Description()->DefaultStandard();
  std::vector<std::int32_t> languages{defaultLanguage};
  // The default language is already in front; listed twice, it would produce a second block with
  // the same field names.
  for (std::int32_t language : dictionary.Codes()->Languages())
    if (language != defaultLanguage) languages.push_back(language);
  return languages;
}

void WriteCodeTable(const TGClass_Dictionary& dictionary, TVDOBASDatabase& database, const std::string& name) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  Dictionary_BuildTable(*table, dictionary, false);
  database.CheckTableInDB(name, tddl_CheckOrCreate, *table->GetFieldDefs_Intf(), {}, "");
  // Rows of an earlier export go first, so repeating the export does not add the codes a second
  // time.
  database.DeleteTableData(name, "");
  database.InsertTableData(name, *table, true);
}

void AppendSignRows(TGClass_Table& table, const TGClass_Dictionary& dictionary,
                    const std::vector<std::int32_t>& languages) {
  const TGClass_DictionaryCodes& codes = *dictionary.Codes();
  for (std::int32_t i = 0; i < codes.CodeCount(); ++i) {
    const TGClass_DictionaryCode& code = *codes.CodeAt(i);
    TGClass_Record& record = *table.AppendRecord();
    record.SetValue(0, code.Code());
    // The block's place in the list selects the columns. A language the code has no definition in
    // leaves its block unset, and later blocks keep their position.
    for (std::size_t block = 0; block < languages.size(); ++block)
      if (const TGClass_DictionaryCodeDef* def = code.CodeDefs()->FindCodeDef(languages[block]))
        FillCodeBlock(record, 1 + static_cast<std::int32_t>(block) * kBlockSize, code, *def, block == 0);
  }
  const TGClass_DictionaryParams& params = *dictionary.Params();
  for (std::int32_t i = 0; i < params.Count(); ++i) {
    const TGClass_DictionaryParam& param = *params.ParamAt(i);
    // Parameters share the table with the codes: the name takes the SIGNCODE field, and of each
    // block only REPL is filled, with the norm.
    TGClass_Record& record = *table.AppendRecord();
    record.SetValue(0, param.ParamName());
    for (std::size_t block = 0; block < languages.size(); ++block)
      record.SetValue(1 + static_cast<std::int32_t>(block) * kBlockSize + kRepl,
                      MarkTrailingBlank(param.ParamDefs()->ParamNorm(languages[block])));
  }
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_DictionaryExport, TG_Varnik, "TGClass_DictionaryExport")

void TGClass_DictionaryExport::ExportDictionaryToDatabase(const TGClass_Dictionary& ADictionary,
                                                          TVDOBASDatabase& ADatabase) {
  const std::string D = ADictionary.Description()->Descriptor();
  const std::string S = D + "_SIGN";
  // Both names first: a sign-table name the engine refuses must not leave a replaced code table.
  CheckedSchemaTable(ADatabase.ProviderType(), "", D);
  CheckedSchemaTable(ADatabase.ProviderType(), "", S);
  WriteCodeTable(ADictionary, ADatabase, D);

  // The same list drives the field definitions and the rows below; two differing lists would put
  // values under another language's columns.
  const std::vector<std::int32_t> languages = BlockLanguages(ADictionary);
  auto table = CreateRoot<TGClass_Table>();
  TGClass_FieldDefs& fields = *table->GetFieldDefs();
  const TConsFld& codeField = kSignFields[0];
  // Added before the blocks, so that SIGNCODE is field 0, as AppendSignRows expects.
  fields.AddField(codeField.FldName, codeField.FldType, static_cast<std::uint8_t>(codeField.FldUnit1),
                  static_cast<std::uint8_t>(codeField.FldUnit2));
  for (std::int32_t language : languages) AddSignBlock(fields, language);
  GlobalAction().ActionTxt = ADictionary.Description()->DisplayName();
  if (RequestCancelled()) return;
  ADatabase.CheckTableInDB(S, tddl_CheckOrCreate, *table->GetFieldDefs_Intf(), {}, "");
  ADatabase.DeleteTableData(S, "");
  // Rows are built only now, since the table check needs just the field definitions.
  AppendSignRows(*table, ADictionary, languages);
  ADatabase.InsertTableData(S, *table, true);
}

}  // namespace varnik
