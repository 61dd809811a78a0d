#pragma once

namespace av {

// Keeps FFmpeg's own log lines ("[mjpeg @ 0x55...] huffman table decode error") off the
// terminal: they name no file and say nothing a user can act on. Failures reach the user as
// exceptions naming the file and a plain reason instead (see checkFile). The program's
// entry points call this first; the readers of music and photo files call it too, so that a
// library user (a test, a benchmark) gets the same quiet. Calling it again does nothing more.
void KeepQuiet();

} // namespace av
