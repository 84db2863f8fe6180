#include "Files.h"

namespace cw::Files {

void keepWrites() {}  // writes are on the disk once written

}  // namespace cw::Files
