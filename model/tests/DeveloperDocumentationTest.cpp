// The developer documentation as a class stream: order of classes, items and references kept,
// foreign and newer streams refused.
#include "model/documents/DeveloperDocumentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/model/CollectionOptions.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"

namespace varnik {
namespace {

// Saves a sample document to bytes, loads it again and checks that nothing changed, then alters
// single header bytes and expects the load to fail. Sample supplies the document and Saved its
// byte form, which serves both as the measure of equality and as raw material for the altered
// streams. The base fixture receives the registration function for the documentation classes,
// which the tests need before they create a document. The round trip stays in memory, while the
// refused streams are loaded from a file in a temporary folder.
class DeveloperDocumentationTest : public TCoreClassesTest {
 protected:
  DeveloperDocumentationTest() : TCoreClassesTest(&ProvideDeveloperDocumentationClasses) {}

  static std::unique_ptr<TGClass_VarnikDeveloperDocumentation> Sample() {
    auto document = TG_Varnik::CreateRoot<TGClass_VarnikDeveloperDocumentation>();
    for (const auto& [id, name] : {std::pair{1036, "TGClass_VarnikPropertyDescription"},
                                   std::pair{1038, "TGClass_VarnikClassDescription"}}) {
      TGClass_VarnikClassDescription* cls = document->VarnikClassDescriptions()->AddDescription();
      cls->SetClassID(id);
      cls->SetVarnikClassName(name);
      // The umlaut makes sure that text outside ASCII survives the stream too.
      cls->SetClassDescription(std::string("Über ") + name);
      // Values are derived from the item number, so a swapped or lost item shows: item 2 gives P2,
      // Name2, default "20", minimum -1.0 and maximum 1000002.
      for (std::uint8_t item = 1; item <= 3; ++item) {
        TGClass_VarnikPropertyDescription* property = cls->VarnikPropertyDescriptions()->AddDescription();
        property->SetPropertyIndex(item);
        property->SetPropertyXMLID("P" + std::to_string(item));
        property->SetPropertyStreamType("text");
        property->SetPropertyName("Name" + std::to_string(item));
        property->SetPropertyDefaultValue(std::to_string(item * 10));
        // Multiples of 0.5 are exact in binary floating point, as are the whole numbers below, so
        // the loaded limits can be compared with plain equality.
        property->SetPropertyMin(-0.5 * item);
        property->SetPropertyMax(1e6 + item);
      }
      TGClass_VarnikClassDescriptionRef* reference = cls->VarnikSubClassDescriptions()->AddReference();
      reference->SetClassIndex(4);
      reference->SetGClassName("TGClass_VarnikPropertyDescriptions");
      reference->SetDisplayName("Items");
    }
    return document;
  }

  // Returns the bytes by value, so they outlive the local stream.
  static std::vector<std::uint8_t> Saved(TG_Varnik& object) {
    TVarnikStream stream;
    object.SaveVarnikClassToStream(stream);
    return stream.Bytes();
  }
};

TEST_F(DeveloperDocumentationTest, RoundTripKeepsClassesItemsAndReferencesInOrder) {
  auto document = Sample();
  const std::vector<std::uint8_t> saved = Saved(*document);

  TSTMIdf idf;
  // Preset to a value other than the expected 0, which proves that GetStmIdf writes it.
  std::int16_t oldClassID = -1;
  document->GetStmIdf(idf, oldClassID);
  EXPECT_EQ(oldClassID, 0);
  EXPECT_EQ(idf.STM_SVHi, 1);
  EXPECT_EQ(idf.STM_SVLo, 0);

  auto loaded = TG_Varnik::CreateRoot<TGClass_VarnikDeveloperDocumentation>();
  TVarnikStream in(saved);
  loaded->LoadVarnikClassFromStream(in);
  // Saving the loaded document again and comparing bytes covers all that the stream holds; the
  // checks below then look at the values themselves.
  EXPECT_EQ(Saved(*loaded), saved);
  ASSERT_EQ(loaded->VarnikClassDescriptions()->Count(), 2);
  const TGClass_VarnikClassDescription* second = loaded->VarnikClassDescriptions()->Description(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->ClassID(), 1038);
  EXPECT_EQ(second->ClassDescription(), "Über TGClass_VarnikClassDescription");
  ASSERT_EQ(second->VarnikPropertyDescriptions()->Count(), 3);
  for (std::int32_t i = 0; i < 3; ++i) {
    const TGClass_VarnikPropertyDescription* property = second->VarnikPropertyDescriptions()->Description(i);
    ASSERT_NE(property, nullptr);
    // The stored index counts from 1, the position in the collection from 0.
    EXPECT_EQ(property->PropertyIndex(), i + 1);
    EXPECT_EQ(property->GetUserClassName(), "Name" + std::to_string(i + 1));
    EXPECT_EQ(property->PropertyMin(), -0.5 * (i + 1));
    EXPECT_EQ(property->PropertyMax(), 1e6 + i + 1);
  }
  const TGClass_VarnikClassDescriptionRef* reference = second->VarnikSubClassDescriptions()->Reference(0);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->ClassIndex(), 4);
  EXPECT_EQ(reference->GClassName(), "TGClass_VarnikPropertyDescriptions");
  EXPECT_EQ(reference->DisplayName(), "Items");
}

TEST_F(DeveloperDocumentationTest, ForeignAndNewerStreamsAreRefused) {
  const std::vector<std::uint8_t> saved = Saved(*Sample());
  const std::string identifier = "Varnik-VarnikDeveloperDocumentation";
  const auto at = std::search(saved.begin(), saved.end(), identifier.begin(), identifier.end());
  // The offsets below start from this position, so the test cannot go on without it.
  ASSERT_NE(at, saved.end());
  const std::size_t start = static_cast<std::size_t>(at - saved.begin());

  struct TCase {
    const char* Name;
    std::size_t Offset;  // from the identifier's first byte
    std::uint8_t Value;
    std::uint16_t Error;
  };
  // The first case changes the byte right after the identifier to 2, above the current major
  // version 1. The second changes the letter after "Varnik-", at offset 7, so the text no longer
  // matches. Each has its own error number, which tells the two refusals apart.
  const TCase cases[] = {
      {"newer version", identifier.size(), 2, 1627},
      {"another identifier", 7, 'X', 1633},
  };
  TTempFolder folder("developer-documentation");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new copy per case keeps each stream to a single altered byte.
    std::vector<std::uint8_t> bytes = saved;
    bytes[start + c.Offset] = c.Value;
    const std::string file = folder.PathOf("doc.vdd");
    // The length is passed explicitly, because the stream is binary and may contain zero bytes.
    PutFileText(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    auto loaded = TG_Varnik::CreateRoot<TGClass_VarnikDeveloperDocumentation>();
    const EVarnikError error = RaisedError([&] { loaded->LoadVarnikClassFromFile(file, true); });
    EXPECT_EQ(error.GDError(), c.Error) << error.Message();
    // A refused stream must leave the document without any class descriptions.
    EXPECT_EQ(loaded->VarnikClassDescriptions()->Count(), 0);
  }
}

TEST_F(DeveloperDocumentationTest, CollectionsAndNames) {
  // Without a property name the user class name is empty; in the sample it equals the name that
  // was set.
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_VarnikPropertyDescription>()->GetUserClassName(), "");

  auto document = Sample();
  TGClass_VarnikClassDescription* cls = document->VarnikClassDescriptions()->Description(0);
  // One collection of each kind: classes, properties and class references. All three must report
  // the same options.
  const TG_Varnik* collections[] = {document->VarnikClassDescriptions(), cls->VarnikPropertyDescriptions(),
                                    cls->VarnikSubClassDescriptions()};
  for (const TG_Varnik* collection : collections) {
    TCollectionOptions options;
    collection->GetCollectionClassInfo(options);
    EXPECT_EQ(options.CollectionFrameOption.ToUInt(), 1u);
    EXPECT_EQ(options.HintRes, 0);
    EXPECT_EQ(options.MinItemCount, 0);
  }
}

}  // namespace
}  // namespace varnik
