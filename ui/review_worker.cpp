#include "ui/review_worker.h"

#include "review/line_review.h"
#include "ui/main_window.h"
#include "ui/review_state.h"

UINT reviewWorker(void* window) {
    auto& wnd = *static_cast<COrvaneMainWnd*>(window);
    ReviewState& state = *wnd.review;
    StrongComputer computer;
    state.values = reviewPositions(state.positions, computer, state.limits, state.stop,
                                   [&](int32_t done) { state.done = done; });
    state.finished = true;
    return 0;
}
