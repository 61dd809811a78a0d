// The boxes a HEIF file's orientation lives in: the top-level meta box (read whole), its
// primary item (pitm), the item properties (iprp: ipco lists them, ipma ties them to items),
// and for the Exif item its type (iinf) and place in the file (iloc).

#include "HeifOrientation.h"

#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

namespace imaging {
namespace {

using Bytes = std::span<const uint8_t>;

// Boxes looked at before giving up, at the top level and inside a box.
constexpr int kMaxBoxes = 4096;
// A meta box larger than this is not read: real ones hold a few kB (a few hundred kB with
// many tiles).
constexpr uint64_t kMaxMetaBytes = 16 << 20;

// Big-endian fields read in order; a read past the end leaves ok false and gives 0.
struct Cursor {
    Bytes bytes;
    size_t at = 0;
    bool ok = true;

    uint64_t read(size_t count)
    {
        if (!ok || count > bytes.size() - at) {
            ok = false;
            return 0;
        }
        uint64_t value = 0;
        for (size_t i = 0; i < count; ++i)
            value = value << 8 | bytes[at + i];
        at += count;
        return value;
    }
    void skip(size_t count)
    {
        if (!ok || count > bytes.size() - at)
            ok = false;
        else
            at += count;
    }
    Bytes rest() const { return ok ? bytes.subspan(at) : Bytes(); }
};

struct Box {
    std::string_view type;
    Bytes body;
};

// The boxes laid one after another in bytes; stops at the first one that does not fit.
std::vector<Box> childBoxes(Bytes bytes)
{
    std::vector<Box> boxes;
    size_t at = 0;
    while (at + 8 <= bytes.size() && boxes.size() < size_t(kMaxBoxes)) {
        Cursor c{bytes.subspan(at)};
        uint64_t size = c.read(4);
        const std::string_view type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        c.skip(4);
        if (size == 1)
            size = c.read(8);
        else if (size == 0)
            size = bytes.size() - at;
        if (!c.ok || size < c.at || size > bytes.size() - at)
            break;
        boxes.push_back({type, bytes.subspan(at + c.at, size - c.at)});
        at += size;
    }
    return boxes;
}

std::optional<Box> findBox(const std::vector<Box>& boxes, std::string_view type)
{
    for (const Box& box : boxes)
        if (box.type == type)
            return box;
    return std::nullopt;
}

// A full box's version (its flags are not needed here); the cursor is left after them.
int fullBoxVersion(Cursor& c)
{
    const int version = int(c.read(1));
    c.skip(3);
    return version;
}

// The meta box at the top level of the file, its body after version and flags.
std::optional<std::vector<uint8_t>> readMeta(const ReadBytesAt& read)
{
    uint64_t at = 0;
    for (int step = 0; step < kMaxBoxes; ++step) {
        std::array<uint8_t, 16> head;
        if (!read(at, 8, head.data()))
            return std::nullopt;
        Cursor c{head};
        uint64_t size = c.read(4), headBytes = 8;
        const bool meta = std::memcmp(head.data() + 4, "meta", 4) == 0;
        if (size == 1) {
            if (!read(at + 8, 8, head.data() + 8))
                return std::nullopt;
            c.skip(4);
            size = c.read(8);
            headBytes = 16;
        }
        if (meta) {
            if (size == 0 || size < headBytes + 4 || size - headBytes > kMaxMetaBytes)
                return std::nullopt;
            std::vector<uint8_t> body(size - headBytes - 4);
            if (!read(at + headBytes + 4, body.size(), body.data()))
                return std::nullopt;
            return body;
        }
        if (size < headBytes) // 0: the box runs to the end of the file, no meta after it
            return std::nullopt;
        at += size;
    }
    return std::nullopt;
}

uint32_t primaryItem(const std::vector<Box>& meta)
{
    const std::optional<Box> pitm = findBox(meta, "pitm");
    if (!pitm)
        return 0;
    Cursor c{pitm->body};
    const int version = fullBoxVersion(c);
    return uint32_t(c.read(version == 0 ? 2 : 4));
}

// The irot and imir properties of the item, in the order of its associations.
std::vector<HeifTransform> itemTransforms(const std::vector<Box>& meta, uint32_t item)
{
    std::vector<HeifTransform> steps;
    const std::optional<Box> iprp = findBox(meta, "iprp");
    if (!iprp)
        return steps;
    const std::vector<Box> boxes = childBoxes(iprp->body);
    const std::optional<Box> ipco = findBox(boxes, "ipco");
    const std::optional<Box> ipma = findBox(boxes, "ipma");
    if (!ipco || !ipma)
        return steps;
    const std::vector<Box> properties = childBoxes(ipco->body);
    Cursor c{ipma->body};
    const int version = fullBoxVersion(c);
    const bool wideIndex = (ipma->body.size() >= 4 && (ipma->body[3] & 1) != 0);
    const uint64_t entries = c.read(4);
    for (uint64_t e = 0; e < entries && c.ok; ++e) {
        const uint64_t id = c.read(version < 1 ? 2 : 4);
        const uint64_t count = c.read(1);
        for (uint64_t a = 0; a < count && c.ok; ++a) {
            const uint64_t index = wideIndex ? c.read(2) & 0x7fff : c.read(1) & 0x7f;
            if (id != item || index == 0 || index > properties.size())
                continue;
            const Box& property = properties[index - 1];
            if (property.body.empty())
                continue;
            if (property.type == "irot")
                steps.push_back({HeifTransform::Kind::Rotate, property.body[0] & 3});
            else if (property.type == "imir")
                steps.push_back({HeifTransform::Kind::Mirror, property.body[0] & 1});
        }
        if (id == item)
            break;
    }
    return steps;
}

// The first item of type Exif.
std::optional<uint32_t> exifItem(const std::vector<Box>& meta)
{
    const std::optional<Box> iinf = findBox(meta, "iinf");
    if (!iinf)
        return std::nullopt;
    Cursor c{iinf->body};
    const int version = fullBoxVersion(c);
    c.skip(version == 0 ? 2 : 4);
    for (const Box& infe : childBoxes(c.rest())) {
        Cursor e{infe.body};
        const int infeVersion = fullBoxVersion(e);
        if (infe.type != "infe" || infeVersion < 2)
            continue;
        const uint32_t id = uint32_t(e.read(infeVersion == 2 ? 2 : 4));
        e.skip(2); // protection index
        if (e.ok && e.rest().size() >= 4 && std::memcmp(e.rest().data(), "Exif", 4) == 0)
            return id;
    }
    return std::nullopt;
}

struct Extent {
    uint64_t offset = 0;
    uint64_t length = 0;
};

// Where the item's bytes are in the file: its first extent, when they are stored by offset.
std::optional<Extent> itemExtent(const std::vector<Box>& meta, uint32_t item)
{
    const std::optional<Box> iloc = findBox(meta, "iloc");
    if (!iloc)
        return std::nullopt;
    Cursor c{iloc->body};
    const int version = fullBoxVersion(c);
    const uint64_t sizes = c.read(1), moreSizes = c.read(1);
    const size_t offsetSize = sizes >> 4, lengthSize = sizes & 15, baseSize = moreSizes >> 4;
    const size_t indexSize = version >= 1 ? moreSizes & 15 : 0;
    const uint64_t items = c.read(version < 2 ? 2 : 4);
    for (uint64_t i = 0; i < items && c.ok; ++i) {
        const uint64_t id = c.read(version < 2 ? 2 : 4);
        const uint64_t method = version >= 1 ? c.read(2) & 15 : 0;
        c.skip(2); // data reference index
        const uint64_t base = c.read(baseSize);
        const uint64_t extents = c.read(2);
        std::optional<Extent> first;
        for (uint64_t x = 0; x < extents && c.ok; ++x) {
            c.skip(indexSize);
            const Extent extent{base + c.read(offsetSize), c.read(lengthSize)};
            if (x == 0)
                first = extent;
        }
        if (c.ok && id == item)
            return method == 0 && first && first->length > 4 ? first : std::nullopt;
    }
    return std::nullopt;
}

// The orientation tag of the Exif item: 4 bytes giving where its TIFF structure starts after
// them, then the structure, read no further than the item goes.
int exifItemOrientation(const std::vector<Box>& meta, const ReadBytesAt& read)
{
    const std::optional<uint32_t> item = exifItem(meta);
    const std::optional<Extent> extent = item ? itemExtent(meta, *item) : std::nullopt;
    uint8_t skip[4];
    if (!extent || !read(extent->offset, 4, skip))
        return 0;
    const uint64_t start = 4 + (uint64_t(skip[0]) << 24 | skip[1] << 16 | skip[2] << 8 | skip[3]);
    if (start >= extent->length)
        return 0;
    const uint64_t length = extent->length - start, base = extent->offset + start;
    return TiffStructureOrientation([&](uint64_t offset, size_t count, uint8_t* out) {
        return offset <= length && count <= length - offset && read(base + offset, count, out);
    });
}

} // namespace

int OrientationOfTransforms(const std::vector<HeifTransform>& steps)
{
    // Each step as a matrix on (x, y), y down: shown = M * stored.
    using Matrix = std::array<int, 4>; // a b / c d
    Matrix m{1, 0, 0, 1};
    for (const HeifTransform& step : steps) {
        Matrix s{1, 0, 0, 1};
        if (step.kind == HeifTransform::Kind::Mirror)
            s = step.value == 0 ? Matrix{1, 0, 0, -1} : Matrix{-1, 0, 0, 1};
        else
            for (int turn = 0; turn < (step.value & 3); ++turn) // (x, y) -> (y, -x)
                s = Matrix{s[2], s[3], -s[0], -s[1]};
        m = Matrix{s[0] * m[0] + s[1] * m[2], s[0] * m[1] + s[1] * m[3], s[2] * m[0] + s[3] * m[2],
                   s[2] * m[1] + s[3] * m[3]};
    }
    // The EXIF orientations as the same matrices, 1 to 8.
    static constexpr Matrix kExif[8] = {
        {1, 0, 0, 1}, {-1, 0, 0, 1}, {-1, 0, 0, -1}, {1, 0, 0, -1},
        {0, 1, 1, 0}, {0, -1, 1, 0}, {0, -1, -1, 0}, {0, 1, -1, 0},
    };
    for (int i = 0; i < 8; ++i)
        if (kExif[i] == m)
            return i + 1;
    return 0;
}

int HeifOrientation(const ReadBytesAt& read)
{
    const std::optional<std::vector<uint8_t>> metaBody = readMeta(read);
    if (!metaBody)
        return 0;
    const std::vector<Box> meta = childBoxes(*metaBody);
    const uint32_t primary = primaryItem(meta);
    const std::vector<HeifTransform> steps = itemTransforms(meta, primary);
    if (!steps.empty())
        return OrientationOfTransforms(steps);
    return exifItemOrientation(meta, read);
}

} // namespace imaging
