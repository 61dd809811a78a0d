#include "ProjectCommands.h"

#include "Dialogs.h"
#include "MusicPage.h"
#include "PhotoPage.h"
#include "Text.h"

#include "document/ProjectFile.h"

namespace app {
namespace {

QStringList projectFilters()
{
    return {QString::fromUtf8("工程文件 (*.vlt)")};
}

} // namespace

ProjectCommands::ProjectCommands(Dialogs& dialogs, PhotoPage& photos, MusicPage& music)
    : dialogs_(dialogs)
    , photos_(photos)
    , music_(music)
{
}

void ProjectCommands::NewProject()
{
    photos_.changeEntries([&] {
        music_.changeEntries([&] { document::NewProject(photos_.Photos(), music_.Music()); });
    });
}

void ProjectCommands::Open()
{
    const QString chosen
        = dialogs_.openFile({QString::fromUtf8("打开工程文件"), projectFilters(), {}, {}});
    photos_.changeEntries([&] {
        music_.changeEntries([&] {
            if (!chosen.isEmpty())
                document::OpenProject(LocalPath(chosen), photos_.Photos(), music_.Music());
            else
                photos_.Photos().RewriteCountLine();
        });
    });
}

bool ProjectCommands::Save()
{
    const QString chosen = dialogs_.saveFile(
        {QString::fromUtf8("保存工程文件"), projectFilters(), {}, lastSaveName_});
    if (chosen.isEmpty())
        return false;
    lastSaveName_ = chosen;
    document::SaveProject(LocalPath(chosen), photos_.Photos(), music_.Music());
    return true;
}

} // namespace app
