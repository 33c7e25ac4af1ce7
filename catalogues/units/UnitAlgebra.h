// The unit algebra: unit formulas parsed into node trees, normalised down to the units defined
// by nothing else, and the quotient of two formulas reduced to an affine map when they convert.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TNodeBase;
class TNodeMathEnv;

// Where the algebra asks for the formula of a symbol; the unit catalogue is one.
class SymbolSource {
 public:
  virtual ~SymbolSource() = default;
  virtual bool HasSymbol(std::string_view Symbol) const = 0;
  virtual bool GetSymbolExpression(std::string_view Symbol, std::string& Expression) const = 0;
};

// A class reference to a node class: its name, the instance test (descendants included) and,
// for factory functions, the virtual constructor.
struct TNodeClass {
  const char* Name;
  bool (*IsInstance)(const TNodeBase& node);
  std::unique_ptr<TNodeBase> (*Create)();
};

class IFunctionSource {
 public:
  virtual ~IFunctionSource() = default;
  virtual const TNodeClass* FindFunction(std::string_view Name) const = 0;
};

// The ordinals are stored in protocols shown to users: never reordered.
enum class TUnitConversionResult : std::int32_t { Success = 0, FailedParsing, FailedConverting, InternalError };

struct TUnitConversionProtocol {
  std::string Reason;
  TUnitConversionResult Code = TUnitConversionResult::Success;
  std::string Term;
  std::int32_t PositionHint = 0;
  std::int32_t SearchLoopCount = 0;
};

class TNodeBase {
 public:
  using TChildren = std::vector<std::unique_ptr<TNodeBase>>;

  virtual ~TNodeBase() = default;
  TNodeBase() = default;
  TNodeBase(const TNodeBase&) = delete;
  TNodeBase& operator=(const TNodeBase&) = delete;

  virtual const TNodeClass& NodeClass() const = 0;
  virtual bool Compare(const TNodeBase& Other) const = 0;
  virtual std::unique_ptr<TNodeBase> Clone() const = 0;
  // Consumes the node: Self owns this object; the answer is Self (maybe changed) or a
  // replacement, and in the second case this object is gone. Callers go on with the answer.
  virtual std::unique_ptr<TNodeBase> Normalize(std::unique_ptr<TNodeBase> Self, TNodeMathEnv& Env,
                                               TUnitConversionProtocol& Protocol);
  virtual void Flatten() {}
  virtual std::string ToString() const;

  // The tree of the whole text, or null (empty text, or a parse error in the protocol).
  static std::unique_ptr<TNodeBase> Parse(std::string_view Text, TNodeMathEnv& Env, TUnitConversionProtocol& Protocol);

  TNodeBase* Parent() const { return FParent; }
  const TChildren& Children() const { return FChildren; }
  std::int32_t ChildCount() const { return static_cast<std::int32_t>(FChildren.size()); }
  TNodeBase* Child(std::int32_t Index) const { return FChildren.at(static_cast<std::size_t>(Index)).get(); }
  TNodeBase* Append(std::unique_ptr<TNodeBase> Child);
  TNodeBase* Insert(std::int32_t Index, std::unique_ptr<TNodeBase> Child);
  std::unique_ptr<TNodeBase> Extract(std::int32_t Index);
  std::unique_ptr<TNodeBase> Extract(const TNodeBase* Child);
  // Puts New at this node's place in its parent and hands this node back; without a parent
  // New is handed back.
  std::unique_ptr<TNodeBase> ReplaceInParent(std::unique_ptr<TNodeBase> New);

 protected:
  // Clones of the children appended to Target.
  void CloneChildrenInto(TNodeBase& Target) const;
  // Each child normalised in place.
  void NormalizeChildren(TNodeMathEnv& Env, TUnitConversionProtocol& Protocol);
  // The children of every nested node of the same class take its place, in order.
  void FlattenSameClass();
  std::string ChildrenText() const;
  // Moves the children out without touching their Parent, as the bulk steps do.
  TChildren TakeChildren() { return std::move(FChildren); }
  void SetChildren(TChildren Children);

 private:
  TNodeBase* FParent = nullptr;
  TChildren FChildren;
};

// Normalises Node (which it consumes) and answers the result.
std::unique_ptr<TNodeBase> NormalizeNode(std::unique_ptr<TNodeBase> Node, TNodeMathEnv& Env,
                                         TUnitConversionProtocol& Protocol);

class TFunction : public TNodeBase {};

class TFactoryFunction : public TFunction {};

// "MakeAffine(Offset, Factor)".
class TAffineFunction : public TFactoryFunction {
 public:
  static const TNodeClass& StaticNodeClass();
  const TNodeClass& NodeClass() const override { return StaticNodeClass(); }
  bool Compare(const TNodeBase& Other) const override;
  std::unique_ptr<TNodeBase> Clone() const override;
  std::unique_ptr<TNodeBase> Normalize(std::unique_ptr<TNodeBase> Self, TNodeMathEnv& Env,
                                       TUnitConversionProtocol& Protocol) override;
};

class TOperatorFunction : public TFunction {
 public:
  virtual std::int32_t GetPrecedence() const = 0;
};

// What the operator nodes of one class share: the class reference, the copy (the children
// cloned into a new node of the class) and the constructor from two operands.
template <class Derived>
class TOperatorNode : public TOperatorFunction {
 public:
  TOperatorNode() = default;
  TOperatorNode(std::unique_ptr<TNodeBase> First, std::unique_ptr<TNodeBase> Second) {
    Append(std::move(First));
    Append(std::move(Second));
  }
  const TNodeClass& NodeClass() const override { return Derived::StaticNodeClass(); }
  std::unique_ptr<TNodeBase> Clone() const override {
    auto copy = std::make_unique<Derived>();
    CloneChildrenInto(*copy);
    return copy;
  }
};

class TProduct : public TOperatorNode<TProduct> {
 public:
  static const TNodeClass& StaticNodeClass();
  std::int32_t GetPrecedence() const override { return 8; }
  bool Compare(const TNodeBase& Other) const override;
  std::unique_ptr<TNodeBase> Normalize(std::unique_ptr<TNodeBase> Self, TNodeMathEnv& Env,
                                       TUnitConversionProtocol& Protocol) override;
  void Flatten() override { FlattenSameClass(); }
  void Multiply(std::unique_ptr<TNodeBase> Factor) { Append(std::move(Factor)); }

 private:
  void GroupPowers();
  void CombineConstants();
};

// Dividend and divisor.
class TDivision : public TOperatorNode<TDivision> {
 public:
  using TOperatorNode::TOperatorNode;
  static const TNodeClass& StaticNodeClass();
  std::int32_t GetPrecedence() const override { return 8; }
  bool Compare(const TNodeBase& Other) const override;
  std::unique_ptr<TNodeBase> Normalize(std::unique_ptr<TNodeBase> Self, TNodeMathEnv& Env,
                                       TUnitConversionProtocol& Protocol) override;
};

class TSum : public TOperatorNode<TSum> {
 public:
  using TOperatorNode::TOperatorNode;
  static const TNodeClass& StaticNodeClass();
  std::int32_t GetPrecedence() const override { return 5; }
  bool Compare(const TNodeBase& Other) const override;
  std::unique_ptr<TNodeBase> Normalize(std::unique_ptr<TNodeBase> Self, TNodeMathEnv& Env,
                                       TUnitConversionProtocol& Protocol) override;
  void Flatten() override { FlattenSameClass(); }
  void Add(std::unique_ptr<TNodeBase> Term) { Append(std::move(Term)); }
};

// Base and exponent.
class TPower : public TOperatorNode<TPower> {
 public:
  using TOperatorNode::TOperatorNode;
  static const TNodeClass& StaticNodeClass();
  std::int32_t GetPrecedence() const override { return 10; }
  bool Compare(const TNodeBase& Other) const override;
  std::unique_ptr<TNodeBase> Normalize(std::unique_ptr<TNodeBase> Self, TNodeMathEnv& Env,
                                       TUnitConversionProtocol& Protocol) override;
  TNodeBase* Base() const { return ChildCount() > 0 ? Child(0) : nullptr; }
  TNodeBase* Exponent() const { return ChildCount() > 1 ? Child(1) : nullptr; }
};

class TConstant : public TNodeBase {
 public:
  explicit TConstant(double Value) : Value(Value) {}
  static const TNodeClass& StaticNodeClass();
  const TNodeClass& NodeClass() const override { return StaticNodeClass(); }
  bool Compare(const TNodeBase& Other) const override;
  std::unique_ptr<TNodeBase> Clone() const override;
  std::string ToString() const override;

  double Value;
};

class TUnit : public TNodeBase {
 public:
  TUnit(std::string UnitName, std::string Expression)
      : UnitName(std::move(UnitName)), Expression(std::move(Expression)) {}
  static const TNodeClass& StaticNodeClass();
  const TNodeClass& NodeClass() const override { return StaticNodeClass(); }
  bool Compare(const TNodeBase& Other) const override;
  std::unique_ptr<TNodeBase> Clone() const override;
  std::unique_ptr<TNodeBase> Normalize(std::unique_ptr<TNodeBase> Self, TNodeMathEnv& Env,
                                       TUnitConversionProtocol& Protocol) override;
  std::string ToString() const override { return UnitName; }

  std::string UnitName;
  std::string Expression;
};

// x -> (x + Offset) * Factor.
class TAffineConstant : public TNodeBase {
 public:
  TAffineConstant(double Offset, double Factor) : Offset(Offset), Factor(Factor) {}
  static const TNodeClass& StaticNodeClass();
  const TNodeClass& NodeClass() const override { return StaticNodeClass(); }
  bool Compare(const TNodeBase& Other) const override;
  std::unique_ptr<TNodeBase> Clone() const override;
  std::string ToString() const override;

  double Transform(double Value) const { return (Value + Offset) * Factor; }
  // Offset differs from 0 or Factor from 1, by the system's tolerant comparison.
  bool HasTransformation() const;
  void Invert();
  // The composition that applies this map first and Other second.
  void Multiply(const TAffineConstant& Other);
  void Multiply(const TConstant& Other) { Factor *= Other.Value; }

  double Offset;
  double Factor;
};

// Matches any node of a supported class and remembers it.
class TWildcard : public TNodeBase {
 public:
  static const TNodeClass& StaticNodeClass();
  const TNodeClass& NodeClass() const override { return StaticNodeClass(); }
  bool Compare(const TNodeBase& Other) const override;
  std::unique_ptr<TNodeBase> Clone() const override;
  void AddSupport(const TNodeClass& NodeClass) { SupportedClasses.push_back(&NodeClass); }

  std::vector<const TNodeClass*> SupportedClasses;
  mutable const TNodeBase* Match = nullptr;  // not owned
};

// Stands for another node in a pattern.
class TAlias : public TNodeBase {
 public:
  explicit TAlias(const TNodeBase* Target) : Target(Target) {}
  static const TNodeClass& StaticNodeClass();
  const TNodeClass& NodeClass() const override { return StaticNodeClass(); }
  bool Compare(const TNodeBase& Other) const override { return Target != nullptr && Target->Compare(Other); }
  std::unique_ptr<TNodeBase> Clone() const override;

  const TNodeBase* Target;  // not owned
};

// TNodeBase itself as a class reference: every node is an instance of it.
const TNodeClass& NodeBaseClass();

// The environment of one conversion. It also bounds the expansion of unit definitions: a unit
// that refers back to itself would otherwise expand without end.
class TNodeMathEnv : public IFunctionSource {
 public:
  explicit TNodeMathEnv(const SymbolSource& Symbols) : Symbols(Symbols) {}
  const TNodeClass* FindFunction(std::string_view Name) const override;
  const IFunctionSource& Functions() const { return *this; }

  const SymbolSource& Symbols;
  std::int32_t ExpansionDepth = 0;
  // Set when the bound was reached: the unit whose expansion stopped.
  bool ExpansionStopped = false;
  std::string StoppedUnit;
  // Normalisation steps so far and the unit expanded last, for the bound on the steps.
  std::int32_t NormalizeSteps = 0;
  std::string ExpandedUnit;
};

// Far above any real chain of definitions (a few levels, a few dozen look-ups).
inline constexpr std::int32_t kMaxUnitExpansionDepth = 64;
inline constexpr std::int32_t kMaxUnitSymbolLookups = 20000;
// A product normalises its factors twice, so definitions that nest products in sums cost twice
// as much for every level: the steps are bounded as well (a real conversion takes a few hundred).
inline constexpr std::int32_t kMaxUnitNormalizeSteps = 50000;

// The conversion from the source formula to the destination formula: true with Map (owned by
// the caller); false with Map null and the reason in the protocol. Never raises for bad input.
bool ConvertUnitFormulas(const SymbolSource& Symbols, std::string_view SourceFormula,
                         std::string_view DestinationFormula, std::unique_ptr<TAffineConstant>& Map,
                         TUnitConversionProtocol& Protocol);

}  // namespace varnik
