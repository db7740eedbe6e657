#pragma once

// Positions under the rules of chess whose last ply is awkward to count without making the
// moves: promotions (four candidates a target), en passant and castling after a piece's walk,
// pins and checks. Small enough that every limit, and a plain search, are cheap on them.
struct LastPlyPosition {
    const char* shows;
    const char* fen;
};

constexpr LastPlyPosition LAST_PLY_POSITIONS[] = {
    {"a push's four promotions, then a capture's, with castling on the other side",
     "r3k3/1P6/8/8/8/8/8/4K3 w q - 0 1"},
    {"promotions by a push and by captures both ways", "1n1rk3/2P5/8/8/8/8/8/4K3 w - - 0 1"},
    {"a promoting pawn pinned on a diagonal may only take its pinner",
     "4K3/8/8/8/8/k7/1p6/2B5 b - - 0 1"},
    {"in check, only the promotion that takes the checker is legal",
     "3rk3/2P5/8/8/8/8/8/3K4 w - - 0 1"},
    {"the pawn that may take en passant after its push", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1"},
    {"two pawns may take en passant", "4k3/8/8/8/3pPp2/8/8/4K3 b - e3 0 1"},
    {"en passant that would bare the king along its rank is refused",
     "8/8/8/KPp4r/8/8/8/4k3 w - c6 0 1"},
    {"en passant takes the pawn that gives check", "8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1"},
    {"the king may castle both ways after its steps", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"},
    {"the other side may castle both ways", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1"},
    {"castling over an attacked square is refused, the other way allowed",
     "4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1"},
    {"no castling out of check", "4k3/4r3/8/8/8/8/8/R3K2R w KQ - 0 1"},
    {"a castling way blocked by a knight", "r3k2r/8/8/8/8/8/8/RN2K2R w KQkq - 0 1"},
    {"a bishop takes a rook that may castle", "r3k2r/8/8/8/8/8/6B1/R3K2R w KQkq - 0 1"},
    {"pieces pinned on a line and on a diagonal", "4k3/4r3/8/8/1b6/8/3NB3/4K3 w - - 0 1"},
    {"a knight's check, taken by the queen or left by the king",
     "4k3/8/8/8/8/5n2/8/R2QK3 w Q - 0 1"},
    {"a double check leaves the king alone to move", "4k3/8/8/8/8/5n2/8/4K2r w - - 0 1"},
    {"a double step gives the reply en passant", "4k3/8/8/8/5p2/8/4P3/4K3 w - - 0 1"},
};
