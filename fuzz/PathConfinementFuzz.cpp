// Fuzz target for stored paths and their confinement: an aliased document name is mapped to its
// physical name, resolved ignoring case and confined to a root, on a temporary tree with links
// inside, out of and back into the root, loops and dangling links. Property: every path the
// confinement admits lies inside the root once every link is resolved.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/util/FileFunctions.h"
#include "core/util/PathResolver.h"
#include "fuzz/FuzzSupport.h"
#include "sql/DocumentSettings.h"

namespace varnik {
namespace {

// Every place a path can reach lies at least this deep below the tree's top: the root, the
// drive and UNC roots and every link target. A path with no more ".." than this therefore never
// leaves the tree, so the case-insensitive lookup lists only the tree's folders.
constexpr int kTreeDepth = 2;

struct TTree {
  std::string Top;
  std::string Root;  // real location, below Top
  TADCAliasNames Aliases;
};

void MakeLink(const std::string& target, const std::string& link) {
  if (::symlink(target.c_str(), link.c_str()) != 0) FuzzFail("cannot make a link of the tree");
}

void MakeFile(const std::string& name) {
  std::filesystem::create_directories(std::filesystem::path(name).parent_path());
  std::ofstream(name) << "x";
}

void AddAlias(TADCAliasNames& aliases, std::string alias, std::string param) {
  auto name = std::make_unique<TADCAliasName>();
  name->Alias = std::move(alias);
  name->Param = std::move(param);
  aliases.Insert(std::move(name));
}

void RemoveTree();

void MakeTree(TTree& made) {
  std::string pattern = GetTempFolder() + "varnik-paths-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) FuzzFail("cannot make the tree");
  char real[PATH_MAX];
  if (::realpath(pattern.c_str(), real) == nullptr) FuzzFail("cannot resolve the tree");
  made.Top = real;
  const std::string top = made.Top + "/top";
  made.Root = top + "/Root";
  for (const char* file : {"/Root/Sub/File.txt", "/Root/SUB/Other.txt", "/Root/Stra\xC3\x9F" "e/\xC3\x84rger.txt",
                           "/Outside/Deep/Secret.txt", "/RootX/File.txt", "/Unc/srv/share/Doc.txt"}) {
    MakeFile(top + file);
  }
  MakeLink("Sub", made.Root + "/Inside");
  MakeLink("../Outside", made.Root + "/Escape");
  MakeLink(top + "/Outside/Deep", made.Root + "/Absolute");
  MakeLink("Loop", made.Root + "/Loop");
  MakeLink("PingB", made.Root + "/PingA");
  MakeLink("PingA", made.Root + "/PingB");
  MakeLink("../Outside/New", made.Root + "/Dangling");
  MakeLink("Sub/New", made.Root + "/DanglingIn");
  MakeLink("../RootX", made.Root + "/Sibling");
  MakeLink("..", made.Root + "/Sub/Up");
  MakeLink("../../Outside/Deep", made.Root + "/Sub/Back");
  MakeLink(made.Root, made.Root + "/Sub/SelfRoot");
  MakeLink("../Root/Sub", top + "/Outside/Sneak");
  MakeLink("../../Root", top + "/Outside/Deep/Home");
  MakeLink("../../Root", top + "/Unc/srv/Escape");
  SetDriveRoot('C', made.Root);
  SetDriveRoot('D', top + "/Outside");
  SetUncRoot(top + "/Unc");
  AddAlias(made.Aliases, "$DOCS$", "Sub");
  AddAlias(made.Aliases, "$OUT$", "..\\Outside");
  AddAlias(made.Aliases, "$DRIVE$", "C:\\sub");
  AddAlias(made.Aliases, "$UNC$", "\\\\SRV\\Share");
  std::atexit(RemoveTree);
}

// Made once per process, removed at its end.
TTree& Tree() {
  static TTree tree;
  [[maybe_unused]] static const bool made = (MakeTree(tree), true);
  return tree;
}

void RemoveTree() {
  std::error_code ignored;
  std::filesystem::remove_all(Tree().Top, ignored);
}

std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// Paths the target leaves out: one from the real root ("/etc", not a UNC name "//srv"), and one
// that climbs above the tree's top.
bool StaysInTree(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path.starts_with('/') && !path.starts_with("//")) return false;
  if (path.size() >= 2 && path[1] == ':') path.erase(0, 2);
  int ups = 0;
  for (const std::string& part : Components(path))
    if (part == "..") ++ups;
  return ups <= kTreeDepth;
}

bool IsLink(const std::string& path, bool& exists) {
  struct stat info {};
  exists = ::lstat(path.c_str(), &info) == 0;
  return exists && S_ISLNK(info.st_mode);
}

// Checked with the kernel's view, apart from the resolver's own: no "." or "..", no link left
// on the way, the part that exists is its own real path, and it lies at or below the root.
void CheckAdmitted(const std::string& root, const std::string& resolved) {
  if (resolved != root && !resolved.starts_with(root + "/")) FuzzFail("an admitted path lies outside the root");
  std::string prefix;
  std::string existing = "/";
  for (const std::string& part : Components(resolved)) {
    if (part == "." || part == "..") FuzzFail("an admitted path keeps a . or .. component");
    prefix += "/" + part;
    bool exists = false;
    if (IsLink(prefix, exists)) FuzzFail("an admitted path still passes a link");
    if (!exists) break;
    existing = prefix;
  }
  char real[PATH_MAX];
  if (::realpath(existing.c_str(), real) == nullptr || existing != real) {
    FuzzFail("the existing part of an admitted path is not its real location");
  }
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  const TTree& tree = Tree();
  const std::string stored(reinterpret_cast<const char*>(data), size);
  const std::string physical = tree.Aliases.GetPhysicalFileName(stored);
  if (!StaysInTree(physical)) return;
  (void)ResolveStoredPath(physical, tree.Root);
  std::string resolved;
  if (ConfinePath(tree.Root, physical, resolved)) CheckAdmitted(tree.Root, resolved);
  else if (!resolved.empty()) FuzzFail("a refused path leaves a resolved location");
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  const std::vector<std::string> seeds = {
      "$DOCS$\\file.txt",
      "sub\\..\\inside\\FILE.TXT",
      "Escape\\Deep\\Secret.txt",
      "$OUT$\\Sneak\\File.txt",
      "Sub\\Up\\Sibling\\..\\Root\\Absolute\\Home\\Sub",
      "C:\\stra\xC3\x9f" "e\\\xC3\xA4rger.txt",
      "D:\\Deep\\Home\\Dangling",
      "$UNC$\\..\\Escape\\Loop",
      "\\\\srv\\share\\doc.txt",
      "DanglingIn\\.\\x\\",
      "PingA",
      "",
  };
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
