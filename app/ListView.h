#pragma once

// A report-style list: whole-row selection of at most one entry, no editing, striped rows
// (painted by the model), header clicks that sort, and files dropped from a file manager.

#include <QStringList>
#include <QTreeView>

namespace app {

class ListModel;

class ListView : public QTreeView {
    Q_OBJECT

public:
    explicit ListView(QWidget* parent);

    void setListModel(ListModel* model);

    // The selected row, -1 for none.
    int selectedRow() const;
    // Selects the row (-1: nothing) and scrolls it into view.
    void showSelectedRow(int row);

signals:
    // A click of the left button anywhere in the list, after the selection has followed
    // it: a click on a row selects that row, a click beside the rows selects nothing.
    void listClicked();
    void selectedRowChanged(int row);
    void columnClicked(int column);
    void deletePressed();
    // Local files dropped on the list, in the order the file manager gives them.
    void filesDropped(const QStringList& paths);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void announceSelection();
};

} // namespace app
