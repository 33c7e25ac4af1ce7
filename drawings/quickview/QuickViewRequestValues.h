// How the selector classes read the values of a request line and describe them.
#pragma once

#include <cstdint>
#include <string>

namespace varnik {

class TGClass_QVC_Elementar;
class TStringList;

// The message text, a blank and the type word in brackets: "Start time (Numeric)".
std::string NumericDescription(std::uint16_t AMessage);
std::string AlphanumericDescription(std::uint16_t AMessage);

// A line with fewer values than the selector needs fails the request, naming the selector,
// before anything is set.
void RequireRequestValues(const TGClass_QVC_Elementar& ASelector, const TStringList& AList, std::int32_t ACount);

// A whole number (the strict conversion), else the failure naming the selector.
std::int32_t RequestInteger(const TGClass_QVC_Elementar& ASelector, const std::string& AValue);

}  // namespace varnik
