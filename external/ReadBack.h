#pragma once

extern "C" {
#include <libavformat/avformat.h>
}

namespace mcl {

// Lets a muxer read back the file it is writing. The MP4 muxer moves its index in front of the
// media data when it finishes: it opens its output again for reading, by name. The output here
// is a descriptor (often an unnamed temporary file), so the opening is answered with a reader
// of that descriptor at its own position (pread), which leaves the writer's position alone.
class ReadBack {
public:
    ReadBack() = default;
    ReadBack(const ReadBack&) = delete;
    ReadBack& operator=(const ReadBack&) = delete;

    // Answers context's requests to open its output for reading with readers of fd; any other
    // open is refused. The context must not outlive this object.
    void install(AVFormatContext* context, int fd);

private:
    static int open(AVFormatContext* s, AVIOContext** pb, const char* url, int flags,
                    AVDictionary** options);
    static int close(AVFormatContext* s, AVIOContext* pb);

    int fd_ = -1;
};

} // namespace mcl
