/*
 * Builds the photo page: a tool bar of list commands above a ListView fed by PhotoListModel, with
 * a count line under it. Each edit of the list runs as a lambda through binding_.change, and the
 * after-change callback rewrites the count line. Move and rotate also use the lambda's bool
 * result. Button clicks and the list's signals reach the handlers wrapped in Guarded or
 * RunGuarded.
 */
#include "PhotoPage.h"

#include "ButtonBar.h"
#include "Dialogs.h"
#include "ErrorReport.h"
#include "PhotoListModel.h"
#include "Text.h"

#include "imaging/ExifOrientation.h"

#include <QVBoxLayout>

namespace app {

// The first filter joins the extensions of all the others.
QStringList PhotoFileFilters()
{
    return {
        QString::fromUtf8(
            "全部图片 (*.tif *.tiff *.jpg *.jpeg *.jpe *.bmp *.png *.gif *.heic *.heif "
            "*.webp)"),
        QString::fromUtf8("TIFF 位图 (*.tif *.tiff)"),
        QString::fromUtf8("JPEG 位图 (*.jpg *.jpeg *.jpe)"),
        QString::fromUtf8("Windows 位图 (*.bmp)"),
        QString::fromUtf8("可移植的网络图像 (*.png)"),
        QString::fromUtf8("CompuServe Gif (*.gif)"),
        QString::fromUtf8("HEIF 图像 (*.heic *.heif)"),
        QString::fromUtf8("WebP 图像 (*.webp)"),
    };
}

// binding_ is built from *model_ and *ListView1, and members are initialised in declaration order,
// so binding_ must stay declared after both.
PhotoPage::PhotoPage(Dialogs& dialogs, document::PhotoList& photos,
                     const document::OutputSettings& output, QWidget* parent)
    : QWidget(parent)
    , dialogs_(dialogs)
    , photos_(photos)
    , output_(output)
    , model_(new PhotoListModel(photos_, this))
    , ListView1(new ListView(this))
    , Panel7(new QLabel(this))
    , binding_(photos_, *model_, *ListView1)
{
    setObjectName(QStringLiteral("photoPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 4);
    layout->setSpacing(3);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(1);
    layout->addLayout(bar);
    buildButtons(bar);

    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setListModel(model_);
    // A stretch of 1 gives the list all the spare height.
    layout->addWidget(ListView1, 1);

    Panel7->setObjectName(QStringLiteral("Panel7"));
    Panel7->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Panel7->setFixedHeight(20);
    Panel7->setIndent(4);
    // Set once here; after that, the after-change callback keeps it current.
    Panel7->setText(Q(photos_.CountText()));
    layout->addWidget(Panel7);

    binding_.setAfterChange([this] { Panel7->setText(Q(photos_.CountText())); });
    connectList();
}

void PhotoPage::buildButtons(QHBoxLayout* bar)
{
    // Connects a tool button to a member handler through a member pointer, wrapped in Guarded.
    const auto command = [this](QToolButton* button, void (PhotoPage::*handler)()) {
        connect(button, &QToolButton::clicked, this,
                Guarded([this, handler] { (this->*handler)(); }));
    };
    command(AddBarButton(this, bar, "btnPhotoADD", "添加文件"), &PhotoPage::btnPhotoADDClick);
    command(AddBarButton(this, bar, "btnPhotoREM", "移除"), &PhotoPage::btnPhotoREMClick);
    command(AddBarButton(this, bar, "btnPhotoClear", "清理列表"), &PhotoPage::btnPhotoClearClick);
    command(AddBarButton(this, bar, "btnPhotoUP", "↑"), &PhotoPage::btnPhotoUPClick);
    command(AddBarButton(this, bar, "btnPhotoDown", "↓"), &PhotoPage::btnPhotoDownClick);
    // A gap between the list commands and the rotate buttons; the stretch at the end keeps all
    // buttons on the left.
    bar->addSpacing(12);
    command(AddBarButton(this, bar, "SpeedButton1", "-90", "-90 度旋转图像"),
            &PhotoPage::SpeedButton1Click);
    command(AddBarButton(this, bar, "SpeedButton2", "90", "90 度旋转图像"),
            &PhotoPage::SpeedButton2Click);
    command(AddBarButton(this, bar, "SpeedButton3", "180", "180 度旋转图像"),
            &PhotoPage::SpeedButton3Click);
    bar->addStretch(1);
}

void PhotoPage::connectList()
{
    // A click requests the preview, a header click sorts, Delete removes like the remove button,
    // and dropped files are added like files chosen in the dialog.
    connect(ListView1, &ListView::listClicked, this, Guarded([this] { ListView1Click(); }));
    connect(ListView1, &ListView::columnClicked, this,
            [this](int column) { RunGuarded([&] { ListView1ColumnClick(column); }); });
    connect(ListView1, &ListView::deletePressed, this, Guarded([this] { btnPhotoREMClick(); }));
    connect(ListView1, &ListView::filesDropped, this,
            [this](const QStringList& paths) { RunGuarded([&] { addFiles(paths); }); });
}

void PhotoPage::changeEntries(const std::function<void()>& command)
{
    binding_.change(command);
}

void PhotoPage::addFiles(const QStringList& paths)
{
    std::vector<std::string> files;
    // Paths are converted before the change begins, so only the AddFiles call runs inside it.
    files.reserve(size_t(paths.size()));
    for (const QString& path : paths)
        files.push_back(LocalPath(path));
    // With ExifRotation off, no rotation text function is passed.
    const document::PhotoRotationTextFn rotationText
        = output_.ExifRotation ? &imaging::ExifRotationText : nullptr;
    binding_.change([&] { photos_.AddFiles(files, rotationText); });
}

void PhotoPage::btnPhotoADDClick()
{
    // A cancelled dialog adds nothing, but the count line is rewritten all the same.
    addFiles(dialogs_.openFiles({QString::fromUtf8("打开相片文件"), PhotoFileFilters(), {}, {}}));
}

void PhotoPage::btnPhotoREMClick()
{
    binding_.change([&] { photos_.RemoveSelected(); });
}

void PhotoPage::btnPhotoClearClick()
{
    binding_.change([&] { photos_.Clear(); });
}

void PhotoPage::btnPhotoUPClick()
{
    move(true);
}

void PhotoPage::btnPhotoDownClick()
{
    move(false);
}

void PhotoPage::move(bool up)
{
    // The list takes the focus only when MoveUp or MoveDown reports a move.
    const bool moved = binding_.change([&] { return up ? photos_.MoveUp() : photos_.MoveDown(); });
    if (moved)
        ListView1->setFocus();
}

void PhotoPage::rotate(int degrees)
{
    // The preview runs again only when Rotate reports a change.
    if (binding_.change([&] { return photos_.Rotate(degrees); }))
        emit previewRequested();
}

void PhotoPage::ListView1ColumnClick(int column)
{
    // Sorts by the clicked column through the binding, so the count line is rewritten too.
    binding_.change([&] { photos_.SortByColumn(column); });
}

} // namespace app
