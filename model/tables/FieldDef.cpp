// The field definition: items, type rules, option bits, format item, value texts, basic checks
// and the class registration of the field classes.
#include "model/tables/FieldDef.h"

#include <cmath>

#include "core/app/LocalizeStrings.h"
#include "core/model/ClassIds.h"
#include "core/text/StringSearch.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldValidate.h"
#include "model/tables/ParameterViews.h"

namespace varnik {

namespace {


// Message IDs of the type names, in TVarnikFieldType order; 0: "?".
constexpr std::array<std::uint16_t, 8> kTypeNameMessages{5182, 5183, 5184, 5185, 5186, 5188,
                                                          5187, 0};

// Pairs an option bit with the message that holds its name. GetOptionName searches by Bit, so a
// bit without a row has no name.
struct TOptionName {
  std::uint8_t Bit;
  std::uint16_t MessageID;
};
// The array size must equal the number of rows: a larger size would append zeroed rows, and these
// would answer for bit 0.
constexpr std::array<TOptionName, 12> kOptionNames{{
    {2, 7788}, {5, 7792}, {10, 8976}, {13, 7056}, {14, 2612}, {16, 3651},
    {20, 7905}, {21, 7858}, {22, 6146}, {23, 3928}, {24, 3930}, {25, 8719},
}};

// Case matters here: 'n' is refused, just as FieldTypeType matches capital letters only.
bool IsValidTypeLetter(char32_t letter) {
  return letter == U'C' || letter == U'N' || letter == U'D' || letter == U'S' || letter == U'B' ||
         letter == U'M';
}

bool SameAsAny(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view candidate : names)
    if (SameTextAscii(name, candidate)) return true;
  return false;
}

// "10.2" gives "10". Without a dot the whole text counts as the width, whereas FormatItemAfterDot
// then gives an empty text.
std::string FormatItemBeforeDot(std::string_view fmt, bool& hasDot) {
  const std::size_t dot = fmt.find('.');
  hasDot = dot != std::string_view::npos;
  return std::string(hasDot ? fmt.substr(0, dot) : fmt);
}

// The split is at the first dot, so "10.2" gives "2". Without a dot the empty result does not
// parse as a number, and Field_FmtDecimals falls back on Field_Dec.
std::string FormatItemAfterDot(std::string_view fmt) {
  const std::size_t dot = fmt.find('.');
  return dot == std::string_view::npos ? std::string() : std::string(fmt.substr(dot + 1));
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_FieldDef, TG_Varnik, "TGClass_FieldDef")

TGClass_FieldDef::TGClass_FieldDef() = default;
// Defined here and not in the header because the unique_ptr member needs the complete
// TGClass_FieldValidate to delete it, and the header only forward-declares that class.
TGClass_FieldDef::~TGClass_FieldDef() = default;

// ---- Items ----

void TGClass_FieldDef::SetField_Name(std::string_view value) {
  // The item is written first and the index invalidated afterwards. Writing Field_NameIdent
  // directly through SetPVString would skip that second step and leave the list's index on the old
  // name.
  SetPVString(Field_NameIdent, value);
  NotifyNameChanged();
}

void TGClass_FieldDef::NotifyNameChanged() {
  // A definition may stand alone or under a parent of another class; the cast then gives null and
  // there is no index to invalidate.
  if (const auto* list = dynamic_cast<const TGClass_FieldDefs*>(ParentVarnik))
    list->InvalidateNameIndex();
}

// Null when the item holds no object of this class, so callers test the result before using it.
TGClass_LocalizeStrings* TGClass_FieldDef::Field_LongLocalizeStrings() const {
  return dynamic_cast<TGClass_LocalizeStrings*>(GetObject(Field_LongLocalizeStringsIdent));
}

TGClass_ParameterViews* TGClass_FieldDef::Field_ParameterViews() const {
  return dynamic_cast<TGClass_ParameterViews*>(GetObject(Field_ParameterViewsIdent));
}

// ---- Type ----

char32_t TGClass_FieldDef::Field_TypeC() const {
  const std::u32string type = Utf8ToU32(Field_Type());
  return type.empty() ? U'C' : type.front();
}

// The type is derived from letter, length and decimals together, so changing Field_Len or
// Field_Dec alone can change it: N (10:0) is an integer, while N (11:0) and N (8:2) are doubles.
// An empty Field_Type counts as text because Field_TypeC then answers 'C'.
TVarnikFieldType TGClass_FieldDef::FieldTypeType() const {
  switch (Field_TypeC()) {
    case U'C': return varnft_Text;
    case U'D': return varnft_Date;
    case U'S': return varnft_TimeStamp;
    case U'B': return varnft_Blob;
    case U'M': return varnft_Memo;
    case U'N':
      if (Field_Dec() != 0) return varnft_Double;
      // An "N" field without decimals wider than 10 digits does not fit a 32-bit integer.
      return Field_Len() <= 10 ? varnft_Int : varnft_Double;
    default: return varnft_Unknown;
  }
}

void TGClass_FieldDef::SetFieldTypeType(TVarnikFieldType value) {
  const TVarnikFieldTypeDef& row = FieldTypeDefs[value];
  SetField_Type(CharToUtf8(row.TypeChar));
  SetField_Len(static_cast<std::uint8_t>(row.DefaultLength));
  SetField_Dec(static_cast<std::uint8_t>(row.DefaultDecimals));
  // Comes last because it reads the type, length and decimals just set. It fills in only an empty
  // format, so a format left from the previous type stays.
  SetField_Fmt();
}

std::string TGClass_FieldDef::TypeName(TVarnikFieldType type) {
  // The type is used as an index without a check, so it must be one of the eight enumeration
  // values.
  const std::uint16_t id = kTypeNameMessages[type];
  return id == 0 ? std::string("?") : GetResourceText(id);
}

std::string TGClass_FieldDef::FieldTypeName() const { return TypeName(FieldTypeType()); }

void TGClass_FieldDef::SetFieldTypeName(std::string_view value) {
  // The same index goes into FieldTypeDefs and, through TypeName, into kTypeNameMessages, so both
  // tables must keep the order and size of TVarnikFieldType.
  for (std::size_t i = 0; i < FieldTypeDefs.size(); ++i) {
    if (SameTextLocale(TypeName(static_cast<TVarnikFieldType>(i)), value)) {
      InitializeFieldType(FieldTypeDefs[i]);
      return;
    }
  }
}

bool TGClass_FieldDef::FieldTypeNumeric() const {
  const TVarnikFieldType type = FieldTypeType();
  return type == varnft_Int || type == varnft_Double;
}

void TGClass_FieldDef::InitializeFieldType(const TVarnikFieldTypeDef& fieldTypeDef) {
  SetField_Type(CharToUtf8(fieldTypeDef.TypeChar));
  SetField_Len(static_cast<std::uint8_t>(fieldTypeDef.DefaultLength));
  SetField_Dec(static_cast<std::uint8_t>(fieldTypeDef.DefaultDecimals));
  // A dictionary belongs to text fields only, so it is dropped when the new letter is not "C".
  // SetFieldTypeType leaves the dictionary alone, but fills in an empty format, which this method
  // does not.
  if (!Field_Dic().empty() && Field_Type() != "C") SetField_Dic("");
}

// Appends to the list without clearing it. varnft_Blob and varnft_Unknown are not among the types
// offered.
void TGClass_FieldDef::BuildFieldTypesList(TStringList& list) {
  for (TVarnikFieldType type :
       {varnft_Text, varnft_Int, varnft_Double, varnft_Date, varnft_TimeStamp, varnft_Memo})
    list.Add(TypeName(type));
}

std::string TGClass_FieldDef::FieldTypeDescription() const {
  return Field_Type() + " (" + std::to_string(Field_Len()) + ":" + std::to_string(Field_Dec()) +
         ")";
}

std::int32_t TGClass_FieldDef::Field_Len_Max() const {
  return FieldTypeDefs[FieldTypeType()].MaxLength;
}

bool TGClass_FieldDef::Field_Unit_Used() const {
  const char32_t c = Field_TypeC();
  return c == U'C' || c == U'N';
}

bool TGClass_FieldDef::Field_Fmt_Used() const {
  const char32_t c = Field_TypeC();
  return c == U'N' || c == U'C' || c == U'M';
}

bool TGClass_FieldDef::Field_Dic_Used() const { return Field_TypeC() == U'C'; }

bool TGClass_FieldDef::Field_UnitConversion_Used() const { return Field_TypeC() == U'N'; }

bool TGClass_FieldDef::Field_ColWidth_Used() const {
  const char32_t c = Field_TypeC();
  return c == U'C' || c == U'M' || c == U'@';
}

// ---- Predicates ----

bool TGClass_FieldDef::IsTextMemo() const {
  const TVarnikFieldType type = FieldTypeType();
  return type == varnft_Text || type == varnft_Memo;
}

bool TGClass_FieldDef::IsField(std::string_view fieldName) const {
  return SameTextAscii(Field_Name(), fieldName);
}

bool TGClass_FieldDef::IsDEPTHField() const {
  return SameAsAny(Field_Name(), {"DEPTH", "GDEPTH"});
}

bool TGClass_FieldDef::IsDataSequenceValueField() const {
  return SameAsAny(Field_Name(), {"SNDVALUE", "BE", "LE", "HE"});
}

bool TGClass_FieldDef::IsUGLStyleSheetField() const {
  return SameTextAscii(Field_Grp(), "%UGLStyleSheet");
}

// Cuts at the first colon only: "A:B:C" gives "B:C". A name without a colon comes back whole, one
// that ends with its only colon gives an empty text.
std::string TGClass_FieldDef::GetFieldNameAfterDoppelpunkt() const {
  const std::string name = Field_Name();
  const std::size_t colon = name.find(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

bool TGClass_FieldDef::WithoutChangeProtocol() const {
  if (SameAsAny(Field_Name(), {"INVID", "SMPNAME", "SMPDATE", "SMPTIME"})) return true;
  return GetOption(fo_WithoutChangeProtocol);
}

// ---- Long names ----

std::string TGClass_FieldDef::Field_Long() const {
  const TGClass_LocalizeStrings* strings = Field_LongLocalizeStrings();
  // A strings object without entries does not count: the plain item is used until the object holds
  // at least one text.
  if (strings != nullptr && strings->Count() > 0) return strings->GetUIString(gstr_automatic);
  return Field_LongPlain();
}

// With a strings object present the text goes there alone and item 7 keeps what it had, so
// Field_LongPlain may differ from Field_Long afterwards.
void TGClass_FieldDef::SetField_Long(std::string_view value) {
  if (TGClass_LocalizeStrings* strings = Field_LongLocalizeStrings())
    strings->SetString(gstr_automatic, value);
  else
    SetField_LongPlain(value);
}

// Unlike Field_Long this does not fall back on the plain item: without a strings object the result
// is empty.
std::string TGClass_FieldDef::Field_LocalizedLong() const {
  const TGClass_LocalizeStrings* strings = Field_LongLocalizeStrings();
  return strings == nullptr ? std::string() : strings->GetUIString(CurrentUILanguage);
}

void TGClass_FieldDef::PrepareLocalizeStrings(const TGClass_FieldDef* sourceFieldDef,
                                              TResourceLanguage language) {
  TGClass_LocalizeStrings* own = Field_LongLocalizeStrings();
  if (own == nullptr) return;
  if (sourceFieldDef != nullptr) {
    if (const TGClass_LocalizeStrings* source = sourceFieldDef->Field_LongLocalizeStrings())
      own->AssignClass(source);
  }
  own->SetString(language, Field_Long());
}

// ---- Format item ----

std::int32_t TGClass_FieldDef::Field_FmtDecimals() const {
  std::int32_t decimals = 0;
  // The decimals of the format win over Field_Dec: with format "10.2" and Field_Dec 4 the result
  // is 2. An empty format gives 4.
  if (TryParseInt32(FormatItemAfterDot(Field_Fmt()), decimals)) return decimals;
  return Field_Dec();
}

void TGClass_FieldDef::SetField_FmtDecimals(std::int32_t value) {
  // The width counts the digits before the point, the point itself and the decimals. The old digit
  // count is read before the format is overwritten, so it is kept: "10.2" has 7 digits before the
  // point, and setting 3 decimals gives 7 + 3 + 1 = 11, hence "11.3".
  const std::int32_t width = value + Field_FmtMaxDigits() + 1;
  SetField_FmtText(std::to_string(width) + "." + std::to_string(value));
}

std::int32_t TGClass_FieldDef::Field_FmtMaxDigits() const {
  bool hasDot = false;
  std::int32_t width = 0;
  // One place is taken off for the point, even with no decimals: "10.2" gives 10 - 2 - 1 = 7 and
  // "8.0" gives 7. When the format has no readable width, length and decimals are used the same
  // way: N (20:4) gives 15.
  if (TryParseInt32(FormatItemBeforeDot(Field_Fmt(), hasDot), width))
    return width - Field_FmtDecimals() - 1;
  return Field_Len() - Field_Dec() - 1;
}

void TGClass_FieldDef::SetField_FmtMaxDigits(std::int32_t value) {
  // The counterpart of SetField_FmtDecimals: the decimals stay and the width follows. With "10.2",
  // setting 5 digits gives 5 + 2 + 1 = 8, hence "8.2".
  const std::int32_t width = value + Field_FmtDecimals() + 1;
  SetField_FmtText(std::to_string(width) + "." + FormatItemAfterDot(Field_Fmt()));
}

// For text fields the format item holds a bare column width. A format that does not read as an
// integer, an empty one included, gives 0.
std::int32_t TGClass_FieldDef::DefaultTextColWidth() const {
  std::int32_t width = 0;
  return TryParseInt32(Field_Fmt(), width) ? width : 0;
}

void TGClass_FieldDef::SetDefaultTextColWidth(std::int32_t value) {
  SetField_FmtText(std::to_string(value));
}

void TGClass_FieldDef::SetField_Fmt() {
  // Only an empty format is filled, so repeated calls are harmless to a format already set. N
  // (20:4) gets "20.4".
  if (FieldTypeType() == varnft_Double && Field_Fmt().empty())
    SetField_FmtText(std::to_string(Field_Len()) + "." + std::to_string(Field_Dec()));
}

std::uint8_t TGClass_FieldDef::GetFieldDecFromFmt() const {
  // The cast keeps the low eight bits only, so decimals outside 0 to 255 would wrap: 258 would
  // become 2.
  return static_cast<std::uint8_t>(Field_FmtDecimals());
}

// ---- Option bits ----

bool TGClass_FieldDef::GetOption(std::uint8_t bit) const {
  // The range test comes first because shifting a 32-bit value by 32 or more is undefined. Such a
  // bit reads as false, and SetOption ignores it.
  return bit < 32 && ((Field_Opt() >> bit) & 1u) != 0;
}

void TGClass_FieldDef::SetOption(std::uint8_t bit, bool value) {
  if (bit >= 32) return;
  const std::uint32_t mask = 1u << bit;
  SetField_Opt(value ? (Field_Opt() | mask) : (Field_Opt() & ~mask));
}

// Level 1 reads bit 2, the same bit as IsMesParamOffset, so ResetOptions clears it along with that
// option on fields that are not doubles.
bool TGClass_FieldDef::UseForSign(std::uint8_t art) const { return GetOption(art + 1); }

std::string TGClass_FieldDef::GetOptionName(std::uint8_t option) {
  for (const TOptionName& entry : kOptionNames)
    if (entry.Bit == option) return GetResourceText(entry.MessageID);
  return {};
}

// Works on the derived type and not on the letter: N (11:0) counts as a double, so it loses
// IsEventField_RecordID but keeps EditExponent. Bits that are not named here stay as they are.
void TGClass_FieldDef::ResetOptions() {
  const TVarnikFieldType type = FieldTypeType();
  if (type != varnft_Text && type != varnft_Memo) {
    SetIsEventField_DatTypDesc(false);
    SetIsEventField_Param(false);
  }
  if (type != varnft_Int) SetIsEventField_RecordID(false);
  if (type != varnft_Double) {
    SetIsMesParamOffset(false);
    SetEditExponent(false);
  }
}

// ---- Named properties ----

namespace {

// The lines of Field_Prp (CR LF, LF or CR).
TStringList PropertyLines(std::string_view text) {
  // SetText splits the text into lines; the list is returned by value, so GetProperty and
  // GetPropertyNames parse Field_Prp afresh on each call.
  TStringList lines;
  lines.SetText(text);
  return lines;
}

}  // namespace

std::string TGClass_FieldDef::GetProperty(std::string_view property) const {
  // One leading '%' is dropped, so "%Color" and "Color" ask for the same property. Names stored in
  // Field_Prp are not stripped this way.
  if (!property.empty() && property.front() == '%') property.remove_prefix(1);
  const TStringList lines = PropertyLines(Field_Prp());
  for (const std::string& line : lines) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    // The first matching line wins, and the value starts after the first '=', so further ones
    // belong to it: "Color=a=b" gives "a=b".
    if (SameTextLocale(std::string_view(line).substr(0, equals), property))
      return line.substr(equals + 1);
  }
  return {};
}

bool TGClass_FieldDef::HasProperty(std::string_view property) const {
  // A property that is present with an empty value ("Color=") counts as missing, since GetProperty
  // returns an empty text in both cases.
  return !GetProperty(property).empty();
}

void TGClass_FieldDef::GetPropertyNames(TStringList& propNames) const {
  const TStringList lines = PropertyLines(Field_Prp());
  for (const std::string& line : lines) {
    const std::size_t equals = line.find('=');
    // A line without '=' contributes an empty name, so the list may hold one empty entry.
    const std::string name = equals == std::string::npos ? std::string() : line.substr(0, equals);
    // Names are appended to what the caller's list already holds, and one that IndexOf finds there
    // is not added again.
    if (propNames.IndexOf(name) < 0) propNames.Add(name);
  }
}

// ---- Laboratory defaults ----

bool TGClass_FieldDef::HasLabDefaults() const {
  return !Field_Dtl().empty() || !Field_Met().empty() || !Field_Lab().empty() ||
         !Field_Com().empty();
}

bool TGClass_FieldDef::IsAssigned2Lab(std::string_view lab) const {
  const std::string labs = Field_Lab();
  // Without a comma the whole item is compared as one name, so an empty Field_Lab matches only an
  // empty lab.
  if (labs.find(',') == std::string::npos) return SameTextLocale(labs, lab);
  TStringList parts;
  SplitAtChar(labs, U',', parts, true, true);
  for (const std::string& part : parts)
    if (SameTextLocale(part, lab)) return true;
  return false;
}

std::string TGClass_FieldDef::GetParamDesc(std::string_view datTypDesc) const {
  // Param_ID is a 32-bit word: pad its unsigned text rather than a possibly negative int.
  std::string number = std::to_string(Param_ID());
  // Pads to at least five digits and never cuts: "MP" with Param_ID 42 gives "MP00042", while
  // 1234567 keeps all seven digits.
  if (number.size() < 5) number.insert(0, 5 - number.size(), '0');
  return std::string(datTypDesc) + number;
}

// ---- Checks ----

namespace {

// The first failing basic check as a message ID with its arguments; 0 when all pass.
std::uint16_t FirstFailedBasicCheck(const TGClass_FieldDef& def) {
  if (def.Field_Name().empty() || def.Field_Long().empty()) return kMsgNameNotAllowed;
  const char32_t letter = def.Field_TypeC();
  if (!IsValidTypeLetter(letter)) return kMsgTypeNotAllowed;
  // A text length must lie between 1 and 254; both ends of the byte range are refused.
  if (letter == U'C' && (def.Field_Len() == 0 || def.Field_Len() == 255)) return kMsgTextLength;
  if (letter == U'N' && (def.Field_Len() < 1 || def.Field_Len() > 20 || def.Field_Dec() > 10))
    return kMsgNumericDimension;
  return 0;
}

}  // namespace

void TGClass_FieldDef::CheckBasicProperties() const {
  // The errors are thrown inside the try on purpose: the catch below takes them, like an exception
  // raised while reading the items, and adds the context that the structure is incorrect.
  try {
    const std::string name = Field_Name();
    const int length = Field_Len();
    const int decimals = Field_Dec();
    switch (FirstFailedBasicCheck(*this)) {
      case kMsgNameNotAllowed: throw EVarnikError::CreateRes(kMsgNameNotAllowed);
      case kMsgTypeNotAllowed: throw EVarnikError::CreateResFmt(kMsgTypeNotAllowed, {name});
      case kMsgTextLength: throw EVarnikError::CreateResFmt(kMsgTextLength, {name, length});
      case kMsgNumericDimension:
        throw EVarnikError::CreateResFmt(kMsgNumericDimension, {name, length, decimals});
      default: break;
    }
  } catch (const std::exception& e) {
    RaiseErrorWithResourceContext(e, 1, kMsgStructureIncorrect, {}, EC_DataStructureError,
                                  FHelpClassID);
  }
}

bool TGClass_FieldDef::CheckBasicPropertiesSilent() const {
  try {
    // Shares the tests with CheckBasicProperties, so both agree on what is valid. An exception
    // while reading the items counts as invalid and does not reach the caller.
    return FirstFailedBasicCheck(*this) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

// ---- Value texts ----

std::string TGClass_FieldDef::VariantToFieldText(const TVarValue& value) const {
  // A value the conversions cannot read (Null, a text that is no number) gives the empty text
  // for dates and time stamps rather than an error.
  auto asDate = [&value]() {
    try {
      return value.AsDouble();
    } catch (const std::exception&) {
      return std::nan("");
    }
  };
  switch (FieldTypeType()) {
    case varnft_Int:
    case varnft_Double: {
      if (value.IsNull() || value.IsEmpty()) return {};
      // The shown form carries the locale separator; the expansion reads the point form.
      return ExpandExponentNotation(DecimalSeparatorToDot(value.AsString()));
    }
    case varnft_Date: return DateToDottedText(asDate());
    case varnft_TimeStamp: return DateTimeToDottedTextMs(asDate());
    case varnft_Blob: return {};
    default:
      if (value.IsNull()) return {};
      return value.AsString();
  }
}

bool TGClass_FieldDef::IsMemoWithoutLength() const {
  return FieldTypeType() == varnft_Memo && Field_Len() == 0;
}

// ---- TG_Varnik ----

void TGClass_FieldDef::InitProperties() {
  InitProperty<TG_PropertyString>(Field_NameIdent);
  InitProperty<TG_PropertyString>(Field_TypeIdent);
  InitProperty<TG_PropertyByte>(Field_LenIdent);
  InitProperty<TG_PropertyByte>(Field_DecIdent);
  InitProperty<TG_PropertyWord16>(Field_CntIdent);
  InitProperty<TG_PropertyWord32>(Field_OptIdent);
  InitProperty<TG_PropertyString>(Field_LongIdent);
  InitProperty<TG_PropertyString>(Field_DicIdent);
  InitProperty<TG_PropertyString>(Field_GrpIdent);
  InitProperty<TG_PropertyString>(Field_UnitIdent);
  // Trailing blanks of the unit are removed right after its item is initialized; the call needs
  // the item to exist, so it must not move above that line.
  SetField_Unit(TrimRight(Field_Unit()));
  InitProperty<TG_PropertyString>(Field_FmtIdent);
  InitProperty<TG_PropertyString>(Field_DefIdent);
  InitProperty<TG_PropertyWord32>(Param_IDIdent);
  InitProperty<TG_PropertyString>(Field_DtlIdent);
  InitProperty<TG_PropertyString>(Field_MetIdent);
  InitProperty<TG_PropertyString>(Field_LabIdent);
  InitProperty<TG_PropertyString>(Field_ComIdent);
  InitProperty<TG_PropertyString>(Field_PrpIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(Field_LongLocalizeStringsIdent);
  // Without the class-ID table registered (bare tests) the item is left out.
  if (const TVarnikClass* views = VarnikClassRegistry().GetVarnikClass(kParameterViewsClassID))
    InitVarnikClass(*views, Field_ParameterViewsIdent);
  // Reads bit 16 of Field_Opt, so it has to follow the initialization of that item. EditOnce is a
  // runtime copy: changing it leaves the stored option alone.
  EditOnce = EditOnceSetting();
}

// Returns the runtime fields listed here to their starting values. The stored items stay
// untouched, and EditOnce is taken again from its option bit.
void TGClass_FieldDef::InitRuntime() {
  FValidateOptions.reset();
  EditOnce = EditOnceSetting();
  UserEditUnitSymbol.clear();
  UserEditUnitDecimals = 0;
  IsLocVarAutoCharID = false;
  IsLocVarClearField = false;
  PhysicalDataType = ftUnknown;
  PhysicalIndex = -1;
  ValueCount = -1;
  ValueS.clear();
}

void TGClass_FieldDef::FreeRuntime() { FValidateOptions.reset(); }

void TGClass_FieldDef::AfterInitProperties() {
  SetField_Fmt();
  // Validation is switched on again at this point, so a bit 19 that was set in the stored options
  // does not survive it.
  SetNoInputValidation(false);
  const std::string plain = Field_LongPlain();
  TGClass_LocalizeStrings* strings = Field_LongLocalizeStrings();
  // Carries the plain long name over into the strings object, but only while that object is empty,
  // so that existing translations are not overwritten.
  if (!plain.empty() && strings != nullptr && strings->Count() == 0)
    strings->SetString(gstr_automatic, plain);
}

void TGClass_FieldDef::AssignRuntime(const TG_Varnik& source) {
  // A source that is no field definition leaves this object unchanged.
  const auto* other = dynamic_cast<const TGClass_FieldDef*>(&source);
  if (other == nullptr) return;
  PhysicalDataType = other->PhysicalDataType;
  PhysicalIndex = other->PhysicalIndex;
  // The options are owned through a unique_ptr, so the pointer cannot simply be copied like the
  // values around it.
  CheckAssignRuntimeClass(other->FValidateOptions.get(), FValidateOptions);
  ValueCount = other->ValueCount;
  EditOnce = other->EditOnce;
  UserEditUnitSymbol = other->UserEditUnitSymbol;
  UserEditUnitDecimals = other->UserEditUnitDecimals;
  IsLocVarAutoCharID = other->IsLocVarAutoCharID;
  IsLocVarClearField = other->IsLocVarClearField;
  StateIndex = other->StateIndex;
}

// Below an input property the fixed display unit text is returned. Elsewhere it is the long name,
// and in a parameter group or table structure the field name follows in brackets with a trailing
// blank, as in "Depth [DEPTH] ".
std::string TGClass_FieldDef::GetUserClassName() const {
  if (HasAsParent(kInputPropertyClassID)) return GetResourceText(kMsgDisplayUnit);
  std::string name = Field_Long();
  if (HasAsParent(kMeasurementParameterGroupClassID) || HasAsParent(kTableStructureClassID))
    name += " [" + Field_Name() + "] ";
  return name;
}

std::int32_t TGClass_FieldDef::GetImageIndex() const {
  return HasAsParent(kInputPropertyClassID) ? 385 : 110;
}

// Param_ID, the laboratory defaults and Field_Prp are registered as attributes below but are not
// in this list.
void TGClass_FieldDef::GetJSONExportPropertyNames(TStringList& list) const {
  for (const char* name :
       {"Field_Name", "Field_Type", "Field_Len", "Field_Dec", "Field_Cnt", "Field_Opt",
        "Field_Long", "Field_Dic", "Field_Grp", "Field_Unit", "Field_Fmt", "Field_Def",
        "Field_LongLocalizeStrings", "Field_ParameterViews"})
    list.Add(name);
}

TVarValue TGClass_FieldDef::GetSortValue() const { return TVarValue(Field_Long()); }

bool TGClass_FieldDef::CollectionCompareItemID(std::string& id) const {
  // The name is put in upper case, so definitions whose names differ only in case get the same ID.
  id = UpperCaseLocale(Field_Name());
  return true;
}

// ---- Registration ----

namespace {

// The numbers are those of the item enumeration in the class, and the type names are those used in
// InitProperties. A new item has to be entered in all three places with the same number and type.
void RegisterFieldAttributes() {
  RegisterVarnikAttributes(TGClass_FieldDef::StaticVarnikClass(),
                           {{1, "Field_Name", "TG_PropertyString"},
                            {2, "Field_Type", "TG_PropertyString"},
                            {3, "Field_Len", "TG_PropertyByte"},
                            {4, "Field_Dec", "TG_PropertyByte"},
                            {5, "Field_Cnt", "TG_PropertyWord16"},
                            {6, "Field_Opt", "TG_PropertyWord32"},
                            {7, "Field_Long", "TG_PropertyString"},
                            {8, "Field_Dic", "TG_PropertyString"},
                            {9, "Field_Grp", "TG_PropertyString"},
                            {10, "Field_Unit", "TG_PropertyString"},
                            {11, "Field_Fmt", "TG_PropertyString"},
                            {12, "Field_Def", "TG_PropertyString"},
                            {13, "Param_ID", "TG_PropertyWord32"},
                            {14, "Field_Dtl", "TG_PropertyString"},
                            {15, "Field_Met", "TG_PropertyString"},
                            {16, "Field_Lab", "TG_PropertyString"},
                            {17, "Field_Com", "TG_PropertyString"},
                            {18, "Field_Prp", "TG_PropertyString"},
                            {19, "Field_LongLocalizeStrings", "TGClass_LocalizeStrings"},
                            {20, "Field_ParameterViews", "TGClass_ParameterViews"}});
  RegisterVarnikAttributes(TGClass_FieldDefs::StaticVarnikClass(),
                           {{0, "FieldDef", "TGClass_FieldDef"}});
}

}  // namespace

// Each option list sets one member by name; the members not named keep their default values.
void ProvideFieldClasses() {
  ProvideVarnikClass(kFieldDefClassID, TGClass_FieldDef::StaticVarnikClass(), {.HelpClassID = 8079});
  ProvideVarnikClass(kFieldDefsClassID, TGClass_FieldDefs::StaticVarnikClass(), {.ImageIndex = 132});
  ProvideFieldValidateClass();
  RegisterFieldAttributes();
}

}  // namespace varnik
