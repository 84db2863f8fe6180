// libFuzzer target: the progress record's JSON as `progress write` reads it. Anything read writes
// back as JSON and as a save file that read to the same record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "puzzle/ProgressJson.h"
#include "puzzle/ProgressRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto values = cw::puzzle::progressFromJson(text, &error);
    if (!values) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    auto json = cw::puzzle::progressFromJson(cw::puzzle::progressToJson(*values));
    auto bytes = cw::puzzle::decodeProgress(cw::puzzle::encodeProgress(*values));
    if (!json || !(*json == *values) || !bytes || !(*bytes == *values)) std::abort();
    return 0;
}
