#pragma once

#include <string>

struct MclImage;

// The answer to one request of a source callback. The encoder makes a fresh one for every
// request and reads it when the callback returns.
struct MclSource {
    // Video requests.
    const MclImage* image = nullptr;
    bool skip = false;
    bool groupStart = false;
    // Both kinds.
    bool finished = false;
    // Audio requests.
    std::string file;
    double startTime = 0.0;
    double lenTime = -1.0; // negative: to the end of the file
    double fadeOutTime = 0.0; // seconds of fade-out before the item stops; 0: none
};
