#pragma once

// The table model behind the photo list and the music list views. The entries live in the
// document's lists; this model shows their texts in columns, paints the stripes of the
// rows and is told when a command has changed the list.

#include <QAbstractTableModel>
#include <QIcon>

#include <string_view>
#include <vector>

namespace app {

struct ListColumn {
    const char* caption;
    Qt::Alignment alignment; // Qt::AlignLeft or Qt::AlignRight
    int width;
};

class ListModel : public QAbstractTableModel {
public:
    ListModel(std::vector<ListColumn> columns, QObject* parent);

    const std::vector<ListColumn>& columns() const { return columns_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A command is about to add or remove entries (or replace them all) ...
    void beginListChange();
    // ... and has done so, or has failed half-way.
    void endListChange();
    // A command has changed texts or the order of entries, not their number.
    void entriesChanged();
    void entryChanged(size_t row);

protected:
    virtual size_t entryCount() const = 0;
    virtual std::string_view entryText(size_t row, int column) const = 0;
    virtual QIcon entryIcon(size_t row) const = 0;

private:
    std::vector<ListColumn> columns_;
};

// Runs a command that adds or removes entries between beginListChange and endListChange,
// also when it throws.
template <class Command>
void ChangeList(ListModel& model, Command&& command)
{
    model.beginListChange();
    struct End {
        ListModel& model;
        ~End() { model.endListChange(); }
    } end{model};
    command();
}

} // namespace app
