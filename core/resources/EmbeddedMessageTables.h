// The compiled message tables embedded in the executable. The source defining them is
// generated at build time by MessageTableCompiler from messages.tsv.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace varnik {

// The bytes of the message table resource of that name; nullopt for any other name.
std::optional<std::span<const std::uint8_t>> FindEmbeddedMessageTable(std::string_view name);

}  // namespace varnik
