/*
 * Adapts a list's entries to Qt's table model. Subclasses supply the count, the texts and the
 * icon, and this class turns them into roles, headers and row stripes. beginListChange and
 * endListChange become a model reset, while entriesChanged and entryChanged emit dataChanged for
 * edits that keep the count.
 */
#include "ListModel.h"

#include "Text.h"

#include "imaging/ListStripes.h"

#include <QColor>

namespace app {

ListModel::ListModel(std::vector<ListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , columns_(std::move(columns))
{
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows, so no entry has children.
    return parent.isValid() ? 0 : int(entryCount());
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    // Out-of-range rows give an empty value before entryText is ever asked.
    if (!index.isValid() || size_t(index.row()) >= entryCount())
        return {};
    const size_t row = size_t(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return Q(entryText(row, index.column()));
    case Qt::ToolTipRole:
        // Only the first column carries a tooltip and an icon.
        return index.column() == 0 ? QVariant(Q(entryText(row, 0))) : QVariant();
    case Qt::DecorationRole:
        return index.column() == 0 ? QVariant(entryIcon(row)) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columns_.at(size_t(index.column())).alignment
                                   | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // Rows at even positions are painted light grey, the others on the list's own
        // background; the stripes stay with the positions when rows move.
        if (imaging::IsStripedRow(row))
            return QColor(QRgb(imaging::StripeColour));
        return {};
    default:
        return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= columns_.size())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(columns_[size_t(section)].caption);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns_[size_t(section)].alignment | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void ListModel::beginListChange()
{
    // Every add, remove or replacement is a full reset, which drops the view's selection; ListView
    // announces that drop on modelReset.
    beginResetModel();
}

void ListModel::endListChange()
{
    endResetModel();
}

void ListModel::entriesChanged()
{
    // With no entries there is no valid range, so no signal is sent.
    if (entryCount() > 0)
        emit dataChanged(index(0, 0), index(int(entryCount()) - 1, columnCount() - 1));
}

void ListModel::entryChanged(size_t row)
{
    if (row < entryCount())
        emit dataChanged(index(int(row), 0), index(int(row), columnCount() - 1));
}

} // namespace app
