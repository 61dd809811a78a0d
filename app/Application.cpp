#include "Application.h"

#include "CommandLine.h"
#include "ErrorReport.h"
#include "Icons.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

namespace app {

QFont InterfaceFont()
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    return font;
}

void ApplyInterfaceLook(QApplication& application)
{
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    application.setFont(InterfaceFont());
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Veltrano"));
    setApplicationVersion(ProgramVersion());
    // Dates, times and numbers in the Chinese forms, as in the file dialogs' columns.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    setWindowIcon(AppIcon());
    ApplyInterfaceLook(*this);

    // Qt's own dialogs (file dialogs, standard buttons) in Chinese, when the translations
    // are installed; English otherwise.
    auto* translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportError(ErrorText(std::current_exception()));
        return false;
    }
}

} // namespace app
