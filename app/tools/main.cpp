/*
 * Passes the words after the program name to dispatch.
 */
#include <string>
#include <vector>

#include "ToolCommand.h"

int main(int argc, char** argv) { return cw::tools::dispatch(std::vector<std::string>(argv + 1, argv + argc)); }
