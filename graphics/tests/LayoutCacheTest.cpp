// The layout cache: a request's layout is what the file holds now (a changed time stamp or size
// reads it again, a removed file answers as before), each request's graphic is its own, and the
// cache keeps to its bounds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/document/LayoutCache.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Checks the layout cache on two levels: the shared LayoutFileCache() through whole graphics, and
// small caches made on the spot through the bytes they return. Put writes a layout file, Kept
// loads it by way of the shared cache, and ReadAnew loads the same file with LoadFromFileExt as
// the yardstick, so equal SavedBytes mean the cache answered correctly. The shared cache lives on
// between tests, so the fixture clears it before and after each one; otherwise the expected entry
// counts would depend on what ran earlier.
class LayoutCacheTest : public TGraphicTest {
 protected:
  LayoutCacheTest() : FFolder("layout-cache") { LayoutFileCache().Clear(); }
  ~LayoutCacheTest() override { LayoutFileCache().Clear(); }

  // A layout of one rectangle under that description.
  static std::vector<std::uint8_t> LayoutBytes(std::string_view ADescription, std::int32_t AXPos = 100) {
    auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
    // The length of the description decides the size of the saved file, which is how the tests get
    // files of equal or of different size.
    layout->SetDescription(std::string(ADescription));
    layout->SetIsLayout(true);
    auto* element = static_cast<TTestElement*>(layout->GraphicObjects()->AddClassToCollection(kTestElementID));
    element->Set(GLOT_DrawRectangle, 1, AXPos, "Rahmen");
    return SavedBytes(*layout);
  }
  std::string Put(std::string_view AName, const std::vector<std::uint8_t>& ABytes) const {
    PutFileBytes(FFolder.PathOf(AName), ABytes);
    return FFolder.PathOf(AName);
  }
  static std::unique_ptr<TGClass_Graphic> Kept(const std::string& AFile) {
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    graphic->LoadFromKeptFile(AFile);
    return graphic;
  }
  static std::unique_ptr<TGClass_Graphic> ReadAnew(const std::string& AFile) {
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    graphic->LoadFromFileExt(AFile);
    return graphic;
  }

  TTempFolder FFolder;
};

// Each case fills the cache with "eins", rewrites the file under the same name and loads it again.
// The first case marks the limit of the check: with size and time stamp both unchanged the rewrite
// goes unnoticed and the kept bytes answer until the cache is cleared.
TEST_F(LayoutCacheTest, AKeptLayoutIsTheFileAsItIsNow) {
  // "eins" and "zwei" are alike in length: a file of the same size differs by its time alone.
  struct TCase {
    const char* Label;
    std::vector<std::uint8_t> NewBytes;
    bool SameTime;
    bool Cleared;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      {"the same size and time stamp: the kept bytes", LayoutBytes("zwei"), true, false, "eins"},
      {"a newer time stamp, the same size", LayoutBytes("zwei"), false, false, "zwei"},
      {"another size, the same time stamp", LayoutBytes("zwei und drei"), true, false, "zwei und drei"},
      {"the cache cleared, as a configuration reload does", LayoutBytes("zwei"), true, true, "zwei"},
  };
  for (const TCase& c : cases) {
    LayoutFileCache().Clear();
    const std::string file = Put("Profil.VLO", LayoutBytes("eins"));
    const fs::file_time_type stamp = fs::last_write_time(file);
    EXPECT_EQ(Kept(file)->Description(), "eins") << c.Label;
    Put("Profil.VLO", c.NewBytes);
    // The stamp is set by hand because two quick writes may or may not get the same file time.
    // Putting the old stamp back leaves the size as the only difference, and two seconds is a
    // clear step even where file times are coarse.
    fs::last_write_time(file, c.SameTime ? stamp : stamp + std::chrono::seconds(2));
    if (c.Cleared) LayoutFileCache().Clear();
    const std::unique_ptr<TGClass_Graphic> graphic = Kept(file);
    EXPECT_EQ(graphic->Description(), c.Expected) << c.Label;
    // Where "eins" is expected the file already holds "zwei", so a fresh read would differ and is
    // not compared.
    if (std::string(c.Expected) != "eins") {
      EXPECT_EQ(SavedBytes(*graphic), SavedBytes(*ReadAnew(file))) << c.Label;
    }
    // Reading the file again replaces its entry; a second entry beside the old one would make this
    // 2.
    EXPECT_EQ(LayoutFileCache().Count(), 1u) << c.Label;
  }
}

TEST_F(LayoutCacheTest, AKeptLoadIsTheFileLoadWithItsNameAndSession) {
  const std::vector<std::uint8_t> bytes = LayoutBytes("eins");
  Put("Profil.VLO", bytes);
  // The stored name in another letter case, as a request may give it.
  const std::string stored = FFolder.PathOf("PROFIL.vlo");
  const std::unique_ptr<TGClass_Graphic> first = Kept(stored);
  const std::unique_ptr<TGClass_Graphic> second = Kept(stored);
  EXPECT_EQ(SavedBytes(*first), SavedBytes(*ReadAnew(stored)));
  // The graphic carries the name as the request spelled it, not as the file was created.
  EXPECT_EQ(first->GetClassFileName(), stored);
  EXPECT_EQ(first->TheSize, static_cast<std::int64_t>(bytes.size()));
  EXPECT_FALSE(first->IsNewGraph);
  EXPECT_TRUE(first->IsLayout());
  EXPECT_NE(first->SessionID, second->SessionID);
  EXPECT_EQ(LayoutFileCache().Count(), 1u);
}

TEST_F(LayoutCacheTest, ARemovedLayoutAnswersAsTheFileLoadAndLeavesTheCache) {
  const std::string file = Put("Profil.VLO", LayoutBytes("eins"));
  Kept(file);
  ASSERT_EQ(LayoutFileCache().Count(), 1u);
  fs::remove(file);
  // Both ways of loading must fail alike, so the error of the direct load serves as the expected
  // value for lines and category.
  const TRaisedVarnikError kept = ExpectVarnikError([&] { Kept(file); });
  const TRaisedVarnikError anew = ExpectVarnikError([&] { ReadAnew(file); });
  EXPECT_EQ(kept.ID, kMsgFileDoesNotExist);
  EXPECT_EQ(kept.Lines, anew.Lines);
  EXPECT_EQ(kept.Category, anew.Category);
  // The cache drops it once asked for the file again.
  EXPECT_EQ(LayoutFileCache().FileBytes(file), nullptr);
  EXPECT_EQ(LayoutFileCache().Count(), 0u);
}

TEST_F(LayoutCacheTest, TwoThreadsTakingOneLayoutGetGraphicsOfTheirOwn) {
  const std::string file = Put("Profil.VLO", LayoutBytes("eins"));
  const std::vector<std::uint8_t> expected = SavedBytes(*ReadAnew(file));
  // Each thread fills a slot of its own and both are joined before either slot is read, so the
  // test itself needs no lock.
  std::unique_ptr<TGClass_Graphic> graphics[2];
  {
    std::thread first([&] { graphics[0] = Kept(file); });
    std::thread second([&] { graphics[1] = Kept(file); });
    first.join();
    second.join();
  }
  ASSERT_TRUE(graphics[0] && graphics[1]);
  // Altering one graphic must change neither the other one nor the kept bytes, from which a third
  // graphic is loaded below.
  graphics[0]->SetDescription("geändert");
  static_cast<TTestElement*>(graphics[0]->GraphicObjects()->ElementAt(0))->Set(GLOT_DrawRectangle, 1, 999, "anders");
  EXPECT_EQ(SavedBytes(*graphics[1]), expected);
  EXPECT_EQ(SavedBytes(*Kept(file)), expected);
  EXPECT_NE(SavedBytes(*graphics[0]), expected);
}

TEST_F(LayoutCacheTest, TheCacheKeepsToItsCountAndBytesTheEntryUsedLongestAgoGoingFirst) {
  const std::string a = Put("a.VLO", LayoutBytes("a")), b = Put("b.VLO", LayoutBytes("b")),
                    c = Put("c.VLO", LayoutBytes("c"));
  const auto size = static_cast<std::int64_t>(fs::file_size(a));
  // Two entries: a used again before c comes, so b goes.
  TLayoutFileCache byCount(2);
  const TLayoutFileBytes keptA = byCount.FileBytes(a);
  const TLayoutFileBytes keptB = byCount.FileBytes(b);
  // Asking again returns the very same kept bytes and makes a the entry used last. The order is
  // then b, a, so c pushes out b.
  EXPECT_EQ(byCount.FileBytes(a), keptA);
  byCount.FileBytes(c);
  EXPECT_EQ(byCount.Count(), 2u);
  EXPECT_EQ(byCount.FileBytes(a), keptA);
  // The file of b has not changed, so this inequality is about identity, not content. Taking b in
  // again costs c its place, as a was used after it, and the count stays at 2.
  EXPECT_NE(byCount.FileBytes(b), keptB);  // read again: it had gone
  EXPECT_EQ(byCount.Count(), 2u);

  // Room for two files' bytes; one beyond is answered but not kept.
  TLayoutFileCache byBytes(10, 2 * size + 1);
  // The count limit of 10 is out of reach here, so only the byte limit acts: the three files are
  // equally long, two fit into 2 * size + 1 and the third forces one out.
  byBytes.FileBytes(a);
  byBytes.FileBytes(b);
  byBytes.FileBytes(c);
  EXPECT_EQ(byBytes.Count(), 2u);
  EXPECT_LE(byBytes.KeptBytes(), 2 * size + 1);
  const std::string large = Put("large.VLO", std::vector<std::uint8_t>(static_cast<std::size_t>(3 * size), 7));
  EXPECT_EQ(byBytes.FileBytes(large)->size(), static_cast<std::size_t>(3 * size));
  EXPECT_EQ(byBytes.Count(), 2u);
  EXPECT_LE(byBytes.KeptBytes(), 2 * size + 1);
}

}  // namespace
}  // namespace varnik
