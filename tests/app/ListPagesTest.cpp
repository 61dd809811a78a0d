// The photo page and the music page driven through their buttons, rows, headers, keys and
// drops: what the lists hold afterwards, the count line, the stripes and the selection.

#include "AppTestSupport.h"

#include "app/ListView.h"
#include "app/MusicPage.h"
#include "app/PhotoPage.h"
#include "document/PhotoEntry.h"

#include "imaging/ListSort.h"
#include "imaging/ListText.h"
#include "tests/imaging/ExifFixtures.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeData>
#include <QRegularExpression>
#include <QTabWidget>

using namespace app_tests;

namespace {

// Reads one column of the named list as shown, top row first, through the view's model rather than
// the slideshow document, so the tests see the texts a user would see in that order.
QStringList column(const Window& w, const char* list, int col)
{
    auto* model = w.find<app::ListView>(list)->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.push_back(model->index(row, col).data().toString());
    return texts;
}

// Keeps only the text after the last '/', so "/m/a.jpg" becomes "a.jpg"; a path with no '/' comes
// back whole.
QStringList names(const QStringList& paths)
{
    QStringList out;
    for (const QString& path : paths)
        out.push_back(path.section(QLatin1Char('/'), -1));
    return out;
}

// Sends a drag-enter and then a drop carrying the paths as local-file URLs to the list's viewport,
// the same pair of events a real drag produces.
void drop(QWidget* viewport, const QStringList& paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.push_back(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    // Any point inside the viewport will do; the pages are not expected to care where the files
    // land.
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    // Checked before dropping, because a drag-enter that is not accepted means a real drag would
    // never deliver the drop.
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dropped);
}

} // namespace

// Each private slot is run by Qt Test as one test function on a fresh Window, and init runs before
// each of them.
class ListPagesTest : public QObject {
    Q_OBJECT

private slots:
    // The sort direction is a global shared by both lists, so it is reset before every test;
    // otherwise header clicks in an earlier test would change which way the first click sorts.
    void init() { imaging::ListSortAscending = false; }

    void addPhotosSkipsDuplicatesAndOtherTypes();
    void longMusicPathsShowTheirFileNames();
    void cancelledAddRewritesTheCountLine();
    void rotateButtons_data();
    void rotateButtons();
    void moveUpAndDown();
    void removeAndClear();
    void headerClicksSortBothListsInTurn();
    void stripesStayWithPositions();
    void dropsAndDeleteKey();
    void addMusic();
    void musicThatCannotBeAddedIsNamed();
    void addTurnsPhotosByTheirExifOrientation();
};

// Thirteen paths go in and ten remain: notes.txt and noext are dropped as other types, and
// "beach.jpeg " with a trailing space matches the first entry and is skipped.
void ListPagesTest::addPhotosSkipsDuplicatesAndOtherTypes()
{
    Window w;
    // The files need not exist to be added; only the preview and the conversion read them.
    // "/p/BEACH.JPEG" is another file than "/p/beach.jpeg"; "/p/beach.jpeg " is the same.
    w.addPhotos({"/p/beach.jpeg", "/p/scan.TIFF", "/p/notes.txt", "/p/BEACH.JPEG", "/p/beach.jpeg ",
                 "/p/noext", "/p/c.gif", "/p/d.bmp", "/p/e.png", "/p/f.jpe", "/p/g.HEIC",
                 "/p/h.heif", "/p/i.webp"});
    QCOMPARE(column(w, "ListView1", 0),
             QStringList({"/p/beach.jpeg", "/p/scan.TIFF", "/p/BEACH.JPEG", "/p/c.gif", "/p/d.bmp",
                          "/p/e.png", "/p/f.jpe", "/p/g.HEIC", "/p/h.heif", "/p/i.webp"}));
    // The type column is the extension in upper case, so ".jpe" shows as "JPE" and is not folded
    // into "JPEG".
    QCOMPARE(
        column(w, "ListView1", 2),
        QStringList({"JPEG", "TIFF", "JPEG", "GIF", "BMP", "PNG", "JPE", "HEIC", "HEIF", "WEBP"}));
    // Size and rotation stay empty on add, which is why files that do not exist can be listed.
    QCOMPARE(column(w, "ListView1", 1), QStringList(10, QString()));
    QCOMPARE(column(w, "ListView1", 3), QStringList(10, QString()));
    std::vector<int> icons;
    for (const auto& entry : w.form->slideshow().Photos.Entries())
        icons.push_back(entry.TypeIcon);
    // JPEG and JPE share icon 2, and HEIC and HEIF share icon 5.
    QCOMPARE(icons, std::vector<int>({2, 3, 2, 1, 0, 4, 2, 5, 5, 6}));
    // The count line is rewritten after the add with the number now in the list.
    QCOMPARE(w.text("Panel7"), QString::fromUtf8("10个文件"));
    const auto& request = w.dialogs->fileRequests.front();
    QCOMPARE(request.title, QString::fromUtf8("打开相片文件"));
    QCOMPARE(request.filters.size(), 8);
    QVERIFY(request.filters.front().startsWith(QString::fromUtf8("全部图片")));
    // The dialog's first filter offers every extension the list takes.
    for (std::string_view extension : document::PhotoExtensions()) {
        // Each extension is lower-cased and prefixed with "*", e.g. ".JPG" becomes "*.jpg".
        const QString pattern
            = "*" + QString::fromUtf8(extension.data(), qsizetype(extension.size())).toLower();
        // Splitting on spaces and parentheses turns "(*.jpg *.png)" into whole tokens, so "*.jp"
        // cannot pass by matching part of "*.jpg".
        QVERIFY2(request.filters.front().split(QRegularExpression("[ ()]")).contains(pattern),
                 qPrintable(pattern));
    }
    QVERIFY(w.dialogs->errors.isEmpty());
}

void ListPagesTest::cancelledAddRewritesTheCountLine()
{
    Window w;
    // Before any add the line reads "0 文件" with a space; after a cancelled add it reads "0个文件",
    // which shows the add rewrote it.
    QCOMPARE(w.text("Panel7"), QString::fromUtf8("0 文件"));
    w.click("btnPhotoADD"); // the fake dialog is cancelled
    QCOMPARE(w.text("Panel7"), QString::fromUtf8("0个文件"));
}

void ListPagesTest::rotateButtons_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("texts"); // the rotation after each press
    // The rotation stays within -90..180 and a press that would leave that range changes nothing:
    // 180 + 90 = 270, so the value stays at 180.
    QTest::newRow("90 four times")
        << QStringList{"SpeedButton2", "SpeedButton2", "SpeedButton2", "SpeedButton2"}
        << QStringList{"90", "180", "180", "180"};
    QTest::newRow("-90 then 90") << QStringList{"SpeedButton1", "SpeedButton2"}
                                 << QStringList{"-90", "0"};
    QTest::newRow("-90 twice") << QStringList{"SpeedButton1", "SpeedButton1"}
                               << QStringList{"-90", "-90"};
    QTest::newRow("180, then -90 three times")
        << QStringList{"SpeedButton3", "SpeedButton1", "SpeedButton1", "SpeedButton1"}
        << QStringList{"180", "90", "0", "-90"};
    // 90 + 180 = 270 is out of range, so the value stays at 90 instead of being clamped to 180.
    QTest::newRow("90 then 180") << QStringList{"SpeedButton2", "SpeedButton3"}
                                 << QStringList{"90", "90"};
}

void ListPagesTest::rotateButtons()
{
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, texts);
    Window w;
    w.addPhotos({"/gone/a.jpg", "/gone/b.jpg"});
    // With no row selected the press must not turn either entry.
    w.click("SpeedButton2"); // nothing selected: nothing turns
    QCOMPARE(column(w, "ListView1", 3), QStringList({"", ""}));
    w.clickRow("ListView1", 1);
    QStringList seen;
    for (const QString& button : buttons) {
        w.click(qPrintable(button));
        // Column 3 of the selected row, read after each press.
        seen.push_back(w.row("ListView1", 1).at(3));
    }
    QCOMPARE(seen, texts);
    QCOMPARE(w.row("ListView1", 0).at(3), QString()); // the other entry is untouched
    // The missing files were not previewed and nothing was shown.
    QCOMPARE(w.dialogs->shown(), FakeDialogs().shown());
}

void ListPagesTest::moveUpAndDown()
{
    Window w;
    auto* list = w.find<app::ListView>("ListView1");
    w.addPhotos({"/m/a.jpg", "/m/b.jpg", "/m/c.jpg"});
    const auto order = [&] { return names(column(w, "ListView1", 0)); };

    w.click("btnPhotoUP"); // nothing selected
    QCOMPARE(order(), QStringList({"a.jpg", "b.jpg", "c.jpg"}));

    w.clickRow("ListView1", 0);
    // The focus is moved off the list first, so the later focus checks show whether the move
    // itself hands the focus back to the list.
    w.find("btnPhotoUP")->setFocus();
    w.click("btnPhotoUP"); // the first cannot go up, and the focus stays
    QCOMPARE(order(), QStringList({"a.jpg", "b.jpg", "c.jpg"}));
    QVERIFY(!list->hasFocus());

    w.click("btnPhotoDown");
    QCOMPARE(order(), QStringList({"b.jpg", "a.jpg", "c.jpg"}));
    QCOMPARE(list->selectedRow(), 1);
    // A move that happens puts the focus on the list, and the selection follows the moved entry.
    QVERIFY(list->hasFocus());
    w.click("btnPhotoDown");
    w.click("btnPhotoDown"); // the last cannot go down
    QCOMPARE(order(), QStringList({"b.jpg", "c.jpg", "a.jpg"}));
    QCOMPARE(list->selectedRow(), 2);
    w.click("btnPhotoUP");
    QCOMPARE(order(), QStringList({"b.jpg", "a.jpg", "c.jpg"}));
    // The slideshow document's selection follows the view, so both sides agree on index 1.
    QCOMPARE(w.form->slideshow().Photos.Selected(), std::optional<size_t>(1));

    // The music list moves the same way.
    w.form->musicPage().changeEntries([&] {
        // The entries are replaced inside changeEntries so the music page can refresh its view
        // around the change; each row holds path, type, size and play time.
        w.form->slideshow().Music.ReplaceEntries(
            {{"/m/x.mp3", "MP3", "1.00KB", "00:00:01"}, {"/m/y.wav", "WAV", "2.00KB", "00:00:02"}});
    });
    w.clickRow("ListView2", 1);
    w.click("btnMusicUP");
    QCOMPARE(names(column(w, "ListView2", 0)), QStringList({"y.wav", "x.mp3"}));
    // The whole row moves, not only the path.
    QCOMPARE(w.row("ListView2", 0), QStringList({"/m/y.wav", "WAV", "2.00KB", "00:00:02"}));
    QCOMPARE(w.find<app::ListView>("ListView2")->selectedRow(), 0);
}

void ListPagesTest::removeAndClear()
{
    Window w;
    w.addPhotos({"/r/a.jpg", "/r/b.jpg", "/r/c.jpg"});
    w.click("btnPhotoREM"); // nothing selected: only the count line is rewritten
    QCOMPARE(column(w, "ListView1", 0).size(), 3);
    w.clickRow("ListView1", 1);
    w.click("btnPhotoREM");
    QCOMPARE(names(column(w, "ListView1", 0)), QStringList({"a.jpg", "c.jpg"}));
    QCOMPARE(w.text("Panel7"), QString::fromUtf8("2个文件"));
    // After a removal nothing is selected.
    QCOMPARE(w.find<app::ListView>("ListView1")->selectedRow(), -1);
    w.click("btnPhotoClear");
    QCOMPARE(column(w, "ListView1", 0).size(), 0);
    QCOMPARE(w.text("Panel7"), QString::fromUtf8("0个文件"));
    QVERIFY(w.dialogs->questions.isEmpty()); // nothing is asked
}

void ListPagesTest::headerClicksSortBothListsInTurn()
{
    Window w;
    w.addPhotos({"/s/b.jpg", "/s/A.JPG", "/s/c.png"});
    w.clickRow("ListView1", 0); // b.jpg
    auto* photoHeader = w.find<app::ListView>("ListView1")->header();
    // Clicks 5 px inside the section at half the header's height, the way a mouse would.
    const auto clickHeader = [](QHeaderView* header, int section) {
        const QPoint at(header->sectionViewportPosition(section) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    // init left the direction descending, and the name compare ignores case: c.png, b.jpg, then
    // A.JPG.
    clickHeader(photoHeader, 0); // the first click sorts descending
    QCOMPARE(names(column(w, "ListView1", 0)), QStringList({"c.png", "b.jpg", "A.JPG"}));
    QCOMPARE(w.find<app::ListView>("ListView1")->selectedRow(), 1); // the selection moved along

    // A click on the music list's header turns the direction for the photo list too.
    w.form->musicPage().changeEntries([&] {
        w.form->slideshow().Music.ReplaceEntries({{"/s/x.mp3", "MP3", "", ""}});
    });
    // The music tab is made current around the click on its header and switched back afterwards.
    w.find<QTabWidget>("PageControl1")->setCurrentIndex(1);
    // This click flips the shared direction, so the photo list's next click sorts descending
    // again.
    clickHeader(w.find<app::ListView>("ListView2")->header(), 1); // ascending
    w.find<QTabWidget>("PageControl1")->setCurrentIndex(0);
    clickHeader(photoHeader, 2); // descending again, by type text
    QCOMPARE(column(w, "ListView1", 2), QStringList({"PNG", "JPG", "JPG"}));
    // Ascending puts "A.JPG" before "b.jpg" although 'A' and 'b' differ in case.
    clickHeader(photoHeader, 0); // ascending: A.JPG before b.jpg regardless of case
    QCOMPARE(names(column(w, "ListView1", 0)), QStringList({"A.JPG", "b.jpg", "c.png"}));
}

void ListPagesTest::stripesStayWithPositions()
{
    Window w;
    w.addPhotos({"/t/d.jpg", "/t/c.jpg", "/t/b.jpg", "/t/a.jpg"});
    auto* model = w.find<app::ListView>("ListView1")->model();
    const auto stripes = [&] {
        QList<bool> grey;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QVariant colour = model->index(row, 2).data(Qt::BackgroundRole);
            // A row counts as striped only when its background is exactly 240,240,240 grey.
            grey.push_back(colour.isValid() && colour.value<QColor>() == QColor(240, 240, 240));
        }
        return grey;
    };
    QCOMPARE(stripes(), QList<bool>({true, false, true, false}));
    // The first click sorts descending and the second ascending, which reverses the added order to
    // a, b, c, d.
    w.form->photoPage().ListView1ColumnClick(0);
    w.form->photoPage().ListView1ColumnClick(0);
    QCOMPARE(names(column(w, "ListView1", 0)), QStringList({"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
    // The stripes keep to rows 0 and 2 after the sort, so they belong to positions and do not move
    // with the entries.
    QCOMPARE(stripes(), QList<bool>({true, false, true, false}));
}

void ListPagesTest::dropsAndDeleteKey()
{
    Files files;
    // A real tone file, because the music page reads each added file; a missing one is reported as
    // an error.
    const QString tune = files.tone("tune.wav", 1.0);
    Window w;
    auto* photos = w.find<app::ListView>("ListView1");
    drop(photos->viewport(), {"/d/one.png", "/d/readme.txt", "/d/two.bmp"});
    // readme.txt is dropped as another type.
    QCOMPARE(names(column(w, "ListView1", 0)), QStringList({"one.png", "two.bmp"}));
    QCOMPARE(w.text("Panel7"), QString::fromUtf8("2个文件"));

    w.clickRow("ListView1", 0);
    QTest::keyClick(photos, Qt::Key_Delete);
    QCOMPARE(names(column(w, "ListView1", 0)), QStringList({"two.bmp"}));
    QCOMPARE(w.text("Panel7"), QString::fromUtf8("1个文件"));

    w.find<QTabWidget>("PageControl1")->setCurrentIndex(1);
    auto* music = w.find<app::ListView>("ListView2");
    // The music list keeps the tone and drops the photo.
    drop(music->viewport(), {tune, "/d/one.png"});
    QCOMPARE(column(w, "ListView2", 0), QStringList({tune}));
    w.clickRow("ListView2", 0);
    QTest::keyClick(music, Qt::Key_Delete);
    QCOMPARE(column(w, "ListView2", 0).size(), 0);
}

void ListPagesTest::addMusic()
{
    Files files;
    const QString wav = files.tone("Tune One.WAV", 2.5);
    const QString mp3 = files.tone("two.mp3", 3.0);
    const QString text = files.bytes("lyrics.txt", "la la");
    Window w;
    // The repeated wav and the one with a trailing space are the same file, and lyrics.txt is not
    // music, so only two rows come in.
    w.addMusic({wav, text, mp3, wav, wav + " "}); // the same file again is skipped
    QCOMPARE(w.dialogs->fileRequests.front().title, QString::fromUtf8("打开声音文件"));
    QCOMPARE(w.dialogs->fileRequests.front().filters.size(), 3);
    QCOMPARE(column(w, "ListView2", 0).size(), 2);
    const QStringList first = w.row("ListView2", 0);
    QCOMPARE(first.at(0), wav);
    QCOMPARE(first.at(1), QStringLiteral("WAV"));
    QCOMPARE(first.at(2), QString::fromStdString(imaging::ByteSizeText(QFileInfo(wav).size())));
    // A 2.5 s tone is shown as 00:00:02.
    QCOMPARE(first.at(3), QStringLiteral("00:00:02"));
    QCOMPARE(w.row("ListView2", 1).mid(1, 1), QStringList{"MP3"});
    QCOMPARE(w.row("ListView2", 1).at(3), QStringLiteral("00:00:03"));
    QCOMPARE(w.find<app::ListView>("ListView2")->header()->model()->headerData(3, Qt::Horizontal),
             QVariant(QString::fromUtf8("播放时间 [ hh:mm:ss ]")));

    w.clickRow("ListView2", 1);
    w.click("btnMusicREM");
    QCOMPARE(column(w, "ListView2", 0), QStringList({wav}));
    w.click("btnMusicClear");
    QCOMPARE(column(w, "ListView2", 0).size(), 0);
}

void ListPagesTest::musicThatCannotBeAddedIsNamed()
{
    Files files;
    const QString good = files.tone("good.wav", 1.0);
    // 3000 bytes of 0x55 make an .mp3 whose play time cannot be read.
    const QString damaged = files.bytes("damaged.mp3", QByteArray(3000, '\x55'));
    Window w;
    w.addMusic({files.path("vanished.mp3"), damaged, good});
    // The damaged file is listed with no play time; the vanished one is named in the error
    // box, and the others are added all the same.
    QCOMPARE(column(w, "ListView2", 0), QStringList({damaged, good}));
    // A file whose play time cannot be read is still listed, with 00:00:00.
    QCOMPARE(w.row("ListView2", 0).at(3), QStringLiteral("00:00:00"));
    QCOMPARE(w.dialogs->errors.size(), 1);
    QVERIFY2(w.dialogs->errors.front().contains("vanished.mp3"), qPrintable(w.dialogs->shown()));
    // The window goes on working.
    w.clickRow("ListView2", 0);
    w.click("btnMusicDown");
    // The damaged entry moves like any other.
    QCOMPARE(column(w, "ListView2", 0), QStringList({good, damaged}));
}

void ListPagesTest::addTurnsPhotosByTheirExifOrientation()
{
    Files files;
    // Writes a 64×48 photo, then rewrites its bytes with an EXIF segment holding the given
    // orientation.
    const auto withExif = [&](const QString& name, int orientation) {
        const std::string path = files.photo(name, 64, 48).toStdString();
        exif_fixtures::WriteFileBytes(
            path,
            exif_fixtures::WithExifSegment(exif_fixtures::ReadFileBytes(path),
                                           exif_fixtures::ExifBlock(true, orientation)));
        return QString::fromStdString(path);
    };
    const QStringList photos = {withExif("side.jpg", 6), withExif("down.jpg", 3),
                                files.photo("plain.jpg", 64, 48), withExif("other side.jpg", 8)};
    Window w;
    QVERIFY(w.action("M_ExifRotation")->isChecked());
    w.addPhotos(photos);
    // The orientations map as 6 to 90, 3 to 180 and 8 to -90; a photo without EXIF gets no
    // rotation text.
    QCOMPARE(column(w, "ListView1", 3), QStringList({"90", "180", "", "-90"}));
    // The turn buttons go on from the text read.
    w.clickRow("ListView1", 0);
    // The turn goes on from the 90 read from EXIF: 90 + 90 = 180.
    w.click("SpeedButton2");
    QCOMPARE(w.row("ListView1", 0).at(3), QStringLiteral("180"));

    // Switched off, the same photos come in unturned.
    w.action("M_ExifRotation")->trigger();
    QVERIFY(!w.action("M_ExifRotation")->isChecked());
    w.click("btnPhotoClear");
    w.addPhotos(photos);
    QCOMPARE(column(w, "ListView1", 3), QStringList({"", "", "", ""}));
    // Switched on again, only the photos added from then on are read.
    w.action("M_ExifRotation")->trigger();
    w.addPhotos({withExif("late.jpg", 6)});
    // Switching back on does not reread the four photos already listed; only late.jpg is turned.
    QCOMPARE(column(w, "ListView1", 3), QStringList({"", "", "", "", "90"}));
    QVERIFY(w.dialogs->errors.isEmpty());
}

VELTRANO_APP_TEST_MAIN(ListPagesTest)
void ListPagesTest::longMusicPathsShowTheirFileNames()
{
    Files files;
    const QString folder = QStringLiteral("a_rather_long_folder_name_for_the_music/and_deeper/");
    QVERIFY(QDir().mkpath(files.path(folder)));
    Window w;
    w.addMusic(
        {files.tone(folder + "tune_one.wav", 0.2), files.tone(folder + "tune_two.wav", 0.2)});
    auto* view = w.find<app::ListView>("ListView2");
    // The name column is 200 px wide, too narrow for these long paths.
    QCOMPARE(view->columnWidth(0), 200);
    // The two rows differ only at the end of their paths: the end must show, so the right
    // part of the name column looks different in the two rows.
    const QImage image = view->viewport()->grab().toImage();
    const auto rightPart = [&](int row) {
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        // A 70 px strip starting 120 px into the cell; if the text were cut at its end, both rows
        // would show the same folder name there.
        return image.copy(QRect(cell.left() + 120, cell.top(), 70, cell.height()));
    };
    QVERIFY(rightPart(0) != rightPart(1));
    const QString shown
        = view->fontMetrics().elidedText(w.row("ListView2", 0).at(0), view->textElideMode(), 180);
    QVERIFY2(shown.endsWith(QStringLiteral("tune_one.wav")), qPrintable(shown));
}

#include "ListPagesTest.moc"
