#pragma once

#include "ConversionJob.h"

namespace convert {

// Fills the encoder's name list with one entry per music file, "path;", in list order.
void FillMusicNames(MclList* names, const std::vector<std::string>& musicPaths);

// The audio source: hands over the music files one after the other and cuts the one that
// reaches past the planned play time; finishes when the list or the play time runs out.
// durationSeconds gives a file's play length in whole seconds (0 when unreadable).
void NextAudioFile(ConversionJob& job, MclSource* source, int index,
                   int32_t (*durationSeconds)(const std::string& path));

} // namespace convert
