#pragma once

#include <cstdint>

// The properties of our own that carry what plain moves cannot hold.
namespace sgf::own {

constexpr char kPlayers[] = "OVP";    // OVP[n]: player count, 1 to 4
constexpr char kMoveCount[] = "OVM";  // OVM[n]: the move counter
constexpr char kDotCount[] = "OVL";   // OVL[n]: entries of the dot list, the moves of the main line
constexpr char kOtherDot[] = "OVD";   // OVD[pt:c]: a move of colour c (3 or 4)
constexpr char kNodeFields[] = "OVF"; // OVF[pt:color:st:isL:go]: a node unlike its dot
constexpr char kEnclosure[] = "OVE";  // OVE[c:pts]: an enclosure, its nodes in trace order
constexpr char kEmptyBases[] = "OVB"; // OVB[c:pts]: the nodes of colour c's empty bases
constexpr char kGameEnd[] = "OVG";    // OVG[how:c:pts]: how the game ended, who, the nodes lost
constexpr char kStart[] = "OVS";      // OVS[n:p]: the first n nodes are the start's dots, p players
constexpr char kCurrent[] = "OVK"; // OVK[m]: the board is m moves past the start, on the main line
constexpr char kRemoval[] = "OVR"; // OVR[pt]: a move that took the dot on pt back
constexpr char kPlayerChange[] = "OVN"; // OVN[n]: a move that set the player count to n
constexpr char kResign[] = "OVX";       // OVX[c]: a move in which colour c resigned
constexpr char kOrder[] = "OVI";        // OVI[i]: this continuation was its parent's i-th made
constexpr char kValue[] = "OVV"; // OVV[p:c:v:m:pt]: a review's value of the position after the node

// The move counter's range in a file: play counts one up or down a move, so
// a billion moves stand between either end and a 32-bit overflow.
constexpr int32_t kMostMoves = 1'000'000'000;

// OVG's words for how a game ended.
constexpr const char* kEndWords[] = {"", "ground", "resign", "won", "grounded", "full"};

} // namespace sgf::own

namespace sgf {

// RU[orvane]: a game under the game's own rule; our games under the standard
// rule are written RU[standard].
constexpr char kOwnRuleName[] = "orvane";
constexpr char kStandardRuleName[] = "standard";

} // namespace sgf
