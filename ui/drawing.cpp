#include "ui/drawing.h"

#include "board/capture.h"
#include "board/rules.h"

#include <array>

namespace {

constexpr int kSlots = 60;
constexpr int kMarkerIndex = 5;
constexpr int kGridIndex = 7;

struct PenBrush {
    int index;
    bool hasBrush;
    COLORREF brush;
    int penWidth;
    COLORREF pen;
};

constexpr PenBrush kPenBrushTable[] = {
    {1, true, RGB(255, 0, 0), 2, RGB(255, 0, 0)},
    {2, true, RGB(51, 0, 255), 2, RGB(51, 0, 255)},
    {3, true, RGB(0, 200, 0), 2, RGB(0, 200, 0)},
    {4, true, RGB(0, 0, 0), 2, RGB(0, 0, 0)},
    {10, true, RGB(200, 0, 0), 2, RGB(200, 0, 0)},
    {20, true, RGB(51, 0, 200), 2, RGB(51, 0, 200)},
    {30, true, RGB(0, 150, 0), 2, RGB(0, 150, 0)},
    {40, true, RGB(50, 50, 50), 2, RGB(50, 50, 50)},
    {kMarkerIndex, true, RGB(255, 255, 255), 2, RGB(255, 255, 255)},
    {kGridIndex, false, 0, 1, RGB(50, 50, 50)},
};

// The pens and brushes of one drawing, by drawing index; released with it.
class DrawingTools {
public:
    DrawingTools() {
        for (const PenBrush& entry : kPenBrushTable) {
            pens_[entry.index].CreatePen(PS_SOLID, entry.penWidth, entry.pen);
            if (entry.hasBrush) {
                brushes_[entry.index].CreateSolidBrush(entry.brush);
            }
        }
    }
    ~DrawingTools() {
        for (int i = 0; i < kSlots; ++i) {
            pens_[i].DeleteObject();
            brushes_[i].DeleteObject();
        }
    }
    DrawingTools(const DrawingTools&) = delete;
    DrawingTools& operator=(const DrawingTools&) = delete;

    // An empty slot is skipped: the drawing goes on with what is selected.
    void selectPen(CDC& dc, int index) {
        if (index >= 0 && index < kSlots && pens_[index].created) {
            dc.SelectObject(&pens_[index]);
        }
    }
    void selectBrush(CDC& dc, int index) {
        if (index >= 0 && index < kSlots && brushes_[index].created) {
            dc.SelectObject(&brushes_[index]);
        }
    }
    void select(CDC& dc, int index) {
        selectPen(dc, index);
        selectBrush(dc, index);
    }

private:
    std::array<CPen, kSlots> pens_;
    std::array<CBrush, kSlots> brushes_;
};

int drawingIndex(int32_t color, int32_t nodeColor) {
    return nodeColor >= 0 ? color : 10 * color;
}

} // namespace

void drawGrid(CDC& dc, int32_t cellSize, int32_t height, int32_t width) {
    for (int32_t i = 1; i <= height - 2; ++i) {
        dc.MoveTo(cellSize, i * cellSize);
        dc.LineTo((width - 2) * cellSize, i * cellSize);
    }
    for (int32_t j = 1; j <= width - 2; ++j) {
        dc.MoveTo(j * cellSize, cellSize);
        dc.LineTo(j * cellSize, (height - 2) * cellSize);
    }
}

void drawOutline(CDC& dc, Enclosure enclosure, int32_t cellSize) {
    for (int32_t i = 0; i < enclosure.length; ++i) {
        const Cell& from = enclosure.path[i + 1];
        const Cell& to = enclosure.path[i];
        dc.MoveTo(from.x * cellSize, from.y * cellSize);
        dc.LineTo(to.x * cellSize, to.y * cellSize);
    }
}

void drawBoard(Board& board, CDC& dc) {
    // Step 1. The pen and brush table
    DrawingTools tools;
    // Steps 2-3. The grid
    tools.selectPen(dc, kGridIndex);
    drawGrid(dc, board.cellSize, board.height, board.width);
    // Step 4. Captures made by the last dot; nothing more without a dot or a player
    if (settleCaptures(board) == 0) {
        return;
    }
    // Step 5. Outlines, coloured by the node under the second cell of the path
    for (int32_t i = 0; i < board.enclosureCount; ++i) {
        const Enclosure& enclosure = board.enclosures[i];
        const Cell& second = enclosure.path[1];
        tools.select(dc, drawingIndex(enclosure.color, board.grid[second.x][second.y].color));
        drawOutline(dc, enclosure, board.cellSize);
    }
    // Step 6. Dots in placement order, a later one over an earlier one
    for (int32_t i = 0; i < board.dotCount; ++i) {
        const Cell& dot = board.dots[i];
        tools.select(dc, drawingIndex(dot.color, board.grid[dot.x][dot.y].color));
        const int px = dot.x * board.cellSize;
        const int py = dot.y * board.cellSize;
        dc.Ellipse(px - 3, py - 3, px + 3, py + 3);
    }
    // Step 7. The last-dot marker
    if (board.markLast != 0) {
        const Cell& last = board.dots[board.dotCount - 1];
        tools.select(dc, kMarkerIndex);
        const int px = last.x * board.cellSize;
        const int py = last.y * board.cellSize;
        dc.Ellipse(px - 1, py - 1, px + 1, py + 1);
    }
}
