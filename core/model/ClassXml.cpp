// The class XML form of TG_Varnik (writer, and reader through the tree of loaded data of the
// class stream), the plain XML savers around TGStoreXML and the class XML text kept in the
// per-user settings.
#include "core/model/ClassXml.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/model/Property.h"
#include "core/model/Variant.h"
#include "core/model/Varnik.h"
#include "core/model/VarnikSort.h"
#include "core/text/CodePage.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/PathResolver.h"
#include "core/util/RegistrySettings.h"

namespace varnik {

TXMLNode::TXMLNode(const pugi::xml_node& node) : FNode(node.internal_object()) {}

pugi::xml_node TXMLNode::Node() const { return pugi::xml_node(FNode); }

namespace {

constexpr const char* kRootName = "VarnikClass";
constexpr const char* kRootVersion = "1.0";
constexpr const char* kIdentAttribute = "ID";
constexpr const char* kPropertyClassAttribute = "PropertyClass";
constexpr const char* kCollectionItemName = "Item";
constexpr const char* kCollectionValueAttribute = "Value";
constexpr std::string_view kUtf8EncodingName = "UTF-8";
// Element names are class names without this prefix (its length is cut whatever it holds).
constexpr std::string_view kClassNamePrefix = "TGClass_";
constexpr int kClassNamePrefixLength = 8;
constexpr std::string_view kDeclarationWithoutEncoding = "<?xml version=\"1.0\"?>";
constexpr const char* kStreamIdentifierAttribute = "StmIdf";
constexpr const char* kStreamVersionAttribute = "StmVersion";

struct TKindLetters {
  std::string Letters;
  TPropertyKind Kind;
};

// Every kind with its two letters (ClassXMLIdent). All of them are read back, "W6" too: what
// the writer writes must read back.
const std::vector<TKindLetters>& KindLetters() {
  static const std::vector<TKindLetters> table = [] {
    constexpr TPropertyKind kinds[] = {
        TPropertyKind::String, TPropertyKind::Byte,   TPropertyKind::Int16, TPropertyKind::Int32,
        TPropertyKind::Word16, TPropertyKind::Word32, TPropertyKind::Real,  TPropertyKind::DateTime,
        TPropertyKind::Stream, TPropertyKind::Memo,   TPropertyKind::Time,  TPropertyKind::UInt64};
    std::vector<TKindLetters> entries;
    for (const TPropertyKind kind : kinds)
      entries.push_back({CreateProperty(kind)->ClassXMLIdent(), kind});
    return entries;
  }();
  return table;
}

std::optional<TPropertyKind> KindOfLetters(std::string_view letters) {
  for (const TKindLetters& entry : KindLetters()) {
    if (entry.Letters == letters) return entry.Kind;
  }
  return std::nullopt;
}

std::string LettersOfKind(TPropertyKind kind) {
  for (const TKindLetters& entry : KindLetters()) {
    if (entry.Kind == kind) return entry.Letters;
  }
  return {};
}

std::string ElementNameOf(const TG_Varnik& object) {
  return CharSubstr(GetXMLClassName(object), kClassNamePrefixLength);
}

// ---- Writing ----

// Appends the library's output at the stream's position.
class TStreamXMLWriter final : public pugi::xml_writer {
 public:
  explicit TStreamXMLWriter(TVarnikStream& stream) : FStream(stream) {}
  void write(const void* data, size_t size) override {
    FStream.Write(data, static_cast<std::int64_t>(size));
  }

 private:
  TVarnikStream& FStream;
};

class TStringXMLWriter final : public pugi::xml_writer {
 public:
  explicit TStringXMLWriter(std::string& text) : FText(text) {}
  void write(const void* data, size_t size) override {
    FText.append(static_cast<const char*>(data), size);
  }

 private:
  std::string& FText;
};

void AddDeclaration(pugi::xml_document& document, std::string_view encodingName) {
  pugi::xml_node declaration = document.prepend_child(pugi::node_declaration);
  declaration.append_attribute("version").set_value("1.0");
  declaration.append_attribute("encoding").set_value(std::string(encodingName).c_str());
}

void SaveDocument(const pugi::xml_document& document, pugi::xml_writer& writer) {
  document.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
}

std::string DocumentText(const pugi::xml_document& document) {
  std::string text;
  TStringXMLWriter writer(text);
  SaveDocument(document, writer);
  return text;
}

// The attribute value of a property item: reals, date-times and times in their locale-free
// stored forms, every other kind as its variant text (a stream item gives "0").
std::string ValueText(const TG_Property& property) {
  switch (property.Kind()) {
    case TPropertyKind::Real:
      return FloatToStrPoint12(static_cast<const TG_PropertyReal&>(property).Value);
    case TPropertyKind::DateTime:
      return DateTimeToDottedTextMs(static_cast<const TG_PropertyDateTime&>(property).Value);
    case TPropertyKind::Time:
      return TimeToTextHMSZ(static_cast<const TG_PropertyTime&>(property).Value);
    default:
      return ToStrictUtf8(property.GetVariantValue().AsString());
  }
}

std::string PropertyAttributeName(const TG_Property& property) {
  return "P" + IntToStrZeroPad(property.Ident(), 2) + property.ClassXMLIdent();
}

void WriteElementContent(TG_Varnik& object, pugi::xml_node element);

void WriteObjectElement(TG_Varnik& object, pugi::xml_node parent) {
  if (object.IsExactly(TG_Varnik::StaticVarnikClass())) return;
  object.BeforeTGStore();
  try {
    pugi::xml_node element = parent.append_child(ElementNameOf(object).c_str());
    if (object.Ident() != 0) element.append_attribute(kIdentAttribute).set_value(object.Ident());
    WriteElementContent(object, element);
  } catch (...) {
    object.AfterTGStore();
    throw;
  }
  object.AfterTGStore();
}

void WriteElementContent(TG_Varnik& object, pugi::xml_node element) {
  TPropertyKind collectionKind{};
  if (object.CollectionPropertyClass(collectionKind)) {
    element.append_attribute(kPropertyClassAttribute)
        .set_value(LettersOfKind(collectionKind).c_str());
    for (TG_Object* item : object) {
      if (const TG_Property* property = item->AsProperty()) {
        element.append_child(kCollectionItemName)
            .append_attribute(kCollectionValueAttribute)
            .set_value(ValueText(*property).c_str());
      }
    }
    return;
  }
  for (TG_Object* item : ItemsInWritingOrder(object)) {
    if (const TG_Property* property = item->AsProperty()) {
      element.append_attribute(PropertyAttributeName(*property).c_str())
          .set_value(ValueText(*property).c_str());
    } else if (TG_Varnik* child = item->AsVarnik()) {
      WriteObjectElement(*child, element);
    }
  }
}

void BuildClassDocument(TG_Varnik& object, pugi::xml_document& document, std::int32_t classXMLOptions) {
  AddDeclaration(document, kUtf8EncodingName);
  pugi::xml_node root = document.append_child(kRootName);
  root.append_attribute("Version").set_value(kRootVersion);
  if ((classXMLOptions & kClassXMLStreamIdentifier) != 0) {
    TSTMIdf idf;
    std::int16_t oldStreamClassID = 0;
    object.GetStmIdf(idf, oldStreamClassID);
    if (!idf.STM_ID.empty()) {
      root.append_attribute(kStreamIdentifierAttribute).set_value(idf.STM_ID.c_str());
      const std::string version = std::to_string(idf.STM_SVHi) + "." + std::to_string(idf.STM_SVLo);
      root.append_attribute(kStreamVersionAttribute).set_value(version.c_str());
    }
  }
  WriteObjectElement(object, root);
}

void BuildPlainDocument(TG_Varnik& object, pugi::xml_document& document,
                        std::string_view encodingName) {
  if (!encodingName.empty()) AddDeclaration(document, encodingName);
  TXMLNode node;
  object.TGStoreXML(node, TXMLNode(document));
}

// ---- Reading ----

// The document's bytes, for the line of an offset the parser names. The offsets of a UTF-8
// document are byte offsets; in a document of another encoding the line may be off.
struct TXMLSource {
  const char* Data = nullptr;
  std::size_t Size = 0;

  std::int32_t LineOf(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    const std::size_t end = std::min(static_cast<std::size_t>(offset), Size);
    return 1 + static_cast<std::int32_t>(std::count(Data, Data + end, '\n'));
  }
  // The name of the tag that the last '<' before the offset opens: where the parser gave up.
  std::string TagBefore(std::ptrdiff_t offset) const {
    const std::string_view text(Data, std::min(offset < 0 ? 0 : static_cast<std::size_t>(offset), Size));
    const std::size_t open = text.rfind('<');
    if (open == std::string_view::npos) return {};
    // A closing tag keeps its '/'; its name may lie past the offset.
    const std::string_view tag = std::string_view(Data, Size).substr(open + 1);
    return std::string(tag.substr(0, std::min(tag.find_first_of(" \t\r\n>=\"'", 1), tag.size())));
  }
};

// The library resolves no DTD and no entity beyond the predefined ones and character
// references: a DOCTYPE is skipped, "&name;" stays as written.
void ParseDocument(pugi::xml_document& document, const TXMLSource& source, pugi::xml_encoding encoding) {
  const pugi::xml_parse_result result =
      document.load_buffer(source.Data, source.Size, pugi::parse_default, encoding);
  if (!result)
    RaiseErrorWithResourceContext(EVarnikError::CreateStr(result.description()), 2, kMsgXMLDoesNotParse,
                                  {source.TagBefore(result.offset), std::to_string(source.LineOf(result.offset))},
                                  EC_Unknown, -1);
}

// Depth first from the document element, children in order. Iterative: the depth of a
// document must not decide the depth of the stack.
pugi::xml_node FindObjectElement(const pugi::xml_document& document, std::string_view name) {
  const pugi::xml_node top = document.document_element();
  pugi::xml_node node = top;
  while (node) {
    if (node.type() == pugi::node_element && SameTextAscii(node.name(), name)) return node;
    if (pugi::xml_node first = node.first_child()) {
      node = first;
      continue;
    }
    while (node != top && !node.next_sibling()) node = node.parent();
    if (node == top) break;
    node = node.next_sibling();
  }
  return {};
}

// "ID": its integer value; 0 when absent, no number or no item ident (0 to 255).
std::uint8_t IdentOfElement(const pugi::xml_node& element) {
  const pugi::xml_attribute attribute = element.attribute(kIdentAttribute);
  if (!attribute) return 0;
  const std::int32_t ident = TextToIntOrZero(attribute.value());
  return ident >= 0 && ident <= 255 ? static_cast<std::uint8_t>(ident) : 0;
}

// "P" + ident digits (at least two, any number of them) + the kind's two letters; anything
// after the letters is not looked at. False for a name of another form, an ident beyond 255
// or an unknown kind.
bool ParsePropertyAttributeName(std::string_view name, std::uint8_t& ident, TPropertyKind& kind) {
  if (name.empty() || name.front() != 'P') return false;
  std::size_t digitsEnd = 1;
  while (digitsEnd < name.size() && name[digitsEnd] >= '0' && name[digitsEnd] <= '9') ++digitsEnd;
  if (digitsEnd < 3 || name.size() < digitsEnd + 2) return false;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(name.data() + 1, name.data() + digitsEnd, value);
  if (error != std::errc() || value > 255) return false;
  const std::optional<TPropertyKind> letters = KindOfLetters(name.substr(digitsEnd, 2));
  if (!letters) return false;
  ident = static_cast<std::uint8_t>(value);
  kind = *letters;
  return true;
}

// The class ID of a child element: "TGClass_" + its name, a registered name or one of the
// former names; none for any other name.
std::optional<std::uint16_t> ClassIDOfElement(const pugi::xml_node& element) {
  const std::string className = std::string(kClassNamePrefix) + element.name();
  const TG_ClassRegistry& registry = VarnikClassRegistry();
  if (const TG_ClassRegistryEntry* entry = registry.FindEntryByName(className))
    return entry->VarnikClassGUID;
  try {
    return registry.GetVarnikClassGUID(className);
  } catch (const EVarnikError&) {
    return std::nullopt;
  }
}

// Line ends of a text come back as CR LF whichever form the parser delivers: CR LF (the
// writer escapes both), LF or CR. Conversion errors of the other kinds reach the caller.
void SetValueFromText(TG_Property& property, std::string_view text) {
  switch (property.Kind()) {
    case TPropertyKind::String:
      static_cast<TG_PropertyString&>(property).Value =
          ReplaceAll(ReplaceChar(ReplaceAll(text, "\r\n", "\r"), U'\n', U'\r'), "\r", "\r\n");
      break;
    case TPropertyKind::Real:
      static_cast<TG_PropertyReal&>(property).Value = TextToFloatNaN(text);
      break;
    case TPropertyKind::DateTime:
      static_cast<TG_PropertyDateTime&>(property).Value = DottedTextToDateTime(text);
      break;
    case TPropertyKind::Time:
      static_cast<TG_PropertyTime&>(property).Value = TextToTimeHMSZ(text);
      break;
    default:
      property.SetVariantValue(TVarValue(text));
      break;
  }
}

void WriteItem(TSWriter& writer, TPropertyKind kind, std::uint8_t ident, std::string_view text) {
  std::unique_ptr<TG_Property> property = CreateProperty(kind);
  property->SetIdent(ident);
  SetValueFromText(*property, text);
  property->TGStore(writer);
}

// The conversion error of an attribute becomes EVarnikError 20353: its text, then the line
// naming the element, its line and the attribute.
[[noreturn]] void RaiseWithPlace(const std::exception& conversionError, const pugi::xml_node& element,
                                 const pugi::xml_attribute& attribute, const TXMLSource& source) {
  EVarnikError error(kMsgXMLAttributeDoesNotRead, conversionError.what());
  error.Errors().Add(GetResourceTextFmt(
      kMsgXMLAttributeDoesNotRead,
      {element.name(), std::to_string(source.LineOf(element.offset_debug())), attribute.name()}));
  error.SetMessage(ErrorListText(error, true));
  throw error;
}

// Writes the object record of the class stream that the element stands for, so that its
// tree of loaded data is built by the class stream's own reader. The item count is filled
// in once the items are written.
void WriteElementRecord(TSWriter& writer, const pugi::xml_node& element, std::uint16_t classID,
                        int depth, const TXMLSource& source) {
  if (depth > kMaxLoadedDepth) throw EVarnikError::CreateRes(kMsgBadBlock);
  writer.WriteByte(kItemTypeObject);
  writer.WriteByte(IdentOfElement(element));
  writer.WriteWord16(classID);
  const std::int64_t countPosition = writer.Stream().Position();
  writer.WriteWord32(0);
  std::uint32_t count = 0;

  if (const pugi::xml_attribute propertyClass = element.attribute(kPropertyClassAttribute)) {
    const std::optional<TPropertyKind> kind = KindOfLetters(propertyClass.value());
    for (const pugi::xml_node& child : element.children()) {
      const pugi::xml_attribute value = child.attribute(kCollectionValueAttribute);
      if (!kind || !value) continue;
      WriteItem(writer, *kind, 0, value.value());
      ++count;
    }
  } else {
    for (const pugi::xml_attribute& attribute : element.attributes()) {
      std::uint8_t ident = 0;
      TPropertyKind kind{};
      if (!ParsePropertyAttributeName(attribute.name(), ident, kind)) continue;
      try {
        WriteItem(writer, kind, ident, attribute.value());
      } catch (const std::exception& error) {
        RaiseWithPlace(error, element, attribute, source);
      }
      ++count;
    }
    for (const pugi::xml_node& child : element.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::optional<std::uint16_t> childClassID = ClassIDOfElement(child);
      if (!childClassID) continue;
      WriteElementRecord(writer, child, *childClassID, depth + 1, source);
      ++count;
    }
  }
  std::memcpy(writer.Stream().Data() + countPosition, &count, sizeof(count));
}

// The element is turned into an object record first (conversion errors leave the object
// as it was), then the object is rebuilt from it as from the class stream.
void LoadObjectFromDocument(TG_Varnik& object, const pugi::xml_document& document, const TXMLSource& source) {
  const pugi::xml_node element = FindObjectElement(document, ElementNameOf(object));
  if (!element) throw EVarnikError::CreateRes(kMsgBadBlock);
  TVarnikStream record;
  TSWriter writer(record);
  // The class ID of the top record is not read: the object's class decides.
  WriteElementRecord(writer, element, 0, 1, source);
  record.SetPosition(0);
  TSReader reader(record);
  object.LoadFromReader(reader);
}

void LoadObjectFromBytes(TG_Varnik& object, const void* data, std::size_t size,
                         pugi::xml_encoding encoding) {
  const TXMLSource source{static_cast<const char*>(data), size};
  pugi::xml_document document;
  ParseDocument(document, source, encoding);
  LoadObjectFromDocument(object, document, source);
}

// The declaration without encoding as the library writes it, replaced (first occurrence,
// ASCII case ignored) by one that names the encoding.
std::string NameEncodingInDeclaration(std::string text, std::string_view encodingName) {
  const std::size_t position =
      UpperCaseAscii(text).find(UpperCaseAscii(kDeclarationWithoutEncoding));
  if (position == std::string::npos) return text;
  const std::string declaration =
      "<?xml version=\"1.0\" encoding=\"" + std::string(encodingName) + "\"?>";
  return text.replace(position, kDeclarationWithoutEncoding.size(), declaration);
}

}  // namespace

// ---- Class XML form ----

void TG_Varnik::SaveToClassXMLStream(TVarnikStream& stream, std::int32_t classXMLOptions) {
  pugi::xml_document document;
  BuildClassDocument(*this, document, classXMLOptions);
  TStreamXMLWriter writer(stream);
  SaveDocument(document, writer);
}

void TG_Varnik::SaveToClassXMLFile(const std::string& fileName, std::int32_t classXMLOptions) {
  TVarnikStream stream;
  SaveToClassXMLStream(stream, classXMLOptions);
  stream.SaveToFile(fileName);
}

std::string TG_Varnik::SaveToClassXMLString(std::int32_t classXMLOptions) {
  TVarnikStream stream;
  SaveToClassXMLStream(stream, classXMLOptions);
  const std::string bytes(reinterpret_cast<const char*>(stream.Data()),
                          static_cast<std::size_t>(stream.Size()));
  return AnsiToWide(bytes, kSystemAnsiCodePage);
}

void TG_Varnik::LoadFromClassXMLStream(TVarnikStream& stream) {
  const std::int64_t start = std::min(stream.Position(), stream.Size());
  LoadObjectFromBytes(*this, stream.Data() + start, static_cast<std::size_t>(stream.Size() - start),
                      pugi::encoding_auto);
  stream.SetPosition(stream.Size());
}

void TG_Varnik::LoadFromClassXMLFile(const std::string& fileName) {
  TVarnikStream stream;
  stream.LoadFromFile(fileName);
  LoadFromClassXMLStream(stream);
}

void TG_Varnik::LoadFromClassXMLString(std::string_view text) {
  // SaveToClassXMLString gives the document's bytes one character each; such a text is turned
  // back into those bytes, so that its characters beyond ASCII survive. A text of characters
  // that are no such bytes is a document text of its own.
  const std::string bytes = WideToAnsi(text, kSystemAnsiCodePage);
  const bool byteForm =
      AnsiToWide(bytes, kSystemAnsiCodePage) == text && U32ToUtf8(Utf8ToU32(bytes)) == bytes;
  if (byteForm) {
    LoadObjectFromBytes(*this, bytes.data(), bytes.size(), pugi::encoding_auto);
  } else {
    LoadObjectFromBytes(*this, text.data(), text.size(), pugi::encoding_utf8);
  }
}

void TG_Varnik::LoadFromClassXMLVariant(const std::vector<std::uint8_t>& bytes) {
  LoadObjectFromBytes(*this, bytes.data(), bytes.size(), pugi::encoding_auto);
}

void TG_Varnik::DebugXML(std::string_view suffix) {
  SaveToClassXMLFile(ResolveStoredPath("C:\\TEMP\\" + ClassName() + std::string(suffix) + ".XML"));
}

TClassXMLHead ReadClassXMLHead(const TVarnikStream& stream) {
  const std::int64_t start = std::min(stream.Position(), stream.Size());
  const TXMLSource source{reinterpret_cast<const char*>(stream.Data() + start),
                          static_cast<std::size_t>(stream.Size() - start)};
  pugi::xml_document document;
  ParseDocument(document, source, pugi::encoding_auto);
  TClassXMLHead head;
  const pugi::xml_node root = document.document_element();
  head.RootName = root.name();
  head.StreamIdentifier = root.attribute(kStreamIdentifierAttribute).value();
  head.StreamVersion = root.attribute(kStreamVersionAttribute).value();
  const pugi::xml_node object = root.find_child([](const pugi::xml_node& node) { return node.type() == pugi::node_element; });
  head.ObjectElementName = object.name();
  head.ObjectElementLine = source.LineOf(object ? object.offset_debug() : root.offset_debug());
  return head;
}

// ---- Plain XML ----

void TG_Varnik::TGStoreXML(TXMLNode& node, TXMLNode /*parentNode*/) { node = TXMLNode(); }

void TG_Varnik::TGStoreXMLCollection(TXMLNode parentNode) {
  for (TG_Object* item : *this) {
    if (TG_Varnik* child = item->AsVarnik()) {
      TXMLNode node;
      child->TGStoreXML(node, parentNode);
    }
  }
}

void TG_Varnik::SaveToXMLFile(const std::string& fileName) {
  TVarnikStream stream;
  SaveToXMLStream(stream);
  stream.SaveToFile(fileName);
}

void TG_Varnik::SaveToXMLStream(TVarnikStream& stream) {
  pugi::xml_document document;
  BuildPlainDocument(*this, document, kUtf8EncodingName);
  TStreamXMLWriter writer(stream);
  SaveDocument(document, writer);
}

std::string TG_Varnik::SaveToXMLString() {
  pugi::xml_document document;
  BuildPlainDocument(*this, document, kUtf8EncodingName);
  return DocumentText(document);
}

std::string TG_Varnik::SaveToXMLString(std::string_view encodingName) {
  pugi::xml_document document;
  BuildPlainDocument(*this, document, {});
  return NameEncodingInDeclaration(DocumentText(document), encodingName);
}

// ---- The class XML text in the per-user settings ----

void TG_Varnik::SaveToUserRegistry(std::string_view sectionName, std::string_view ident) {
  RegWriteString({}, sectionName, ident, SaveToClassXMLString(0));
}

bool TG_Varnik::LoadFromUserRegistry(std::string_view sectionName, std::string_view ident) {
  const std::string text = RegReadString({}, sectionName, ident, {});
  if (text.empty()) return false;
  try {
    LoadFromClassXMLString(text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace varnik
