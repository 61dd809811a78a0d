/*
 * A single-selection tree view that shows one ListModel as a flat table and accepts only dropped
 * local files, reported by filesDropped. It turns selection changes and model resets into
 * selectedRowChanged with the row, or -1 for none. Clicks, the bare Delete key and header clicks
 * come out as its own signals. The selection methods do nothing until setListModel has set a
 * model, since the selection model exists only after setModel.
 */
#include "ListView.h"

#include "ListModel.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QUrl>

namespace app {
namespace {

QStringList localFiles(const QMimeData* data)
{
    QStringList paths;
    // A drag with no URLs, or with only non-local ones such as web addresses, gives an empty list
    // and is refused by every drag handler.
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile());
    }
    return paths;
}

} // namespace

ListView::ListView(QWidget* parent)
    : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setIconSize(QSize(16, 16));
    setAcceptDrops(true);
    // Drops are taken in, but rows cannot be dragged out or rearranged.
    setDragDropMode(QAbstractItemView::DropOnly);
    setDropIndicatorShown(false);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setHighlightSections(false);
    connect(header(), &QHeaderView::sectionClicked, this, &ListView::columnClicked);
}

void ListView::setListModel(ListModel* model)
{
    setModel(model);
    const auto& columns = model->columns();
    for (size_t i = 0; i < columns.size(); ++i)
        setColumnWidth(int(i), columns[i].width);
    // The selection model is created by setModel, so this connection must come after it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListView::announceSelection);
    // A reset drops the selection without a selectionChanged signal.
    connect(model, &QAbstractItemModel::modelReset, this, &ListView::announceSelection);
}

int ListView::selectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    // Single selection leaves at most one selected row; -1 means none.
    return rows.isEmpty() ? -1 : rows.front().row();
}

void ListView::showSelectedRow(int row)
{
    if (!model() || !selectionModel())
        return;
    // A negative or too large row, such as -1 for a list with nothing selected, clears the
    // selection.
    if (row < 0 || row >= model()->rowCount()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void ListView::announceSelection()
{
    emit selectedRowChanged(selectedRow());
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    // A press on empty space, for example below the last row, clears both the selection and the
    // current index before the base handler runs.
    if (!indexAt(event->position().toPoint()).isValid() && selectionModel()) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    QTreeView::mousePressEvent(event);
}

void ListView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    // Emitted after the base handler, so the selection already reflects the click.
    if (event->button() == Qt::LeftButton)
        emit listClicked();
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    // Only Delete without modifiers is taken here; any other key, or Delete with a modifier, goes
    // to the base view.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit deletePressed();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (localFiles(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    // A copy action, so the source of the drag is not told to remove its files.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (localFiles(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ListView::dropEvent(QDropEvent* event)
{
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The event is accepted before the paths are emitted.
    emit filesDropped(paths);
}

} // namespace app
