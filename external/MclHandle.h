#pragma once

#include <stdexcept>
#include <string>

namespace mcl {

// The object behind a handle given to an Mcl call; a null handle is a caller's fault.
template <class T>
T& handle(T* pointer, const char* call)
{
    if (!pointer)
        throw std::invalid_argument(std::string(call) + ": null handle");
    return *pointer;
}

} // namespace mcl
