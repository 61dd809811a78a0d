#pragma once

// The page "相片": a view of the slideshow's photo list with its commands and its count
// line.

#include "ListBinding.h"

#include "document/OutputSettings.h"
#include "document/PhotoList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include <functional>

namespace app {

class Dialogs;
class PhotoListModel;

class PhotoPage : public QWidget {
    Q_OBJECT

public:
    // photos: the list shown and edited; output: the settings whose ExifRotation switch the
    // add command follows. Both outlive the page.
    PhotoPage(Dialogs& dialogs, document::PhotoList& photos, const document::OutputSettings& output,
              QWidget* parent);

    // Runs a command from outside the page that edits the list (the project commands).
    void changeEntries(const std::function<void()>& command);
    // The preview has written the dimensions text of this entry.
    void entryChanged(size_t row) { binding_.entryChanged(row); }

    // The add command with the files already chosen (the dialog, or a drop on the list). With
    // the ExifRotation switch on, each new photo's rotation is the one its EXIF data records.
    void addFiles(const QStringList& paths);

    void btnPhotoADDClick();
    void btnPhotoREMClick();
    void btnPhotoClearClick();
    void btnPhotoUPClick();
    void btnPhotoDownClick();
    void SpeedButton1Click() { rotate(-90); }
    void SpeedButton2Click() { rotate(90); }
    void SpeedButton3Click() { rotate(180); }
    void ListView1Click() { emit previewRequested(); }
    void ListView1ColumnClick(int column);

signals:
    // The list was clicked, or the selected photo's rotation changed: the preview runs.
    void previewRequested();

private:
    void rotate(int degrees);
    void move(bool up);
    void buildButtons(QHBoxLayout* bar);
    void connectList();

    Dialogs& dialogs_;
    document::PhotoList& photos_;
    const document::OutputSettings& output_;
    PhotoListModel* model_;
    ListView* ListView1;
    QLabel* Panel7;
    ListBinding<document::PhotoList> binding_;
};

// The filters of the photo file dialog, all pictures first.
QStringList PhotoFileFilters();

} // namespace app
