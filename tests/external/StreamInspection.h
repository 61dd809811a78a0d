#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// What ffprobe says about one stream of a file (its keys as in ffprobe's own output, e.g.
// "codec_name", "width", "nb_read_frames", "side_data_list.side_data.0.buffer_size").
using ProbedStream = std::map<std::string, std::string>;

struct ProbedFile {
    ProbedStream video;
    ProbedStream audio;
    std::string error; // ffprobe's complaint when it could not read the file
};

// Runs ffprobe (counting the decoded frames) and picks the video and the audio stream.
ProbedFile probe(const std::string& path);

// What the video elementary stream itself says, read from its start codes.
struct VideoSyntax {
    int pictures = 0;
    std::vector<int> gopLengths; // pictures in each group, in coded order
    bool allGopsClosed = true;
    bool allGopsStartWithI = true;
    int scanOffsetPictures = 0; // pictures carrying the SVCD scan information
    int sequenceHeaders = 0;
    int64_t vbvBufferBits = 0; // from the first sequence header
    int64_t headerBitRate = 0; // bit/s, from the first sequence header
};
VideoSyntax readVideoSyntax(const std::string& path);

// The sound track decoded: its length and its loudness (RMS, 0 to 1) per window.
struct SoundTrack {
    double seconds = 0;
    double window = 0.1;
    std::vector<double> levels;
    // Loudest window between the two times.
    double peakBetween(double from, double to) const;
};
SoundTrack readSoundTrack(const std::string& path);

// Asks the disc's authoring tool to accept the file; returns its WARN and ERR lines (and a
// line for a non-zero exit), empty when it accepts the file without a remark.
std::vector<std::string> authoringComplaints(const std::string& tool, const std::string& disc,
                                             const std::string& tvSystem, const std::string& path);

} // namespace testsupport
