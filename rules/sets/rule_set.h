#pragma once

// The rule sets a game, and so the search, can be played by: the game's own, or the rules of
// chess with castling, en passant, promotion and draws.
enum class RuleSet { ORVANT, CHESS };
