// The system's one tolerant comparison of doubles. NaN stands for a missing number: it
// sorts before every number, and two NaNs are equal.
#pragma once

namespace varnik {

// -1, 0 or 1. A and B count as the same value when |A - B| <= epsilon; an epsilon of 0
// stands for max(min(|A|, |B|) * 1e-12, 1e-12). Callers pass 0.
int CompareFloatNaN(double a, double b, double epsilon);
// The same order without tolerance: for rules whose edge cases sit on equal values.
int CompareExactNaN(double a, double b);

}  // namespace varnik
