// veltrano-cli: the headless companion of the desktop program.

#include "CommandLine.h"

#include "base/MemoryArenas.h"

int main(int argc, char** argv)
{
    base::ShareMemoryArenas();
    return cli::RunCommandLine(argc, argv);
}
