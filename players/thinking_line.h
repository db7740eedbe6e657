#pragma once

#include <string_view>

// The first of the computer's two thinking lines, which the brain prints as a think starts
// and after which the game shows the think's progress on a console.
constexpr std::string_view THINKING_LINE = "Computer:Thinking......";
