#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/validation.h"
#include "tests/test_helpers.h"

// A position with the side to move, and where it came from, for messages.
struct VariedPosition {
    Board board;
    int side;
    std::string origin;
};

// Positions reached by random play from starts that cover what the rules allow: full
// armies, crowded and open middlegames, no king, one side without one, several kings, pawns
// on the last rank. Now and then a move that exposes the mover's own king is forced through,
// so that the next side can take a king and kings go missing along the way. The generator
// has a fixed seed, so every run sees the same positions.
inline std::vector<VariedPosition> variedPositions(int count) {
    const char* const starts[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w",
        "r3k2r/ppp2ppp/2nqbn2/3pp3/3PP3/2NQBN2/PPP2PPP/R3K2R b",
        "rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1BNR w",
        "8/8/3q4/8/8/8/PPP5/1K6 b",
        "4k3/8/8/8/8/8/8/K3K2K w",
        "k6k/1p4p1/8/8/8/8/1P4P1/K6K b",
        "3P4/8/8/4k3/8/8/8/p3K3 w",
        "4r1k1/8/8/8/1b6/8/3N4/4K3 w",
        "k7/8/8/8/1qq5/1qq5/8/7K w",
        "R6R/8/8/3QQ3/3QQ3/8/8/K1k5 w",
    };
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
    const auto next = [&state](std::uint64_t bound) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state % bound;
    };
    std::vector<VariedPosition> positions;
    for (int i = 0; static_cast<int>(positions.size()) < count; ++i) {
        const std::string start = starts[i % (sizeof starts / sizeof *starts)];
        Board board = boardFromFen(start);
        int side = start.back() == 'w' ? WHITE : BLACK;
        const int plies = static_cast<int>(next(24));
        std::ostream silent(nullptr);
        for (int ply = 0; ply < plies; ++ply) {
            MoveSet candidates;
            generateFactionMoves(board, side, candidates);
            if (candidates.moves.empty()) {
                break;
            }
            auto pick = candidates.moves.begin();
            std::advance(pick, static_cast<long>(next(candidates.moves.size())));
            const bool forced = next(10) == 0;
            if (!tryMove(pick->fromX, pick->fromY, board, pick->toX, pick->toY, side, silent) &&
                forced) {
                squareAt(board, pick->toX, pick->toY).value =
                    squareAt(board, pick->fromX, pick->fromY).value;
                squareAt(board, pick->toX, pick->toY).faction = side;
                squareAt(board, pick->fromX, pick->fromY) =
                    Square{pick->fromX, pick->fromY, EMPTY, NO_FACTION};
            }
            side = opponentOf(side);
        }
        positions.push_back({board, side, start + " after " + std::to_string(plies) + " plies"});
    }
    return positions;
}
