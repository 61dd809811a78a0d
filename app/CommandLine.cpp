/*
 * Turns the argument list into one start outcome: run with an optional project, print help or
 * version text, or fail with a message.
 */
#include "CommandLine.h"

#include <QCommandLineParser>

namespace app {

QString ProgramVersion()
{
    return QStringLiteral(VELTRANO_VERSION);
}

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QString::fromUtf8("Veltrano：把照片和音乐制作成 VCD、SVCD 或 DVD 的 MPEG 文件。"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("PROJECT.vlt"),
                                 QString::fromUtf8("启动时打开的工程文件"),
                                 QStringLiteral("[PROJECT.vlt]"));

    CommandLine result;
    // A parse failure, such as an unknown option, comes before help and version, so "--bogus
    // --help" fails instead of printing help.
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Action::Fail;
        result.text = parser.errorText() + QChar('\n');
        return result;
    }
    // "--help-all" is checked by its name, since no option object for it is kept here.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.action = CommandLine::Action::Print;
        // Without an application object the parser cannot know the program's name.
        result.text = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                QStringLiteral("veltrano"));
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Print;
        result.text = QStringLiteral("Veltrano %1\n").arg(ProgramVersion());
        return result;
    }
    const QStringList files = parser.positionalArguments();
    // Two or more files fail and the message lists them all, so "a.vlt b.vlt" is reported with
    // both names.
    if (files.size() > 1) {
        result.action = CommandLine::Action::Fail;
        result.text = QString::fromUtf8("只能打开一个工程文件：%1\n").arg(files.join(QChar(' ')));
        return result;
    }
    // With no file, projectPath stays empty and the action stays Run with nothing to open.
    if (!files.isEmpty())
        result.projectPath = files.front();
    return result;
}

} // namespace app
