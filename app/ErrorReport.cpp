/*
 * Turns an exception that escapes a command into text and shows it. RunGuarded catches whatever a
 * command throws. ErrorText rethrows the stored exception to pick a wording by its type.
 * ReportError shows the text in the dialogs given to SetErrorReportDialogs, or in a plain message
 * box. The file-scope flag reporting keeps a second report from opening a box while one is already
 * shown.
 */
#include "ErrorReport.h"

#include "Dialogs.h"
#include "FileErrorText.h"

#include "base/FileError.h"
#include "convert/InputCheck.h"

#include <QMessageBox>

#include <cstdio>
#include <new>
#include <stdexcept>

namespace app {
namespace {

Dialogs* reportDialogs = nullptr;
// True only while ReportError is showing a box; any report arriving meanwhile is printed to the
// standard error stream instead.
bool reporting = false;

// One sentence per file, under a line that says the conversion did not start.
QString problemsText(const std::vector<convert::InputProblem>& problems)
{
    QString text = QString::fromUtf8("以下文件无法使用，转换没有开始：");
    for (const convert::InputProblem& p : problems) {
        const FileRole role
            = p.role == convert::InputProblem::Role::Music ? FileRole::Music : FileRole::Photo;
        text += QLatin1Char('\n') + FileErrorSentence(role, p.kind, p.path, p.detail);
    }
    return text;
}

} // namespace

void SetErrorReportDialogs(Dialogs* dialogs)
{
    reportDialogs = dialogs;
}

QString ErrorText(const std::exception_ptr& error)
{
    try {
        // Rethrowing lets the catch clauses choose by type, and the first matching clause wins, so
        // the specific types stand before std::exception and catch-all.
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return QString::fromUtf8("内存不足，无法完成此操作。");
    } catch (const convert::InputProblems& e) {
        return problemsText(e.problems());
    } catch (const base::FileError& e) {
        return FileErrorSentence(RoleOfFailedFile(e.kind(), e.path()), e.kind(), e.path(),
                                 e.detail());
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
    // Done resets the flag on every way out of the function, also when showing the box throws.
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
