// Where the window finds the user guide: beside the program (the build tree) first, then under
// share/veltrano/ of the installation prefix, found from the program's folder; opening the
// help opens the page found and does nothing when there is none.

#include "AppTestSupport.h"

#include "app/HelpLinks.h"

#include <QDir>
#include <QFile>

using namespace app_tests;

namespace {

const char kBeside[] = "prefix/bin/Help/index.html";
const char kInstalled[] = "prefix/share/veltrano/Help/index.html";

void writePage(const QDir& root, const QString& relative)
{
    QVERIFY(root.mkpath(QFileInfo(root.filePath(relative)).path()));
    QFile file(root.filePath(relative));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("<html></html>") > 0);
}

} // namespace

class HelpLinksTest : public QObject {
    Q_OBJECT

private slots:
    void helpPageIsFoundBesideOrInstalled_data();
    void helpPageIsFoundBesideOrInstalled();
};

void HelpLinksTest::helpPageIsFoundBesideOrInstalled_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("opened");
    QTest::newRow("build tree") << QStringList{kBeside} << QString(kBeside) << true;
    QTest::newRow("installed") << QStringList{kInstalled} << QString(kInstalled) << true;
    QTest::newRow("both: beside wins")
        << QStringList{kBeside, kInstalled} << QString(kBeside) << true;
    QTest::newRow("none") << QStringList{} << QString(kBeside) << false;
    // Another program's guide in the same prefix, or a folder named like the page, is not it.
    QTest::newRow("another program's")
        << QStringList{"prefix/share/other/Help/index.html"} << QString(kBeside) << false;
    QTest::newRow("folder, not file")
        << QStringList{"prefix/share/veltrano/Help/index.html/x"} << QString(kBeside) << false;
}

void HelpLinksTest::helpPageIsFoundBesideOrInstalled()
{
    QFETCH(QStringList, pages);
    QFETCH(QString, expected);
    QFETCH(bool, opened);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QDir root(temp.path());
    QVERIFY(root.mkpath("prefix/bin"));
    for (const QString& page : pages)
        writePage(root, page);
    const QString programFolder = root.filePath("prefix/bin");
    QCOMPARE(app::HelpFilePath(programFolder), root.filePath(expected));

    FakeDialogs dialogs;
    QCOMPARE(app::OpenHelp(dialogs, programFolder), opened);
    const std::vector<QUrl> expectedUrls = opened
        ? std::vector<QUrl>{QUrl::fromLocalFile(root.filePath(expected))}
        : std::vector<QUrl>{};
    QCOMPARE(dialogs.openedUrls, expectedUrls);
}

VELTRANO_APP_TEST_MAIN(HelpLinksTest)
#include "HelpLinksTest.moc"
