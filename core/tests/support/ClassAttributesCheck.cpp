// The item-naming check over the real registered classes: each class built once, its items
// compared with the attributes of its declaration.
#include "core/tests/support/ClassAttributesCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/model/Property.h"
#include "core/model/Varnik.h"
#include "core/model/VarnikLoaded.h"

namespace varnik {
namespace {

// The registered classes of the class-ID table that are no placeholders.
std::vector<const TVarnikClass*> RealClasses() {
  std::vector<const TVarnikClass*> classes;
  for (const TClassIdEntry& entry : ClassIdTable()) {
    const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(entry.ClassID);
    // A class without a factory names a run-time structure: nothing of it is built or stored.
    if (cls != nullptr && !cls->IsAbstract() && dynamic_cast<const TPlaceholderClass*>(cls) == nullptr)
      classes.push_back(cls);
  }
  return classes;
}

const TVarnikClass* ClassNamed(const std::string& name) {
  const TG_ClassRegistryEntry* entry = VarnikClassRegistry().FindEntryByName(name);
  return entry != nullptr ? VarnikClassRegistry().GetVarnikClass(entry->VarnikClassGUID) : nullptr;
}

// Loaded data that offers, under ident 0, one item of every kind and one member of every real
// class: what a class takes from it shows which members its collection holds, if any.
std::unique_ptr<TG_VarnikLoaded> MemberProbe(const std::vector<const TVarnikClass*>& classes) {
  auto node = std::make_unique<TG_VarnikLoaded>();
  node->DoCreate();
  using K = TPropertyKind;
  for (const K kind : {K::String, K::Byte, K::Int16, K::Int32, K::Word16, K::Word32, K::Real,
                       K::DateTime, K::Stream, K::Memo, K::Time, K::UInt64})
    node->Insert(CreateProperty(kind));
  for (const TVarnikClass* cls : classes) {
    auto member = std::make_unique<TG_VarnikLoaded>();
    member->LoadedVarnikClassID = cls->ClassID();
    node->InsertItem(std::move(member));
  }
  return node;
}

const TVarnikAttribute* AttributeOfIdent(const std::vector<TVarnikAttribute>& attributes,
                                         std::uint8_t ident) {
  for (const TVarnikAttribute& attribute : attributes) {
    if (attribute.StreamIdent() == ident) return &attribute;
  }
  return nullptr;
}

// The item's kind or class is the one its attribute names (a member of a collection may be of
// a class derived from it).
void ExpectItemMatchesAttribute(const std::string& owner, const TG_Object& item,
                                const TVarnikAttribute& attribute) {
  const std::string label =
      owner + " item " + std::to_string(item.Ident()) + " (" + attribute.PropertyName() + ")";
  if (const TG_Property* property = item.AsProperty()) {
    const std::unique_ptr<TG_Property> named = attribute.GetPropertyInstance();
    ASSERT_NE(named, nullptr) << label << ": " << attribute.GClassName() << " is no item kind";
    EXPECT_EQ(static_cast<int>(named->Kind()), static_cast<int>(property->Kind())) << label;
    return;
  }
  const TG_Varnik* child = item.AsVarnik();
  ASSERT_NE(child, nullptr) << label;
  if (item.Ident() != 0) {
    EXPECT_EQ(child->ClassName(), attribute.GClassName()) << label;
    return;
  }
  const TVarnikClass* named = ClassNamed(attribute.GClassName());
  ASSERT_NE(named, nullptr) << label << ": no class " << attribute.GClassName();
  EXPECT_TRUE(child->InheritsFrom(*named)) << label << ": member " << child->ClassName();
}

}  // namespace

void ExpectRealClassesNameTheirItems(const std::vector<std::string>& mustBeReal,
                                     const std::vector<TUnnamedItem>& unnamedItems, bool onlyThese) {
  const std::vector<const TVarnikClass*> classes = RealClasses();
  std::set<std::string> names;
  for (const TVarnikClass* cls : classes) names.insert(cls->Name());
  // The caller's classes are there, so the loop below is no empty one.
  for (const std::string& name : mustBeReal) EXPECT_TRUE(names.contains(name)) << name;

  for (const TVarnikClass* cls : classes) {
    if (onlyThese && std::find(mustBeReal.begin(), mustBeReal.end(), cls->Name()) == mustBeReal.end()) continue;
    const std::vector<TVarnikAttribute>& attributes = VarnikAttributes(*cls);
    if (cls->InheritsFrom(TG_PassThrough::StaticVarnikClass())) {
      // It keeps whatever was stored: no item of it is declared.
      EXPECT_TRUE(attributes.empty()) << cls->Name();
      continue;
    }
    // The default object shows the declared items, the probe the members of a collection.
    const std::unique_ptr<TG_Varnik> created = cls->CreateRoot();
    const std::unique_ptr<TG_VarnikLoaded> probe = MemberProbe(classes);
    const std::unique_ptr<TG_Varnik> loaded = cls->CreateLoaded(*probe, nullptr);

    std::set<int> declared;
    for (const TG_Varnik* object : {created.get(), loaded.get()}) {
      for (const TG_Object* item : *object) declared.insert(item->Ident());
    }
    for (const TUnnamedItem& unnamed : unnamedItems) {
      if (unnamed.ClassName == cls->Name()) declared.erase(unnamed.Ident);
    }
    std::vector<int> named;
    for (const TVarnikAttribute& attribute : attributes) {
      // The probe offers only real classes: members of a class not built yet cannot show.
      const TVarnikClass* member = attribute.StreamIdent() == 0 ? ClassNamed(attribute.GClassName()) : nullptr;
      if (member != nullptr && dynamic_cast<const TPlaceholderClass*>(member) != nullptr) continue;
      const bool excused = std::any_of(unnamedItems.begin(), unnamedItems.end(), [&](const TUnnamedItem& item) {
        return item.ClassName == cls->Name() && item.Ident == attribute.StreamIdent();
      });
      if (excused) continue;
      named.push_back(attribute.StreamIdent());
    }
    std::sort(named.begin(), named.end());
    // A list, so that an ident named twice shows as well.
    EXPECT_EQ(named, std::vector<int>(declared.begin(), declared.end())) << cls->Name();

    for (const TG_Varnik* object : {created.get(), loaded.get()}) {
      for (const TG_Object* item : *object) {
        if (const TVarnikAttribute* attribute = AttributeOfIdent(attributes, item->Ident()))
          ExpectItemMatchesAttribute(cls->Name(), *item, *attribute);
      }
    }
  }
}

}  // namespace varnik
