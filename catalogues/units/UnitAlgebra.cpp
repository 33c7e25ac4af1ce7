// The node classes of the unit algebra, their normalisation and the conversion between two
// unit formulas. The parser is in UnitFormulaParser.cpp.
#include "catalogues/units/UnitAlgebra.h"

#include <cmath>
#include <exception>

#include "core/text/NumberText.h"
#include "core/util/FloatCompare.h"

namespace varnik {

namespace {

template <class T>
bool IsInstanceOf(const TNodeBase& node) {
  return dynamic_cast<const T*>(&node) != nullptr;
}

bool SameClass(const TNodeBase& a, const TNodeBase& b) { return &a.NodeClass() == &b.NodeClass(); }

const TConstant* AsConstant(const TNodeBase* node) { return dynamic_cast<const TConstant*>(node); }

bool IsConstantValue(const TNodeBase* node, double value) {
  const TConstant* constant = AsConstant(node);
  return constant != nullptr && constant->Value == value;
}

// The children of a and b pair off one to one, in any order.
bool ChildrenPairOff(const TNodeBase& a, const TNodeBase& b) {
  if (a.ChildCount() != b.ChildCount()) return false;
  std::vector<bool> used(static_cast<std::size_t>(b.ChildCount()), false);
  for (const auto& child : a.Children()) {
    bool found = false;
    for (std::int32_t index = 0; index < b.ChildCount() && !found; ++index) {
      if (!used[static_cast<std::size_t>(index)] && child->Compare(*b.Child(index))) {
        used[static_cast<std::size_t>(index)] = true;
        found = true;
      }
    }
    if (!found) return false;
  }
  return true;
}

bool ChildrenInOrder(const TNodeBase& a, const TNodeBase& b) {
  if (a.ChildCount() != b.ChildCount()) return false;
  for (std::int32_t index = 0; index < a.ChildCount(); ++index)
    if (!a.Child(index)->Compare(*b.Child(index))) return false;
  return true;
}

}  // namespace

// ---- TNodeBase ----

std::unique_ptr<TNodeBase> TNodeBase::Normalize(std::unique_ptr<TNodeBase> Self, TNodeMathEnv& /*Env*/,
                                                TUnitConversionProtocol& /*Protocol*/) {
  return Self;
}

std::string TNodeBase::ToString() const { return std::string(NodeClass().Name) + "(" + ChildrenText() + ")"; }

std::string TNodeBase::ChildrenText() const {
  std::string text;
  for (const auto& child : FChildren) {
    if (!text.empty()) text += ", ";
    text += child->ToString();
  }
  return text;
}

TNodeBase* TNodeBase::Append(std::unique_ptr<TNodeBase> Child) { return Insert(ChildCount(), std::move(Child)); }

TNodeBase* TNodeBase::Insert(std::int32_t Index, std::unique_ptr<TNodeBase> Child) {
  Child->FParent = this;
  return FChildren.insert(FChildren.begin() + Index, std::move(Child))->get();
}

std::unique_ptr<TNodeBase> TNodeBase::Extract(std::int32_t Index) {
  std::unique_ptr<TNodeBase> child = std::move(FChildren.at(static_cast<std::size_t>(Index)));
  FChildren.erase(FChildren.begin() + Index);
  child->FParent = nullptr;
  return child;
}

std::unique_ptr<TNodeBase> TNodeBase::Extract(const TNodeBase* Child) {
  for (std::int32_t index = 0; index < ChildCount(); ++index)
    if (FChildren[static_cast<std::size_t>(index)].get() == Child) return Extract(index);
  return nullptr;
}

std::unique_ptr<TNodeBase> TNodeBase::ReplaceInParent(std::unique_ptr<TNodeBase> New) {
  TNodeBase* parent = FParent;
  if (parent == nullptr) return New;
  for (auto& slot : parent->FChildren) {
    if (slot.get() != this) continue;
    std::unique_ptr<TNodeBase> self = std::move(slot);
    New->FParent = parent;
    slot = std::move(New);
    FParent = nullptr;
    return self;
  }
  return New;
}

void TNodeBase::CloneChildrenInto(TNodeBase& Target) const {
  for (const auto& child : FChildren) Target.Append(child->Clone());
}

void TNodeBase::NormalizeChildren(TNodeMathEnv& Env, TUnitConversionProtocol& Protocol) {
  for (auto& slot : FChildren) {
    slot = NormalizeNode(std::move(slot), Env, Protocol);
    slot->FParent = this;
  }
}

void TNodeBase::FlattenSameClass() {
  TChildren flat;
  for (auto& child : FChildren) {
    if (SameClass(*child, *this)) {
      child->Flatten();
      for (auto& inner : child->FChildren) flat.push_back(std::move(inner));
    } else {
      flat.push_back(std::move(child));
    }
  }
  SetChildren(std::move(flat));
}

void TNodeBase::SetChildren(TChildren Children) {
  FChildren = std::move(Children);
  for (auto& child : FChildren) child->FParent = this;
}

std::unique_ptr<TNodeBase> NormalizeNode(std::unique_ptr<TNodeBase> Node, TNodeMathEnv& Env,
                                         TUnitConversionProtocol& Protocol) {
  // Once a bound has stopped the expansion the conversion fails: nothing is normalised further.
  if (Env.ExpansionStopped) return Node;
  if (++Env.NormalizeSteps > kMaxUnitNormalizeSteps) {
    Env.ExpansionStopped = true;
    Env.StoppedUnit = Env.ExpandedUnit;
    return Node;
  }
  TNodeBase* node = Node.get();
  return node->Normalize(std::move(Node), Env, Protocol);
}

const TNodeClass& NodeBaseClass() {
  static const TNodeClass cls{"TNodeBase", [](const TNodeBase&) { return true; }, nullptr};
  return cls;
}

// ---- TAffineFunction ----

const TNodeClass& TAffineFunction::StaticNodeClass() {
  static const TNodeClass cls{"TAffineFunction", &IsInstanceOf<TAffineFunction>,
                              []() -> std::unique_ptr<TNodeBase> { return std::make_unique<TAffineFunction>(); }};
  return cls;
}

// Arguments are not compared.
bool TAffineFunction::Compare(const TNodeBase& Other) const { return IsInstanceOf<TAffineFunction>(Other); }

std::unique_ptr<TNodeBase> TAffineFunction::Clone() const {
  auto copy = std::make_unique<TAffineFunction>();
  CloneChildrenInto(*copy);
  return copy;
}

std::unique_ptr<TNodeBase> TAffineFunction::Normalize(std::unique_ptr<TNodeBase> Self, TNodeMathEnv& Env,
                                                      TUnitConversionProtocol& Protocol) {
  NormalizeChildren(Env, Protocol);
  const TConstant* offset = ChildCount() == 2 ? AsConstant(Child(0)) : nullptr;
  const TConstant* factor = ChildCount() == 2 ? AsConstant(Child(1)) : nullptr;
  if (offset == nullptr || factor == nullptr) return Self;
  return std::make_unique<TAffineConstant>(offset->Value, factor->Value);
}

// ---- TProduct ----

const TNodeClass& TProduct::StaticNodeClass() {
  static const TNodeClass cls{"TProduct", &IsInstanceOf<TProduct>, nullptr};
  return cls;
}

bool TProduct::Compare(const TNodeBase& Other) const { return SameClass(*this, Other) && ChildrenPairOff(*this, Other); }

std::unique_ptr<TNodeBase> TProduct::Normalize(std::unique_ptr<TNodeBase> Self, TNodeMathEnv& Env,
                                               TUnitConversionProtocol& Protocol) {
  NormalizeChildren(Env, Protocol);
  FlattenSameClass();
  GroupPowers();
  // The exponent sums collapse to constants; exponents 0 and 1 vanish.
  NormalizeChildren(Env, Protocol);
  CombineConstants();
  if (ChildCount() == 1) return Extract(0);
  return Self;
}

// Factors with one base become one power of it with the sum of their exponents, in the order
// of each base's first factor.
void TProduct::GroupPowers() {
  TChildren rest = TakeChildren();
  TChildren groups;
  for (std::size_t first = 0; first < rest.size(); ++first) {
    if (!rest[first]) continue;
    const std::unique_ptr<TNodeBase> factor = std::move(rest[first]);
    const auto* power = dynamic_cast<const TPower*>(factor.get());
    const bool isPower = power != nullptr && power->ChildCount() == 2;
    const TNodeBase* base = isPower ? power->Base() : factor.get();
    auto exponents = std::make_unique<TSum>();
    exponents->Add(isPower ? power->Exponent()->Clone() : std::make_unique<TConstant>(1.0));

    TPower pattern;
    pattern.Append(std::make_unique<TAlias>(base));
    auto wildcard = std::make_unique<TWildcard>();
    wildcard->AddSupport(NodeBaseClass());
    pattern.Append(std::move(wildcard));

    for (std::size_t other = first + 1; other < rest.size(); ++other) {
      if (!rest[other]) continue;
      if (base->Compare(*rest[other])) {
        exponents->Add(std::make_unique<TConstant>(1.0));
      } else if (pattern.Compare(*rest[other])) {
        exponents->Add(static_cast<const TPower&>(*rest[other]).Exponent()->Clone());
      } else {
        continue;
      }
      rest[other].reset();
    }
    groups.push_back(std::make_unique<TPower>(base->Clone(), std::move(exponents)));
  }
  SetChildren(std::move(groups));
}

// Numbers and affine maps become one node in front, composed in child order: child order is
// the order of application, so a factor of the source side (before its map) applies before the
// map and one of the destination side (behind the map) after it.
void TProduct::CombineConstants() {
  TChildren kept;
  TAffineConstant map(0.0, 1.0);
  bool anyConstant = false;
  bool anyMap = false;
  for (auto& child : TakeChildren()) {
    if (const TConstant* constant = AsConstant(child.get())) {
      map.Multiply(*constant);
      anyConstant = true;
    } else if (const auto* affine = dynamic_cast<const TAffineConstant*>(child.get())) {
      map.Multiply(*affine);
      anyMap = true;
    } else {
      kept.push_back(std::move(child));
    }
  }
  if (anyMap)
    kept.insert(kept.begin(), std::make_unique<TAffineConstant>(map.Offset, map.Factor));
  else if (anyConstant)
    kept.insert(kept.begin(), std::make_unique<TConstant>(map.Factor));
  SetChildren(std::move(kept));
}

// ---- TDivision ----

const TNodeClass& TDivision::StaticNodeClass() {
  static const TNodeClass cls{"TDivision", &IsInstanceOf<TDivision>, nullptr};
  return cls;
}

bool TDivision::Compare(const TNodeBase& Other) const { return SameClass(*this, Other) && ChildrenInOrder(*this, Other); }

std::unique_ptr<TNodeBase> TDivision::Normalize(std::unique_ptr<TNodeBase> Self, TNodeMathEnv& Env,
                                                TUnitConversionProtocol& Protocol) {
  NormalizeChildren(Env, Protocol);
  if (ChildCount() != 2) return Self;
  auto product = std::make_unique<TProduct>();
  product->Multiply(Extract(0));
  product->Multiply(std::make_unique<TPower>(Extract(0), std::make_unique<TConstant>(-1.0)));
  return NormalizeNode(std::move(product), Env, Protocol);
}

// ---- TSum ----

const TNodeClass& TSum::StaticNodeClass() {
  static const TNodeClass cls{"TSum", &IsInstanceOf<TSum>, nullptr};
  return cls;
}

bool TSum::Compare(const TNodeBase& Other) const { return SameClass(*this, Other) && ChildrenPairOff(*this, Other); }

std::unique_ptr<TNodeBase> TSum::Normalize(std::unique_ptr<TNodeBase> Self, TNodeMathEnv& Env,
                                           TUnitConversionProtocol& Protocol) {
  NormalizeChildren(Env, Protocol);
  FlattenSameClass();
  // Like terms are not collected: only the numbers add up.
  TChildren terms;
  double total = 0.0;
  bool anyConstant = false;
  for (auto& child : TakeChildren()) {
    if (const TConstant* constant = AsConstant(child.get())) {
      total += constant->Value;
      anyConstant = true;
    } else {
      terms.push_back(std::move(child));
    }
  }
  if (anyConstant) terms.insert(terms.begin(), std::make_unique<TConstant>(total));
  SetChildren(std::move(terms));
  if (ChildCount() == 1) return Extract(0);
  return Self;
}

// ---- TPower ----

const TNodeClass& TPower::StaticNodeClass() {
  static const TNodeClass cls{"TPower", &IsInstanceOf<TPower>, nullptr};
  return cls;
}

bool TPower::Compare(const TNodeBase& Other) const { return SameClass(*this, Other) && ChildrenInOrder(*this, Other); }

std::unique_ptr<TNodeBase> TPower::Normalize(std::unique_ptr<TNodeBase> Self, TNodeMathEnv& Env,
                                             TUnitConversionProtocol& Protocol) {
  NormalizeChildren(Env, Protocol);
  if (ChildCount() != 2) return Self;
  const TConstant* base = AsConstant(Base());
  const TConstant* exponent = AsConstant(Exponent());
  if (base != nullptr && exponent != nullptr) return std::make_unique<TConstant>(std::pow(base->Value, exponent->Value));
  if (IsConstantValue(Exponent(), -1.0)) {
    if (const auto* map = dynamic_cast<const TAffineConstant*>(Base())) {
      auto inverted = std::make_unique<TAffineConstant>(map->Offset, map->Factor);
      inverted->Invert();
      return inverted;
    }
  }
  if (IsConstantValue(Exponent(), 0.0)) return std::make_unique<TConstant>(1.0);
  if (IsConstantValue(Exponent(), 1.0)) return Extract(0);
  if (IsInstanceOf<TPower>(*Base()) && Base()->ChildCount() == 2) {
    // (b^e1)^e2 = b^(e1*e2)
    std::unique_ptr<TNodeBase> inner = Extract(0);
    std::unique_ptr<TNodeBase> outerExponent = Extract(0);
    auto exponents = std::make_unique<TProduct>();
    exponents->Multiply(inner->Extract(1));
    exponents->Multiply(std::move(outerExponent));
    inner->Append(std::move(exponents));
    return NormalizeNode(std::move(inner), Env, Protocol);
  }
  if (IsInstanceOf<TProduct>(*Base())) {
    // The enclosing product flattens the result, so it is not normalised as a whole here.
    std::unique_ptr<TNodeBase> product = Extract(0);
    std::unique_ptr<TNodeBase> exponent = Extract(0);
    TChildren factors;
    while (product->ChildCount() > 0) factors.push_back(product->Extract(0));
    // The first factor takes the exponent itself, the others copies of it.
    for (std::size_t index = factors.size(); index-- > 0;) {
      std::unique_ptr<TNodeBase> factorExponent = index == 0 ? std::move(exponent) : exponent->Clone();
      factors[index] = NormalizeNode(std::make_unique<TPower>(std::move(factors[index]), std::move(factorExponent)),
                                     Env, Protocol);
    }
    for (auto& factor : factors) product->Append(std::move(factor));
    return product;
  }
  return Self;
}

// ---- TConstant ----

const TNodeClass& TConstant::StaticNodeClass() {
  static const TNodeClass cls{"TConstant", &IsInstanceOf<TConstant>, nullptr};
  return cls;
}

bool TConstant::Compare(const TNodeBase& Other) const {
  const TConstant* other = AsConstant(&Other);
  return other != nullptr && other->Value == Value;
}

std::unique_ptr<TNodeBase> TConstant::Clone() const { return std::make_unique<TConstant>(Value); }

std::string TConstant::ToString() const { return FloatToStrPoint(Value); }

// ---- TUnit ----

const TNodeClass& TUnit::StaticNodeClass() {
  static const TNodeClass cls{"TUnit", &IsInstanceOf<TUnit>, nullptr};
  return cls;
}

bool TUnit::Compare(const TNodeBase& Other) const {
  const auto* other = dynamic_cast<const TUnit*>(&Other);
  return other != nullptr && other->UnitName == UnitName;
}

std::unique_ptr<TNodeBase> TUnit::Clone() const { return std::make_unique<TUnit>(UnitName, Expression); }

std::unique_ptr<TNodeBase> TUnit::Normalize(std::unique_ptr<TNodeBase> Self, TNodeMathEnv& Env,
                                            TUnitConversionProtocol& Protocol) {
  if (Env.ExpansionStopped) return Self;
  if (Env.ExpansionDepth >= kMaxUnitExpansionDepth || Protocol.SearchLoopCount >= kMaxUnitSymbolLookups) {
    Env.ExpansionStopped = true;
    Env.StoppedUnit = UnitName;
    return Self;
  }
  // An empty formula marks a base unit; one that does not parse leaves the unit as it is.
  std::unique_ptr<TNodeBase> parsed = Parse(Expression, Env, Protocol);
  if (!parsed) return Self;
  // A unit whose formula is its own name: no recursion, taken as it is.
  if (parsed->Compare(*this)) return parsed;
  Env.ExpandedUnit = UnitName;
  ++Env.ExpansionDepth;
  parsed = NormalizeNode(std::move(parsed), Env, Protocol);
  --Env.ExpansionDepth;
  return parsed;
}

// ---- TAffineConstant ----

const TNodeClass& TAffineConstant::StaticNodeClass() {
  static const TNodeClass cls{"TAffineConstant", &IsInstanceOf<TAffineConstant>, nullptr};
  return cls;
}

bool TAffineConstant::Compare(const TNodeBase& Other) const {
  const auto* other = dynamic_cast<const TAffineConstant*>(&Other);
  return other != nullptr && other->Offset == Offset && other->Factor == Factor;
}

std::unique_ptr<TNodeBase> TAffineConstant::Clone() const { return std::make_unique<TAffineConstant>(Offset, Factor); }

std::string TAffineConstant::ToString() const {
  std::string text = "x->";
  if (Offset != 0.0) text += "(";
  text += "x";
  if (Offset > 0.0) text += "+";
  if (Offset != 0.0) text += FloatToStrPoint(Offset) + ")";
  if (Factor != 1.0) text += "*" + FloatToStrPoint(Factor);
  return text;
}

bool TAffineConstant::HasTransformation() const {
  return CompareFloatNaN(Offset, 0.0, 0.0) != 0 || CompareFloatNaN(Factor, 1.0, 0.0) != 0;
}

void TAffineConstant::Invert() {
  Offset = -Factor * Offset;
  Factor = 1.0 / Factor;
}

void TAffineConstant::Multiply(const TAffineConstant& Other) {
  Offset = Offset + Other.Offset / Factor;
  Factor = Factor * Other.Factor;
}

// ---- Pattern nodes ----

const TNodeClass& TWildcard::StaticNodeClass() {
  static const TNodeClass cls{"TWildcard", &IsInstanceOf<TWildcard>, nullptr};
  return cls;
}

bool TWildcard::Compare(const TNodeBase& Other) const {
  for (const TNodeClass* supported : SupportedClasses) {
    if (supported->IsInstance(Other)) {
      Match = &Other;
      return true;
    }
  }
  return false;
}

std::unique_ptr<TNodeBase> TWildcard::Clone() const {
  auto copy = std::make_unique<TWildcard>();
  copy->SupportedClasses = SupportedClasses;
  return copy;
}

const TNodeClass& TAlias::StaticNodeClass() {
  static const TNodeClass cls{"TAlias", &IsInstanceOf<TAlias>, nullptr};
  return cls;
}

// The copy of an alias is a copy of its target.
std::unique_ptr<TNodeBase> TAlias::Clone() const {
  return Target != nullptr ? Target->Clone() : std::make_unique<TAlias>(nullptr);
}

// ---- Environment and conversion ----

const TNodeClass* TNodeMathEnv::FindFunction(std::string_view Name) const {
  return Name == "MakeAffine" ? &TAffineFunction::StaticNodeClass() : nullptr;
}

namespace {

bool FindUnitConversion(const SymbolSource& Symbols, std::string_view SourceFormula,
                        std::string_view DestinationFormula, std::unique_ptr<TAffineConstant>& Map,
                        TUnitConversionProtocol& Protocol) {
  TNodeMathEnv env(Symbols);
  // Both are parsed: a second parse error overwrites the first's protocol fields.
  std::unique_ptr<TNodeBase> source = TNodeBase::Parse(SourceFormula, env, Protocol);
  std::unique_ptr<TNodeBase> destination = TNodeBase::Parse(DestinationFormula, env, Protocol);
  if (!source || !destination) {
    // Not left at Success: a failure must never read as one.
    Protocol.Code = TUnitConversionResult::FailedParsing;
    return false;
  }
  auto quotient = std::make_unique<TDivision>(NormalizeNode(source->Clone(), env, Protocol),
                                              NormalizeNode(destination->Clone(), env, Protocol));
  const std::unique_ptr<TNodeBase> rest = NormalizeNode(std::move(quotient), env, Protocol);
  if (env.ExpansionStopped) {
    Protocol.Code = TUnitConversionResult::FailedConverting;
    Protocol.Reason = "Die Definition der Einheit '" + env.StoppedUnit +
                      "' verweist auf sich selbst oder ist zu tief verschachtelt.";
    return false;
  }
  if (const TConstant* constant = AsConstant(rest.get())) {
    Map = std::make_unique<TAffineConstant>(0.0, constant->Value);
  } else if (const auto* map = dynamic_cast<const TAffineConstant*>(rest.get())) {
    Map = std::make_unique<TAffineConstant>(map->Offset, map->Factor);
  } else {
    Protocol.Code = TUnitConversionResult::FailedConverting;
    Protocol.Reason = "Es konnte keine Konvertierung von '" + source->ToString() + "' nach '" +
                      destination->ToString() + "' gefunden werden. Rest: '" + rest->ToString() + "'";
    return false;
  }
  // A unit defined as zero times another leaves 0/0 or x/0: no map that turns values into values.
  if (!std::isfinite(Map->Offset) || !std::isfinite(Map->Factor) || Map->Factor == 0.0) {
    Map.reset();
    Protocol.Code = TUnitConversionResult::FailedConverting;
    Protocol.Reason = "Die Konvertierung von '" + source->ToString() + "' nach '" + destination->ToString() +
                      "' hat keinen endlichen Faktor ungleich 0.";
    return false;
  }
  Protocol.Code = TUnitConversionResult::Success;
  return true;
}

}  // namespace

bool ConvertUnitFormulas(const SymbolSource& Symbols, std::string_view SourceFormula,
                         std::string_view DestinationFormula, std::unique_ptr<TAffineConstant>& Map,
                         TUnitConversionProtocol& Protocol) {
  Map.reset();
  Protocol = TUnitConversionProtocol{};
  try {
    return FindUnitConversion(Symbols, SourceFormula, DestinationFormula, Map, Protocol);
  } catch (const std::exception& error) {
    // Conversions never raise: a fault of the algebra reads as a failed conversion.
    Map.reset();
    Protocol.Code = TUnitConversionResult::InternalError;
    Protocol.Reason = error.what();
    return false;
  }
}

}  // namespace varnik
