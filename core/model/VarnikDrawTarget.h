// What the persistent base knows of drawing a whole object into another one's picture: a target
// and options, both defined by the drawing branch above (its device context is a target, its
// extended draw options derive from the options), so the kernel needs no device of its own.
#pragma once

namespace varnik {

// A device a class can draw itself onto.
class IVarnikDrawTarget {
 public:
  virtual ~IVarnikDrawTarget() = default;
};

// The options a drawing or its preparation takes; a class tests for the kind it understands.
class TVarnikDrawOptions {
 public:
  virtual ~TVarnikDrawOptions() = default;
};

}  // namespace varnik
