/*
 * Copies a slideshow into a conversion input. Photo paths and rotation texts go into two parallel
 * vectors, so index i of each describes the same photo; then come the music paths and the output
 * settings.
 */
#include "Slideshow.h"

namespace document {

convert::ConversionInput ConversionInputOf(const Slideshow& show)
{
    convert::ConversionInput input;
    input.PhotoPaths.reserve(show.Photos.Count());
    input.RotationTexts.reserve(show.Photos.Count());
    for (const PhotoEntry& photo : show.Photos.Entries()) {
        input.PhotoPaths.push_back(photo.Path);
        input.RotationTexts.push_back(photo.RotationText);
    }
    input.MusicPaths.reserve(show.Music.Count());
    for (const MusicEntry& music : show.Music.Entries())
        input.MusicPaths.push_back(music.Path);
    input.Format = show.Output.Format;
    input.Tv = show.Output.System;
    input.SecondsPerPhoto = show.Output.SecondsPerPhoto;
    input.OutputPath = show.Output.OutputPath;
    input.Fit = show.Output.Fit;
    input.FadeOut = show.Output.FadeOut;
    return input;
}

} // namespace document
