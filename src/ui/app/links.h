#pragma once
// The web pages that the about box links to, where players report problems
// and ideas. Kept here, in one place, so that a move of a site is a one-line
// change.

namespace pixtrove::ui {

inline constexpr const char* kLinkGermany = "https://www.knightsandmerchants.de/";
inline constexpr const char* kLinkNetherlands = "https://www.knightsandmerchants.nl/";

}  // namespace pixtrove::ui
