// OpenDocument Text filling: fields are found by pattern and replaced as text in the two XML
// parts; every value put into the XML is escaped, and a field's parameters are read as XML text.
#include "exchange/odt/OpenDocumentText.h"

#include <stdlib.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/app/MethodList.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/CollectionOptions.h"
#include "core/model/LayoutProducer.h"
#include "core/model/Variant.h"
#include "core/text/LocaleSettings.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/RegexSearch.h"
#include "core/util/RequestCancel.h"
#include "core/util/SafeFile.h"
#include "core/util/VarnikError.h"
#include "core/util/ZipArchive.h"
#include "exchange/exports/OdtReportInterface.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

constexpr std::string_view kContentFile = "content.xml";
constexpr std::string_view kStylesFile = "styles.xml";
constexpr std::string_view kMimetypeFile = "mimetype";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The lazy ".*?#" stops at the next "#", so a match runs from the opening "#" to the closing one
// and may hold XML tags in between. The raw match is kept as it stands because ReplaceField later
// searches for exactly this text.
constexpr std::string_view kTextPattern = "(?im)#Varnik:gettext.*?#";
// Unlike the other two fields, this match runs on past the closing "#" to "xlink:type", so that it
// takes in the reference of the picture behind the field. ProducePictures then reads the file name
// from it with kHrefPattern.
constexpr std::string_view kImagePattern = "(?im)#Varnik:getimage.*?xlink:type";
constexpr std::string_view kMacroPattern = "(?im)#Varnik:getmakro.*?#";
constexpr std::string_view kHrefPattern = "(?i)xlink:href=\".*?\" xlink:type";

constexpr std::string_view kStyleAnchor = "<style:style style";
// The style name must stay equal to the one MarkError puts into its span. PrepareDocument searches
// for this whole text to see whether the style is already there, so a changed attribute makes it
// count as a different style.
constexpr std::string_view kErrorStyle =
    "<style:style style:name=\"VarnikErrorMessage\" style:family=\"text\"><style:text-properties "
    "fo:color=\"#ff3333\" fo:font-weight=\"bold\" style:font-weight-asian=\"bold\" "
    "style:font-weight-complex=\"bold\" /></style:style>";
// MarkSuccess refers to this style by name; the two must be changed together.
constexpr std::string_view kSuccessStyle =
    "<style:style style:name=\"VarnikReplaceSuccess\" style:family=\"text\"><style:text-properties "
    "fo:color=\"#00ff00\" /></style:style>";

// ---- Plain lists of input values ----

class TPlainInputValues final : public IOdtInputValues {
 public:
  void Clear() override { FValues.clear(); }
  void Add(TOdtInputKind AKind, std::string_view AMacroName, std::string_view ACaption) override {
    FValues.push_back({AKind, std::string(AMacroName), std::string(ACaption), {}});
  }
  std::int32_t Count() const override { return static_cast<std::int32_t>(FValues.size()); }
  // A negative index becomes a huge unsigned number, so at() throws std::out_of_range for it just
  // as for one past the end.
  TOdtInputKind Kind(std::int32_t AIndex) const override { return FValues.at(AIndex).Kind; }
  std::string MacroName(std::int32_t AIndex) const override { return FValues.at(AIndex).MacroName; }
  std::string Caption(std::int32_t AIndex) const override { return FValues.at(AIndex).Caption; }
  std::string InputValue(std::int32_t AIndex) const override { return FValues.at(AIndex).Value; }
  void SetInputValue(std::int32_t AIndex, std::string_view AValue) override { FValues.at(AIndex).Value = AValue; }
  // This list evaluates nothing: the text entered is also the text that ProducePropertiesValues
  // writes into the document.
  std::string ResultValue(std::int32_t AIndex) const override { return FValues.at(AIndex).Value; }

 private:
  struct TValue {
    TOdtInputKind Kind;
    std::string MacroName;
    std::string Caption;
    std::string Value;
  };
  // Entries keep the order of Add, and an entry's value stays empty until SetInputValue, which is
  // what PropertiesValuesFilled tests for.
  std::vector<TValue> FValues;
};

// Falls back to the plain list both when no factory is registered and when the factory returns
// null, so the document can use its list without a null check.
std::unique_ptr<IOdtInputValues> NewInputValues() {
  if (const TOdtInputValuesFactory& factory = OdtInputValuesFactory().Get())
    if (std::unique_ptr<IOdtInputValues> values = factory()) return values;
  return std::make_unique<TPlainInputValues>();
}

// ---- Text helpers ----

// Replaces the first (or every) occurrence of AOld, compared under locale upper-casing.
std::string ReplaceIgnoringCase(std::string_view AText, std::string_view AOld, std::string_view ANew, bool AAll) {
  if (AAll) return ReplaceAllIgnoreCase(AText, AOld, ANew);
  // An empty search text would be found at position 0 and put ANew in front of the text; the text
  // is returned unchanged instead.
  if (AOld.empty()) return std::string(AText);
  const std::u32string text = Utf8ToU32(AText);
  // The position is found in the upper-cased copy but used to cut the original, which works as
  // long as upper-casing maps one code point to one code point. This is why the search runs on
  // UTF-32: in UTF-8 a letter and its capital may differ in byte length.
  const std::size_t at = UpperCaseLocale(text).find(UpperCaseLocale(Utf8ToU32(AOld)));
  if (at == std::u32string::npos) return std::string(AText);
  const std::size_t length = Utf8ToU32(AOld).size();
  return U32ToUtf8(std::u32string_view(text).substr(0, at)) + std::string(ANew) +
         U32ToUtf8(std::u32string_view(text).substr(at + length));
}

// Returns copies, not views: the callers change FDocument and FStyles while they loop over the
// matches, which would leave views into the old text dangling.
std::vector<std::string> Matches(const TRegexPattern& APattern, std::string_view AText) {
  std::vector<std::string> found;
  for (const TRegexMatch& match : APattern.FindAll(AText))
    found.emplace_back(AText.substr(match.Begin, match.End - match.Begin));
  return found;
}

// The matches of both parts, sorted and without duplicates, ignoring case.
std::vector<std::string> DistinctMatches(std::string_view APattern, std::string_view ADocument,
                                         std::string_view AStyles) {
  const TRegexPattern pattern(APattern);
  TStringList list;
  // Two spellings that differ in case alone share one entry. That loses no field, since
  // ReplaceField also ignores case and so reaches the other spellings when it replaces all
  // occurrences.
  list.SetCaseSensitive(false);
  list.SetDuplicates(dupIgnore);
  list.SetSorted(true);
  for (std::string_view part : {ADocument, AStyles})
    for (std::string& match : Matches(pattern, part)) list.Add(match);
  std::vector<std::string> result;
  for (std::int32_t i = 0; i < list.Count(); ++i) result.push_back(list[i]);
  return result;
}

// A field's text as the reader of the document sees it: tags dropped, references decoded.
std::string XmlText(std::string_view AXml) {
  std::string text;
  for (std::size_t i = 0; i < AXml.size(); ++i) {
    const char c = AXml[i];
    if (c == '<') {
      const std::size_t close = AXml.find('>', i);
      // A tag without its ">" ends the text; what follows the "<" is dropped.
      if (close == std::string_view::npos) break;
      i = close;
      continue;
    }
    if (c != '&') {
      text += c;
      continue;
    }
    // Each reference is decoded once, and the loop goes on behind its semicolon. "&amp;lt;"
    // therefore becomes "&lt;" and not "<".
    const std::size_t semicolon = AXml.find(';', i);
    const std::string_view name =
        semicolon == std::string_view::npos ? std::string_view{} : AXml.substr(i + 1, semicolon - i - 1);
    std::optional<std::string> decoded;
    if (name == "amp") decoded = "&";
    else if (name == "lt") decoded = "<";
    else if (name == "gt") decoded = ">";
    else if (name == "quot") decoded = "\"";
    else if (name == "apos") decoded = "'";
    else if (name.size() > 1 && name[0] == '#') {
      // "&#65;" and "&#x41;" both give "A". The prefix is cut off before strtoul, which must then
      // use up all remaining digits. No digits, trailing letters, zero or a value above 0x10FFFF
      // leave the reference undecoded.
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string digits(name.substr(hex ? 2 : 1));
      char* end = nullptr;
      const unsigned long code = digits.empty() ? 0 : std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
      if (end != nullptr && *end == '\0' && code > 0 && code <= 0x10FFFF) decoded = CharToUtf8(static_cast<char32_t>(code));
    }
    if (!decoded) {
      text += c;  // a bare "&" stays as written
      continue;
    }
    text += *decoded;
    i = semicolon;
  }
  return text;
}

// The text between a field's last two "#", or nothing with fewer than two.
std::optional<std::pair<std::size_t, std::size_t>> CoreBounds(std::string_view AField) {
  const std::size_t last = AField.rfind('#');
  // The test for 0 matters because last - 1 would wrap around to the largest position and the
  // search would find the same "#" again.
  if (last == std::string_view::npos || last == 0) return std::nullopt;
  const std::size_t first = AField.rfind('#', last - 1);
  if (first == std::string_view::npos) return std::nullopt;
  // Both numbers are the positions of the "#" signs themselves: "ab#x#" gives 2 and 4. Callers add
  // 1 to the first to reach the text between them.
  return std::pair{first, last};
}

// The field's parameters: the text between its last "?" and its closing "#", as XML text.
std::string FieldParameters(std::string_view AField) {
  const auto bounds = CoreBounds(AField);
  if (!bounds) return {};
  const std::string_view core = AField.substr(bounds->first + 1, bounds->second - bounds->first - 1);
  const std::size_t question = core.rfind('?');
  // The cut at "?" comes before the decoding, so a "?" written as a reference does not move it.
  // Decoding then turns "&amp;" into the "&" that ParameterList splits at: from
  // "#Varnik:gettext?LAYOUT=a&amp;ObjectID=5#" comes "LAYOUT=a&ObjectID=5".
  return XmlText(question == std::string_view::npos ? core : core.substr(question + 1));
}

// A value on one line of the parameter text: a line break would start an entry, or a section
// such as another "[Database]", of its own. (A field never holds one: it ends at its line.)
std::string IniLine(std::string_view AText) { return ReplaceChars(AText, U"\r\n", U' '); }

// The "&"-separated pairs, each trimmed, empty ones dropped.
std::vector<std::string> ParameterList(std::string_view AParameters) {
  std::vector<std::string> pairs;
  std::size_t from = 0;
  // "<=" lets a last, empty piece through, for which substr at the very end is still valid; it is
  // dropped like other empty pieces. "a=1&& b=2&" gives "a=1" and "b=2".
  while (from <= AParameters.size()) {
    std::size_t to = AParameters.find('&', from);
    if (to == std::string_view::npos) to = AParameters.size();
    std::string pair = Trim(AParameters.substr(from, to - from));
    if (!pair.empty()) pairs.push_back(std::move(pair));
    from = to + 1;
  }
  return pairs;
}

// The value of the first pair named AName (ignoring case), else empty.
std::string ParameterValue(const std::vector<std::string>& APairs, std::string_view AName) {
  for (const std::string& pair : APairs) {
    // The split is at the first "=", so the value may hold more of them: "LAYOUT = x=y" gives
    // "x=y". A pair without "=" is passed over. The caller cannot tell a missing name from an
    // empty value.
    const std::size_t equals = pair.find('=');
    if (equals != std::string::npos && SameTextLocale(Trim(std::string_view(pair).substr(0, equals)), AName))
      return Trim(std::string_view(pair).substr(equals + 1));
  }
  return {};
}

// Lines ended by CR LF, the last one too.
std::string JoinLinesCrLf(std::string_view AText) {
  std::string result;
  std::size_t from = 0;
  while (from < AText.size()) {
    std::size_t to = AText.find_first_of("\r\n", from);
    if (to == std::string_view::npos) to = AText.size();
    result.append(AText.substr(from, to - from)).append("\r\n");
    // CR LF counts as one line end, while a lone CR or a lone LF also ends a line. "a\nb" becomes
    // "a\r\nb\r\n". Text already in this form comes back unchanged, so SaveToFile can run it
    // through here again without adding blank lines.
    if (to < AText.size() && AText[to] == '\r' && to + 1 < AText.size() && AText[to + 1] == '\n') ++to;
    from = to + 1;
  }
  return result;
}

std::string ReadPart(const std::string& AFolder, std::string_view AName) {
  std::string text = ReadWholeFile(AFolder + std::string(AName));
  // The byte order mark is taken off so that it does not become part of the text searched and
  // edited; SaveToFile puts it back in front of both parts.
  if (text.starts_with(kUtf8Bom)) text.erase(0, kUtf8Bom.size());
  return JoinLinesCrLf(text);
}

// The extension is expected with its dot. 31 covers ".WMF" as well as anything unknown, an empty
// extension included, which is why ProducePictures checks the extension again before it logs a
// warning.
std::int32_t PictureType(std::string_view AExtension) {
  const std::string upper = UpperCaseLocale(AExtension);
  if (upper == ".JPG") return 1;
  if (upper == ".PNG") return 11;
  if (upper == ".EMF") return 21;
  return 31;
}

// ---- Packing ----

[[noreturn]] void ThrowZipError(zip_t* AArchive, const std::string& AFileName) {
  // The text from zip_strerror belongs to the archive, so it is copied into a string here, before
  // PackFolder's handler discards the archive.
  const std::string reason = AArchive != nullptr ? zip_strerror(AArchive) : std::string("cannot open");
  throw EVarnikError::CreateResFmt(kMsgFileNotCreated, EC_IOError, {AFileName + ": " + reason});
}

// The folder's files relative to it, "mimetype" first, then in path order.
std::vector<std::string> PackageEntries(const std::filesystem::path& AFolder) {
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(AFolder)) {
    if (!entry.is_regular_file()) continue;
    // Names are stored relative and with forward slashes, as ZIP entries require.
    entries.push_back(std::filesystem::relative(entry.path(), AFolder).generic_string());
  }
  std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
    // When exactly one of the two names is "mimetype", that one goes first; otherwise plain byte
    // order decides. "content.xml", "META-INF/manifest.xml" and "mimetype" come out as "mimetype",
    // "META-INF/manifest.xml", "content.xml".
    if ((a == kMimetypeFile) != (b == kMimetypeFile)) return a == kMimetypeFile;
    return a < b;
  });
  return entries;
}

// libzip writes the archive into a temporary file beside AFileName and renames it into place at
// close; a discarded archive leaves AFileName as it was.
void PackFolder(const std::string& AFolder, const std::string& AFileName) {
  int error = 0;
  zip_t* archive = zip_open(AFileName.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) ThrowZipError(nullptr, AFileName);
  try {
    for (const std::string& name : PackageEntries(AFolder)) {
      // AFolder must end with a path delimiter, as the name is simply appended. OpenDocument makes
      // sure of that for FExtractFolder.
      const std::string path = AFolder + name;
      // libzip reads the file's content when the archive is closed, not here, so the folder has to
      // stay in place until zip_close returns.
      zip_source_t* source = zip_source_file(archive, path.c_str(), 0, -1);
      if (source == nullptr) ThrowZipError(archive, AFileName);
      const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      if (index < 0) {
        // The archive takes over the source only when zip_file_add succeeds; after a failure it
        // still has to be freed here.
        zip_source_free(source);
        ThrowZipError(archive, AFileName);
      }
      // ODF readers find the package type in the first, uncompressed entry.
      const zip_int32_t method = name == kMimetypeFile ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
      if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0) != 0)
        ThrowZipError(archive, AFileName);
    }
    if (zip_close(archive) != 0) ThrowZipError(archive, AFileName);
  } catch (...) {
    // Also right after a failed zip_close, which leaves the archive open and still to be released.
    zip_discard(archive);
    throw;
  }
}

// ---- The report slot's adaptor ----

class TOpenDocumentTextReport final : public IVarnikOdtReport {
 public:
  TOpenDocumentTextReport() : FDocument(TG_Varnik::CreateRoot<TGCLASS_VarnikOpenDocumentText>()) {}
  bool PropertiesValuesFilled() const override { return FDocument->PropertiesValuesFilled(); }
  void PrepareDocument() override { FDocument->PrepareDocument(); }
  void ProducePropertiesValues() override { FDocument->ProducePropertiesValues(); }
  void ProduceLayouts(std::string_view ADatabaseName, std::string_view AUserName, std::string_view APassword,
                      bool ADoReplace) override {
    FDocument->ProduceLayouts(ADatabaseName, AUserName, APassword, ADoReplace);
  }
  void ProduceMakros(bool ADoReplace) override { FDocument->ProduceMakros(ADoReplace); }
  void CloseDocument() override { FDocument->CloseDocument(); }

 private:
  // Each adaptor owns a document of its own, so two reports share no text, protocol or extract
  // folder.
  std::unique_ptr<TGCLASS_VarnikOpenDocumentText> FDocument;
};

}  // namespace

VARNIK_VALUE_SLOT(OdtInputValuesFactory, TOdtInputValuesFactory, "RegisterOdtInputValues",
                  "analysis input values (analyses/values)");

void ProvideOpenDocumentTextClasses() {
  ProvideVarnikClass(kVarnikOpenDocumentTextClassID, TGCLASS_VarnikOpenDocumentText::StaticVarnikClass());
  ProvideVarnikClass(kODTChangeProtocolsClassID, TGClass_ODTChangeProtocols::StaticVarnikClass());
  ProvideVarnikClass(kODTChangeProtocolClassID, TGClass_ODTChangeProtocol::StaticVarnikClass());
}

void RegisterOpenDocumentTextReport() {
  OdtReportFactory().Replace([] { return std::unique_ptr<IVarnikOdtReport>(new TOpenDocumentTextReport()); });
}

// ---- Protocol ----

VARNIK_CLASS_DEFINE(TGClass_ODTChangeProtocol, TG_Varnik, "TGClass_ODTChangeProtocol")

void TGClass_ODTChangeProtocol::InitProperties() {
  InitProperty<TG_PropertyString>(MakroTextIdent);
  InitProperty<TG_PropertyString>(ProtocolTextIdent);
  InitProperty<TG_PropertyByte>(MakroTypeIdent);
  InitProperty<TG_PropertyByte>(MessageTypeIdent);
}

// Sorting goes by the kind of message, so errors, warnings and successes form groups regardless of
// the order in which they were logged.
TVarValue TGClass_ODTChangeProtocol::GetSortValue() const { return TVarValue(static_cast<std::int32_t>(MessageType())); }

VARNIK_CLASS_DEFINE(TGClass_ODTChangeProtocols, TG_Varnik, "TGClass_ODTChangeProtocols")

void TGClass_ODTChangeProtocols::InitProperties() { LoadClassCollection(TGClass_ODTChangeProtocol::StaticVarnikClass()); }

void TGClass_ODTChangeProtocols::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The inherited options are filled in first so that the settings below take precedence.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_ODTChangeProtocol::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(1);
  options.HintRes = kMsgProtocol;
  options.MinItemCount = 0;
}

TGClass_ODTChangeProtocol* TGClass_ODTChangeProtocols::Entry(std::int32_t AIndex) const {
  return MemberAs<TGClass_ODTChangeProtocol>(*this, AIndex);
}

TGClass_ODTChangeProtocol* TGClass_ODTChangeProtocols::AddEntry(TODTMakroType AMakroType, TODTMessageType AMessageType,
                                                                std::string_view AMakroText,
                                                                std::string_view AProtocolText) {
  // The cast relies on the collection creating just the class it is given. The entry belongs to
  // the collection, so the returned pointer must not be kept past CloseDocument or ResetDocument,
  // which empty it.
  auto* entry =
      static_cast<TGClass_ODTChangeProtocol*>(AddClassToCollection(TGClass_ODTChangeProtocol::StaticVarnikClass()));
  entry->SetMakroType(AMakroType);
  entry->SetMessageType(AMessageType);
  entry->SetMakroText(AMakroText);
  entry->SetProtocolText(AProtocolText);
  return entry;
}

// ---- Document ----

// What every layout field of one run shares: the login and the replace switch.
struct TGCLASS_VarnikOpenDocumentText::TFieldContext {
  // The three views borrow the strings passed to ProduceLayouts, so a context must not outlive
  // that call.
  std::string_view DatabaseName;
  std::string_view UserName;
  std::string_view Password;
  // Read by ProduceTexts alone; a picture's field is marked and stays in the text whatever this
  // says.
  bool Replace = false;
};

VARNIK_CLASS_DEFINE(TGCLASS_VarnikOpenDocumentText, TG_Varnik, "TGCLASS_VarnikOpenDocumentText")

TGCLASS_VarnikOpenDocumentText::TGCLASS_VarnikOpenDocumentText() = default;

TGCLASS_VarnikOpenDocumentText::~TGCLASS_VarnikOpenDocumentText() {
  // Nothing reads a temporary extract folder once its document is gone.
  RemoveTempFolder();
}

// Has to run before OpenDocument or CloseDocument, since both use the protocol and the value list
// without checking for null.
void TGCLASS_VarnikOpenDocumentText::InitRuntime() {
  FInputPropertiesValues = NewInputValues();
  FODTChangeProtocols = TG_Varnik::CreateRoot<TGClass_ODTChangeProtocols>();
  FMacroEvaluator = [](std::string_view AMacro) {
    return TGClass_VarnikObject::TranslateSysVars_Create()->RUNTIME_CalcSimpleMacros(AMacro);
  };
}

void TGCLASS_VarnikOpenDocumentText::FreeRuntime() {
  // This also clears FIsTempFolder, so the destructor's later call finds nothing left to do.
  RemoveTempFolder();
  FODTChangeProtocols.reset();
  FInputPropertiesValues.reset();
}

void TGCLASS_VarnikOpenDocumentText::RemoveTempFolder() {
  // A folder named by the caller of OpenDocument is left alone; one made by mkdtemp is deleted.
  if (!FIsTempFolder || FExtractFolder.empty()) return;
  std::error_code ignored;
  // The overload with an error code does not throw, which matters because the destructor comes
  // through here. A failed deletion is ignored and not tried again, as the flag is cleared in
  // either case.
  std::filesystem::remove_all(FExtractFolder, ignored);
  FIsTempFolder = false;
}

void TGCLASS_VarnikOpenDocumentText::OpenDocument(const std::string& AFileName, const std::string& AExtractFolder) {
  // The previous document is given up before the new file is read, so if reading fails, no
  // document is open.
  CloseDocument();
  // The archive reader works on this buffer, which therefore has to live until the extraction is
  // done.
  const std::string bytes = ReadWholeFile(AFileName);
  if (!AExtractFolder.empty()) {
    FExtractFolder = IncludeTrailingPathDelimiter(AExtractFolder);
    FIsTempFolder = false;
  } else {
    // A new private folder, never an existing one taken over.
    const std::string temporary = GetTempFolder();
    std::string folder = temporary + "VARXXXXXX";
    // mkdtemp replaces the six X in place, creates the folder for this user alone and fails rather
    // than reuse an existing name.
    if (temporary.empty() || ::mkdtemp(folder.data()) == nullptr)
      throw EVarnikError::CreateRes(kMsgCannotCreateTempFile, EC_IOError);
    // Both members are set before the try block, so that CloseDocument in the handler can find and
    // delete a half-filled temporary folder.
    FExtractFolder = IncludeTrailingPathDelimiter(folder);
    FIsTempFolder = true;
  }
  try {
    TZipArchiveReader archive(bytes.data(), bytes.size());
    ExtractZipToFolder(archive, FExtractFolder, 0);
    FDocument = ReadPart(FExtractFolder, kContentFile);
    FStyles = ReadPart(FExtractFolder, kStylesFile);
  } catch (...) {
    // A package that cannot be opened leaves no document behind that could be saved.
    CloseDocument();
    throw;
  }
  // The copies are taken before PrepareDocument or any replacement, so ResetDocument goes back to
  // the text as it was read.
  FDocumentSave = FDocument;
  FStylesSave = FStyles;
  // Besides being the default target of SaveToFile, this path gives the folder that layout files
  // must lie in.
  FFileName = AFileName;
  CollectInputFields();
}

void TGCLASS_VarnikOpenDocumentText::CollectInputFields() {
  const std::pair<std::string_view, TOdtInputKind> patterns[] = {{"(?im)NumParam\\?.*?\\|", TOdtInputKind::Numeric},
                                                                 {"(?im)DateParam\\?.*?\\|", TOdtInputKind::Date},
                                                                 {"(?im)TextParam\\?.*?\\|", TOdtInputKind::Text}};
  for (const auto& [pattern, kind] : patterns) {
    for (const std::string& match : DistinctMatches(pattern, FDocument, FStyles)) {
      const std::string_view field(match);
      const std::size_t question = field.rfind('?');
      // The caption lies between the last "?" and the closing "|". For "NumParam?Year|" the "?" is
      // at 8 and the size is 14, so 14 - 8 - 2 = 4 characters from position 9 give "Year".
      const std::string caption = XmlText(field.substr(question + 1, field.size() - question - 2));
      // The whole raw match serves as the macro name, because ProducePropertiesValues hands it to
      // ReplaceField as the text to search for.
      FInputPropertiesValues->Add(kind, match, caption);
    }
  }
}

void TGCLASS_VarnikOpenDocumentText::PrepareDocument() {
  const std::size_t at = FDocument.find(kStyleAnchor);
  // Not at the very start: the styles belong inside the document's style list.
  if (at == std::string::npos || at < 1) return;
  // A style already present is not inserted again, so a second call changes nothing. Both go in at
  // the same position, in front of the first style, which puts the success style ahead of the
  // error style.
  if (FDocument.find(kErrorStyle) == std::string::npos) FDocument.insert(at, kErrorStyle);
  if (FDocument.find(kSuccessStyle) == std::string::npos) FDocument.insert(at, kSuccessStyle);
}

// Must run before ProduceLayouts when a placeholder stands inside a field. A placeholder has a "?"
// of its own and FieldParameters cuts at the last one: "#Varnik:gettext?Query=TextParam?City|#"
// would yield "City|", but with the value "Bonn" filled in it yields "Query=Bonn".
void TGCLASS_VarnikOpenDocumentText::ProducePropertiesValues() {
  for (std::int32_t i = 0; i < FInputPropertiesValues->Count(); ++i) {
    const std::string value = HtmlEscape(FInputPropertiesValues->ResultValue(i));
    ReplaceField(FInputPropertiesValues->MacroName(i), value, true);
  }
}

bool TGCLASS_VarnikOpenDocumentText::PropertiesValuesFilled() const {
  // A document without input fields counts as filled.
  for (std::int32_t i = 0; i < FInputPropertiesValues->Count(); ++i)
    if (FInputPropertiesValues->InputValue(i).empty()) return false;
  return true;
}

// A field may stand in either part, so both are searched. With AAll false the first occurrence in
// each part is replaced. AField and AText must not point into FDocument or FStyles, which are
// reassigned here.
void TGCLASS_VarnikOpenDocumentText::ReplaceField(std::string_view AField, std::string_view AText, bool AAll) {
  FDocument = ReplaceIgnoringCase(FDocument, AField, AText, AAll);
  FStyles = ReplaceIgnoringCase(FStyles, AField, AText, AAll);
}

// Wraps the field in a coloured span but keeps its "#" signs and text, so the pattern still finds
// it on a later run. AAppended goes in behind the span as it is and must already be escaped.
// Without two "#" signs nothing is changed.
void TGCLASS_VarnikOpenDocumentText::MarkSuccess(std::string_view AField, std::string_view AAppended, bool AAll) {
  const auto bounds = CoreBounds(AField);
  if (!bounds) return;
  const std::string core(AField.substr(bounds->first + 1, bounds->second - bounds->first - 1));
  const std::string marked = std::string(AField.substr(0, bounds->first)) +
                             "<text:span text:style-name=\"VarnikReplaceSuccess\">#" + core + "#</text:span>" +
                             std::string(AField.substr(bounds->second + 1));
  ReplaceField(AField, marked + std::string(AAppended), AAll);
}

void TGCLASS_VarnikOpenDocumentText::FieldFailed(TODTMakroType AMakroType, std::string_view AField,
                                                 std::string_view AMessage, bool AAll) {
  // The protocol gets the message as plain text; MarkError escapes its own copy for the XML.
  FODTChangeProtocols->AddEntry(AMakroType, odtmet_error, AField, AMessage);
  MarkError(AField, AMessage, AAll);
}

// The message is put inside the span, behind the closing "#", and takes on the error colour.
// Unlike the text appended by MarkSuccess it is expected unescaped.
void TGCLASS_VarnikOpenDocumentText::MarkError(std::string_view AField, std::string_view AMessage, bool AAll) {
  const auto bounds = CoreBounds(AField);
  if (!bounds) return;
  const std::string core(AField.substr(bounds->first + 1, bounds->second - bounds->first - 1));
  const std::string marked = std::string(AField.substr(0, bounds->first)) +
                             "<text:span text:style-name=\"VarnikErrorMessage\">#" + core + "#" +
                             HtmlEscape(AMessage) + "</text:span>" + std::string(AField.substr(bounds->second + 1));
  ReplaceField(AField, marked, AAll);
}

namespace {

// The parameter text of one layout field (without the password, which travels beside it), or
// none when its layout lies outside the template's folder.
std::optional<std::string> LayoutParameterText(const std::vector<std::string>& APairs, std::string_view ADatabaseName,
                                               std::string_view AUserName, const std::string& ATemplateFile) {
  std::string text = "[Database]\r\nName=" + IniLine(ADatabaseName) + "\r\nUsername=" + IniLine(AUserName) +
                     "\r\n\r\n";
  // Each key is searched for, case-sensitively, anywhere in a pair, and the line starts at the
  // key, so text in front of it is dropped. The pair "ObjectID=5" becomes that same line under
  // "[Objects]". A section without lines is left out.
  const std::pair<std::string_view, std::string_view> sections[] = {
      {"ObjectID", "Objects"}, {"Query", "QueryParams"}, {"QLConfig", "QLConfigs"}};
  for (const auto& [key, section] : sections) {
    std::string lines;
    for (const std::string& pair : APairs) {
      const std::size_t at = pair.find(key);
      if (at != std::string::npos) lines += pair.substr(at) + "\r\n";
    }
    if (!lines.empty()) text += "[" + std::string(section) + "]\r\n" + lines + "\r\n";
  }
  // A template given by its bare name has no folder part; "." then stands for the current folder.
  const std::string folder = ExtractFilePath(ATemplateFile);
  std::string layout;
  if (!ConfinePath(folder.empty() ? std::string(".") : folder, ParameterValue(APairs, "LAYOUT"), layout))
    return std::nullopt;
  // "[Params]" comes last and is not closed with a blank line, because ProduceTexts still adds its
  // "ElementName" lines to it.
  text += "[Params]\r\nEXECUTE=ProducePortalImage\r\nLAYOUT=" + layout + "\r\n";
  return text;
}

}  // namespace

void TGCLASS_VarnikOpenDocumentText::ProduceLayouts(std::string_view ADatabaseName,
                                                    std::string_view ADataBaseUserName,
                                                    std::string_view ADataBasePassword, bool AReplace) {
  const TFieldContext context{ADatabaseName, ADataBaseUserName, ADataBasePassword, AReplace};
  // Each pass checks for cancellation by itself: a cancelled picture pass returns here, and the
  // text pass still starts.
  ProducePictures(context);
  ProduceTexts(context);
}

void TGCLASS_VarnikOpenDocumentText::ProducePictures(const TFieldContext& AContext) {
  const TRegexPattern pattern(kImagePattern);
  const TRegexPattern href(kHrefPattern);
  // Repeated fields are kept here, because each one may belong to a picture of its own. Marking
  // one breaks up its text with the end of the span, so the next identical field finds the
  // following occurrence, not the marked one.
  std::vector<std::string> fields = Matches(pattern, FDocument);
  for (std::string& match : Matches(pattern, FStyles)) fields.push_back(std::move(match));
  const TLayoutProducerFactory& factory = LayoutProducerFactory().Get();
  for (const std::string& field : fields) {
    const TLongActionTokenScope token;
    try {
      // Cancelling marks the current field as failed and ends the pass; fields already done keep
      // their result and later ones stay untouched.
      if (RequestCancelled()) {
        FieldFailed(odtmt_ProduceImage, field, GetResourceText(kMsgActionCancelledByUser), false);
        return;
      }
      const std::string parameters = FieldParameters(field);
      const std::vector<std::string> pairs = ParameterList(parameters);
      const std::optional<std::string> text =
          LayoutParameterText(pairs, AContext.DatabaseName, AContext.UserName, FFileName);
      if (!text) throw EVarnikError::CreateResFmt(kMsgLayoutOutsideTemplate, {ParameterValue(pairs, "LAYOUT")});
      std::string picture;
      if (const std::optional<TRegexMatch> found = href.Find(field)) {
        const std::string_view reference = std::string_view(field).substr(found->Begin, found->End - found->Begin);
        const std::size_t open = reference.find('"');
        // The pattern guarantees both quotes. In xlink:href="Pictures/a.png" they are at 11 and
        // 26, so 26 - 11 - 1 = 14 characters from position 12 give the name.
        picture = XmlText(reference.substr(open + 1, reference.find('"', open + 1) - open - 1));
      }
      const std::string extension = ExtractFileExt(picture);
      const std::int32_t type = PictureType(extension);
      // An unsupported format is a warning that does not stop the field; the picture is still
      // requested with type 31.
      if (type == 31 && UpperCaseLocale(extension) != ".WMF")
        FODTChangeProtocols->AddEntry(odtmt_ImageFormat, odtmet_warning, picture,
                                      GetResourceTextFmt(kMsgImageFormatNotSupported, {extension}));
      std::string pictureFile;
      // The name comes from the document, so it must resolve to a path inside the extract folder
      // before anything is written there. A field without a reference has an empty name and fails
      // here too.
      if (picture.empty() || !ConfinePath(FExtractFolder, picture, pictureFile))
        throw EVarnikError::CreateResFmt(kMsgPictureOutsidePackage, {picture});
      // Thrown inside the try block, so a missing producer is reported at each field and does not
      // end the run.
      if (!factory) throw EVarnikError::CreateRes(kMsgFunctionNotAvailable);
      std::unique_ptr<ILayoutProducer> producer = factory();
      producer->PrepareLayout(*text + "[Image]\r\nImageType=" + std::to_string(type) + "\r\n\r\n",
                              AContext.Password);
      const std::vector<std::uint8_t> bytes = producer->ProduceImage();
      // The new picture takes the place of the old file under the same name, so the reference in
      // the XML stays valid and SaveToFile packs it with the rest. A failure before this point
      // leaves the old picture in place.
      WriteFileAtomically(pictureFile, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      MarkSuccess(field, {}, false);
      FODTChangeProtocols->AddEntry(odtmt_ProduceImage, odtmet_success, parameters,
                                    GetResourceText(kMsgExecutedSuccessfully));
    } catch (const std::exception& error) {
      FieldFailed(odtmt_ProduceImage, field, error.what(), false);
    }
  }
}

void TGCLASS_VarnikOpenDocumentText::ProduceTexts(const TFieldContext& AContext) {
  const TLayoutProducerFactory& factory = LayoutProducerFactory().Get();
  // One producer serves all text fields and is created when the first field needs it;
  // PrepareLayout gives it the parameters of each field in turn.
  std::unique_ptr<ILayoutProducer> producer;
  const std::string separator = CharToUtf8(CurrentLocaleSettings().ListSeparator);
  // Equal fields are produced once, and the result goes to all their occurrences, hence the true
  // passed to the replacing methods below.
  for (const std::string& field : DistinctMatches(kTextPattern, FDocument, FStyles)) {
    const TLongActionTokenScope token;
    try {
      if (RequestCancelled()) {
        FieldFailed(odtmt_ProduceText, field, GetResourceText(kMsgActionCancelledByUser), true);
        return;
      }
      const std::vector<std::string> pairs = ParameterList(FieldParameters(field));
      const std::string layout = ParameterValue(pairs, "LAYOUT");
      std::optional<std::string> text = LayoutParameterText(pairs, AContext.DatabaseName, AContext.UserName, FFileName);
      if (!text) throw EVarnikError::CreateResFmt(kMsgLayoutOutsideTemplate, {layout});
      for (const std::string& pair : pairs)
        if (pair.find("ElementName") != std::string::npos) *text += pair + "\r\n";
      *text += "\r\n";
      if (!factory) throw EVarnikError::CreateRes(kMsgFunctionNotAvailable);
      if (producer == nullptr) producer = factory();
      producer->PrepareLayout(*text, AContext.Password);
      std::optional<std::string> produced = producer->ProduceText();
      // No value means that the element was not found. An empty string is a valid result and
      // counts as success.
      if (produced) {
        // Only the text before the first list separator is used: with ";" as separator "12;13"
        // gives "12". The cut must come before HtmlEscape, whose references such as "&amp;" hold a
        // semicolon themselves.
        if (const std::size_t cut = produced->find(separator); cut != std::string::npos) produced->resize(cut);
        const std::string value = HtmlEscape(*produced);
        if (AContext.Replace)
          ReplaceField(field, value, true);
        else
          MarkSuccess(field, value, true);
        FODTChangeProtocols->AddEntry(odtmt_ProduceText, odtmet_success, field,
                                      GetResourceText(kMsgExecutedSuccessfully));
      } else {
        FieldFailed(odtmt_ProduceText, field,
                    GetResourceTextFmt(kMsgTemplateElementNotFound, {ParameterValue(pairs, "ElementName"), layout}),
                    true);
      }
    } catch (const std::exception& error) {
      FieldFailed(odtmt_ProduceText, field, error.what(), true);
    }
  }
}

void TGCLASS_VarnikOpenDocumentText::ProduceMakros(bool AReplace) {
  for (const std::string& field : DistinctMatches(kMacroPattern, FDocument, FStyles)) {
    // Tags are dropped first, since formatting may split a macro's name in the XML.
    const std::string text = XmlText(field);
    const std::size_t last = text.rfind('$');
    const std::size_t first = last == std::string::npos || last == 0 ? std::string::npos : text.rfind('$', last - 1);
    // The macro is what stands between the last two "$": "#Varnik:getmakro?$Date$#" gives
    // "$Date$". With fewer than two of them it is "$$".
    const std::string macro =
        first == std::string::npos ? std::string("$$") : "$" + text.substr(first + 1, last - first - 1) + "$";
    std::string result;
    try {
      result = FMacroEvaluator(macro);
    } catch (const std::exception&) {
      result = macro;  // an evaluator failure leaves the macro unresolved
    }
    // The error mark is expected behind one leading character, as in "$%CERR". The size test comes
    // first because compare throws when position 1 lies beyond an empty string.
    const bool failed = result.size() >= 6 && result.compare(1, 5, "%CERR") == 0;
    // A macro that comes back unchanged counts as unresolved, whereas an empty result counts as
    // success and puts in empty text.
    if (!failed && result != macro) {
      FODTChangeProtocols->AddEntry(odtmt_ProduceMakro, odtmet_success, field,
                                    GetResourceText(kMsgExecutedSuccessfully));
      if (AReplace)
        ReplaceField(field, HtmlEscape(result), true);
      else
        MarkSuccess(field, HtmlEscape(result), true);
    } else {
      FODTChangeProtocols->AddEntry(odtmt_ProduceMakro, odtmet_error, field,
                                    GetResourceTextFmt(kMsgMacroNotResolved, {macro}));
      // The document shows just the coloured field; the reason is in the protocol entry above,
      // which is why FieldFailed is not used here.
      MarkError(field, {}, true);
    }
  }
}

void TGCLASS_VarnikOpenDocumentText::SaveToFile(const std::string& AFileName) {
  // An empty name saves over the file that was opened.
  const std::string target = AFileName.empty() ? FFileName : AFileName;
  // Without an open document there is no folder to write into.
  if (FExtractFolder.empty() || target.empty()) throw EVarnikError::CreateResFmt(kMsgFileNotCreated, EC_IOError, {target});
  // Both parts must be in the folder before it is packed, as PackFolder reads the files and not
  // the texts in memory. Those texts are not changed, so further edits and saves can follow.
  for (const auto& [name, text] : {std::pair{kContentFile, &FDocument}, std::pair{kStylesFile, &FStyles}})
    WriteFileAtomically(FExtractFolder + std::string(name), std::string(kUtf8Bom) + JoinLinesCrLf(*text));
  PackFolder(FExtractFolder, target);
}

void TGCLASS_VarnikOpenDocumentText::CloseDocument() {
  // Has to come before FExtractFolder is cleared, which holds the path to delete.
  RemoveTempFolder();
  FExtractFolder.clear();
  FFileName.clear();
  FDocument.clear();
  FStyles.clear();
  FODTChangeProtocols->FreeAll();
  FInputPropertiesValues->Clear();
}

// Undoes the changes to the two texts and empties the protocol. The styles added by
// PrepareDocument go as well, so it has to be called again before the next run. Entered input
// values are kept, and pictures already written to the extract folder stay as they are.
void TGCLASS_VarnikOpenDocumentText::ResetDocument() {
  FDocument = FDocumentSave;
  FStyles = FStylesSave;
  FODTChangeProtocols->FreeAll();
}

}  // namespace varnik
