/*
 * Tells callers to do background work without threads of its own.
 */
#include "platform/Threads.h"

namespace cw::threads {

bool available() { return false; }

}  // namespace cw::threads
