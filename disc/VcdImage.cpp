/*
 * Builds a VCD or SVCD BIN/CUE image with vcdimager. The BIN goes to a temporary file beside its
 * final name and the sheet into a work folder. The sheet's FILE line is then rewritten to the
 * BIN's bare file name. The BIN is put in place first, and the sheet is replaced after it.
 */
#include "VcdImage.h"

#include "ChildProcess.h"
#include "ImageTarget.h"
#include "WorkFolder.h"

#include "base/ReadWholeFile.h"
#include "base/ReplaceFile.h"

#include <filesystem>
#include <stdexcept>

namespace disc {
namespace {

namespace fs = std::filesystem;

// The tool's sheet with its FILE line naming binName: the sheet lists one FILE, the BIN.
std::string sheetNaming(const std::string& sheet, const std::string& binName,
                        const std::string& cuePath)
{
    // For example, FILE "/x/.show.bin.tmp" BINARY becomes FILE "show.bin" BINARY. The text before
    // and after the quoted name is kept. If either marker is missing, close is npos and the sheet
    // is refused.
    const size_t open = sheet.find("FILE \"");
    const size_t close = open == std::string::npos ? open : sheet.find("\" BINARY", open + 6);
    if (close == std::string::npos)
        throw std::runtime_error(cuePath + ": vcdimager wrote a CUE sheet without its BIN file");
    return sheet.substr(0, open + 6) + binName + sheet.substr(close);
}

} // namespace

void WriteVcdImage(const std::string& mpegPath, convert::DiscFormat format,
                   const std::string& cuePath)
{
    const std::string binPath = BinPathOf(cuePath);
    const std::string binName = fs::path(binPath).filename().string();
    // The name goes inside the sheet's double quotes on one line, so a quote or a line break would
    // break the FILE line.
    if (binName.find_first_of("\"\r\n") != std::string::npos)
        throw std::runtime_error(cuePath
                                 + ": a CUE sheet cannot name a file whose name holds a quote "
                                   "or a line break");
    WorkFolder work(cuePath);
    base::ReplaceFile bin(binPath, base::TemporaryFile::Kind::Named);
    const std::string sheet = work.file("image.cue");
    // Absolute paths mean no argument starts with "-", so the tool never reads a file name as an
    // option.
    RunTool({"vcdimager",
             "vcdimager",
             {"-t", format == convert::DiscFormat::SVCD ? "svcd" : "vcd2", "-c", sheet, "-b",
              fs::absolute(bin.temporaryPath()).string(), fs::absolute(mpegPath).string()},
             {}},
            cuePath);
    const std::string text = sheetNaming(base::ReadWholeFile(sheet), binName, cuePath);
    // The BIN is committed before the sheet that names it is written.
    bin.commit();
    base::ReplaceFileContent(cuePath, text);
}

} // namespace disc
