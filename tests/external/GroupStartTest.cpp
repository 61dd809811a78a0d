// A frame source can open a group of pictures on a given frame (a photo's first frame, where a
// DVD chapter starts): on an SVCD and a DVD that frame is the I-frame of a closed group, the
// groups between run as long as the disc allows; a Video CD keeps its fixed groups.

#include "TestSlideshow.h"
#include "TestSupport.h"

#include "StreamInspection.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

struct GroupCase {
    std::string profile;
    std::vector<int> starts; // frames the source opens a group on
};

void PrintTo(const GroupCase& c, std::ostream* out)
{
    *out << c.profile;
}

// The group lengths expected: a group ends at the disc's longest length or where the next
// requested one starts, whichever comes first.
std::vector<int> expectedGroups(int frames, int longest, const std::vector<int>& starts)
{
    std::vector<int> lengths;
    int begin = 0;
    while (begin < frames) {
        int end = std::min(begin + longest, frames);
        for (const int s : starts)
            if (s > begin && s < end)
                end = s;
        lengths.push_back(end - begin);
        begin = end;
    }
    return lengths;
}

class GroupStart : public ::testing::TestWithParam<GroupCase> { };

TEST_P(GroupStart, RequestedFramesOpenClosedGroups)
{
    const GroupCase& c = GetParam();
    const Profile& p = profileNamed(c.profile);
    TempDir dir;
    Slideshow show(p);
    show.frames = 70;
    show.groupStarts = c.starts;
    ASSERT_EQ(show.convert(dir.file("groups.mpg"), true), MclResult::Finished);
    const VideoSyntax syntax = readVideoSyntax(dir.file("groups.mpg"));
    EXPECT_EQ(syntax.pictures, show.frames);
    EXPECT_TRUE(syntax.allGopsClosed);
    EXPECT_TRUE(syntax.allGopsStartWithI);
    const std::vector<int> wanted
        = expectedGroups(show.frames, p.gopLength, p.disc == "VCD" ? std::vector<int>{} : c.starts);
    EXPECT_EQ(syntax.gopLengths, wanted);
}

INSTANTIATE_TEST_SUITE_P(Discs, GroupStart,
                         ::testing::Values(GroupCase{"DVD-NTSC", {5, 6, 40}},
                                           GroupCase{"DVD-PAL", {1, 17, 33, 69}},
                                           GroupCase{"SVCD-NTSC", {18, 30}},
                                           GroupCase{"SVCD-PAL", {}},
                                           GroupCase{"VCD-NTSC", {5, 40}}),
                         [](const auto& test) {
                             std::string name = test.param.profile;
                             name.erase(name.find('-'), 1);
                             return name;
                         });

} // namespace
