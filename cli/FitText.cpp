/*
 * Formats fitted sizes and rectangles as JSON arrays of decimal integers for the commands' JSON
 * output.
 */
#include "FitText.h"

namespace cli {

std::string JsonSize(const imaging::FittedSize& size)
{
    return "[" + std::to_string(size.width) + ", " + std::to_string(size.height) + "]";
}

std::string JsonRect(const effects::Rect& r)
{
    return "[" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", "
        + std::to_string(r.Right) + ", " + std::to_string(r.Bottom) + "]";
}

} // namespace cli
