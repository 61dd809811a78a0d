#pragma once

// What a conversion produces: disc format, TV system, seconds per photo and output file, and
// the switches: photo fitting, the music's fade-out, and whether adding a photo turns it by
// its EXIF orientation.

#include "convert/ConversionInput.h"
#include "convert/DiscFormat.h"

#include <string>
#include <string_view>

namespace document {

using convert::DiscFormat;
using convert::TvSystem;

struct OutputSettings {
    DiscFormat Format = DiscFormat::VCD;
    TvSystem System = TvSystem::NTSC;
    std::string FrameSizeText = "352 x 240";
    int SecondsPerPhoto = 5;
    std::string OutputPath; // DefaultOutputPath() at start-up
    convert::FitMode Fit = convert::FitMode::Display;
    bool FadeOut = true;
    bool ExifRotation = true;

    // The settings at program start.
    static OutputSettings Defaults();

    // A format or TV system button was selected: the setting and FrameSizeText follow it.
    // Changing from a disc to MP4 gives the output file the extension ".mp4"; back to a disc,
    // ".mp4" becomes ".mpg".
    void SelectFormat(DiscFormat format);
    void SelectTvSystem(TvSystem system);

    // The output-file chooser returned result (the dialog's file name, or the current path
    // when the user cancelled): a non-empty result in an existing folder becomes the output
    // path with its extension replaced by ".mpg", or ".mpg" appended (".mp4" for an MP4
    // format). False when the path
    // stays as it was: nothing chosen, or a folder that does not exist (MissingFolderOf),
    // which would only make the conversion fail later.
    bool ChooseOutputFile(std::string_view result);
};

// ".mp4" for the MP4 formats, ".mpg" for the discs.
std::string_view OutputFileExtension(DiscFormat format);

// The frame size of the profile as "width x height", from the profile table.
std::string FrameSizeText(DiscFormat format, TvSystem system);

// The seconds per photo as the conversion reads them from the spin box's text: a text that
// is not a whole number reads as 1; the value is then pulled into 1 ... 60.
int SecondsPerPhotoFromText(std::string_view text);

// "myphotos.mpg" in the user's home folder, as a full path.
std::string DefaultOutputPath();

// The folder of path, without its last "/" ("/" for the root), when it is not an existing
// folder; empty when it is, or when path names no folder (a name in the working folder).
std::string MissingFolderOf(std::string_view path);

// The folder the output-file dialog opens in: the folder part of the current output path,
// or its nearest parent that exists when it is gone; "/" when the path is empty.
std::string OutputDialogFolder(std::string_view initial);

// The file name the output-file dialog offers: none while the current output path's folder
// exists (the dialog opens there with an empty name field); the path's file name when the
// folder is gone, so that the dialog, opening in a parent folder, still shows which file it
// was.
std::string OutputDialogFileName(std::string_view initial);

} // namespace document
