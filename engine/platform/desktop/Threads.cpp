/*
 * Tells callers that background work may run on its own threads.
 */
#include "platform/Threads.h"

namespace cw::threads {

bool available() { return true; }

}  // namespace cw::threads
