// The effect commands: list the table, draw one stage, and draw contact sheets of all.

#include "Args.h"
#include "Commands.h"
#include "Messages.h"
#include "Overwrite.h"
#include "StandardOutput.h"
#include "TestPictures.h"

#include "effects/EffectTable.h"
#include "effects/Random.h"
#include "effects/StretchCopy.h"
#include "imaging/PngFile.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace cli {
namespace {

using effects::EffectTable;
using effects::FrameBitmap;
using effects::Rect;

// "expand-from-right" from "Expand from right": lower case, words joined by dashes.
std::string slug(const std::string& name)
{
    // The cast to uint8_t keeps bytes above 0x7F valid for isalnum and tolower. Each run of other
    // characters becomes a single dash, and none is added at the start. Example: "Wipe (fast)"
    // becomes "wipe-fast-" here, and the loop below trims it to "wipe-fast".
    std::string out;
    for (char c : name) {
        if (std::isalnum(uint8_t(c)))
            out += char(std::tolower(uint8_t(c)));
        else if (!out.empty() && out.back() != '-')
            out += '-';
    }
    while (!out.empty() && out.back() == '-')
        out.pop_back();
    return out;
}

void parseSize(const std::string& text, int& width, int& height)
{
    // Splits at the first 'x', so "240x180" gives 240 and 180, each of which must lie from 1 to
    // 4096. "240" alone has no 'x' and is a usage error.
    auto x = text.find('x');
    if (x == std::string::npos)
        throw UsageError("--size must look like 240x180, not \"" + text + "\"");
    width = parseInt(text.substr(0, x), "--size width", 1, 4096);
    height = parseInt(text.substr(x + 1), "--size height", 1, 4096);
}

} // namespace

int EffectsCommand(const Args&)
{
    // Lists the numbers 1 to the table's size, the same range EffectCommand accepts as an effect
    // number.
    for (int i = 1; i <= EffectTable.size(); ++i)
        std::printf("%d\t%s\n", i, EffectTable[i].Name);
    return 0;
}

int EffectCommand(const Args& a)
{
    if (a.positional().size() != 1)
        throw UsageError("give exactly one effect number");
    int index = parseInt(a.positional()[0], "effect number", 1, EffectTable.size());
    // --progress is required and must lie from 0 to 100. --step defaults to 10 and must lie from 1
    // to 100.
    int progress = parseInt(a.required("--progress"), "--progress", 0, 100);
    int step = a.intValue("--step", 10, 1, 100);
    std::string from = a.required("--from"), to = a.required("--to"), out = a.required("-o");
    // The output checks come before the pictures are read, so a refused output costs no decoding.
    RefuseTerminalOutput(out);
    std::optional<std::string> seed = a.value("--seed");
    const uint32_t seedValue = seed ? parseSeed(*seed) : 0;
    CheckOverwrite(out, a);

    FrameBitmap display = imaging::ReadPng(from);
    FrameBitmap image = imaging::ReadPng(to);
    // The effect draws the incoming picture over the outgoing one in place, so both must have the
    // same size.
    if (display.width() != image.width() || display.height() != image.height())
        throw std::runtime_error(to + ": picture is " + std::to_string(image.width()) + " x "
                                 + std::to_string(image.height()) + ", but " + from + " is "
                                 + std::to_string(display.width()) + " x "
                                 + std::to_string(display.height()));
    // RandSeed changes only when --seed is given; otherwise the random effects start from whatever
    // value it already holds.
    if (seed)
        effects::RandSeed = seedValue;
    Rect r{0, 0, display.width(), display.height()};
    // Proc draws into display, which becomes the picture that is saved.
    EffectTable[index].Proc(display, image, r, step, progress);
    imaging::WritePng(display, out);
    return 0;
}

int GalleryCommand(const Args& a)
{
    std::string dir = a.required("-o");
    int w = 240, h = 180;
    if (auto size = a.value("--size"))
        parseSize(*size, w, h);

    // The error_code form turns a failure into an error naming the folder. A folder that already
    // exists is not an error.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        throw std::runtime_error(dir + ": cannot create folder: " + ec.message());

    const FrameBitmap from = OutgoingTestPicture(w, h);
    const FrameBitmap to = IncomingTestPicture(w, h);
    // Ten stages on a 5 by 2 grid with 4-pixel gaps. At the default 240 x 180 a sheet is 5 * 240 +
    // 6 * 4 = 1224 by 2 * 180 + 3 * 4 = 372 pixels.
    const int columns = 5, rows = 2, gap = 4;
    const Rect r{0, 0, w, h};
    for (int index = 1; index <= EffectTable.size(); ++index) {
        FrameBitmap sheet(columns * w + (columns + 1) * gap, rows * h + (rows + 1) * gap,
                          effects::Bgr(64, 64, 64));
        effects::RandSeed = uint32_t(index); // the random effects look the same every run
        for (int stage = 0; stage < columns * rows; ++stage) {
            // Each stage starts from the outgoing picture, as the preview animation does.
            FrameBitmap display = from;
            // Stages 0 to 9 draw progress 10 to 100 with step 10, so the last cell shows the
            // finished effect.
            EffectTable[index].Proc(display, to, r, 10, (stage + 1) * 10);
            // Example at 240 x 180: stage 7 is column 2, row 1, giving left 4 + 2 * 244 = 492 and
            // top 4 + 184 = 188.
            int left = gap + (stage % columns) * (w + gap),
                top = gap + (stage / columns) * (h + gap);
            effects::StretchCopy(sheet, Rect{left, top, left + w, top + h}, display, r);
        }
        char name[16];
        // The zero-padded number, such as "007-", keeps the files in table order when sorted by
        // name.
        std::snprintf(name, sizeof name, "%03d-", index);
        std::string path = dir + "/" + name + slug(EffectTable[index].Name) + ".png";
        imaging::WritePng(sheet, path);
    }
    std::fprintf(Messages(), "%d contact sheets written to %s\n", EffectTable.size(), dir.c_str());
    return 0;
}

} // namespace cli
