// veltrano-cli: the headless companion of the desktop program.

#include "CommandLine.h"

int main(int argc, char** argv)
{
    return cli::RunCommandLine(argc, argv);
}
