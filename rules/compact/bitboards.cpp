/*
 * Fills the attack tables that move generation reads. buildTables runs once while the program's
 * globals are initialised: it steps out the knight, king and pawn sets, then the lines between
 * squares, then the slider lookups. For sliders, the attacks are walked square by square for every
 * relevant occupancy, and fillSlider stores them under a multiplied index, so that a later lookup
 * needs no walking. The slots lie in two arrays shared by all squares and handed out in
 * consecutive blocks, and the finished tables point into them.
 */
#include "rules/compact/bitboards.h"

#include <vector>

#include "rules/board.h"
#include "rules/piece_moves.h"

namespace bitboards {
namespace {

using piece_moves::Step;

int squareOf(int x, int y) {
    return squareIndex(x, y);
}

// Every destination of single steps from `square`, each on the board.
template <std::size_t N>
Bitboard stepTargets(int square, const Step (&steps)[N], int sign = 1) {
    // Undoes squareIndex: square 28 gives file 5 and rank 4. Steps are tested as coordinates
    // because a bare index would wrap, H4 (31) plus one being A5 (32).
    const int x = square % 8 + 1;
    const int y = square / 8 + 1;
    Bitboard targets = 0;
    for (const Step& step : steps) {
        if (isOnBoard(x + sign * step.dx, y + sign * step.dy)) {
            targets |= bit(squareOf(x + sign * step.dx, y + sign * step.dy));
        }
    }
    return targets;
}

// The squares a slider on `square` reaches with `occupied` in the way, by walking each
// direction; the blocking square itself is reached.
template <std::size_t N>
Bitboard walkedAttacks(int square, Bitboard occupied, const Step (&steps)[N]) {
    Bitboard attacks = 0;
    for (const Step& step : steps) {
        int x = square % 8 + 1 + step.dx;
        int y = square / 8 + 1 + step.dy;
        for (; isOnBoard(x, y); x += step.dx, y += step.dy) {
            attacks |= bit(squareOf(x, y));
            if (occupied & bit(squareOf(x, y))) {
                break;
            }
        }
    }
    return attacks;
}

// The squares whose occupancy can change the slider's attacks: its rays without their last
// square, since a piece there blocks nothing further.
template <std::size_t N>
Bitboard relevantMask(int square, const Step (&steps)[N]) {
    Bitboard mask = 0;
    for (const Step& step : steps) {
        int x = square % 8 + 1 + step.dx;
        int y = square / 8 + 1 + step.dy;
        // Looks one step past the square being added, which drops the last square of each ray.
        // From A1 the rook lines keep A2 to A7 and B1 to G1, 12 squares.
        for (; isOnBoard(x + step.dx, y + step.dy); x += step.dx, y += step.dy) {
            mask |= bit(squareOf(x, y));
        }
    }
    return mask;
}

// A fixed-seed generator, so that the tables come out the same in every run.
struct Random {
    // Must not be zero: next() would then return 0 forever, and the search in fillSlider would
    // reject every number it draws.
    std::uint64_t state;
    std::uint64_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ull;
    }
    // ANDing three draws leaves about one bit in eight set, roughly 8 of the 64.
    std::uint64_t sparse() { return next() & next() & next(); }
};

// Multipliers found by the search in fillSlider from the generator's seed below, recorded so
// that the program need not search for them at every start.
constexpr Bitboard ROOK_MAGICS[64] = {
    0x1080004008801020ull, 0x0840092002c03000ull, 0x1900200010400900ull, 0x0880100008000480ull,
    0x4200100420080200ull, 0x8100020100080400ull, 0x0200040110886200ull, 0x0200008040220411ull,
    0x0404800084400220ull, 0x0000401000402000ull, 0x0086001081220440ull, 0x0408800800100280ull,
    0x000a001201040820ull, 0x8848800200840080ull, 0x4001000100040200ull, 0x0442000102105084ull,
    0x9080010020804100ull, 0x0040404000201009ull, 0x0000808010002009ull, 0x2200090021d00100ull,
    0x0008008008040080ull, 0x0004004002010040ull, 0x0011040008015042ull, 0x00000a0001768104ull,
    0x0000800080204009ull, 0x2010004140002001ull, 0x9800200280100080ull, 0x1000100080080080ull,
    0x0050500500080100ull, 0x0000020080040080ull, 0x0c10010400420810ull, 0x1040008200005104ull,
    0x01808240088004a0ull, 0x0882804004802000ull, 0x0880402001001100ull, 0x2000210409001000ull,
    0x2000480131001500ull, 0x0000800400800200ull, 0x000002380c001003ull, 0x4600084882000431ull,
    0x0080002000504000ull, 0x0300500020004002ull, 0x0040408200220011ull, 0x0010040008004040ull,
    0x0000080004008080ull, 0x0010040002008080ull, 0x2012004881020004ull, 0x8300842444820011ull,
    0x0088403882010200ull, 0x0820400080210100ull, 0x0110910040a00300ull, 0x0801100280080480ull,
    0x0242009008200600ull, 0x1002000489500200ull, 0x0040800200010080ull, 0x0091800041000080ull,
    0x0000209300488001ull, 0x04c1002414824001ull, 0x020020000b001041ull, 0x7000100004200901ull,
    0x8002002004100802ull, 0x30010002084c0007ull, 0x0888221800813004ull, 0x4000002840840112ull,
};
constexpr Bitboard BISHOP_MAGICS[64] = {
    0x20c0090901061081ull, 0x0024040094030104ull, 0x8210810200290200ull, 0x0011040484620000ull,
    0x0081104002221000ull, 0x0009012011001350ull, 0x0081010802400380ull, 0x0000420210010408ull,
    0x0008105002280050ull, 0x0001028484040044ull, 0x2a00880810408804ull, 0x7020022282000100ull,
    0x0084040420100a50ull, 0x000401010840e000ull, 0x2020020210420888ull, 0x0008084202012010ull,
    0x2010400810018800ull, 0x0445122008020840ull, 0x0804100808002008ull, 0x0008002104110100ull,
    0x0061005820080800ull, 0x2001000200820100ull, 0x480c210084010800ull, 0x3004442500480420ull,
    0x1010102240048100ull, 0x00182009084220a3ull, 0x8803090a10004205ull, 0x0208080040202020ull,
    0x000c044084010040ull, 0x00a1010002004106ull, 0x6008210020640202ull, 0x1600902112860801ull,
    0x00042008c1220200ull, 0x010c042002440140ull, 0x5022080200040820ull, 0x0402004042940100ull,
    0x0860108400008020ull, 0x000c080022021000ull, 0x0264080652822100ull, 0x4005031221010401ull,
    0x0004502410008400ull, 0x000500b010a20400ull, 0x0415094050080800ull, 0x080000201800a104ull,
    0x4022a80304000110ull, 0x4012140802028020ull, 0x40200104010100a0ull, 0x12810806008b0c41ull,
    0x0020441008080000ull, 0x2002120084045420ull, 0x0704020062080002ull, 0x0000001084040001ull,
    0x0322200891240200ull, 0xf040200210024800ull, 0x0140824832008042ull, 0x000210020a004602ull,
    0x0083042805141020ull, 0x002c12009a011000ull, 0x0041a00044140400ull, 0x00004004020a0202ull,
    0x0000140010020210ull, 0x2864160811012200ull, 0x2060080841082a17ull, 0xa010041108003100ull,
};

// Fills the slots through a multiplier that maps every occupancy of the mask to a slot
// holding its attacks (different occupancies may share a slot only when their attacks are
// equal): the recorded one, or, should it not fit, one found by trying random sparse numbers.
template <std::size_t N>
void fillSlider(int square, const Step (&steps)[N], Bitboard recorded, SliderTable& entry,
                Bitboard* slots, Random& random) {
    entry.mask = relevantMask(square, steps);
    const int bits = popCount(entry.mask);
    // The top `bits` bits of the product are the slot number, so it stays below 2^bits. A rook on
    // A1 has 12 relevant squares, hence a shift of 52 and 4096 slots.
    entry.shift = static_cast<unsigned>(64 - bits);
    entry.attacks = slots;
    std::vector<Bitboard> occupancies;
    std::vector<Bitboard> reference;
    Bitboard subset = 0;
    do {
        occupancies.push_back(subset);
        reference.push_back(walkedAttacks(square, subset, steps));
        // Steps through the subsets of the mask in rising order, as the subtraction carries across
        // the bits outside it. For a mask of binary 101, subset goes 000, 001, 100, 101 and back
        // to 000, which ends the loop. The test stands at the end because the empty subset also
        // comes first.
        subset = (subset - entry.mask) & entry.mask;
    } while (subset != 0);
    // Holds the number of the attempt that last wrote each slot, so a new attempt need not clear
    // the slots. Attempts count from 1, which leaves 0 for a slot not yet written.
    std::vector<int> filledIn(occupancies.size(), 0);
    for (int attempt = 1;; ++attempt) {
        entry.magic = attempt == 1 ? recorded : random.sparse();
        // A cheap rejection before the loop over all occupancies: the mask must bring at least 6
        // set bits into the product's top byte, where the slot number begins. The recorded number
        // has to pass as well.
        if (popCount((entry.mask * entry.magic) >> 56) < 6) {
            continue;
        }
        bool fits = true;
        for (std::size_t i = 0; fits && i < occupancies.size(); ++i) {
            const std::size_t slot = (occupancies[i] * entry.magic) >> entry.shift;
            if (filledIn[slot] != attempt) {
                filledIn[slot] = attempt;
                slots[slot] = reference[i];
            } else {
                fits = slots[slot] == reference[i];
            }
        }
        if (fits) {
            return;
        }
    }
}

// Slots for every square's occupancies: 2^(relevant squares) each.
constexpr int ROOK_SLOTS = 102400;
// The four centre squares have 9 relevant squares, the 12 around them 7, the corners 6 and the
// other 44 have 5: 4*512 + 12*128 + 4*64 + 44*32 = 5248.
constexpr int BISHOP_SLOTS = 5248;
Bitboard rookSlots[ROOK_SLOTS];
Bitboard bishopSlots[BISHOP_SLOTS];

void fillLines(Tables& t) {
    for (int from = 0; from < 64; ++from) {
        for (int to = 0; to < 64; ++to) {
            t.between[from][to] = 0;
            t.line[from][to] = 0;
        }
    }
    for (int from = 0; from < 64; ++from) {
        for (const Step& step : piece_moves::KING_STEPS) {
            // Walk outwards; every square passed lies between `from` and the next one.
            Bitboard passed = 0;
            Bitboard whole = bit(from);
            int x = from % 8 + 1;
            int y = from / 8 + 1;
            // Both directions must be collected before the last loop, which stores the complete
            // line with each target.
            for (int k = 1; isOnBoard(x + k * step.dx, y + k * step.dy); ++k) {
                whole |= bit(squareOf(x + k * step.dx, y + k * step.dy));
            }
            for (int k = 1; isOnBoard(x - k * step.dx, y - k * step.dy); ++k) {
                whole |= bit(squareOf(x - k * step.dx, y - k * step.dy));
            }
            for (int k = 1; isOnBoard(x + k * step.dx, y + k * step.dy); ++k) {
                const int to = squareOf(x + k * step.dx, y + k * step.dy);
                // Stored before `to` is added, so neither end is included. From A1 to D1,
                // `between` gets B1 and C1 (bits 1 and 2, value 6) and `line` the whole first
                // rank.
                t.between[from][to] = passed;
                t.line[from][to] = whole;
                passed |= bit(to);
            }
        }
    }
}

Tables buildTables() {
    Tables t{};
    for (int square = 0; square < 64; ++square) {
        t.knight[square] = stepTargets(square, piece_moves::KNIGHT_STEPS);
        t.king[square] = stepTargets(square, piece_moves::KING_STEPS);
        const int x = square % 8 + 1;
        const int y = square / 8 + 1;
        for (const int faction : {WHITE, BLACK}) {
            const int aheadY = y + piece_moves::forwardOf(faction);
            Bitboard captures = 0;
            for (const int toX : {x - 1, x + 1}) {
                // Fails for both files when the pawn is on its last rank, and for one of them on
                // an edge file. A WHITE pawn on E4 (28) gets D5 (35) and F5 (37).
                if (isOnBoard(toX, aheadY)) {
                    captures |= bit(squareOf(toX, aheadY));
                }
            }
            t.pawnCaptures[faction][square] = captures;
        }
    }
    fillLines(t);
    Random random{0x9E3779B97F4A7C15ull};
    Bitboard* rookNext = rookSlots;
    Bitboard* bishopNext = bishopSlots;
    for (int square = 0; square < 64; ++square) {
        fillSlider(square, piece_moves::LINES, ROOK_MAGICS[square], t.rook[square], rookNext,
                   random);
        // Must follow the fillSlider call, which sets the shift: 64 - shift is the number of
        // relevant squares, and so gives the size of the block just used.
        rookNext += std::size_t{1} << (64 - t.rook[square].shift);
        t.rookRays[square] = walkedAttacks(square, 0, piece_moves::LINES);
        t.bishopRays[square] = walkedAttacks(square, 0, piece_moves::DIAGONALS);
        fillSlider(square, piece_moves::DIAGONALS, BISHOP_MAGICS[square], t.bishop[square],
                   bishopNext, random);
        bishopNext += std::size_t{1} << (64 - t.bishop[square].shift);
    }
    return t;
}

}  // namespace

// Initialised at run time, so globals in other source files must not read it in their own
// initialisers: the order between files is not fixed.
const Tables tables = buildTables();

}  // namespace bitboards
