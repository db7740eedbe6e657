#pragma once

#include <utility>

#include "rules/sets/chess_rules.h"
#include "rules/sets/orvant_rules.h"
#include "rules/sets/rule_set.h"

// Calls `f` with the rule set's type, OrvantRules or ChessRules, as a value: the one place of a
// program that picks its rules, so that everything below is written once and compiled for both
// (`[&](auto rules) { using Rules = decltype(rules); ... }`).
template <typename F>
decltype(auto) withRules(RuleSet rules, F&& f) {
    if (rules == RuleSet::CHESS) {
        return std::forward<F>(f)(ChessRules{});
    }
    return std::forward<F>(f)(OrvantRules{});
}
