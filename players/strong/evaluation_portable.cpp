// The evaluation on processors without a bit-count instruction the program knows of.

#include "players/strong/evaluation_terms.h"

namespace strong::eval {

int evaluate(const SearchPosition& position, const Weights& weights) {
    return terms::scoreFor(position, weights);
}

}  // namespace strong::eval
