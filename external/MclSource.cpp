/*
 * These setters are what a source callback calls on the MclSource it was handed. Each goes through
 * handle() under its own name, and the three time setters refuse a negative, infinite or NaN
 * number before storing it.
 */
#include "MclSource.h"

#include "MclDef.h"
#include "MclHandle.h"

#include <cmath>
#include <stdexcept>

using mcl::handle;

void MclSourceSetImage(MclSource* source, const MclImage* image)
{
    // Only the pointer is stored, so the image must live on after the callback returns, until the
    // run has encoded it.
    handle(source, "MclSourceSetImage").image = &handle(image, "MclSourceSetImage");
}

void MclSourceStartGroup(MclSource* source)
{
    handle(source, "MclSourceStartGroup").groupStart = true;
}

void MclSourceSkip(MclSource* source)
{
    handle(source, "MclSourceSkip").skip = true;
}

void MclSourceFinished(MclSource* source)
{
    handle(source, "MclSourceFinished").finished = true;
}

void MclSourceSetFile(MclSource* source, const std::string& path)
{
    handle(source, "MclSourceSetFile").file = path;
}

void MclSourceSetStartTime(MclSource* source, double seconds)
{
    // isfinite also rejects NaN, which a plain seconds < 0 test would let through.
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("MclSourceSetStartTime: the start time must be 0 or more");
    handle(source, "MclSourceSetStartTime").startTime = seconds;
}

void MclSourceSetLenTime(MclSource* source, double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("MclSourceSetLenTime: the length must be 0 or more");
    handle(source, "MclSourceSetLenTime").lenTime = seconds;
}

void MclSourceSetFadeOut(MclSource* source, double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("MclSourceSetFadeOut: the fade length must be 0 or more");
    handle(source, "MclSourceSetFadeOut").fadeOutTime = seconds;
}
