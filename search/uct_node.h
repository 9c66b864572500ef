#pragma once

#include <cstdint>

// One node of the search tree: the move that led to it, the colour that made
// that move, and the statistics of the playouts through it, counted for that
// colour. Children lie next to each other in the tree's store, best prior first.
struct UCTNode {
    int32_t firstChild = -1;
    int16_t move = -1;
    int16_t childCount = 0;
    int8_t color = 0;
    uint8_t expansion = 0; // kLeaf, kExpanding, kExpanded
    int16_t opened = 0;    // children open to selection, the first in the store
    int32_t visits = 0;    // virtual losses included while playouts are out
    float wins = 0.f;
    float priorVisits = 0.f;
    float priorWins = 0.f;
    int32_t amafVisits = 0;
    float amafWins = 0.f;
};

constexpr uint8_t kLeaf = 0;
constexpr uint8_t kExpanding = 1;
constexpr uint8_t kExpanded = 2;
