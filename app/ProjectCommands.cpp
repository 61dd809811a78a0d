/*
 * Carries out the project commands on a Slideshow: each command that replaces the lists runs
 * inside editLists_ so the caller's list views stay in step, and the project path and save name it
 * records are offered back to later calls.
 */
#include "ProjectCommands.h"

#include "base/FileError.h"

#include <QFileInfo>

#include "Dialogs.h"
#include "Text.h"

#include "document/ProjectFile.h"

namespace app {
namespace {

QStringList projectFilters()
{
    return {QString::fromUtf8("工程文件 (*.vlt)")};
}

} // namespace

ProjectCommands::ProjectCommands(Dialogs& dialogs, document::Slideshow& show, EditLists editLists)
    : dialogs_(dialogs)
    , show_(show)
    , editLists_(std::move(editLists))
{
}

void ProjectCommands::NewProject()
{
    editLists_([&] { document::NewProject(show_); });
    projectPath_.clear();
}

std::vector<std::string> ProjectCommands::Open()
{
    return OpenFile(
        dialogs_.openFile({QString::fromUtf8("打开工程文件"), projectFilters(), {}, {}}));
}

std::vector<std::string> ProjectCommands::OpenFile(const QString& chosen)
{
    // The dialog offers only files that are there; a name from the command line may not be.
    if (!chosen.isEmpty() && !QFileInfo::exists(chosen))
        throw base::FileError(base::FileError::Kind::Missing, LocalPath(chosen), "文件不存在");
    std::vector<std::string> problems;
    editLists_([&] {
        // An empty name opens nothing but still rewrites the photo list's count line inside the
        // edit.
        if (!chosen.isEmpty()) {
            problems = document::OpenProject(LocalPath(chosen), show_).Problems;
            // Recorded after OpenProject returns, so an open that throws leaves the previous path.
            projectPath_ = LocalPath(chosen);
        } else
            show_.Photos.RewriteCountLine();
    });
    return problems;
}

bool ProjectCommands::Save()
{
    const QString chosen = dialogs_.saveFile(
        {QString::fromUtf8("保存工程文件"), projectFilters(), {}, lastSaveName_});
    if (chosen.isEmpty())
        return false;
    lastSaveName_ = chosen;
    projectPath_ = document::SaveProject(LocalPath(chosen), show_);
    const std::string& output = show_.Output.OutputPath;
    // An output path that cannot be stored brings only a warning; the save still counts as done.
    if (!output.empty() && !document::CanStoreOutputPath(output))
        dialogs_.warn(QString::fromUtf8("输出文件名含有换行或非 UTF-8 字符，未存入工程文件：")
                      + FromLocalPath(output));
    return true;
}

} // namespace app
