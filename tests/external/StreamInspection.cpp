/*
 * Helpers the tests use to look inside a finished file. probe runs ffprobe and keeps the first
 * video and the first audio stream's fields as text. readVideoSyntax takes the raw video stream
 * through libavformat and walks its MPEG start codes to count headers, groups and pictures.
 * readSoundTrack decodes the audio stream that libavformat picks into per-window RMS levels, which
 * peakBetween searches. authoringComplaints runs dvdauthor or vcdimager on the file and collects
 * their warning and error lines.
 */
#include "StreamInspection.h"

#include "TestSupport.h"
#include "ffmpeg/AvError.h"
#include "ffmpeg/AvPtr.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace {

// ffprobe's flat output: streams.stream.1.codec_name="mpeg2video".
std::map<int, ProbedStream> parseFlat(const std::string& text)
{
    std::map<int, ProbedStream> streams;
    std::istringstream lines(text);
    const std::string prefix = "streams.stream.";
    for (std::string line; std::getline(lines, line);) {
        // rfind from position 0 is a starts-with test, so lines outside the stream section are
        // skipped.
        if (line.rfind(prefix, 0) != 0)
            continue;
        const auto dot = line.find('.', prefix.size());
        const auto equals = line.find('=', dot);
        if (dot == std::string::npos || equals == std::string::npos)
            continue;
        // For streams.stream.1.codec_name="mpeg2video", the text between the prefix and the next
        // dot gives index 1, the key is codec_name and the value is mpeg2video once the quotes are
        // stripped.
        const int index = std::stoi(line.substr(prefix.size(), dot - prefix.size()));
        std::string value = line.substr(equals + 1);
        if (value.size() >= 2 && value.front() == '"')
            value = value.substr(1, value.size() - 2);
        streams[index][line.substr(dot + 1, equals - dot - 1)] = value;
    }
    return streams;
}

// Every payload byte of the file's first stream of the given type, in order.
std::string streamBytes(const std::string& path, AVMediaType type)
{
    AVFormatContext* raw = nullptr;
    av::check(avformat_open_input(&raw, path.c_str(), nullptr, nullptr), path);
    av::InputFormatPtr input(raw);
    av::check(avformat_find_stream_info(input.get(), nullptr), path);
    // The stream picked by av_find_best_stream; the result of av::check is used as the stream's
    // index.
    const int index
        = av::check(av_find_best_stream(input.get(), type, -1, -1, nullptr, 0), path + ": stream");
    std::string bytes;
    av::PacketPtr packet = av::allocPacket();
    // Every packet is read and unreferenced, but only the chosen stream's payload is kept, so the
    // result is the stream's bytes without the container's framing.
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == index)
            bytes.append(reinterpret_cast<const char*>(packet->data),
                         static_cast<size_t>(packet->size));
        av_packet_unref(packet.get());
    }
    return bytes;
}

void addSamples(const AVFrame* f, std::vector<double>& squares, int64_t& count, int windowSize)
{
    // One value per sample is added: the mean square over all channels. Each value goes into
    // window count / windowSize. For example, with 480 samples a window, sample 1000 lands in
    // window 2.
    const int channels = f->ch_layout.nb_channels;
    const auto format = static_cast<AVSampleFormat>(f->format);
    const bool planar = av_sample_fmt_is_planar(format);
    for (int i = 0; i < f->nb_samples; ++i, ++count) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) {
            const uint8_t* base = f->extended_data[planar ? c : 0];
            const int at = planar ? i : i * channels + c;
            double v = 0;
            // The packed form of the format stands for its planar form too, so one switch reads
            // both layouts, with the planar/packed difference handled through base and at above.
            // Any format other than 16-bit, 32-bit or float throws.
            switch (av_get_packed_sample_fmt(format)) {
            case AV_SAMPLE_FMT_S16:
                v = reinterpret_cast<const int16_t*>(base)[at] / 32768.0;
                break;
            case AV_SAMPLE_FMT_S32:
                v = reinterpret_cast<const int32_t*>(base)[at] / 2147483648.0;
                break;
            case AV_SAMPLE_FMT_FLT:
                v = reinterpret_cast<const float*>(base)[at];
                break;
            default:
                throw std::runtime_error("unexpected sample format");
            }
            sum += v * v;
        }
        const auto window = static_cast<size_t>(count / windowSize);
        if (squares.size() <= window)
            squares.resize(window + 1, 0.0);
        squares[window] += sum / channels;
    }
}

} // namespace

ProbedFile probe(const std::string& path)
{
    ProbedFile file;
    const CommandResult result
        = runCommand("ffprobe -v error -count_frames -show_streams -of flat " + shellQuote(path));
    if (result.exitCode != 0) {
        file.error = result.output;
        return file;
    }
    // parseFlat returns a map ordered by index, so the lowest-numbered video and audio streams are
    // the ones kept. On an ffprobe failure the streams stay empty and error holds ffprobe's
    // output.
    for (auto& [index, stream] : parseFlat(result.output)) {
        if (stream["codec_type"] == "video" && file.video.empty())
            file.video = stream;
        if (stream["codec_type"] == "audio" && file.audio.empty())
            file.audio = stream;
    }
    return file;
}

VideoSyntax readVideoSyntax(const std::string& path)
{
    const std::string es = streamBytes(path, AVMEDIA_TYPE_VIDEO);
    VideoSyntax syntax;
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(es[i]); };
    bool expectI = false;
    // The bound i + 12 < size keeps byte(i + 11), the furthest byte a sequence header reads,
    // inside the stream.
    for (size_t i = 0; i + 12 < es.size(); ++i) {
        if (byte(i) != 0 || byte(i + 1) != 0 || byte(i + 2) != 1)
            continue;
        const uint8_t code = byte(i + 3);
        // Only the first sequence header's bit rate and buffer size are read; later headers are
        // only counted.
        if (code == 0xB3 && syntax.sequenceHeaders++ == 0) {
            // sequence header: size (24 bits), aspect and rate codes (8), bit rate in units of
            // 400 bit/s (18), marker (1), VBV size in units of 16384 bits (10)
            syntax.headerBitRate
                = 400LL * ((byte(i + 8) << 10) | (byte(i + 9) << 2) | (byte(i + 10) >> 6));
            // The 10-bit buffer size is the low 5 bits of byte i + 10 followed by the top 5 bits
            // of byte i + 11; for example, 112 units give 1835008 bits. In the same way, an 18-bit
            // rate value of 6250 on the line above gives 2500000 bit/s.
            syntax.vbvBufferBits = 16384LL * (((byte(i + 10) & 0x1F) << 5) | (byte(i + 11) >> 3));
        } else if (code
                   == 0xB8) { // group of pictures: time code (25 bits), closed_gop, broken_link
            syntax.gopLengths.push_back(0);
            // Bit 0x40 of byte i + 7 is the closed_gop flag that follows the 25-bit time code; one
            // open group makes the result false.
            syntax.allGopsClosed = syntax.allGopsClosed && (byte(i + 7) & 0x40);
            expectI = true;
        } else if (code == 0x00) { // picture: temporal reference (10 bits), coding type (3)
            ++syntax.pictures;
            // Pictures before the first group header are counted in pictures but in no group's
            // length.
            if (!syntax.gopLengths.empty())
                ++syntax.gopLengths.back();
            // Coding type 1 is an I-picture. Only the first picture after each group header is
            // checked, because expectI is cleared right after it.
            const int type = (byte(i + 5) >> 3) & 7;
            if (expectI && type != 1)
                syntax.allGopsStartWithI = false;
            expectI = false;
        } else if (code == 0xB2 && byte(i + 4) == 0x10 && byte(i + 5) == 0x0E) {
            ++syntax.scanOffsetPictures;
        }
    }
    return syntax;
}

double SoundTrack::peakBetween(double from, double to) const
{
    double peak = 0;
    for (size_t w = 0; w < levels.size(); ++w) {
        const double start = double(w) * window;
        // Only windows that lie wholly inside [from, to] count, with 1e-9 of slack for rounding. A
        // range shorter than one window returns 0.
        if (start >= from - 1e-9 && start + window <= to + 1e-9)
            peak = std::max(peak, levels[w]);
    }
    return peak;
}

SoundTrack readSoundTrack(const std::string& path)
{
    AVFormatContext* raw = nullptr;
    av::check(avformat_open_input(&raw, path.c_str(), nullptr, nullptr), path);
    av::InputFormatPtr input(raw);
    av::check(avformat_find_stream_info(input.get(), nullptr), path);
    const AVCodec* codec = nullptr;
    const int index
        = av::check(av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0), path);
    av::CodecContextPtr decoder(avcodec_alloc_context3(codec));
    av::check(avcodec_parameters_to_context(decoder.get(), input->streams[index]->codecpar), path);
    av::check(avcodec_open2(decoder.get(), codec, nullptr), path);
    SoundTrack track;
    // Samples per level window at the decoder's own rate.
    const int windowSize = static_cast<int>(decoder->sample_rate * track.window);
    std::vector<double> squares;
    int64_t count = 0;
    av::PacketPtr packet = av::allocPacket();
    av::FramePtr frame = av::allocFrame();
    auto drain = [&] {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            addSamples(frame.get(), squares, count, windowSize);
            av_frame_unref(frame.get());
        }
    };
    // After each packet is sent, every frame the decoder has ready is taken out; the null packet
    // afterwards flushes the frames it still holds.
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == index)
            avcodec_send_packet(decoder.get(), packet.get());
        av_packet_unref(packet.get());
        drain();
    }
    avcodec_send_packet(decoder.get(), nullptr);
    drain();
    // The length comes from the samples decoded, not from the container's stated duration.
    track.seconds = double(count) / decoder->sample_rate;
    for (double s : squares)
        track.levels.push_back(std::sqrt(s / windowSize));
    return track;
}

std::vector<std::string> authoringComplaints(const std::string& tool, const std::string& disc,
                                             const std::string& tvSystem, const std::string& path)
{
    TempDir work;
    std::vector<std::string> commands;
    if (tool == "dvdauthor") {
        const std::string env = "VIDEO_FORMAT=" + tvSystem + " ";
        const std::string out = shellQuote(work.file("dvd"));
        // dvdauthor runs twice with VIDEO_FORMAT set to the TV system: first to add the file as a
        // title, then with -T to write the table of contents into the same output folder.
        commands = {env + "dvdauthor -o " + out + " -t " + shellQuote(path),
                    env + "dvdauthor -o " + out + " -T"};
    } else {
        // vcdimager runs inside the scratch folder, so the disc image it writes lands there; the
        // disc name chooses the vcd2 or svcd type.
        commands = {"cd " + shellQuote(work.path()) + " && vcdimager -t "
                    + (disc == "VCD" ? "vcd2" : "svcd") + " " + shellQuote(path)};
    }
    std::vector<std::string> complaints;
    for (const auto& command : commands) {
        const CommandResult result = runCommand(command);
        // Any output line holding WARN or ERR counts as a complaint, and so does a non-zero exit.
        // An empty result means every command ran without either.
        for (auto& line : linesContaining(result.output, {"WARN", "ERR"}))
            complaints.push_back(line);
        if (result.exitCode != 0)
            complaints.push_back(command + " exited with " + std::to_string(result.exitCode));
    }
    return complaints;
}

} // namespace testsupport
