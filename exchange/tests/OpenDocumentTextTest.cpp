// OpenDocument Text filling: input, text, picture and macro fields, their marks and protocol,
// the escaping of everything put into the XML, the package written back and refused packages.
#include "exchange/odt/OpenDocumentText.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <filesystem>
#include <map>

#include "core/model/CollectionOptions.h"
#include "core/model/LayoutProducer.h"
#include "core/tests/support/TestSupport.h"
#include "core/tests/support/ZipArchiveBytes.h"
#include "core/text/LocaleSettings.h"
#include "core/util/ClassStream.h"
#include "core/util/RequestCancel.h"
#include "core/util/SafeFile.h"
#include "core/util/ZipArchive.h"

namespace varnik {
namespace {

// The style "P1" matters: PrepareDocument puts its two styles in front of the first style of the
// text. The head ends inside the open text body, so a test adds just its paragraphs and the tail
// closes the rest.
constexpr std::string_view kContentHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
    "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\">\n"
    "<office:automatic-styles><style:style style:name=\"P1\" style:family=\"paragraph\"/></office:automatic-styles>\n"
    "<office:body><office:text>\n";
constexpr std::string_view kContentTail = "</office:text></office:body></office:document-content>\n";

// A field runs from one "#" to the next. It stands in XML, so the "&" between its pairs is written
// as "&amp;" and must be read back as a separator.
constexpr std::string_view kDepthField = "#Varnik:gettext?LAYOUT=a.vlo&amp;ElementName=Depth#";
// The field is followed by the frame whose image reference names the file to be produced. The text
// stops in the middle of a tag, so each user has to append the value of xlink:type and close the
// image and the frame.
constexpr std::string_view kPictureField =
    "#Varnik:getimage?LAYOUT=a.vlo&amp;ObjectID1=P1#<draw:frame><draw:image xlink:href=\"Pictures/a.png\" "
    "xlink:type";

// Records what the engine is asked and answers element texts by name.
struct TProducerLog {
  std::vector<std::string> Texts;
  std::vector<std::string> Passwords;
  // "List" holds a list separator and "Quote" the five characters that XML escapes, for the tests
  // of cut and escaped values. A name that is not in the map counts as an element the layout
  // lacks.
  std::map<std::string, std::string> Elements{{"Depth", "12.5"}, {"List", "A;B"}, {"Quote", "<&>\"'"}};
};

// The factory makes a new producer on each call, so what must be seen afterwards goes into a log
// owned by the fixture. PrepareLayout has to come first, because ProduceText looks up the element
// name in the text stored there.
class TRecordingProducer final : public ILayoutProducer {
 public:
  explicit TRecordingProducer(TProducerLog& ALog) : FLog(ALog) {}
  void PrepareLayout(std::string_view AParameterText, std::string_view APassword) override {
    FText = AParameterText;
    FLog.Texts.emplace_back(AParameterText);
    FLog.Passwords.emplace_back(APassword);
  }
  // The picture tests look for these three bytes in the image file to tell a produced picture from
  // the "old" one in the template.
  std::vector<std::uint8_t> ProduceImage() override { return {'I', 'M', 'G'}; }
  std::optional<std::string> ProduceText() override {
    const std::size_t at = FText.find("ElementName=");
    if (at == std::string::npos) return std::nullopt;
    // The name begins after the 12 characters of "ElementName=" and ends before the next carriage
    // return: "ElementName=Depth\r\n" gives "Depth".
    const std::string name = FText.substr(at + 12, FText.find('\r', at) - at - 12);
    const auto found = FLog.Elements.find(name);
    if (found == FLog.Elements.end()) return std::nullopt;
    return found->second;
  }

 private:
  TProducerLog& FLog;
  std::string FText;
};

struct TZipEntry {
  std::string Name;
  bool Stored = false;
  std::string Bytes;
};

// Returns the entries in the order of the archive, since the place of the mimetype entry is
// checked. An archive that cannot be opened gives an empty list, so callers check for that before
// they use the first entry.
std::vector<TZipEntry> ReadZip(const std::string& AFileName) {
  int error = 0;
  zip_t* archive = zip_open(AFileName.c_str(), ZIP_RDONLY, &error);
  std::vector<TZipEntry> entries;
  if (archive == nullptr) return entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    // The buffer gets the uncompressed size, because zip_fread delivers the unpacked bytes. Stored
    // tells whether the entry was put in without compression.
    TZipEntry entry{stat.name, stat.comp_method == ZIP_CM_STORE, std::string(stat.size, '\0')};
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    zip_fread(file, entry.Bytes.data(), stat.size);
    zip_fclose(file);
    entries.push_back(std::move(entry));
  }
  zip_close(archive);
  return entries;
}

// Replaces the global producer factory with one that records into Log, and puts the previous one
// back in the destructor. The new factory captures this fixture, so it must not stay installed
// after the fixture is gone.
class OpenDocumentTextTest : public TTempFolderTest {
 protected:
  OpenDocumentTextTest() : TTempFolderTest("odt") {
    RegisterCoreClassesOnce(&ProvideOpenDocumentTextClasses);
    FPreviousProducer = LayoutProducerFactory().Replace(
        [this] { return std::unique_ptr<ILayoutProducer>(new TRecordingProducer(Log)); });
    Document = TG_Varnik::CreateRoot<TGCLASS_VarnikOpenDocumentText>();
    // Stands for the four outcomes of a macro: a plain value, a value with markup in it, an error
    // text that begins with "$%CERR", and a macro returned unchanged, which counts as unresolved.
    Document->SetMacroEvaluator([](std::string_view AMacro) -> std::string {
      if (AMacro == "$DATE$") return "31.12.2026";
      if (AMacro == "$TAG$") return "<b>&";
      if (AMacro == "$BAD$") return "$%CERR: no such variable";
      return std::string(AMacro);
    });
  }
  ~OpenDocumentTextTest() override { LayoutProducerFactory().Replace(FPreviousProducer); }

  // A template of these paragraphs (and styles), packed as a word processor would.
  std::string Template(std::string_view AParagraphs, std::string_view AStyles = "<office:document-styles/>\n") {
    return RawTemplate(std::string(kContentHead) + std::string(AParagraphs) + std::string(kContentTail), AStyles);
  }
  // Takes the complete content.xml, for tests that need one without the usual head and tail. The
  // source folder is rebuilt on each call, so nothing of an earlier template gets into the next
  // one. It remains beside report.odt, which is why listings of the test folder contain "source".
  std::string RawTemplate(std::string_view AContent, std::string_view AStyles = "<office:document-styles/>\n") {
    const std::string source = PathOf("source/");
    std::filesystem::remove_all(source);
    std::filesystem::create_directories(source + "Pictures");
    std::filesystem::create_directories(source + "META-INF");
    WriteFileAtomically(source + "mimetype", "application/vnd.oasis.opendocument.text");
    WriteFileAtomically(source + "content.xml", AContent);
    WriteFileAtomically(source + "styles.xml", AStyles);
    WriteFileAtomically(source + "Pictures/a.png", "old");
    WriteFileAtomically(source + "META-INF/manifest.xml", "<manifest/>");
    const std::string file = PathOf("report.odt");
    ZipFolder(source, source, file, 0);
    return file;
  }

  // Returns a copy of the opened text, which stays as it was when later calls change the document.
  std::string Opened(std::string_view AParagraphs, std::string_view AStyles = "<office:document-styles/>\n") {
    Document->OpenDocument(Template(AParagraphs, AStyles));
    return Document->Document();
  }

  // Puts each entry into one string that is easy to compare: the macro type, a slash, the message
  // type and the text. Macro types are 0 for the image format, 1 for an image, 2 for a text and 3
  // for a macro; message types are 0 for success, 1 for a warning and 2 for an error. "2/0
  // Executed successfully" is thus a text field that was filled.
  std::vector<std::string> Protocol() const {
    std::vector<std::string> lines;
    TGClass_ODTChangeProtocols& protocol = Document->ODTChangeProtocols();
    for (std::int32_t i = 0; i < protocol.Count(); ++i) {
      const TGClass_ODTChangeProtocol* entry = protocol.Entry(i);
      lines.push_back(std::to_string(entry->MakroType()) + "/" + std::to_string(entry->MessageType()) + " " +
                      entry->ProtocolText());
    }
    return lines;
  }

  static bool WellFormed(std::string_view AXml) {
    pugi::xml_document document;
    return document.load_buffer(AXml.data(), AXml.size(), pugi::parse_default, pugi::encoding_utf8);
  }

  // Fixes the messages to English, because the protocol texts are compared word for word.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // Declared before Document and so destroyed after it; the log is still there while the document
  // is being freed.
  TProducerLog Log;
  TLayoutProducerFactory FPreviousProducer;
  std::unique_ptr<TGCLASS_VarnikOpenDocumentText> Document;
};

// Moves on by one character after each hit, so overlapping occurrences count too: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(std::string_view AText, std::string_view APart) {
  std::size_t count = 0;
  for (std::size_t at = AText.find(APart); at != std::string_view::npos; at = AText.find(APart, at + 1)) ++count;
  return count;
}

// Runs the same template once with the field text kept and once with it replaced. When it is kept,
// the field is wrapped in a success span and the value follows behind that span; when it is
// replaced, only the value remains.
TEST_F(OpenDocumentTextTest, TextFieldsInBothReplaceModes) {
  const std::string paragraphs = "<text:p>" + std::string(kDepthField) + "</text:p>\n<text:p>" +
                                 std::string(kDepthField) + " and " + std::string(kDepthField) + "</text:p>\n";
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace);
    Log.Texts.clear();
    Opened(paragraphs);
    Document->PrepareDocument();
    Document->ProduceLayouts("SecretDB", "someone", "pa55word", replace);
    const std::string& text = Document->Document();
    // Produced once, all three occurrences filled.
    ASSERT_EQ(Log.Texts.size(), 1u);
    // Holds in both modes, because the field text itself does not contain the value.
    EXPECT_EQ(Occurrences(text, "12.5"), 3u);
    if (replace) {
      EXPECT_EQ(Occurrences(text, "Varnik:gettext"), 0u);
      EXPECT_NE(text.find("<text:p>12.5</text:p>"), std::string::npos);
    } else {
      EXPECT_EQ(Occurrences(text, "<text:span text:style-name=\"VarnikReplaceSuccess\">#Varnik:gettext?LAYOUT=a.vlo"
                                  "&amp;ElementName=Depth#</text:span>12.5"),
                3u);
    }
    EXPECT_TRUE(WellFormed(text));
    // The three occurrences share one entry. The second pass also finds just one, so opening a
    // document starts a new protocol.
    EXPECT_EQ(Protocol(), (std::vector<std::string>{"2/0 Executed successfully"}));
  }
  // The "&amp;" of the template separates the pairs: both were read.
  const std::string& sent = Log.Texts.front();
  EXPECT_NE(sent.find("ElementName=Depth\r\n"), std::string::npos) << sent;
  // The field names the layout relative to the template: "a.vlo" reaches the engine as a full path
  // in the folder of report.odt.
  EXPECT_NE(sent.find("[Params]\r\nEXECUTE=ProducePortalImage\r\nLAYOUT=" + PathOf("a.vlo") + "\r\n"),
            std::string::npos)
      << sent;
  EXPECT_NE(sent.find("[Database]\r\nName=SecretDB\r\nUsername=someone\r\n\r\n"), std::string::npos) << sent;
  // The password travels beside the text, never inside it.
  EXPECT_EQ(sent.find("pa55word"), std::string::npos);
  // Unlike the texts, the passwords are not cleared between the passes, so this is the one from
  // the first pass.
  EXPECT_EQ(Log.Passwords.front(), "pa55word");
}

TEST_F(OpenDocumentTextTest, FailedAndRefusedTextFields) {
  // Decides the first case: of the element text "A;B" only "A" is put into the document, the part
  // before the list separator.
  TLocaleGuard locale(CommaLocale());  // the list separator ";"
  struct TCase {
    std::string Field;
    std::string Expected;  // in the document afterwards
    std::string Protocol;
    bool Asked;  // the engine saw the field
  };
  // A value stands behind the closed span of its field, an error message inside the span together
  // with the field. Whatever goes into the document is escaped, while the protocol keeps plain
  // text: the last case expects "template&apos;s" in one and "template's" in the other. That case
  // also never reaches the engine, as its layout path is refused first.
  const std::vector<TCase> cases = {
      {"#Varnik:gettext?LAYOUT=a.vlo&amp;ElementName=List#", "ElementName=List#</text:span>A</text:p>",
       "2/0 Executed successfully", true},
      {"#Varnik:gettext?LAYOUT=a.vlo&amp;ElementName=Quote#", "</text:span>&lt;&amp;&gt;&quot;&apos;</text:p>",
       "2/0 Executed successfully", true},
      {"#Varnik:gettext?LAYOUT=a.vlo&amp;ElementName=None#",
       "<text:span text:style-name=\"VarnikErrorMessage\">#Varnik:gettext?LAYOUT=a.vlo&amp;ElementName=None#"
       "The element None in the template a.vlo could not be found.</text:span>",
       "2/2 The element None in the template a.vlo could not be found.", true},
      {"#Varnik:gettext?LAYOUT=../x.vlo&amp;ElementName=Depth#",
       "ElementName=Depth#The layout ../x.vlo lies outside the template&apos;s folder.</text:span>",
       "2/2 The layout ../x.vlo lies outside the template's folder.", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Field);
    Log.Texts.clear();
    Opened("<text:p>" + c.Field + "</text:p>\n");
    Document->ProduceLayouts("db", "user", "pw", false);
    EXPECT_NE(Document->Document().find(c.Expected), std::string::npos) << Document->Document();
    EXPECT_EQ(Protocol(), std::vector<std::string>{c.Protocol});
    EXPECT_EQ(Log.Texts.size(), c.Asked ? 1u : 0u);
    EXPECT_TRUE(WellFormed(Document->Document()));
  }
}

// Asks for replacement, yet both fields must stay in the text: a field that fails is marked and
// kept in either mode.
TEST_F(OpenDocumentTextTest, WithoutTheEngineEveryLayoutFieldIsMarked) {
  LayoutProducerFactory().Replace(nullptr);
  Opened("<text:p>" + std::string(kDepthField) + "</text:p>\n<text:p>" + std::string(kPictureField) +
         "=\"simple\"/></draw:frame></text:p>\n");
  Document->ProduceLayouts("db", "user", "pw", true);
  // The picture comes first in the protocol although its field is the second one in the document.
  EXPECT_EQ(Protocol(), (std::vector<std::string>{"1/2 Function not available",
                                                  "2/2 Function not available"}));
  // PrepareDocument was not called, so the style definition is not in the text and both hits are
  // marked fields.
  EXPECT_EQ(Occurrences(Document->Document(), "VarnikErrorMessage"), 2u);
}

// Text fields with equal text share one production; a picture field is produced for each place it
// stands in. Two equal fields therefore give two requests and two protocol entries, even though
// both write the same file.
TEST_F(OpenDocumentTextTest, PictureFieldsAreProducedOncePerOccurrence) {
  const std::string picture = std::string(kPictureField) + "=\"simple\"/></draw:frame>";
  Opened("<text:p>" + picture + "</text:p>\n<text:p>" + picture + "</text:p>\n");
  Document->ProduceLayouts("db", "user", "pw", false);
  ASSERT_EQ(Log.Texts.size(), 2u);
  EXPECT_NE(Log.Texts[0].find("[Objects]\r\nObjectID1=P1\r\n\r\n"), std::string::npos) << Log.Texts[0];
  EXPECT_NE(Log.Texts[0].find("[Image]\r\nImageType=11\r\n"), std::string::npos) << Log.Texts[0];
  // The second production marked the second occurrence: both are green now.
  EXPECT_EQ(Occurrences(Document->Document(), "<text:span text:style-name=\"VarnikReplaceSuccess\">#Varnik:getimage"),
            2u);
  // The template packed "old" under this name, so the produced bytes have replaced the file in the
  // extracted package.
  EXPECT_EQ(FileText(Document->ExtractFolder() + "Pictures/a.png"), "IMG");
  EXPECT_EQ(Protocol(), (std::vector<std::string>{"1/0 Executed successfully", "1/0 Executed successfully"}));

  // Another extension: a metafile under the same name, with a warning first.
  Log.Texts.clear();
  std::string gif = picture;
  // Both names have five characters. The package holds no b.gif, so the file found below can only
  // come from the production.
  gif.replace(gif.find("a.png"), 5, "b.gif");
  Opened("<text:p>" + gif + "</text:p>\n");
  Document->ProduceLayouts("db", "user", "pw", false);
  ASSERT_EQ(Log.Texts.size(), 1u);
  // The request follows the extension of the reference: a .png asked for ImageType=11 above, a
  // .gif asks for 31.
  EXPECT_NE(Log.Texts[0].find("ImageType=31"), std::string::npos);
  EXPECT_EQ(Protocol(), (std::vector<std::string>{
                            "0/1 Varnik does not support the image format .gif. The graphic will be created as a "
                            ".wmf file.",
                            "1/0 Executed successfully"}));
  EXPECT_EQ(FileText(Document->ExtractFolder() + "Pictures/b.gif"), "IMG");

  // A picture reference that leaves the package is refused.
  std::string outside = picture;
  // The 14 characters are the whole of "Pictures/a.png", so the new reference starts directly with
  // "../".
  outside.replace(outside.find("Pictures/a.png"), 14, "../../escape.png");
  Opened("<text:p>" + outside + "</text:p>\n");
  Document->ProduceLayouts("db", "user", "pw", false);
  EXPECT_EQ(Protocol(), (std::vector<std::string>{"1/2 The picture ../../escape.png lies outside the document."}));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Document->ExtractFolder()) / "../../escape.png"));
}

// The request is cancelled before the fields are processed. The first field gets the cancel
// message without the engine being asked, and the second leaves no entry at all, so the loop ends
// there.
TEST_F(OpenDocumentTextTest, CancelledRequestsStopAfterTheFirstField) {
  TVDORequestCancelScope scope;
  CancelCurrentRequest();
  Opened("<text:p>" + std::string(kDepthField) + "</text:p>\n<text:p>#Varnik:gettext?LAYOUT=b.vlo#</text:p>\n");
  Document->ProduceLayouts("db", "user", "pw", false);
  EXPECT_TRUE(Log.Texts.empty());
  EXPECT_EQ(Protocol(), (std::vector<std::string>{"2/2 This action was cancelled by the user!"}));
}

// Covers the four answers of the evaluator set up in the fixture. "SAME" comes back unchanged and
// "BAD" as an error text; both end as unresolved, with the same message and an error span around
// the field. "SAME" runs with replacement on and still keeps its field. The markup in the value of
// "TAG" must arrive escaped.
TEST_F(OpenDocumentTextTest, MacroFields) {
  struct TCase {
    std::string Macro;
    bool Replace;
    std::string Expected;
    std::string Protocol;
  };
  const std::vector<TCase> cases = {
      {"DATE", true, "<text:p>31.12.2026</text:p>", "3/0 Executed successfully"},
      {"DATE", false, "<text:span text:style-name=\"VarnikReplaceSuccess\">#Varnik:getmakro?$DATE$#</text:span>31.12.2026",
       "3/0 Executed successfully"},
      {"TAG", true, "<text:p>&lt;b&gt;&amp;</text:p>", "3/0 Executed successfully"},
      {"SAME", true, "<text:span text:style-name=\"VarnikErrorMessage\">#Varnik:getmakro?$SAME$#</text:span>",
       "3/2 The macro $SAME$ could not be resolved."},
      {"BAD", false, "<text:span text:style-name=\"VarnikErrorMessage\">#Varnik:getmakro?$BAD$#</text:span>",
       "3/2 The macro $BAD$ could not be resolved."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Macro);
    Opened("<text:p>#Varnik:getmakro?$" + c.Macro + "$#</text:p>\n");
    Document->ProduceMakros(c.Replace);
    EXPECT_NE(Document->Document().find(c.Expected), std::string::npos) << Document->Document();
    EXPECT_EQ(Protocol(), std::vector<std::string>{c.Protocol});
    EXPECT_TRUE(WellFormed(Document->Document()));
  }
}

// Input fields are gathered from the content and the styles together. "TextParam?Name|" stands in
// both but gives one value, which later fills both places.
TEST_F(OpenDocumentTextTest, InputFieldsAreCollectedAndFilledEscaped) {
  Opened("<text:p>NumParam?Count| and TextParam?Name| DateParam?When| numparam?count|</text:p>\n",
         "<office:document-styles>TextParam?Name|</office:document-styles>\n");
  IOdtInputValues& values = Document->InputPropertiesValues();
  ASSERT_EQ(values.Count(), 3);  // "numparam?count|" is "NumParam?Count|" ignoring case
  EXPECT_EQ(values.Kind(0), TOdtInputKind::Numeric);
  // The caption is the part between "?" and "|", while the macro name is the whole field including
  // the closing "|".
  EXPECT_EQ(values.Caption(0), "Count");
  // The list does not follow the text: the date field stands behind the text field in the
  // paragraph but comes before it here.
  EXPECT_EQ(values.Kind(1), TOdtInputKind::Date);
  EXPECT_EQ(values.MacroName(2), "TextParam?Name|");
  EXPECT_FALSE(Document->PropertiesValuesFilled());
  values.SetInputValue(0, "3");
  values.SetInputValue(1, "1.1.2027");
  // Two of three values are not enough; the document counts as filled once each field has one.
  EXPECT_FALSE(Document->PropertiesValuesFilled());
  values.SetInputValue(2, "<&>\"'");
  EXPECT_TRUE(Document->PropertiesValuesFilled());

  Document->ProducePropertiesValues();
  // The field written in lower case is filled as well, which gives the second 3 at the end of the
  // paragraph.
  EXPECT_NE(Document->Document().find("<text:p>3 and &lt;&amp;&gt;&quot;&apos; 1.1.2027 3</text:p>"),
            std::string::npos)
      << Document->Document();
  // The template ended this line with "\n"; the opened text has "\r\n" instead. Comparisons with
  // the original text have to allow for that.
  EXPECT_EQ(Document->Styles(), "<office:document-styles>&lt;&amp;&gt;&quot;&apos;</office:document-styles>\r\n");
  EXPECT_TRUE(WellFormed(Document->Document()));

  // Reset gives the opened texts back and keeps the values.
  Document->ResetDocument();
  EXPECT_NE(Document->Document().find("NumParam?Count|"), std::string::npos);
  EXPECT_EQ(values.InputValue(2), "<&>\"'");

  // Opening another document drops the old fields. With nothing to ask, the values count as
  // filled, so a caller that waits for input is not held up.
  Opened("<text:p>nothing to ask</text:p>\n");
  EXPECT_EQ(Document->InputPropertiesValues().Count(), 0);
  EXPECT_TRUE(Document->PropertiesValuesFilled());
}

TEST_F(OpenDocumentTextTest, StylesGoBeforeTheFirstStyleOnlyWhenItIsNotAtTheStart) {
  // Keeps the text as it was before the styles were added, for the comparison further down.
  const std::string opened = Opened("<text:p/>\n");
  Document->PrepareDocument();
  Document->PrepareDocument();  // a second run adds nothing
  const std::string& text = Document->Document();
  const std::size_t success = text.find("<style:style style:name=\"VarnikReplaceSuccess\"");
  const std::size_t error = text.find("<style:style style:name=\"VarnikErrorMessage\"");
  const std::size_t first = text.find("<style:style style:name=\"P1\"");
  ASSERT_NE(success, std::string::npos);
  EXPECT_LT(success, error);
  EXPECT_LT(error, first);
  EXPECT_EQ(Occurrences(text, "VarnikReplaceSuccess"), 1u);
  EXPECT_EQ(Occurrences(text, "VarnikErrorMessage"), 1u);
  // Inserted where the first style stood; the rest is the opened text.
  EXPECT_EQ(text.substr(0, success) + text.substr(first), opened);
  EXPECT_TRUE(WellFormed(text));

  // No style list at all, or a style at the very start: nothing is added.
  for (const std::string_view content : {"<office:document-content/>", "<style:style style:name=\"X\"/>"}) {
    SCOPED_TRACE(content);
    // Uses the raw template, since the usual head would bring the style "P1" with it.
    Document->OpenDocument(RawTemplate(content));
    Document->PrepareDocument();
    EXPECT_EQ(Document->Document(), std::string(content) + "\r\n");
  }
}

// The OpenDocument format wants the mimetype entry first and uncompressed, so that the type can be
// read at a fixed place in the file. The other entries have to be compressed. Without a file name
// SaveToFile writes back to the package that was opened.
TEST_F(OpenDocumentTextTest, SavedPackagesStartWithAStoredMimetype) {
  const std::string file = Template("<text:p>" + std::string(kDepthField) + "</text:p>\n");
  Document->OpenDocument(file);
  Document->PrepareDocument();
  Document->ProduceLayouts("db", "user", "s3cr3t-pw", false);
  Document->SaveToFile();
  const std::vector<TZipEntry> entries = ReadZip(file);
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries[0].Name, "mimetype");
  EXPECT_TRUE(entries[0].Stored);
  EXPECT_EQ(entries[0].Bytes, "application/vnd.oasis.opendocument.text");
  std::map<std::string, std::string> byName;
  for (const TZipEntry& entry : entries) {
    byName[entry.Name] = entry.Bytes;
    // Searches the unpacked bytes of each entry; in the compressed archive the password could not
    // be found even if it were there.
    EXPECT_EQ(entry.Bytes.find("s3cr3t-pw"), std::string::npos) << entry.Name;
    if (entry.Name != "mimetype") {
      EXPECT_FALSE(entry.Stored) << entry.Name;
    }
  }
  EXPECT_EQ(byName.count("META-INF/manifest.xml"), 1u);
  // The file begins with the three bytes of the UTF-8 byte order mark, which the text held in
  // memory does not have.
  EXPECT_EQ(byName["content.xml"], "\xEF\xBB\xBF" + Document->Document());
  EXPECT_TRUE(WellFormed(byName["content.xml"]));
  for (std::int32_t i = 0; i < Document->ODTChangeProtocols().Count(); ++i) {
    const TGClass_ODTChangeProtocol* entry = Document->ODTChangeProtocols().Entry(i);
    // The text sent to the engine contains a "Username" line. Its absence here shows that the
    // protocol holds the field and not that text.
    EXPECT_EQ(entry->MakroText().find("Username"), std::string::npos);
    EXPECT_EQ(entry->ProtocolText().find("s3cr3t-pw"), std::string::npos);
  }
  // No temporary file is left beside the package.
  EXPECT_EQ(Names(), (std::set<std::string>{"report.odt", "source"}));

  // A failed save leaves the template as it was.
  const std::string before = ReadBytes("report.odt");
  std::filesystem::remove(Document->ExtractFolder() + "content.xml");
  // A folder now has the name of the content file, so the content cannot be written there and the
  // save must fail.
  std::filesystem::create_directory(Document->ExtractFolder() + "content.xml");
  EXPECT_ANY_THROW(Document->SaveToFile());
  EXPECT_EQ(ReadBytes("report.odt"), before);
  EXPECT_EQ(Names(), (std::set<std::string>{"report.odt", "source"}));
}

// Tries two targets that cannot be written: a file in a folder that does not exist, and an
// existing folder. The content of that folder is compared as well, since a save could fail and
// still leave something in it.
TEST_F(OpenDocumentTextTest, APackageThatCannotBeWrittenLeavesItsTargetAsItWas) {
  Document->OpenDocument(Template("<text:p/>\n"));
  const std::set<std::string> before = Names();
  const std::set<std::string> sourceBefore = FolderContent(PathOf("source"));
  EXPECT_ANY_THROW(Document->SaveToFile(PathOf("missing/report.odt")));
  EXPECT_ANY_THROW(Document->SaveToFile(PathOf("source")));
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(FolderContent(PathOf("source")), sourceBefore);
  // The document stays open and can still be saved.
  Document->SaveToFile(PathOf("copy.odt"));
  EXPECT_EQ(FolderContent(Folder()).count("copy.odt"), 1u);
}

// The bad entry stands behind good ones, yet the extract folder must be empty afterwards; a
// refused package may not leave even its harmless entries. The test passes its own folder so that
// it can look into it. From there "../x" would land beside the folder, which is the place checked
// for "x".
TEST_F(OpenDocumentTextTest, RefusedPackagesWriteNothing) {
  const std::string extract = PathOf("extract/");
  std::filesystem::create_directories(extract);
  struct TCase {
    const char* Name;
    std::vector<TEntryPlan> Entries;
  };
  const std::vector<TCase> cases = {
      {"parent entry", {{"content.xml", "<a/>"}, {"styles.xml", "<b/>"}, {"../x", "escaped"}}},
      {"absolute entry", {{"content.xml", "<a/>"}, {"/tmp/odt-absolute-entry", "escaped"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string file = PathOf("bad.odt");
    PutFileBytes(file, MakeArchive(c.Entries));
    EXPECT_ANY_THROW(Document->OpenDocument(file, extract));
    EXPECT_TRUE(std::filesystem::is_empty(extract));
    EXPECT_FALSE(std::filesystem::exists(PathOf("x")));
    EXPECT_FALSE(std::filesystem::exists("/tmp/odt-absolute-entry"));
  }
  WriteFileAtomically(PathOf("plain.odt"), "no zip at all");
  EXPECT_ANY_THROW(Document->OpenDocument(PathOf("plain.odt"), extract));
  EXPECT_ANY_THROW(Document->OpenDocument(PathOf("missing.odt"), extract));
  // Nothing open: nothing is written anywhere.
  EXPECT_ANY_THROW(Document->SaveToFile(PathOf("never.odt")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("never.odt")));
}

// A document opened without a folder extracts into a temporary one of its own and removes it, on
// CloseDocument or at the latest when it is freed. A folder named by the caller is not the
// document's to remove.
TEST_F(OpenDocumentTextTest, TemporaryFoldersGoWithTheirDocument) {
  const std::string file = Template("<text:p/>\n");
  Document->OpenDocument(file);
  ASSERT_TRUE(Document->IsTempFolder());
  const std::string first = Document->ExtractFolder();
  // The folder holds the unpacked document, so the owner has full rights and the group and others
  // have none.
  EXPECT_EQ(std::filesystem::status(first).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  Document->CloseDocument();
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_TRUE(Document->Document().empty());

  Document->OpenDocument(file);
  const std::string second = Document->ExtractFolder();
  Document.reset();  // freed without CloseDocument
  EXPECT_FALSE(std::filesystem::exists(second));

  // A caller's folder stays.
  auto other = TG_Varnik::CreateRoot<TGCLASS_VarnikOpenDocumentText>();
  // The folder "mine" does not exist yet; opening the document creates it.
  other->OpenDocument(file, PathOf("mine"));
  EXPECT_FALSE(other->IsTempFolder());
  other->CloseDocument();
  other.reset();
  EXPECT_TRUE(std::filesystem::exists(PathOf("mine/content.xml")));
}

// Sorting puts successes first, then warnings, then errors. The entries go in with the message
// types 2, 1, 0, 2 and come out as s1, w1, e1, e2. The two errors keep the order in which they
// were added, although the macro type of e2 is the lower one.
TEST_F(OpenDocumentTextTest, ProtocolSortsSuccessesWarningsErrorsAndStreams) {
  auto protocol = TG_Varnik::CreateRoot<TGClass_ODTChangeProtocols>();
  protocol->AddEntry(odtmt_ProduceText, odtmet_error, "#a#", "e1");
  protocol->AddEntry(odtmt_ImageFormat, odtmet_warning, "b.gif", "w1");
  protocol->AddEntry(odtmt_ProduceMakro, odtmet_success, "#c#", "s1");
  protocol->AddEntry(odtmt_ProduceImage, odtmet_error, "#d#", "e2");
  protocol->SortUp(false);
  std::vector<std::string> order;
  for (std::int32_t i = 0; i < protocol->Count(); ++i) order.push_back(protocol->Entry(i)->ProtocolText());
  EXPECT_EQ(order, (std::vector<std::string>{"s1", "w1", "e1", "e2"}));

  TVarnikStream stream;
  protocol->SaveVarnikClassToStream(stream);
  auto loaded = TG_Varnik::CreateRoot<TGClass_ODTChangeProtocols>();
  // Saving leaves the position at the end of the stream, so it has to go back to the start before
  // loading.
  stream.SetPosition(0);
  loaded->LoadVarnikClassFromStream(stream);
  ASSERT_EQ(loaded->Count(), 4);
  // Index 1 is the warning after the sort; the stream therefore keeps the sorted order, not the
  // order of adding.
  EXPECT_EQ(loaded->Entry(1)->MakroType(), odtmt_ImageFormat);
  EXPECT_EQ(loaded->Entry(1)->MessageType(), odtmet_warning);
  EXPECT_EQ(loaded->Entry(1)->MakroText(), "b.gif");
  TCollectionOptions options;
  loaded->GetCollectionClassInfo(options);
  EXPECT_EQ(options.HintRes, 6634);
  EXPECT_EQ(options.CollectionFrameOption.ToUInt(), 1u);
}

}  // namespace
}  // namespace varnik
