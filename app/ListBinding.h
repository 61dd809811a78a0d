#pragma once

// Keeps a document list (PhotoList, MusicList), its table model and its view in step: the
// view's selection is the list's selection, and a command that edits the list runs through
// change() so that the view shows the result and the list's own selection afterwards, also
// when the command fails half-way.

#include "ListModel.h"
#include "ListView.h"

#include <functional>
#include <optional>

namespace app {

template <class List>
class ListBinding {
public:
    ListBinding(List& list, ListModel& model, ListView& view)
        : list_(list)
        , model_(model)
        , view_(view)
    {
        QObject::connect(&view, &ListView::selectedRowChanged, &view, [this](int row) {
            if (!updating_)
                list_.Select(row < 0 ? std::nullopt : std::optional<size_t>(size_t(row)));
        });
    }

    // Runs a command that may add, remove, move or rewrite entries.
    template <class Command>
    auto change(Command&& command)
    {
        Update update(*this);
        return command();
    }

    // Runs after every change (the photo page rewrites its count line from the list).
    void setAfterChange(std::function<void()> afterChange)
    {
        afterChange_ = std::move(afterChange);
    }

    // One entry's texts were rewritten outside a command (the preview's dimensions).
    void entryChanged(size_t row) { model_.entryChanged(row); }

private:
    struct Update {
        explicit Update(ListBinding& binding)
            : b(binding)
        {
            b.updating_ = true;
            b.model_.beginListChange();
        }
        ~Update()
        {
            b.model_.endListChange();
            const std::optional<size_t> selected = b.list_.Selected();
            b.view_.showSelectedRow(selected ? int(*selected) : -1);
            b.updating_ = false;
            if (b.afterChange_)
                b.afterChange_();
        }
        ListBinding& b;
    };

    List& list_;
    ListModel& model_;
    ListView& view_;
    bool updating_ = false;
    std::function<void()> afterChange_;
};

} // namespace app
