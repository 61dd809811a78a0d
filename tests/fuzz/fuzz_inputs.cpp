// fuzz_inputs: runs files through the program's readers, one reader per file chosen by its
// extension, for tests/fuzz/fuzz.sh, which runs it under a time and a memory limit.
//   photos (.jpg .jpeg .jpe .gif .bmp .png .tif .tiff .heic .heif .webp): the orientation
//     reader of the add command, ReadPhoto for the preview (no fit target), then ReadPhoto
//     fitted to a DVD frame and ScaleToFit;
//   music (.mp3 .wav): the music length reader, then the conversion's music reader
//     decoding up to 5 seconds;
//   projects (.vlt): the document's OpenProject, lists and output settings.
// Prints one line per file: "ok <path> ..." or "refused <path>: <message>". Exits 0 when
// every file was read or refused with a message, 3 when memory ran out, 2 on bad usage; a
// crash ends it by a signal.

#include "base/PathText.h"
#include "document/MusicList.h"
#include "document/PhotoList.h"
#include "document/ProjectFile.h"
#include "external/AudioReader.h"
#include "external/pvmp3/MusicInfo.h"
#include "imaging/ExifOrientation.h"
#include "imaging/LoadPhoto.h"
#include "imaging/ScaleToFit.h"

#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// ".MP3" and ".mp3" alike.
std::string extensionOf(const std::string& path)
{
    return base::UpperAscii(base::FileExtension(path));
}

std::string readPhoto(const std::string& path)
{
    // First, as adding the photo reads it before anything decodes the picture.
    const std::string rotation = imaging::ExifRotationText(path);
    std::printf("exif %s '%s'\n", path.c_str(), rotation.c_str());
    const imaging::Photo preview = imaging::ReadPhoto(path);
    const imaging::Photo fitted = imaging::ReadPhoto(path, imaging::FitTarget{720, 576});
    effects::FrameBitmap frame;
    imaging::ScaleToFit(fitted, frame, 720, 576);
    return std::to_string(preview.width()) + "x" + std::to_string(preview.height()) + " fitted "
        + std::to_string(frame.width()) + "x" + std::to_string(frame.height());
}

std::string readMusic(const std::string& path)
{
    std::string result;
    try {
        result = std::to_string(pvmp3::readMusicInfo(path).seconds) + " s";
    } catch (const std::runtime_error& e) {
        result = std::string("length refused (") + e.what() + ")";
    }
    const mcl::AudioFormat target{48000, 2, AV_SAMPLE_FMT_FLTP};
    std::vector<std::string> warnings;
    mcl::AudioReader reader(path, target, 0.0, 5.0, warnings);
    av::AudioFifoPtr queue(av_audio_fifo_alloc(target.sampleFormat, target.channels, 4096));
    if (!queue)
        throw std::bad_alloc();
    while (reader.readInto(queue.get()) > 0)
        av_audio_fifo_drain(queue.get(), av_audio_fifo_size(queue.get()));
    return result + ", decoded " + std::to_string(reader.secondsGiven()) + " s, "
        + std::to_string(warnings.size()) + " warnings";
}

std::string readProject(const std::string& path)
{
    document::Slideshow show;
    const document::OutputSectionRead read = document::OpenProject(path, show);
    return std::to_string(show.Photos.Count()) + " photos, " + std::to_string(show.Music.Count())
        + " music files, " + std::to_string(read.Problems.size()) + " bad settings";
}

std::string readFile(const std::string& path)
{
    const std::string extension = extensionOf(path);
    if (extension == ".MP3" || extension == ".WAV")
        return readMusic(path);
    if (extension == ".VLT")
        return readProject(path);
    return readPhoto(path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_inputs FILE...\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        try {
            std::printf("ok %s %s\n", path.c_str(), readFile(path).c_str());
        } catch (const std::bad_alloc&) {
            std::printf("out of memory %s\n", path.c_str());
            return 3;
        } catch (const std::exception& e) {
            std::printf("refused %s\n", e.what());
        }
        std::fflush(stdout);
    }
    return 0;
}
