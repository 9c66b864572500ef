#include "platform/dock_list.h"

#include "platform/dock_room.h"
#include "platform/qt_widgets.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QPointer>
#include <QTreeWidget>

namespace {
// Room for a move number, a colour, a node and a capture count.
constexpr int kDockWidth = 240;
} // namespace

struct DockListWidgets {
    QPointer<FrameWidget> frame;
    QPointer<QDockWidget> dock;
    QTreeWidget* tree = nullptr; // a child of dock
};

CDockList::CDockList() : widgets_(std::make_unique<DockListWidgets>()) {}

CDockList::~CDockList() = default;

BOOL CDockList::Create(CFrameWnd* frame, const std::string& title,
                       const std::vector<std::string>& headings) {
    auto* widget = frame == nullptr ? nullptr : static_cast<FrameWidget*>(frame->qtFrame());
    if (widget == nullptr) {
        return FALSE;
    }
    auto* dock = new QDockWidget(QString::fromStdString(title), widget);
    dock->setObjectName("moveList");
    // Shown and hidden from the window's menu only, which keeps its check mark.
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setFixedWidth(kDockWidth);
    auto* tree = new QTreeWidget(dock);
    tree->setFocusPolicy(Qt::NoFocus);
    tree->setRootIsDecorated(true);
    tree->setUniformRowHeights(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList labels;
    for (const std::string& heading : headings) {
        labels << QString::fromStdString(heading);
    }
    tree->setHeaderLabels(labels);
    tree->header()->setStretchLastSection(true);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    dock->setWidget(tree);
    dock->hide();
    widget->addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();
    QObject::connect(tree, &QTreeWidget::itemClicked, tree, [this, tree](QTreeWidgetItem* item) {
        if (!onClick || item == nullptr) {
            return;
        }
        QTreeWidgetItem* parent = item->parent();
        if (parent == nullptr) {
            onClick(tree->indexOfTopLevelItem(item), -1);
        } else {
            onClick(tree->indexOfTopLevelItem(parent), parent->indexOfChild(item));
        }
    });
    widgets_->frame = widget;
    widgets_->dock = dock;
    widgets_->tree = tree;
    return TRUE;
}

void CDockList::SetRows(const std::vector<DockListRow>& rows, int current) {
    QTreeWidget* tree = widgets_->tree;
    if (widgets_->dock == nullptr) {
        return;
    }
    const auto makeItem = [](const DockListRow& row) {
        QStringList cells;
        for (const std::string& cell : row.cells) {
            cells << QString::fromStdString(cell);
        }
        return new QTreeWidgetItem(cells);
    };
    tree->setUpdatesEnabled(false);
    tree->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<int>(rows.size()));
    for (const DockListRow& row : rows) {
        QTreeWidgetItem* item = makeItem(row);
        for (const DockListRow& subRow : row.subRows) {
            item->addChild(makeItem(subRow));
        }
        items << item;
    }
    tree->addTopLevelItems(items);
    tree->expandAll();
    if (current >= 0 && current < tree->topLevelItemCount()) {
        QTreeWidgetItem* item = tree->topLevelItem(current);
        tree->setCurrentItem(item);
        tree->scrollToItem(item);
    } else {
        tree->clearSelection();
        tree->setCurrentItem(nullptr);
    }
    tree->setUpdatesEnabled(true);
}

void CDockList::EnableRows(bool enable) {
    if (widgets_->dock != nullptr) {
        widgets_->tree->setEnabled(enable);
    }
}

void CDockList::Show(bool show) {
    showDockBeside(widgets_->frame, widgets_->dock, kDockWidth, show);
}

bool CDockList::IsShown() const {
    return widgets_->dock != nullptr && !widgets_->dock->isHidden();
}
