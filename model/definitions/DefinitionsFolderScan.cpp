// The object-type folder scan: every "LTPDEF.SYS" below a folder is loaded into a set of its
// own, and its object types become entries and leaves of a tree that mirrors the folders.
#include <memory>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/model/NamedTree.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/definitions/DefinitionsFolderFiles.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeFolderScan.h"

namespace varnik {

namespace {

// Fills a list of object-type entries and a tree from the definition files found below a source
// folder. One file is handled at a time: it is loaded into a temporary set, its object types are
// filtered by the build options, the accepted ones become entries, and a leaf for each is hung
// below nodes that follow the folder path. A file that contributes no entry adds no folder nodes.
// The leaves are given plain pointers to the entries, so the entry list has to outlive the tree's
// use of them.
constexpr std::int32_t kObjectTypesImage = 170;
constexpr std::int32_t kFolderImage = 129;
constexpr std::int32_t kObjectTypeImage = 171;
constexpr std::int32_t kStateChecked = 1;
constexpr std::int32_t kStateUnchecked = 2;
constexpr std::int32_t kStateDisabled = 4;

// Stored paths may use either separator: a part is a non-empty component between them.
std::vector<std::string> PathParts(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

// The file's folder parts below the source folder; only the last part when the source folder
// is not above it.
std::vector<std::string> RelativeFolderParts(std::string_view sourceDir, std::string_view fileFolder) {
  // ExtractFilePath drops a last component that has no trailing delimiter, so that folder's own
  // name becomes the first tree level: "C:\Lib\Types" counts 2 parts, and a file in
  // "C:\Lib\Types\A\" gives Types, A. With "C:\Lib\Types\" it counts 3 and gives just A.
  const std::size_t sourceCount = PathParts(ExtractFilePath(sourceDir)).size();
  std::vector<std::string> parts = PathParts(fileFolder);
  if (sourceCount < parts.size()) return {parts.begin() + static_cast<std::ptrdiff_t>(sourceCount), parts.end()};
  if (parts.empty()) return {};
  return {parts.back()};
}

TStringList SelectedDescriptors(std::string_view ASelectLTPDesc, LTPBuildTypes AType) {
  TStringList selected;
  // The list of wanted descriptors counts only together with bt_SelectLTP; without that option the
  // result is empty and no entry gets checked.
  if (!AType.Contains(bt_SelectLTP) || ASelectLTPDesc.empty()) return selected;
  TStringList items;
  SplitAtChar(ASelectLTPDesc, U',', items, false, true);
  for (const std::string& item : items)
    if (!item.empty()) selected.Add(item);
  return selected;
}

bool IsSelected(const TStringList& selected, std::string_view descriptor) {
  for (const std::string& item : selected)
    if (SameTextAscii(item, descriptor)) return true;
  return false;
}

// Below the first top-level node: existing nodes are followed by name, missing ones added.
TGClass_VarnikTreeNode* FolderNode(TGClass_VarnikTree& tree, const std::vector<std::string>& parts) {
  TGClass_VarnikTreeNode* current = tree.RootNode();
  // Once one level is missing, everything below it must be new as well, so the search is skipped
  // for the remaining parts.
  bool adding = false;
  for (const std::string& part : parts) {
    TGClass_VarnikTreeNode* found =
        adding || current == nullptr
            ? nullptr
            : tree.FindNode(current, TVarnikNodeSearchOptions{gns_SearchInChilds, gnc_NodeName}, part);
    if (found == nullptr) {
      adding = true;
      found = tree.AddNameNode(current, part, kFolderImage, nullptr);
      found->StateIndex = kStateUnchecked;
    }
    current = found;
  }
  return current;
}

}  // namespace

// Linear search that returns the first match, so of two folders offering the same descriptor the
// entry earlier in the list is found. The list keeps ownership of the result.
TObjectTypeEntry* TObjectTypeEntries::FindEntry(std::string_view Descriptor) const {
  for (int i = 0; i < Count(); ++i)
    if (SameTextLocale(At(i)->LTPDesc, Descriptor)) return At(i);
  return nullptr;
}

void TGClass_ObjectTypeDefinitions::BuildObjectTypesTV(std::string_view ASourceDir, TGClass_VarnikTree& AVarnikTree,
                                                       TObjectTypeEntries& AFoundedLTPs,
                                                       std::string_view ASelectLTPDesc, LTPBuildTypes AType) const {
  AFoundedLTPs.FreeAll();
  const TStringList selected = SelectedDescriptors(ASelectLTPDesc, AType);
  TStringList files;
  FindFilesInFolders(ASourceDir, kObjectTypeDefinitionsFile, files, true);
  if (files.Count() > 0)
    AVarnikTree.AddNameNode(nullptr, GetResourceText(kMsgObjectTypes), kObjectTypesImage, nullptr);
  const std::string systemFolder = IncludeTrailingPathDelimiter(SystemLibraryFolder());
  // Without the system set every object type is offered as new.
  const TGClass_ObjectTypeDefinitions* installTarget = SystemObjectTypeDefinitions();
  std::unique_ptr<TGClass_ObjectTypeDefinitions> emptyTarget;
  if (installTarget == nullptr) {
    emptyTarget = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    installTarget = emptyTarget.get();
  }

  for (const std::string& file : files) {
    if (!FileExists(file)) continue;
    const std::string folder = ExtractFilePath(file);
    // The system folder's own file is left out unless exporting, since its object types are
    // already installed there.
    if (!AType.Contains(bt_ExportLTP) && !systemFolder.empty() && SameTextLocale(folder, systemFolder)) continue;
    if (!AType.Contains(bt_InstallFromWeb) && UpperCaseLocale(file).find("DISCONTINUED", 1) != std::string::npos)
      continue;
    auto loaded = TG_Varnik::CreateGlobal<TGClass_ObjectTypeDefinitions>();
    loaded->LoadVarnikClassFromFile(file, true);
    TStringList names;
    names.SetSorted(true);
    loaded->GetObjectTypeNames(names, "");

    // Marks where this file's entries begin; the second loop relies on Insert adding at the end.
    const int firstNew = AFoundedLTPs.Count();
    for (const std::string& name : names) {
      // The names carry the descriptor in brackets: "Well [GWM]" is split into the name "Well" and
      // the descriptor "GWM".
      const std::string descriptor = GetLastBracketContent(name, U'[', U']');
      const bool isSelected = IsSelected(selected, descriptor);
      if (AType.Contains(bt_DisplayOnlySelected) && AType.Contains(bt_SelectLTP) && !isSelected) continue;
      if (AType.Contains(bt_InstallFromWeb) && !loaded->ObjectType_ShowInstall(descriptor, *installTarget)) continue;
      auto entry = std::make_unique<TObjectTypeEntry>();
      entry->SourceDir = folder;
      entry->LTPName = Trim(CopyBeforeChar(name, U'[', true));
      entry->LTPDesc = descriptor;
      entry->LinkInfo = loaded->OBJECTTYPE_LinkInfo(descriptor);
      entry->VersionStr = loaded->OBJECTTYPE_VersionStr(descriptor);
      entry->Enabled = !AType.Contains(bt_Disabled);
      if (AType.Contains(bt_InstallFromWeb))
        entry->Enabled = entry->Enabled && loaded->ObjectType_CanInstall(descriptor, *installTarget);
      // A disabled entry stays unchecked even when its descriptor was selected.
      entry->Checked = entry->Enabled && AType.Contains(bt_SelectLTP) && isSelected;
      AFoundedLTPs.Insert(std::move(entry));
    }
    if (AFoundedLTPs.Count() == firstNew) continue;

    TGClass_VarnikTreeNode* parent = FolderNode(AVarnikTree, RelativeFolderParts(ASourceDir, folder));
    for (int i = firstNew; i < AFoundedLTPs.Count(); ++i) {
      TObjectTypeEntry* entry = AFoundedLTPs.At(i);
      TGClass_VarnikTreeNode* node =
          AVarnikTree.AddNameNode(parent, AppendInBrackets(entry->LTPName, entry->LTPDesc), kObjectTypeImage, entry);
      node->StateIndex = !entry->Enabled ? kStateDisabled : entry->Checked ? kStateChecked : kStateUnchecked;
    }
  }
}

}  // namespace varnik
