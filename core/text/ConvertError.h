// The conversion error of the text library: a text that does not convert, or a format
// text whose placeholders do not match its arguments.
#pragma once

#include <stdexcept>
#include <string>

namespace varnik {

class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace varnik
