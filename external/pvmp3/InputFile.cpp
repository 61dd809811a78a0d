#include "InputFile.h"

#include "ffmpeg/AvError.h"

#include <filesystem>
#include <stdexcept>

namespace pvmp3 {

namespace {

struct DictionaryDeleter {
    void operator()(AVDictionary* d) const { av_dict_free(&d); }
};

AVFormatContext* openFormat(const std::string& path)
{
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "wav,mp3", 0);

    AVFormatContext* format = nullptr;
    // The "file:" prefix keeps a colon in the path from selecting another protocol. The
    // call replaces options with the entries it did not use; on failure it frees the
    // context and leaves format null.
    const std::string url = "file:" + path;
    const int result = avformat_open_input(&format, url.c_str(), nullptr, &options);
    std::unique_ptr<AVDictionary, DictionaryDeleter> unused(options);
    av::check(result, path);
    return format;
}

} // namespace

InputFile openInputFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw std::runtime_error(path + ": not a file");

    InputFile input;
    input.format.reset(openFormat(path));
    av::check(avformat_find_stream_info(input.format.get(), nullptr), path);
    const int index
        = av_find_best_stream(input.format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    av::check(index, path + ": finding the audio stream");
    input.stream = input.format->streams[index];
    return input;
}

} // namespace pvmp3
