// The desktop program's command line: what each form of arguments asks for, and the real
// program answering --help and --version on its standard output without any display.

#include "app/CommandLine.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

using Action = app::CommandLine::Action;

// Data-driven QTest cases: each _data function lists rows, and its test function runs once for
// each row.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void argumentsGiveTheirAction_data();
    void argumentsGiveTheirAction();
    void programPrintsHelpAndVersionWithoutADisplay_data();
    void programPrintsHelpAndVersionWithoutADisplay();
};

void CommandLineTest::argumentsGiveTheirAction_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("textContains");
    // With no arguments the program simply runs, with no project and no text.
    QTest::newRow("nothing") << QStringList{} << int(Action::Run) << QString() << QString();
    // A project path with a space and non-ASCII letters comes back unchanged as projectPath.
    QTest::newRow("project") << QStringList{"/home/u/假期 show.vlt"} << int(Action::Run)
                             << QString::fromUtf8("/home/u/假期 show.vlt") << QString();
    QTest::newRow("help") << QStringList{"--help"} << int(Action::Print) << QString()
                          << QStringLiteral("PROJECT.vlt");
    // -h gives the same help, checked here by its mention of the --version option.
    QTest::newRow("-h") << QStringList{"-h"} << int(Action::Print) << QString()
                        << QStringLiteral("--version");
    QTest::newRow("version") << QStringList{"--version"} << int(Action::Print) << QString()
                             << QStringLiteral("Veltrano ") + app::ProgramVersion();
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << int(Action::Fail) << QString()
                                    << QStringLiteral("frobnicate");
    // Two positional paths fail, and the text names both of them.
    QTest::newRow("two projects") << QStringList{"a.vlt", "b.vlt"} << int(Action::Fail) << QString()
                                  << QStringLiteral("a.vlt b.vlt");
}

void CommandLineTest::argumentsGiveTheirAction()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, project);
    QFETCH(QString, textContains);
    const app::CommandLine line
        = app::ParseCommandLine(QStringList{QStringLiteral("veltrano")} + arguments);
    QCOMPARE(int(line.action), action);
    QCOMPARE(line.projectPath, project);
    QVERIFY2(line.text.contains(textContains), qPrintable(line.text));
    // No text may keep the <executable_name> placeholder.
    QVERIFY(!line.text.contains(QStringLiteral("<executable_name>")));
}

void CommandLineTest::programPrintsHelpAndVersionWithoutADisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("version") << "--version" << QStringLiteral("Veltrano ") + app::ProgramVersion();
    QTest::newRow("help") << "--help" << QStringLiteral("Usage: veltrano [options] [PROJECT.vlt]");
}

void CommandLineTest::programPrintsHelpAndVersionWithoutADisplay()
{
    QFETCH(QString, option);
    QFETCH(QString, firstLine);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these variables removed the program has no display to open. This checks that --help and
    // --version are answered before any window system is needed.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    // The path of the executable comes from the VELTRANO_GUI macro.
    program.start(QStringLiteral(VELTRANO_GUI), {option});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    // Only the first line of standard output is compared.
    QCOMPARE(out.section(QChar('\n'), 0, 0), firstLine);
}

// A core application is enough, since this test makes no widgets.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
