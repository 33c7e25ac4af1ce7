// A symbol library's CGM export: one clear-text file per symbol, named by descriptor and number,
// in Windows-1252 with CR LF; the folder made first (2759 when it cannot be), a descriptor that
// is no plain file name refused, an existing file replaced, and kept whole when its write fails.
#include "graphics/signs/SymbolLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "graphics/tests/SignClassesTestSupport.h"

namespace varnik {
namespace {

class SymbolCgmExportTest : public TTempFolderTest {
 protected:
  SymbolCgmExportTest() : TTempFolderTest("symcgm") { RegisterCoreClassesOnce(&ProvideStyleAndSignClasses); }

  // Three symbols: 12 with a quoted name, 7 named in Windows-1252, 40000 with a name outside it.
  static std::unique_ptr<TGClass_SymbolLib> SmallLibrary(std::string_view descriptor) {
    auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
    library->SetDescriptor(descriptor);
    std::int32_t actZeile = 0;
    library->CreateFromASCII({"[Say \"Hi\"#12]", "Line=0,0,100,100", "[Grün#7]", "FullRectangle=0,0,100,100",
                              "[Ω#40000]", "Circle=50,50,10"},
                             "", actZeile);
    return library;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(SymbolCgmExportTest, OneFilePerSymbol) {
  const std::string root = PathOf("out/cgm") + "/";
  SmallLibrary("VARNDEF")->CreateCGM(root);
  EXPECT_EQ(FolderContent(Folder() / "out" / "cgm"),
            std::set<std::string>({"VARNDEF_00007.cgm", "VARNDEF_00012.cgm", "VARNDEF_40000.cgm"}));
  const std::string frame = "vdcext -10000 -10000 10000 10000;\r\nBEGPICBODY;\r\nlinewidth 2;\r\n";
  const struct {
    const char* File;
    std::string Bytes;
  } cases[] = {
      // A double quote in the name is written twice.
      {"VARNDEF_00012.cgm",
       "BEGMF;\r\nBEGPIC \"Say \"\"Hi\"\"\";\r\n" + frame + "LINE -10000 10000 10000 -10000;\r\nENDPIC;\r\nENDMF;\r\n"},
      {"VARNDEF_00007.cgm", "BEGMF;\r\nBEGPIC \"Gr\xFCn\";\r\n" + frame +
                                "INTSTYLE SOLID;\r\nRECT -10000 10000 10000 -10000;\r\nENDPIC;\r\nENDMF;\r\n"},
      {"VARNDEF_40000.cgm", "BEGMF;\r\nBEGPIC \"?\";\r\n" + frame + "CIRCLE 0 0 2000;\r\nENDPIC;\r\nENDMF;\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileText(Folder() / "out" / "cgm" / c.File), c.Bytes) << c.File;
}

TEST_F(SymbolCgmExportTest, TargetFolders) {
  PutFileText(PathOf("plain"), "a file, no folder");
  PutFileText(PathOf("old/VARNDEF_00007.cgm"), "older picture");
  const struct {
    const char* Case;
    std::string Root;
    std::string Descriptor;
    std::uint16_t ID;  // 0: written
    std::filesystem::path Written;
  } cases[] = {
      {"stored form with backslashes", PathOf("Stored") + "\\Sub\\", "VARNDEF", 0, Folder() / "Stored" / "Sub"},
      {"an existing file replaced", PathOf("old") + "/", "VARNDEF", 0, Folder() / "old"},
      {"a prefix inside the folder", PathOf("pre") + "/x", "LIB", 0, Folder() / "pre"},
      {"folder below a file", PathOf("plain") + "/sub/", "VARNDEF", 2759, {}},
      {"descriptor leaving the folder", PathOf("refused") + "/", "../up", 3692, {}},
  };
  for (const auto& c : cases) {
    const auto library = SmallLibrary(c.Descriptor);
    if (c.ID != 0) {
      const EVarnikError error = RaisedError([&] { library->CreateCGM(c.Root); });
      EXPECT_EQ(error.GDError(), c.ID) << c.Case;
      EXPECT_EQ(error.ErrorCategorie(), EC_IOError) << c.Case;
      if (c.ID == 2759) {
        EXPECT_EQ(error.Message(), "The directory '" + c.Root + "' could not be created.") << c.Case;
      }
      continue;
    }
    library->CreateCGM(c.Root);
    const std::string prefix = c.Root.ends_with("x") ? "x" : "";
    const std::string seven = prefix + c.Descriptor + "_00007.cgm";
    EXPECT_EQ(FolderContent(c.Written).size(), 3u) << c.Case;
    EXPECT_EQ(FileText(c.Written / seven).rfind("BEGMF;\r\nBEGPIC \"Gr\xFCn\";\r\n", 0), 0u) << c.Case;
  }
  EXPECT_FALSE(std::filesystem::exists(Folder() / "refused"));
  EXPECT_FALSE(std::filesystem::exists(Folder() / "up_00007.cgm"));
}

// Each file is written through a temporary file: a write that fails raises with the file's name
// and leaves the old picture whole, with no temporary file beside it.
TEST_F(SymbolCgmExportTest, AFailedWriteKeepsTheOldFile) {
  const std::string root = PathOf("old") + "/";
  const std::set<std::string> names = {"VARNDEF_00007.cgm", "VARNDEF_00012.cgm", "VARNDEF_40000.cgm"};
  for (const std::string& name : names) PutFileText(Folder() / "old" / name, "older " + name);
  const auto library = SmallLibrary("VARNDEF");
  {
    const TScopedFileSizeLimit limit(32);
    ASSERT_TRUE(limit.Installed());
    const EVarnikError error = RaisedError([&] { library->CreateCGM(root); });
    EXPECT_EQ(error.ErrorCategorie(), EC_IOError);
    EXPECT_EQ(error.Errors()[error.Errors().Count() - 1], "The file " + root + "VARNDEF_00012.cgm could not be created.");
  }
  EXPECT_EQ(FolderContent(Folder() / "old"), names);
  for (const std::string& name : names) EXPECT_EQ(FileText(Folder() / "old" / name), "older " + name) << name;
  library->CreateCGM(root);
  EXPECT_EQ(FileText(Folder() / "old" / "VARNDEF_00012.cgm").rfind("BEGMF;\r\n", 0), 0u);
}

}  // namespace
}  // namespace varnik
