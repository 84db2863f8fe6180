// libFuzzer target: the save-file reader. Any bytes are refused with one line or read as a record
// that writes back and reads again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "puzzle/ProgressRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    auto values = cw::puzzle::decodeProgress(bytes, &error);
    if (!values) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    if (values->levelBestSteps2.size() != 750 || values->levelStars2.size() != 750) std::abort();
    auto again = cw::puzzle::decodeProgress(cw::puzzle::encodeProgress(*values));
    if (!again || !(*again == *values)) std::abort();
    return 0;
}
