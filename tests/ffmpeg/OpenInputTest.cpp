// The one opening rule for the files read through FFmpeg: regular files only, read through
// their own descriptor by the caller's demuxers alone, with bounded probing and reading.

#include "ffmpeg/OpenInput.h"
#include "ffmpeg/AvError.h"

#include "tests/support/TempDir.h"
#include "tests/support/ToneFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

using testing_helpers::TempDir;
using testing_helpers::WriteTone;

namespace {

const av::InputRules kMusic{"wav,mp3", AVMEDIA_TYPE_AUDIO, "not a sound file"};

std::string openingError(const std::string& path, const av::InputRules& rules = kMusic)
{
    try {
        av::OpenInput(path, rules);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "opened";
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(OpenInput, NamesOfAnythingButARegularFileAreRefusedAtOnce)
{
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("fifo.mp3").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.file("zero.mp3"));
    std::filesystem::create_directory(dir.file("folder.wav"));
    const std::pair<std::string, std::string> cases[] = {
        // A FIFO waited for a writer for ever; /dev/zero was read until 2 GB.
        {dir.file("fifo.mp3"), ": not a regular file"},
        {dir.file("zero.mp3"), ": not a regular file"},
        {dir.file("folder.wav"), ": not a regular file"},
        {dir.file("missing.mp3"), ": cannot open file: No such file or directory"},
        // FFmpeg's protocols: standard input and the network are file names like any other.
        {"pipe:0", ": cannot open file: No such file or directory"},
        {"http://127.0.0.1:9/m.mp3", ": cannot open file: No such file or directory"},
    };
    for (const auto& [path, reason] : cases)
        EXPECT_EQ(openingError(path), path + reason);
}

TEST(OpenInput, OnlyTheCallersDemuxersReadTheFile)
{
    TempDir dir;
    const std::string wav = dir.file("tone.mp3"); // the name does not decide
    WriteTone(wav, 1.0, false);
    av::MediaInput input = av::OpenInput(wav, kMusic);
    EXPECT_EQ(input.stream()->codecpar->sample_rate, 8000);
    EXPECT_EQ(openingError(wav, {"mp3", AVMEDIA_TYPE_AUDIO, "not a sound file"}),
              wav + ": not a sound file (Invalid argument)");

    // Playlists that would make FFmpeg open other files or addresses.
    const std::string concat = dir.write("list.mp3", "ffconcat version 1.0\nfile '" + wav + "'\n");
    const std::string hls = dir.write(
        "live.mp3", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nhttp://127.0.0.1:9/a.mp3\n");
    for (const std::string& path : {concat, hls})
        EXPECT_EQ(openingError(path).rfind(path + ": not a sound file (", 0), 0u)
            << openingError(path);
}

TEST(OpenInput, ZerosNamedMp3AreRefusedAfterABoundedRead)
{
    // FFmpeg's MP3 parser kept every byte of a 4 GB file of zeros while looking for a frame.
    TempDir dir;
    const std::string zeros = dir.file("zeros.mp3");
    dir.write("zeros.mp3", "");
    std::filesystem::resize_file(zeros, uintmax_t(1) << 32); // sparse: no disk space taken
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(openingError(zeros).rfind(zeros + ": not a sound file (", 0), 0u);
    EXPECT_LT(secondsSince(start), 5.0);
}

TEST(OpenInput, ReadingStopsAtALongStretchWithoutPackets)
{
    TempDir dir;
    const std::string mp3 = dir.file("tone.mp3");
    WriteTone(mp3, 2.0, true);
    const auto count = [](av::MediaInput& input, int& last) {
        av::PacketPtr packet = av::allocPacket();
        int packets = 0;
        while ((last = input.readPacket(packet.get())) >= 0) {
            ++packets;
            av_packet_unref(packet.get());
        }
        return packets;
    };
    av::MediaInput whole = av::OpenInput(mp3, kMusic);
    int last = 0;
    const int packets = count(whole, last);
    EXPECT_EQ(last, AVERROR_EOF);

    std::filesystem::resize_file(mp3, std::filesystem::file_size(mp3) + (uintmax_t(1) << 32));
    const auto start = std::chrono::steady_clock::now();
    av::MediaInput padded = av::OpenInput(mp3, kMusic);
    // The parser gives the last frame when the next header or the end comes: here neither.
    EXPECT_NEAR(count(padded, last), packets, 1);
    EXPECT_EQ(last, AVERROR_INVALIDDATA);
    EXPECT_LT(secondsSince(start), 5.0);
}

TEST(OpenInput, SoundOfAnImplausibleRateIsRefused)
{
    // 1 sample a second: the conversion's resampler to 48 kHz took 800 MB and 9 s.
    TempDir dir;
    const std::string wav = dir.file("slow.wav");
    WriteTone(wav, 1.0, false);
    std::fstream file(wav, std::ios::in | std::ios::out | std::ios::binary);
    std::string header(64, '\0');
    file.read(header.data(), std::streamsize(header.size()));
    const size_t fmt = header.find("fmt ");
    ASSERT_NE(fmt, std::string::npos);
    file.seekp(std::streamoff(fmt + 12));
    file.write("\x01\0\0\0", 4); // the sample rate
    file.close();
    EXPECT_EQ(openingError(wav), wav + ": unsupported variant (1 samples a second)");
}

// A WAV file whose INFO list claims 4 GB and, inside it, an entry of 2 GB.
std::string wavWithAHugeInfoEntry()
{
    const auto le32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    std::string wav = "RIFF" + le32(0) + "WAVEfmt " + le32(16);
    wav += std::string("\x01\x00\x01\x00", 4) + le32(22050) + le32(22050);
    wav += std::string("\x01\x00\x08\x00", 4);
    wav += "LIST" + le32(0xffffffffu) + "INFOISBJ" + le32(0x7ffffff0u);
    return wav + std::string(65536, '\x80');
}

TEST(OpenInput, AHeaderCannotMakeFfmpegAllocateGigabytes)
{
    // FFmpeg zeroed a 2 GB block for the entry, for up to 15 s, before it gave up.
    TempDir dir;
    const std::string wav = dir.write("list.wav", wavWithAHugeInfoEntry());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(openingError(wav).rfind(wav + ": not a sound file (", 0), 0u) << openingError(wav);
    EXPECT_LT(secondsSince(start), 2.0);
}

TEST(PlainReason, FfmpegsTextsComeAfterWhatTheyMeanToTheUser)
{
    using av::ReadStage;
    const struct {
        int code;
        ReadStage stage;
        const char* text;
    } cases[] = {
        {AVERROR_INVALIDDATA, ReadStage::Opening,
         "not a sound file (Invalid data found when processing input)"},
        {AVERROR_INVALIDDATA, ReadStage::Decoding,
         "damaged (Invalid data found when processing input)"},
        {AVERROR_STREAM_NOT_FOUND, ReadStage::Opening, "not a sound file (Stream not found)"},
        {AVERROR_EXTERNAL, ReadStage::Decoding, "damaged (Generic error in an external library)"},
        {AVERROR(EINVAL), ReadStage::Opening, "not a sound file (Invalid argument)"},
        {AVERROR(EINVAL), ReadStage::Decoding, "damaged (Invalid argument)"},
        {AVERROR_PATCHWELCOME, ReadStage::Decoding,
         "unsupported variant (Not yet implemented in FFmpeg, patches welcome)"},
        {AVERROR(ENOMEM), ReadStage::Decoding, "out of memory"},
        {-1, ReadStage::Decoding, "damaged"}, // not "Operation not permitted"
    };
    for (const auto& c : cases)
        EXPECT_EQ(av::plainReason(c.code, c.stage, "not a sound file"), c.text) << c.code;
}

} // namespace
