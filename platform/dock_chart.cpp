#include "platform/dock_chart.h"

#include "platform/dock_room.h"
#include "platform/qt_widgets.h"

#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Room for a game of a few hundred moves at a pixel or two a move.
constexpr int kDockWidth = 320;
constexpr int kChartHeight = 180;
// Between the lines and the chart's edges, so that the ends and the mark show whole.
constexpr int kInset = 6;

QColor qtColour(COLORREF colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

class ChartWidget : public QWidget {
public:
    explicit ChartWidget(CDockChart& owner) : owner_(owner) {
        setObjectName("chart");
        setFixedHeight(kChartHeight);
        setCursor(Qt::PointingHandCursor);
    }

    void setChart(const std::vector<ChartLine>& lines, int points) {
        lines_ = lines;
        points_ = points;
        update();
    }

    void setMark(int point) {
        if (mark_ != point) {
            mark_ = point;
            update();
        }
    }

    int pointX(int point) const {
        const int span = std::max(width() - 2 * kInset, 1);
        if (points_ <= 1) {
            return kInset + span / 2;
        }
        return kInset +
               static_cast<int>(std::lround(static_cast<double>(point) * span / (points_ - 1)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const int top = kInset;
        const int span = std::max(height() - 2 * kInset, 1);
        const auto y = [&](double height) {
            return top + (1.0 - std::clamp(height, 0.0, 1.0)) * span;
        };
        // Even chances across the middle, a quarter either side of it.
        painter.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
        for (const double level : {0.25, 0.75}) {
            painter.drawLine(QPointF(kInset, y(level)), QPointF(width() - kInset, y(level)));
        }
        painter.setPen(QPen(QColor(150, 150, 150), 1));
        painter.drawLine(QPointF(kInset, y(0.5)), QPointF(width() - kInset, y(0.5)));
        if (mark_ >= 0 && mark_ < points_) {
            painter.setPen(QPen(QColor(60, 60, 60), 2));
            painter.drawLine(pointX(mark_), 0, pointX(mark_), height());
        }
        painter.setRenderHint(QPainter::Antialiasing);
        for (const ChartLine& line : lines_) {
            QPainterPath path;
            bool drawing = false;
            const int count = std::min(points_, static_cast<int>(line.heights.size()));
            for (int i = 0; i < count; ++i) {
                const double height = line.heights[static_cast<size_t>(i)];
                if (std::isnan(height)) {
                    drawing = false;
                    continue;
                }
                const QPointF at(pointX(i), y(height));
                if (drawing) {
                    path.lineTo(at);
                } else {
                    path.moveTo(at);
                    // A point alone still shows.
                    path.addEllipse(at, 1.0, 1.0);
                    path.moveTo(at);
                }
                drawing = true;
            }
            painter.setPen(QPen(qtColour(line.colour), line.dashed ? 1.2 : 2.0,
                                line.dashed ? Qt::DashLine : Qt::SolidLine));
            painter.drawPath(path);
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || points_ <= 0 || !owner_.onChartClick) {
            return;
        }
        const int span = std::max(width() - 2 * kInset, 1);
        const double across = (event->position().x() - kInset) / span;
        const int point =
            points_ <= 1
                ? 0
                : std::clamp(static_cast<int>(std::lround(across * (points_ - 1))), 0, points_ - 1);
        owner_.onChartClick(point);
    }

private:
    CDockChart& owner_;
    std::vector<ChartLine> lines_;
    int points_ = 0;
    int mark_ = -1;
};

} // namespace

struct DockChartWidgets {
    QPointer<FrameWidget> frame;
    QPointer<QDockWidget> dock;
    // Children of dock.
    ChartWidget* chart = nullptr;
    QLabel* caption = nullptr;
    QListWidget* entries = nullptr;
};

CDockChart::CDockChart() : widgets_(std::make_unique<DockChartWidgets>()) {}

CDockChart::~CDockChart() = default;

BOOL CDockChart::Create(CFrameWnd* frame, const std::string& title,
                        const std::string& listHeading) {
    auto* widget = frame == nullptr ? nullptr : static_cast<FrameWidget*>(frame->qtFrame());
    if (widget == nullptr) {
        return FALSE;
    }
    auto* dock = new QDockWidget(QString::fromStdString(title), widget);
    dock->setObjectName("chartDock");
    // Shown and hidden from the window's menu only, which keeps its check mark.
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setFixedWidth(kDockWidth);
    auto* inside = new QWidget(dock);
    auto* layout = new QVBoxLayout(inside);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* chart = new ChartWidget(*this);
    auto* caption = new QLabel(inside);
    caption->setWordWrap(true);
    auto* heading = new QLabel(QString::fromStdString(listHeading), inside);
    auto* entries = new QListWidget(inside);
    entries->setObjectName("chartEntries");
    entries->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(chart);
    layout->addWidget(caption);
    layout->addWidget(heading);
    layout->addWidget(entries, 1);
    dock->setWidget(inside);
    dock->hide();
    // Beside the move list, not under it: each dock takes its own width.
    widget->addDockWidget(Qt::RightDockWidgetArea, dock, Qt::Horizontal);
    dock->hide();
    QObject::connect(entries, &QListWidget::itemClicked, entries,
                     [this, entries](QListWidgetItem* item) {
                         if (onEntryClick && item != nullptr) {
                             onEntryClick(entries->row(item));
                         }
                     });
    widgets_->frame = widget;
    widgets_->dock = dock;
    widgets_->chart = chart;
    widgets_->caption = caption;
    widgets_->entries = entries;
    return TRUE;
}

void CDockChart::SetChart(const std::vector<ChartLine>& lines, int points,
                          const std::string& caption) {
    if (widgets_->dock != nullptr) {
        widgets_->chart->setChart(lines, points);
        widgets_->caption->setText(QString::fromStdString(caption));
    }
}

void CDockChart::SetMark(int point) {
    if (widgets_->dock != nullptr) {
        widgets_->chart->setMark(point);
    }
}

void CDockChart::SetEntries(const std::vector<std::string>& entries) {
    if (widgets_->dock == nullptr) {
        return;
    }
    QStringList texts;
    for (const std::string& entry : entries) {
        texts << QString::fromStdString(entry);
    }
    widgets_->entries->clear();
    widgets_->entries->addItems(texts);
}

void CDockChart::Show(bool show) {
    showDockBeside(widgets_->frame, widgets_->dock, kDockWidth, show);
}

bool CDockChart::IsShown() const {
    return widgets_->dock != nullptr && !widgets_->dock->isHidden();
}

int CDockChart::PointX(int point) const {
    return widgets_->dock != nullptr ? widgets_->chart->pointX(point) : 0;
}
