#include "ErrorReport.h"

#include "Dialogs.h"

#include <QMessageBox>

#include <cstdio>
#include <new>
#include <stdexcept>

namespace app {
namespace {

Dialogs* reportDialogs = nullptr;
bool reporting = false;

} // namespace

void SetErrorReportDialogs(Dialogs* dialogs)
{
    reportDialogs = dialogs;
}

QString ErrorText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return QString::fromUtf8("内存不足，无法完成此操作。");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString::fromUtf8("发生未知错误");
    }
}

void ReportError(const QString& text)
{
    if (reporting) {
        std::fprintf(stderr, "veltrano: %s\n", text.toUtf8().constData());
        return;
    }
    reporting = true;
    struct Done {
        ~Done() { reporting = false; }
    } done;
    if (reportDialogs)
        reportDialogs->showError(text);
    else
        QMessageBox::critical(nullptr, QStringLiteral("Veltrano"), text);
}

void RunGuarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (...) {
        ReportError(ErrorText(std::current_exception()));
    }
}

} // namespace app
