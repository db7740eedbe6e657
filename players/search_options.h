#pragma once

#include <CLI/CLI.hpp>

#include "players/search_settings.h"

// The search's options, registered once for the game and the bench: --depth and --breadth
// choose the level, --time bounds a think by deepening within that many seconds, --rules the
// rules it plays by, --threads and --cache how the search may use the machine. Their ranges,
// defaults and the numbers in their help come from the search's constants, so a changed
// constant changes every program's options and help at once.

// What the search options fill in.
struct SearchOptions {
    SearchSettings settings{};
    SearchResources resources{};
};

// Which options a command takes: the level only where it chooses one (the bench's suite
// searches at the builds' own levels).
enum class SearchOptionSet { LEVEL_AND_MACHINE, MACHINE };

// Registers the search options on `app`, which fill `options` as the command line is read.
// The level's defaults are what `options.settings` holds on the call; the machine's are the
// usable processors (at most DEFAULT_MAX_THREADS) and DEFAULT_CACHE_MEGABYTES, set here.
void addSearchOptions(CLI::App& app, SearchOptions& options,
                      SearchOptionSet set = SearchOptionSet::LEVEL_AND_MACHINE);

// Registers --rules (orvant or standard) on `app`, filling `rules`; addSearchOptions does it
// too, and a command that reads positions but does not search takes it alone.
void addRulesOption(CLI::App& app, RuleSet& rules);

// Registers the game's --brain (minimax or strong) and the strong brain's --elo and --seed on
// `app`, after addSearchOptions: --breadth with the strong brain, and --elo or --seed without
// it, are usage errors.
void addBrainOptions(CLI::App& app, SearchSettings& settings);
