#pragma once

#include <string>
#include <vector>

// Games under the rules of chess, in coordinate notation from the start, that reach positions
// where the computer's choice is a move the tests want to see it make. Found among seeded
// random games by asking the chess search (as orvant-bench think --rules standard does) what
// it plays; the tests ask the bench again rather than trust these notes.

// BLACK to move with a pawn on f2: the computer promotes to a queen at depth 1.
inline const std::vector<std::string> CHESS_QUEEN_PROMOTION = {
    "f2f4", "a7a5", "g2g4", "c7c5", "b2b3", "g8f6", "e2e3", "f6g4", "c2c4", "g4h2", "h1h2", "h8g8",
    "e1e2", "d8b6", "e3e4", "b6b3", "d1e1", "b3h3", "h2f2", "d7d6", "b1a3", "h3a3", "c1a3", "g7g5",
    "f4f5", "c8f5", "f2f5", "d6d5", "f5f7", "d5e4", "g1f3", "e8f7", "e1c1", "e4f3", "e2d3", "g8g7",
    "c1b2", "f3f2", "d3e2", "g5g4", "b2b7", "f7f6", "b7b3", "f6f7", "f1g2"};

// BLACK to move with a pawn on c2: the computer takes the rook on d1 and promotes to a bishop,
// with check, at depth 2.
inline const std::vector<std::string> CHESS_BISHOP_PROMOTION = {
    "b2b4", "c7c6", "c1b2", "c6c5", "b2d4", "g8h6", "e2e4", "c5b4", "d1f3", "h6g4", "f1a6", "d8a5",
    "f3g3", "b8a6", "f2f4", "d7d6", "d4e5", "f7f5", "c2c3", "a8b8", "g1h3", "a5c7", "g3f2", "b8a8",
    "b1a3", "a6b8", "a1b1", "b7b6", "f2g3", "b8c6", "d2d4", "a7a6", "g3h4", "a8b8", "h4e7", "c6e7",
    "a3c4", "c7c6", "h3g5", "d6e5", "g5f7", "b4c3", "b1a1", "a6a5", "a1c1", "c6g6", "c1b1", "e7g8",
    "e1e2", "g8h6", "h1d1", "b8a8", "c4d2", "f5e4", "d2f3", "c3c2", "d4d5", "e8e7", "b1b2"};

// WHITE to move, who may castle king side, as the computer does at depths 1 and 2.
inline const std::vector<std::string> CHESS_WHITE_KING_SIDE = {
    "g2g4", "b8a6", "a2a3", "a6b4", "a3b4", "c7c6", "a1a7", "e7e5", "a7a8", "f8b4",
    "a8c8", "d8c8", "g1f3", "b7b5", "c2c3", "b4c3", "b1c3", "e8e7", "e2e4", "h7h5",
    "c3b5", "c6b5", "f1d3", "c8e8", "d1a4", "b5a4", "f3e5", "e7d8", "d3c4", "h5g4",
    "c4f7", "g8e7", "e5g4", "h8h2", "f7b3", "e8f7", "g4h2", "a4b3"};

// WHITE to move, who may castle queen side, as the computer does at depth 1.
inline const std::vector<std::string> CHESS_WHITE_QUEEN_SIDE = {
    "g2g3", "c7c5", "d2d4", "c5d4", "b1a3", "a7a6", "d1d4", "g7g6", "d4e4",
    "h7h6", "e4e7", "e8e7", "f1g2", "b7b5", "g2a8", "b5b4", "c1h6", "h8h6"};

// A game whose last move, WHITE's king taking on f4, leaves king against king and knight.
inline const std::vector<std::string> CHESS_INSUFFICIENT_MATERIAL = {
    "f2f4", "a7a5", "g2g4", "c7c5",  "b2b3", "g8f6", "e2e3", "f6g4", "c2c4", "g4h2", "h1h2", "h8g8",
    "e1e2", "d8b6", "e3e4", "b6b3",  "d1e1", "b3h3", "h2f2", "d7d6", "b1a3", "h3a3", "c1a3", "g7g5",
    "f4f5", "c8f5", "f2f5", "d6d5",  "f5f7", "d5e4", "g1f3", "e8f7", "e1c1", "e4f3", "e2d3", "g8g7",
    "c1b2", "f3f2", "d3e2", "g5g4",  "b2b7", "f7f6", "b7b3", "f6f7", "f1g2", "a5a4", "g2b7", "a4b3",
    "e2d3", "h7h6", "a3c5", "f2f1n", "a2b3", "a8a1", "b7c6", "f1d2", "b3b4", "b8c6", "d3d2", "c6b4",
    "c5e3", "a1c1", "e3c5", "c1c4",  "c5e7", "f7e7", "d2e3", "g7g8", "e3e2", "e7d8", "e2d2", "d8c8",
    "d2d1", "g8g6", "d1e2", "b4a6",  "e2d1", "c4c6", "d1e1", "g6d6", "e1f1", "c6c2", "f1g1", "d6d5",
    "g1f1", "c2h2", "f1e1", "a6c5",  "e1f1", "c5a6", "f1g1", "c8d7", "g1h2", "d7e7", "h2g1", "d5d1",
    "g1h2", "d1h1", "h2h1", "a6c5",  "h1h2", "g4g3", "h2h1", "e7d7", "h1g1", "d7c7", "g1g2", "c5b3",
    "g2g1", "h6h5", "g1h1", "b3a5",  "h1g2", "f8c5", "g2g3", "c7d6", "g3g2", "a5b3", "g2h3", "c5d4",
    "h3h4", "d4a7", "h4g5", "h5h4",  "g5h4", "a7f2", "h4h5", "f2g3", "h5g6", "b3d2", "g6h5", "g3h2",
    "h5g4", "d2f1", "g4g5", "d6e7",  "g5f5", "h2f4", "f5f4"};

// BLACK to move with a pawn on f2: the computer promotes to a knight at depth 2.
inline const std::vector<std::string> CHESS_KNIGHT_PROMOTION = {
    "g1h3", "b7b5", "h1g1", "g8h6", "b1c3", "g7g5", "h3g5", "h6g8", "c3b5", "b8c6", "g5h7",
    "h8h7", "b5c7", "d8c7", "f2f4", "c6d4", "g2g3", "c7b6", "c2c3", "c8a6", "e2e4", "b6f6",
    "f1e2", "d4e2", "d1e2", "f6f4", "e2a6", "d7d6", "g1f1", "e7e5", "a6c6", "e8d8", "c6a8",
    "d8e7", "a8f8", "e7f8", "g3f4", "e5f4", "f1f2", "g8h6", "f2f1", "h6f5", "f1f4", "f5h6",
    "e1e2", "a7a5", "h2h4", "h6g4", "e2f3", "h7h4", "f4g4", "h4g4", "a2a3", "g4e4", "c3c4",
    "e4c4", "a3a4", "c4c1", "f3e3", "f8e7", "e3e2", "c1a1", "e2f2", "f7f5", "f2g2", "a1a4",
    "g2f3", "a4h4", "f3f2", "h4h8", "b2b4", "h8f8", "b4a5", "e7e6", "d2d3", "d6d5", "f2e2",
    "f8a8", "e2f3", "a8b8", "f3e2", "b8a8", "e2f3", "a8d8", "f3e2", "f5f4", "e2f1", "d8b8",
    "a5a6", "b8b2", "f1e1", "e6d6", "e1f1", "f4f3", "f1e1", "b2b7", "e1d2", "f3f2", "a6b7"};

// BLACK to move with a pawn on e2: the computer promotes to a rook at depth 2.
inline const std::vector<std::string> CHESS_ROOK_PROMOTION = {
    "b2b4", "c7c6", "b1c3", "g7g6", "c3e4", "g8f6", "a2a4", "f6e4",  "h2h3", "d7d6", "c2c4", "c8h3",
    "b4b5", "c6c5", "c1a3", "e4f2", "d1b1", "d8b6", "g1h3", "f2h1",  "h3f2", "b6b5", "a3c5", "a7a5",
    "e2e3", "a8a6", "b1g6", "f7g6", "a4b5", "d6c5", "f1d3", "a6d6",  "e1c1", "h1f2", "d3g6", "h7g6",
    "c1c2", "g6g5", "d1f1", "d6d4", "d2d3", "d4d3", "f1f2", "d3d7",  "f2f1", "d7d4", "f1f8", "e8d7",
    "c2c3", "h8f8", "e3d4", "c5d4", "c3d4", "b8a6", "b5a6", "b7a6",  "d4e3", "e7e5", "g2g3", "f8f2",
    "e3f2", "d7c6", "f2f3", "g5g4", "f3f2", "c6b6", "f2e2", "a5a4",  "e2d1", "b6a5", "d1d2", "a5b4",
    "d2c1", "b4c4", "c1d2", "c4d5", "d2c1", "e5e4", "c1d2", "d5c4",  "d2e2", "c4b4", "e2d2", "a6a5",
    "d2e3", "b4c3", "e3e2", "c3b4", "e2f2", "b4b5", "f2g2", "b5b6",  "g2f1", "b6c5", "f1e2", "c5d4",
    "e2d1", "a4a3", "d1c1", "d4e5", "c1d2", "e5f5", "d2d1", "f5e5",  "d1c1", "e5d4", "c1d1", "a3a2",
    "d1e1", "d4c3", "e1e2", "c3c2", "e2f1", "c2b3", "f1f2", "a2a1b", "f2e2", "b3c4", "e2f1", "c4d5",
    "f1f2", "d5c4", "f2e1", "c4d4", "e1d2", "e4e3", "d2c1", "a1b2",  "c1b2", "d4e4", "b2c1", "e4e5",
    "c1d1", "e5d4", "d1c2", "e3e2", "c2c1", "a5a4", "c1b1", "d4c3",  "b1c1"};

// BLACK to move, who may castle king side, as the computer does at depth 1.
inline const std::vector<std::string> CHESS_BLACK_KING_SIDE = {
    "c2c4", "d7d6", "a2a4", "a7a6", "b1c3", "d6d5", "c4d5", "c8h3", "g2h3", "d8d5", "c3d5",
    "b7b6", "a1b1", "c7c5", "d5e7", "b8c6", "e7c6", "b6b5", "a4b5", "f7f5", "g1f3", "a6b5",
    "c6e7", "g8e7", "b2b4", "c5b4", "b1b4", "a8a7", "b4b5", "a7b7", "b5f5", "e7f5", "d2d4",
    "f5d4", "f3d4", "b7b8", "h3h4", "b8c8", "f2f4", "c8a8", "d4c6", "a8a1", "c1b2", "a1d1",
    "e1d1", "h7h5", "b2g7", "f8g7", "d1c2", "g7c3", "c2c3"};
