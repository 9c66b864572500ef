#include "search/uct_search.h"

#include "search/ladder_reader.h"
#include "search/worker_count.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

// Visits a leaf needs before it grows children of its own.
constexpr int32_t kExpandVisits = 2;
// How far past the tree a playout goes before its score is read, its quiet
// dots drawn from the area round the dots. At 60 dots most nets were never
// closed; filled to the end of the area, the search no longer blocked a net
// round fifteen dots, whose gap the random fill closed or filled later anyway.
constexpr int32_t kPlayoutLength = 200;
// The share of a playout's dots, in percent, that take the tactical steps
// (captures, ladders, answers to the newest dot); the others are drawn at
// random from the area. With every dot tactical the search read fights too
// narrowly: in 345 positions of games lost to a stronger engine, its 1 s move
// was that engine's long-think move in 34% of them, against 40% with half
// and 41% with none (37% with every dot tactical at 4 s). Against that
// engine at 1 s, half won 15 of 20 under the game's own rule but 4 of 12
// under the standard rule, where none won 13 of 20. Why the rules part here
// is not known; each takes the share that won under it.
int32_t tacticalPercent(CaptureRule rule) {
    return rule == CaptureRule::Standard ? 0 : 50;
}
// Playouts after which the tree's own statistics weigh as much as the
// all-moves-as-first ones. Low, so that a long think soon leans on its own
// playouts of a move: at 800, most games from the empty field between a long
// and a short think ended with nothing taken.
constexpr float kRaveEquivalence = 100.f;
// Small, since the priors and the all-moves-as-first values already spread
// the playouts: a wider spread gave each of a hundred root moves about the
// same share, so that a longer think read no deeper into the few that matter.
// Lower still (0.03) was no stronger in a long think and weaker under the
// standard rule.
constexpr float kExploration = 0.05f;
// Score margin that counts as a clear win. Wide, so that more dots taken keep
// scoring more: at 3 every margin past six dots scored about the same, and
// under the standard rule a 1 s think was no stronger than a 200 ms one.
constexpr float kScoreScale = 6.f;

// A playout's reward for a colour of the given score, against the mean score
// of the search's playouts so far. Half of it is the playout's outcome: won,
// drawn or lost on the dots taken by its end. The other half is
// the margin against the mean through a tanh: with the outcome alone, a side
// far ahead found every move a sure win and let a ring lacking one node go.
float reward(float score, double centre) {
    const float shaped =
        0.5f + 0.5f * std::tanh((score - static_cast<float>(centre)) / kScoreScale);
    const float outcome = score > 0.f ? 1.f : score < 0.f ? 0.f : 0.5f;
    return 0.5f * (shaped + outcome);
}

// The budget at which a prior is worth its weight in playouts; a longer
// think weighs it up in proportion, or its playouts wash the priors out.
constexpr float kPriorBudgetMs = 200.f;

float priorTrust(const StrongLimits& limits) {
    return std::max(1.f, static_cast<float>(limits.thinkMs) / kPriorBudgetMs);
}

// What a worker holds beside the tree, a node of the field: its two boards
// (about 50 bytes a node each, measured on 52 x 52), its tables of the dots
// a simulation played and its list of candidates.
constexpr size_t kWorkerBytesPerNode = 128;

// The tree's chunks: the memory cap less the workers' buffers.
size_t treeChunks(const StrongLimits& limits, int32_t nodes) {
    const size_t workers =
        static_cast<size_t>(workerCount(limits)) * kWorkerBytesPerNode * static_cast<size_t>(nodes);
    const size_t tree = limits.maxTreeBytes > workers ? limits.maxTreeBytes - workers : 0;
    return std::max<size_t>(1, tree / (NodeStore::kChunkNodes * sizeof(UCTNode)));
}

int8_t nextColor(int8_t color, int32_t players) {
    return static_cast<int8_t>(color % players + 1);
}

// Children open to selection: the best few by prior at first, more as the
// parent's playouts grow. Narrow, so that a longer think reads deeper into the
// few moves that matter rather than wider into a hundred quiet ones.
int32_t widenedCount(int32_t visits, int32_t children) {
    const int32_t open = 3 + static_cast<int32_t>(std::sqrt(static_cast<float>(visits)));
    return std::min(open, children);
}

// With two players, the dots the colour to move has taken less those it has
// lost before the search; with more, whose dots a colour took is not on the
// board, nothing.
float marginSoFar(const PlayoutBoard& root, int32_t players, int8_t toMove) {
    if (players != 2) {
        return 0.f;
    }
    int32_t margin = 0;
    for (int32_t i = 0; i < root.nodeCount(); ++i) {
        const int8_t color = root.color(i);
        if (color < 0) {
            margin += -color == toMove ? -1 : 1;
        }
    }
    return static_cast<float>(margin);
}

} // namespace

UCTSearch::UCTSearch(const PlayoutBoard& root, int32_t players, int8_t toMove,
                     const StrongLimits& limits, const UCTSearch* previous,
                     const std::vector<int32_t>& moves)
    : root_(root), players_(players), toMove_(toMove), limits_(limits),
      store_(treeChunks(limits, root.nodeCount())), playoutArea_(playoutArea(root)),
      marginSoFar_(marginSoFar(root, players, toMove)) {
    PlayoutBoard board = root_;
    PlayoutBoard scratch = root_;
    std::vector<Candidate> candidates;
    listCandidates(board, toMove_, players_, scratch, candidates);
    if (!previous || moves.empty() || !adopt(*previous, moves)) {
        store_.allocate(1);
        node(0).color = static_cast<int8_t>(toMove_ == 1 ? players_ : toMove_ - 1);
        attachChildren(0, candidates, toMove_);
    }
    if (players_ == 2) {
        weighRootLadders(candidates);
    }
    rootOutcomes_ = std::make_unique<RootOutcome[]>(static_cast<size_t>(node(0).childCount));
}

// Ladders run deeper than the tree reads in a short think, so the root's
// moves are weighed by reading them out.
void UCTSearch::weighRootLadders(const std::vector<Candidate>& candidates) {
    const std::vector<Candidate> changed = weighLadders(root_, toMove_, candidates);
    const UCTNode& owner = node(0);
    if (changed.empty() || owner.expansion.load(std::memory_order_relaxed) != kExpanded ||
        owner.childCount == 0) {
        return;
    }
    UCTNode* first = &node(owner.firstChild);
    UCTNode* end = first + owner.childCount;
    const float trust = priorTrust(limits_);
    for (UCTNode* child = first; child != end; ++child) {
        for (const Candidate& candidate : changed) {
            if (candidate.node == child->move) {
                child->priorVisits = trust * candidate.priorWeight;
                child->priorWins = trust * candidate.prior * candidate.priorWeight;
            }
        }
    }
    // The children in opening order, best prior first from there on.
    std::vector<int16_t> order;
    for (const UCTNode* child = first; child != end; ++child) {
        order.push_back(child->openOrder);
    }
    std::stable_sort(order.begin(), order.end(), [first](int16_t a, int16_t b) {
        return first[a].priorWins * first[b].priorVisits >
               first[b].priorWins * first[a].priorVisits;
    });
    for (size_t i = 0; i < order.size(); ++i) {
        first[i].openOrder = order[i];
    }
}

bool UCTSearch::adopt(const UCTSearch& previous, const std::vector<int32_t>& moves) {
    if (previous.players_ != players_ || previous.store_.used() == 0) {
        return false;
    }
    // Step 1. Down the previous tree along the dots played since.
    int32_t at = 0;
    for (const int32_t move : moves) {
        const UCTNode& owner = previous.node(at);
        if (owner.expansion.load(std::memory_order_relaxed) != kExpanded) {
            return false;
        }
        int32_t next = -1;
        for (int32_t i = 0; i < owner.childCount && next < 0; ++i) {
            if (previous.node(owner.firstChild + i).move == move) {
                next = owner.firstChild + i;
            }
        }
        if (next < 0) {
            return false;
        }
        at = next;
    }
    const UCTNode& top = previous.node(at);
    if (top.expansion.load(std::memory_order_relaxed) != kExpanded || top.childCount == 0 ||
        previous.node(top.firstChild).color != toMove_) {
        return false;
    }
    // Step 2. Its nodes copied breadth first, so that what the bound cuts off
    // is the deepest part; a node whose children do not fit becomes a leaf.
    // A copy's firstChild still names its children in the previous tree
    // until they are copied, so the queue holds whole blocks of children, a
    // few thousand, not a million nodes.
    const size_t keepNodes = store_.capacity() / 4;
    store_.allocate(1);
    node(0) = top;
    std::vector<std::pair<int32_t, int32_t>> blocks{{0, 1}}; // first node and count
    for (size_t next = 0; next < blocks.size(); ++next) {
        const auto [block, size] = blocks[next];
        for (int32_t to = block; to < block + size; ++to) {
            UCTNode& copy = node(to);
            const int32_t count =
                copy.expansion.load(std::memory_order_relaxed) == kExpanded ? copy.childCount : 0;
            const int32_t first =
                count > 0 && static_cast<size_t>(store_.used()) + count <= keepNodes
                    ? store_.allocate(count)
                    : -1;
            if (first < 0) {
                copy.firstChild = -1;
                copy.childCount = 0;
                copy.opened.store(0, std::memory_order_relaxed);
                copy.expansion.store(kLeaf, std::memory_order_relaxed);
                continue;
            }
            for (int32_t i = 0; i < count; ++i) {
                node(first + i) = previous.node(copy.firstChild + i);
            }
            copy.firstChild = first;
            blocks.emplace_back(first, count);
        }
    }
    keptVisits_ = node(0).visits.load(std::memory_order_relaxed);
    return true;
}

void UCTSearch::attachChildren(int32_t parent, const std::vector<Candidate>& candidates,
                               int8_t color) {
    const int32_t count = static_cast<int32_t>(candidates.size());
    const int32_t first = count > 0 ? store_.allocate(count) : -1;
    UCTNode& owner = node(parent);
    if (count > 0 && first < 0) {
        treeFull_.store(true, std::memory_order_relaxed);
        // Nothing was published: the leaf stays one, and no worker grows it again.
        owner.expansion.store(kLeaf, std::memory_order_relaxed);
        return;
    }
    const float trust = priorTrust(limits_);
    for (int32_t i = 0; i < count; ++i) {
        UCTNode& child = node(first + i);
        child.openOrder = static_cast<int16_t>(i);
        child.move = static_cast<int16_t>(candidates[i].node);
        child.color = color;
        child.priorVisits = trust * candidates[i].priorWeight;
        child.priorWins = trust * candidates[i].prior * candidates[i].priorWeight;
    }
    owner.firstChild = first;
    owner.childCount = static_cast<int16_t>(count);
    // Publishes the children and the counts above to every worker that sees it.
    owner.expansion.store(kExpanded, std::memory_order_release);
}

// The child's mean reward, priors counted as playouts, blended with its
// all-moves-as-first value while its own playouts are few.
float UCTSearch::blendedValue(const UCTNode& child) const {
    const int32_t visits = child.visits.load(std::memory_order_relaxed);
    const float n = static_cast<float>(visits) + child.priorVisits;
    const float value = (child.wins.load(std::memory_order_relaxed) + child.priorWins) / n;
    const int32_t amafVisits = child.amafVisits.load(std::memory_order_relaxed);
    if (amafVisits == 0) {
        return value;
    }
    const float a = static_cast<float>(amafVisits);
    const float beta = a / (a + n + a * n / kRaveEquivalence);
    return (1.f - beta) * value + beta * (child.amafWins.load(std::memory_order_relaxed) / a);
}

// Opens children up to `open`, each time the best of the rest by blended
// value: a move the priors rank low but the playouts keep finding good (a save
// the ladder reading gave up on) is opened early, not last. One worker at a
// time opens a node's children; another passes by with those open already.
// The children open to the caller.
int32_t UCTSearch::openChildren(UCTNode& owner, int32_t open) {
    // Acquire: the opening order below the count is read next.
    int32_t opened = owner.opened.load(std::memory_order_acquire);
    if (opened >= open) {
        return opened;
    }
    while (owner.opening.exchange(1, std::memory_order_acquire) != 0) {
        if (opened > 0) {
            return opened;
        }
        opened = owner.opened.load(std::memory_order_acquire);
    }
    opened = owner.opened.load(std::memory_order_relaxed);
    UCTNode* const first = &node(owner.firstChild);
    while (opened < open) {
        int32_t best = opened;
        float bestValue = -1.f;
        for (int32_t i = opened; i < owner.childCount; ++i) {
            const float value = blendedValue(first[first[i].openOrder]);
            if (value > bestValue) {
                bestValue = value;
                best = i;
            }
        }
        // Only the order past the open count changes, which no other worker reads.
        std::swap(first[best].openOrder, first[opened].openOrder);
        ++opened;
    }
    owner.opened.store(static_cast<int16_t>(opened), std::memory_order_release);
    owner.opening.store(0, std::memory_order_release);
    return opened;
}

int32_t UCTSearch::selectChild(int32_t parent) {
    UCTNode& owner = node(parent);
    const int32_t visits = owner.visits.load(std::memory_order_relaxed);
    const int32_t widened = widenedCount(visits, owner.childCount);
    const int32_t open = std::min(widened, openChildren(owner, widened));
    const float logVisits = std::log(static_cast<float>(visits) + 1.f);
    const UCTNode* const first = &node(owner.firstChild);
    int32_t best = owner.firstChild;
    float bestValue = -1.f;
    for (int32_t i = 0; i < open; ++i) {
        const int32_t at = first[i].openOrder;
        const UCTNode& child = first[at];
        float value = blendedValue(child);
        value +=
            kExploration *
            std::sqrt(logVisits /
                      (static_cast<float>(child.visits.load(std::memory_order_relaxed)) + 1.f));
        if (value > bestValue) {
            bestValue = value;
            best = owner.firstChild + at;
        }
    }
    return best;
}

void UCTSearch::simulate(Worker& worker) {
    PlayoutBoard& board = worker.board;
    board = root_;
    worker.path.clear();
    worker.path.push_back(0);
    bool expand = false;
    // Step 1. Down the tree, a virtual loss on every node passed. A leaf
    // another worker is growing is passed by: the playout starts there.
    {
        int32_t at = 0;
        node(at).visits.fetch_add(1, std::memory_order_relaxed);
        // Acquire: a grown node's children are read next.
        while (node(at).expansion.load(std::memory_order_acquire) == kExpanded &&
               node(at).childCount > 0) {
            at = selectChild(at);
            node(at).visits.fetch_add(1, std::memory_order_relaxed);
            worker.path.push_back(at);
        }
        UCTNode& leaf = node(at);
        uint8_t leafState = kLeaf;
        // Relaxed: the claim only picks the one worker that grows the leaf;
        // the children it makes are published by the release in attachChildren.
        expand = leaf.visits.load(std::memory_order_relaxed) >= kExpandVisits &&
                 !treeFull_.load(std::memory_order_relaxed) &&
                 leaf.expansion.compare_exchange_strong(leafState, kExpanding,
                                                        std::memory_order_relaxed);
    }
    // Step 2. The tree's moves on the worker's own board.
    int8_t mover = toMove_;
    int32_t ply = 0;
    for (size_t i = 1; i < worker.path.size(); ++i) {
        // Fixed since its parent published it.
        const int32_t move = node(worker.path[i]).move;
        const int8_t color = node(worker.path[i]).color;
        board.play(move, color);
        ++ply;
        worker.played.push_back(move);
        worker.playedAt[move] = ply;
        worker.playedBy[move] = color;
        mover = nextColor(color, players_);
    }
    // Step 3. Grow the leaf.
    if (expand) {
        listCandidates(board, mover, players_, worker.scratch, worker.candidates);
        attachChildren(worker.path.back(), worker.candidates, mover);
    }
    // Step 4. The playout, in the area round the dots.
    worker.pool = playoutArea_;
    runPlayout(
        board, mover, players_, kPlayoutLength, worker.random,
        [&](int32_t move, int8_t color) {
            ++ply;
            worker.played.push_back(move);
            worker.playedAt[move] = ply;
            worker.playedBy[move] = color;
        },
        &worker.pool, tacticalPercent(root_.rule()));
    // Step 5. Each colour's score: enemy dots taken less own dots lost.
    float scores[PlayoutBoard::kMaxColors + 1] = {};
    for (int8_t c = 1; c <= players_; ++c) {
        scores[c] = static_cast<float>(board.gained(c) - board.lost(c));
    }
    backUp(worker, scores);
    for (const int32_t move : worker.played) {
        worker.playedAt[move] = 0;
        worker.playedBy[move] = 0;
    }
    worker.played.clear();
}

void UCTSearch::backUp(Worker& worker, const float* scores) {
    // Each colour's reward from its score against the mean score of the
    // search's playouts so far: where a fight is lost (or won) whatever the
    // move, the raw score's tanh gave every move about 0 (or 1), and the
    // priors' weights alone chose.
    float rewards[PlayoutBoard::kMaxColors + 1] = {};
    const int64_t scored = scoredPlayouts_.fetch_add(1, std::memory_order_relaxed) + 1;
    for (int8_t c = 1; c <= players_; ++c) {
        const double sum =
            scoreSums_[c].fetch_add(scores[c], std::memory_order_relaxed) + scores[c];
        const double centre = sum / static_cast<double>(scored);
        rewards[c] = reward(scores[c], centre);
    }
    if (worker.path.size() > 1) {
        RootOutcome& outcome = rootOutcomes_[worker.path[1] - node(0).firstChild];
        // The game's outcome: a playout that only holds a lead still wins.
        const float score = scores[toMove_] + marginSoFar_;
        outcome.playouts.fetch_add(1, std::memory_order_relaxed);
        outcome.halfWins.fetch_add(score > 0 ? 2 : score == 0 ? 1 : 0, std::memory_order_relaxed);
        outcome.scoreSum.fetch_add(score, std::memory_order_relaxed);
    }
    for (size_t depth = 0; depth < worker.path.size(); ++depth) {
        UCTNode& owner = node(worker.path[depth]);
        if (depth > 0) {
            owner.wins.fetch_add(rewards[owner.color], std::memory_order_relaxed);
        }
        // Acquire: the children's moves are read next.
        if (owner.expansion.load(std::memory_order_acquire) != kExpanded || owner.childCount == 0) {
            continue;
        }
        // All moves as first: a child's move counts for it when its colour
        // played that node anywhere later in this simulation.
        UCTNode* const first = &node(owner.firstChild);
        for (int32_t i = 0; i < owner.childCount; ++i) {
            UCTNode& child = first[i];
            if (worker.playedBy[child.move] == child.color &&
                worker.playedAt[child.move] > static_cast<int32_t>(depth)) {
                child.amafVisits.fetch_add(1, std::memory_order_relaxed);
                child.amafWins.fetch_add(rewards[child.color], std::memory_order_relaxed);
            }
        }
    }
}

void UCTSearch::work(uint64_t seed, const TimeControl& time) {
    Worker worker(seed);
    worker.playedAt.assign(root_.nodeCount(), 0);
    worker.playedBy.assign(root_.nodeCount(), 0);
    worker.board = root_;
    worker.scratch = root_;
    // At the memory cap the tree stops growing; the playouts go on while
    // there is time, and a search without any bound answers.
    while (!time.expired(playouts_.load(std::memory_order_relaxed)) &&
           !(treeFull_.load(std::memory_order_relaxed) && time.unbounded())) {
        playouts_.fetch_add(1, std::memory_order_relaxed);
        simulate(worker);
    }
}

int32_t UCTSearch::run(const TimeControl& time) {
    if (root_.freeCount() == 0) {
        return -1;
    }
    const int32_t threads = workerCount(limits_);
    // Each run and each worker draws its own playouts.
    const uint64_t seed = limits_.seed + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(runs_++);
    std::vector<std::thread> helpers;
    for (int32_t i = 1; i < threads; ++i) {
        helpers.emplace_back([this, i, seed, &time] {
            work(seed + 0x51ED270Bull * static_cast<uint64_t>(i), time);
        });
    }
    work(seed, time);
    for (std::thread& helper : helpers) {
        helper.join();
    }
    const std::vector<int32_t> ranked = rankedMoves(1);
    return ranked.empty() ? -1 : ranked.front();
}

std::vector<int32_t> UCTSearch::rankedMoves(int32_t count) {
    std::vector<std::pair<float, int32_t>> scored;
    const UCTNode& rootNode = node(0);
    if (rootNode.expansion.load(std::memory_order_relaxed) != kExpanded ||
        rootNode.childCount == 0) {
        return {};
    }
    // In opening order, so that equals rank as they were opened.
    const UCTNode* const first = &node(rootNode.firstChild);
    for (int32_t i = 0; i < rootNode.childCount; ++i) {
        const UCTNode& child = first[first[i].openOrder];
        const float visits = static_cast<float>(child.visits.load(std::memory_order_relaxed));
        const float value = (child.wins.load(std::memory_order_relaxed) + child.priorWins) /
                            (visits + child.priorVisits);
        scored.emplace_back(visits + value, child.move);
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int32_t> moves;
    for (size_t i = 0; i < scored.size() && static_cast<int32_t>(i) < count; ++i) {
        moves.push_back(scored[i].second);
    }
    return moves;
}

std::vector<UCTSearch::RootCandidate> UCTSearch::rootCandidates(int32_t count) const {
    std::vector<RootCandidate> candidates;
    const UCTNode& rootNode = node(0);
    if (rootNode.expansion.load(std::memory_order_acquire) != kExpanded) {
        return candidates;
    }
    for (int32_t i = 0; i < rootNode.childCount; ++i) {
        const UCTNode& child = node(rootNode.firstChild + i);
        const RootOutcome& outcome = rootOutcomes_[static_cast<size_t>(i)];
        RootCandidate candidate;
        candidate.node = child.move;
        candidate.visits = child.visits.load(std::memory_order_relaxed);
        const int32_t playouts = outcome.playouts.load(std::memory_order_relaxed);
        if (playouts > 0) {
            candidate.value = static_cast<float>(outcome.halfWins.load(std::memory_order_relaxed)) /
                              (2.f * static_cast<float>(playouts));
            candidate.margin =
                static_cast<float>(outcome.scoreSum.load(std::memory_order_relaxed) / playouts);
        } else {
            candidate.value = (child.wins.load(std::memory_order_relaxed) + child.priorWins) /
                              (static_cast<float>(candidate.visits) + child.priorVisits);
        }
        candidates.push_back(candidate);
    }
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const RootCandidate& a, const RootCandidate& b) { return a.visits > b.visits; });
    if (static_cast<int32_t>(candidates.size()) > count) {
        candidates.resize(static_cast<size_t>(count));
    }
    return candidates;
}

UCTSearch::RootCounts UCTSearch::rootCounts() const {
    RootCounts counts;
    const UCTNode& rootNode = node(0);
    counts.visits = rootNode.visits.load(std::memory_order_relaxed);
    if (rootNode.expansion.load(std::memory_order_relaxed) != kExpanded) {
        return counts;
    }
    for (int32_t i = 0; i < rootNode.childCount; ++i) {
        const UCTNode& child = node(rootNode.firstChild + i);
        counts.childVisits += child.visits.load(std::memory_order_relaxed);
        counts.childWins += child.wins.load(std::memory_order_relaxed);
    }
    return counts;
}
